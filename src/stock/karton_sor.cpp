// Stock card lines written and removed by postings.
#include "stock/karton_sor.h"

#include <vector>

#include "engine/latin2.h"

namespace stock {

std::string IdoKod(const std::string& storedDate, char irany) {
    // A date shorter than 8 characters, or an all-blank one, gives five spaces and the digit.
    if (storedDate.size() < 8 || storedDate.find_first_not_of(' ') == std::string::npos)
        return std::string(5, ' ') + irany;
    // The year's last digit, the month, the day and the direction digit: "20191231" with '1' gives
    // "912311".
    return storedDate.substr(3, 1) + storedDate.substr(4, 2) + storedDate.substr(6, 2) + irany;
}

Valasz KartonSorHozzafuzes(Tabla& forg, const KartonSor& s) {
    // Every card field, including SSZ and EGYENLEG, is set inside the append; the result reports
    // whether the append went through.
    return forg.Hozzafuz([&s](Tabla& t) {
        t.SetSzoveg("KOD", s.kod);
        t.SetSzoveg("AVKOD", s.avkod);
        t.SetSzoveg("AVNEV", s.avnev);
        t.SetSzoveg("CIKKSZAM", s.cikkszam);
        t.SetSzoveg("MOZGNEM", s.mozgnem);
        t.SetSzoveg("IDOKOD", s.idokod);
        t.SetDatum("DATUM", s.datum);
        t.SetSzam("KESZLET", s.keszlet);
        t.SetSzam("ELADAR", s.eladar);
        t.SetSzam("BESZAR", s.beszar);
        t.SetSzam("EGYSEGAR", s.egysegar);
        t.SetSzam("SSZ", s.ssz);
        t.SetSzam("EGYENLEG", s.egyenleg);
    });
}

bool KartonSorokTorlese(Tabla& forg, const std::string& kod, bool (*illik)(Tabla&)) {
    engine::Engine& e = forg.E();
    std::vector<uint32_t> recs;
    const std::string kulcs = engine::RTrimStr(kod);
    // A blank document number deletes nothing and reports success, as does a number with no lines.
    if (kulcs.empty()) return true;
    engine::Engine::ReportingOff quiet(e);
    forg.Valaszt();
    if (!e.Find(kulcs)) return true;
    while (!e.dEOF() && engine::RTrimStr(forg.Szoveg("KOD")) == kulcs) {
        // Only lines the predicate accepts are collected, and their record numbers are gathered
        // before any deletion so the KOD walk stays intact.
        if (illik(forg)) recs.push_back(e.RecNo());
        if (!e.SKIP(1)) break;
    }
    bool ok = true;
    for (uint32_t rec : recs) {
        forg.Valaszt();
        // An unreachable or locked line is skipped and makes the result false; the rest are still
        // deleted.
        if (!e.Go(rec) || !e.RLock()) {
            ok = false;
            continue;
        }
        e.DeleteRec();
        e.UnlockRec(rec);
    }
    return ok;
}

}  // namespace stock

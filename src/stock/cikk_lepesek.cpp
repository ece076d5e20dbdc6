// The article master's business steps.
#include "stock/cikk_lepesek.h"

#include <cstdio>

#include "engine/latin2.h"
#include "stock/arak.h"

namespace stock {

const char* const kKodHatar = "Elérte a kódszámrendszer felső határát.\nLassú müködésű kódhézag keresés következik.";
const char* const kNincsUjKod = "Nincs lehetőség új tétel felvitelére.\nKérjen tanácsot a program szerzőjétől.";

namespace {

// Zero-pads to eight digits, e.g. 5 gives "00000005". The callers pass at most 99999999, which
// fits the buffer.
std::string serial(long n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08ld", n);
    return buf;
}

// Whether a record (deleted ones included) has exactly this number.
bool foglalt(Tabla& cikk, const std::string& kod) {
    // Deleted records are included by turning the deleted-record setting off, and reporting is
    // silenced so a miss raises no message. The trimmed KOD comparison requires the found record
    // to carry exactly this number. The saved setting is restored before returning.
    engine::Engine& e = cikk.E();
    cikk.Valaszt();
    const bool saved = e.SetIgnoreDel(false);
    engine::Engine::ReportingOff quiet(e);
    bool found = e.FindExact(kod) && engine::RTrimStr(cikk.Szoveg("KOD")) == engine::RTrimStr(kod);
    e.SetIgnoreDel(saved);
    return found;
}

// Any non-digit gives -1 and an empty text gives 0, e.g. "00000042" gives 42.
long serialOf(const std::string& text) {
    long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The next number after the last one, stepping over existing ones.
UjCikkEredmeny kovetkezo(Tabla& cikk) {
    engine::Engine& e = cikk.E();
    cikk.Valaszt();
    const bool saved = e.SetIgnoreDel(false);
    std::string prefix = "001", sorszam = "00000000";
    // The last record in order 1, deleted ones included. KOD is padded with 11 blanks so both
    // substr calls work on a short code: "00100000042" gives prefix "001" and serial "00000042".
    // An empty table keeps "001" and 0, so the first number issued is "00100000001".
    if (e.GoBottom() && !e.dEOF() && e.RecCount() > 0) {
        const std::string last = cikk.Szoveg("KOD") + std::string(11, ' ');
        prefix = last.substr(0, 3);
        sorszam = last.substr(3, 8);
    }
    e.SetIgnoreDel(saved);
    UjCikkEredmeny r;
    // A blank or non-numeric serial reads as -1 and is treated as 0, so the search starts at
    // serial 1.
    long n = serialOf(engine::RTrimStr(sorszam));
    if (n < 0) n = 0;
    for (++n; n <= 99999999; ++n) {
        if (!foglalt(cikk, prefix + serial(n))) {
            r.kod = prefix + serial(n);
            return r;
        }
    }
    // The serial space of the prefix is exhausted: a free serial from 1.
    for (n = 1; n <= 99999999; ++n) {
        if (!foglalt(cikk, prefix + serial(n))) {
            r.allapot = UjCikkEredmeny::Hatar;
            r.kod = prefix + serial(n);
            return r;
        }
    }
    // Every serial of the prefix is taken, so kod stays empty.
    r.allapot = UjCikkEredmeny::Nincs;
    return r;
}

}  // namespace

// When the group record is found, its values are copied under the article's field names, which
// differ for some fields (ARSZNAGYK to ARSZNAGYKE, ARSZn to ARSZORZOn, ARK_ARn to BESZARBOLn,
// ARKATEGORI to KEDV_KAT). Otherwise the built-in values are used: every multiplier 1.1, every ARK
// flag true, every TIZ "2".
void CsoportAlapertekek(engine::Engine& e, const std::string& dir, const std::string& prefix, Tabla& cikk) {
    Tabla fo(e, dir, "focsoportok.dbf", 1);
    if (fo.nyitva() && fo.Keres(prefix)) {
        cikk.SetSzam("ARSZKISKER", fo.Szam("ARSZKISKER"));
        cikk.SetSzam("ARSZNAGYKE", fo.Szam("ARSZNAGYK"));
        for (int k = 1; k <= 4; ++k) {
            const std::string n = std::to_string(k);
            cikk.SetSzam("ARSZORZO" + n, fo.Szam("ARSZ" + n));
            cikk.SetLogikai("BESZARBOL" + n, fo.Logikai("ARK_AR" + n));
            cikk.SetSzoveg("TIZ_AR" + n, fo.Szoveg("TIZ_AR" + n));
        }
        cikk.SetLogikai("ARK_KISKER", fo.Logikai("ARK_KISKER"));
        cikk.SetLogikai("ARK_NAGYKE", fo.Logikai("ARK_NAGYKE"));
        cikk.SetSzoveg("TIZ_KISKER", fo.Szoveg("TIZ_KISKER"));
        cikk.SetSzoveg("TIZ_NAGYK", fo.Szoveg("TIZ_NAGYK"));
        for (const char* f : {"K_GARJEGY", "KESZLETBOL", "BIZOMANYOS"}) cikk.SetLogikai(f, fo.Logikai(f));
        cikk.SetSzoveg("GARHONAP", fo.Szoveg("GARHONAP"));
        cikk.SetSzoveg("KEDV_KAT", fo.Szoveg("ARKATEGORI"));
        return;
    }
    for (const char* f : {"ARSZKISKER", "ARSZNAGYKE", "ARSZORZO1", "ARSZORZO2", "ARSZORZO3", "ARSZORZO4"})
        cikk.SetSzam(f, 1.1);
    for (const char* f : {"ARK_KISKER", "ARK_NAGYKE", "ARK_AR1", "ARK_AR2", "ARK_AR3", "ARK_AR4"})
        cikk.SetLogikai(f, true);
    for (const char* f : {"TIZ_KISKER", "TIZ_NAGYK", "TIZ_AR1", "TIZ_AR2", "TIZ_AR3", "TIZ_AR4"}) cikk.SetSzoveg(f, "2");
    // Without a group nothing says otherwise: sales lower the stock.
    cikk.SetLogikai("KESZLETBOL", true);
}

UjCikkEredmeny KovetkezoCikkszam(engine::Engine& e, const std::string& dir) {
    // The caller's current area is saved and selected again after the block. The Tabla's lifetime
    // ends inside the block, before that happens.
    const int saved = e.currentArea();
    UjCikkEredmeny r;
    {
        Tabla cikk(e, dir, "cikktorzs.dbf", 1);
        // A cikktorzs.dbf that could not be opened is reported as Zarolt.
        if (cikk.nyitva()) r = kovetkezo(cikk);
        else r.allapot = UjCikkEredmeny::Zarolt;
    }
    e.Select(saved);
    return r;
}

bool CsoportAlapertekekBeirasa(engine::Engine& e, const std::string& dir, const std::string& kod,
                               const ZarolasiRend& zarolas) {
    const int saved = e.currentArea();
    ZarolasiKeret keret(e, zarolas);
    bool ok = false;
    {
        Tabla cikk(e, dir, "cikktorzs.dbf", 1);
        // The group is the first three characters of kod. The result is true only for Rendben, so
        // a refused lock or a missing record gives false.
        ok = cikk.ZaroltModositas(kod, [&](Tabla& t) { CsoportAlapertekek(e, dir, kod.substr(0, 3), t); }) ==
             Valasz::Rendben;
    }
    e.Select(saved);
    return ok;
}

// Linear probing from serial 5. Each probe is a foglalt lookup, so a nearly full group can take
// very many lookups before a number or empty comes back.
std::string CsoportSzam(Tabla& cikk, const std::string& prefix) {
    for (long n = 5; n <= 99999999; ++n)
        if (!foglalt(cikk, prefix + serial(n))) return prefix + serial(n);
    return {};
}

std::string CsoportValtas(engine::Engine& e, const std::string& dir, const std::string& prefix,
                          const std::string& regi, const ZarolasiRend& zarolas) {
    const int saved = e.currentArea();
    ZarolasiKeret keret(e, zarolas);
    std::string kod;
    {
        Tabla cikk(e, dir, "cikktorzs.dbf", 1);
        cikk.Valaszt();
        // Without the append lock nothing changes and the result is empty. The prefix is padded or
        // cut to three characters, e.g. "12" becomes "12 ".
        if (cikk.nyitva() && e.ALock()) {
            kod = CsoportSzam(cikk, (prefix + "   ").substr(0, 3));
            // CsoportSzam may leave another area selected, so cikk is selected again before Unlock
            // to release its own lock.
            cikk.Valaszt();
            e.Unlock();
            // Nobody can take the number meanwhile: it is issued only under
            // the append lock, and the record keeps it from now on.
            if (!kod.empty() && cikk.ZaroltModositas(regi, [&](Tabla& t) {
                    t.SetSzoveg("KOD", kod);
                    CsoportAlapertekek(e, dir, kod.substr(0, 3), t);
                }) != Valasz::Rendben)
                kod.clear();
        }
    }
    e.Select(saved);
    return kod;
}

// Looks for a reason in a fixed order and stops at the first: stock on the article record, stock
// on any of its warehouse lines in keszlet.dbf, a line in any document table searched by key, then
// the production header tables, scanned record by record on AVKOD. A blank code is deletable at
// once.
Torolheto CikkTorolheto(engine::Engine& e, const std::string& dir, const std::string& kod) {
    const std::string k = engine::RTrimStr(kod);
    if (k.empty()) return Torolheto::Igen;
    const int saved = e.currentArea();
    Torolheto r = Torolheto::Igen;
    {
        Tabla cikk(e, dir, "cikktorzs.dbf", 1);
        if (cikk.Keres(k) && (cikk.Szam("KESZLET") != 0 || cikk.Szam("OKESZLET") != 0)) r = Torolheto::VanKeszlet;
    }
    if (r == Torolheto::Igen) {
        Tabla keszlet(e, dir, "keszlet.dbf", 3);
        if (keszlet.Keres(k)) {
            keszlet.Valaszt();
            // The article's warehouse lines follow one another in order 3, so the scan ends at the
            // first line of another article or when the skip fails.
            while (!e.dEOF() && engine::RTrimStr(keszlet.Szoveg("CIKKSZAM")) == k) {
                if (keszlet.Szam("KESZLET") != 0) r = Torolheto::VanKeszlet;
                if (!e.SKIP(1)) break;
            }
        }
    }
    for (const char* tet : {"mktet.dbf", "elolegtet.dbf", "nyugtatet.dbf", "szktet.dbf", "ajtet.dbf", "vevorendtet.dbf",
                            "szallitorendtet.dbf", "kbtet.dbf", "gyartmanytet.dbf", "gyartastet.dbf", "bontastet.dbf"}) {
        // Once a reason is found, the remaining tables are not even opened.
        if (r != Torolheto::Igen) break;
        Tabla t(e, dir, tet, 2);
        if (t.Keres(k)) r = Torolheto::BizonylatonSzerepel;
    }
    for (const char* fej : {"gyartmanyfej.dbf", "gyartasfej.dbf", "bontasfej.dbf"}) {
        if (r != Torolheto::Igen) break;
        Tabla h(e, dir, fej, 0);
        h.Valaszt();
        for (bool ok = h.nyitva() && e.GoTop(); ok && !e.dEOF(); ok = e.SKIP(1))
            if (engine::RTrimStr(h.Szoveg("AVKOD")) == k) {
                r = Torolheto::BizonylatonSzerepel;
                break;
            }
    }
    e.Select(saved);
    return r;
}

// An empty afa multiplies every given article. With kerekit, every given article is rounded,
// including those whose rate did not match. Example: ELADAR 98 with factor 1.25 gives 122.5, which
// rounds to 122 with ties going to even.
std::vector<std::string> ArValtozas(engine::Engine& e, const std::string& dir, const std::vector<std::string>& kodok,
                                    double szorzo, const std::string& afa, bool kerekit, const ZarolasiRend& zarolas) {
    std::vector<std::string> zarolt;
    const int saved = e.currentArea();
    ZarolasiKeret keret(e, zarolas);
    {
        Tabla cikk(e, dir, "cikktorzs.dbf", 1);
        for (const std::string& kod : kodok) {
            Valasz v = cikk.ZaroltModositas(kod, [&](Tabla& t) {
                double ar = t.Szam("ELADAR");
                if (afa.empty() || engine::TrimStr(t.Szoveg("AFA")) == afa) ar *= szorzo;
                if (kerekit) ar = KerekitParos(ar, 0);
                t.SetSzam("ELADAR", ar);
            });
            // Only Zarolt and Hiba are collected. Any other answer does not put the article on the
            // list.
            if (v == Valasz::Zarolt || v == Valasz::Hiba) zarolt.push_back(kod);
        }
    }
    e.Select(saved);
    return zarolt;
}

// Walks every record with the same trimmed KOD from the found position, skipping deleted records
// and record sajat. This way a record keeping its own number is not reported as a clash.
bool MasikCikkKoddal(engine::Engine& e, const std::string& dir, const std::string& kod, uint32_t sajat) {
    const std::string k = engine::RTrimStr(kod);
    if (k.empty()) return false;
    const int elozo = e.currentArea();
    bool masik = false;
    {
        Tabla t(e, dir, "cikktorzs.dbf", 1);
        if (t.nyitva()) {
            t.Valaszt();
            engine::Engine::ReportingOff quiet(e);
            for (bool ok = e.FindExact(k); ok && !e.dEOF() && engine::RTrimStr(t.Szoveg("KOD")) == k; ok = e.SKIP(1))
                if (!e.values().deleted() && e.RecNo() != sajat) {
                    masik = true;
                    break;
                }
        }
    }
    // The error from a failed seek or skip is cleared, so the check leaves no error behind for the
    // caller.
    e.clearError();
    e.Select(elozo);
    return masik;
}

}  // namespace stock

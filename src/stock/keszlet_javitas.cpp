/*
 * Recounts each article's stock from the stored documents and compares the count with the stored
 * KESZLET and OKESZLET; the repair then hands the differing articles to the posting service.
 * Szamlalo does the count in one Run. It loads the article master into an index, then walks every
 * document kind whose rule brings stock in or takes it out. Product quantities come from headers
 * and item quantities from items. Progress goes to the callback, and the caller's engine area is
 * selected again at the end.
 */
#include "stock/keszlet_javitas.h"

#include <cmath>
#include <unordered_map>

#include "engine/latin2.h"

#include "stock/szabalyok.h"
#include "stock/tabla.h"

namespace stock {
namespace {

std::string kulcs(const std::string& s) { return engine::RTrimStr(s); }

// Quantities are stored with two decimals.
bool kulonbozik(double a, double b) { return std::fabs(a - b) >= 0.005; }

class Szamlalo {
public:
    Szamlalo(engine::Engine& e, const std::string& dir, const std::function<void(int)>& halad)
        : e_(e), dir_(dir), halad_(halad) {}

    KeszletSzamlalas Run();

private:
    bool Cikkek();
    bool Fajtat(Fajta f, int tol, int ig);
    void Hiba(const char* tabla) {
        r_.rendben = false;
        // Only the first failing table's error is kept.
        if (r_.hiba.empty()) r_.hiba = std::string(tabla) + ": " + e_.errorDetail();
    }
    void Jelez(int p) {
        // The callback is called only when the percentage changes.
        if (halad_ && p != utolso_) halad_(utolso_ = p);
    }
    // The article's index, -1 when it is not an article.
    long Cikk(const std::string& cikkszam) const {
        auto it = index_.find(kulcs(cikkszam));
        return it == index_.end() ? -1 : static_cast<long>(it->second);
    }

    engine::Engine& e_;
    std::string dir_;
    const std::function<void(int)>& halad_;
    int utolso_ = -1;
    std::unordered_map<std::string, size_t> index_;
    std::vector<KeszletElteres> cikk_;
    KeszletSzamlalas r_;
};

bool Szamlalo::Cikkek() {
    Tabla t(e_, dir_, "cikktorzs.dbf", 0);
    if (!t.nyitva()) return false;
    t.Valaszt();
    for (bool ok = e_.GoTop(); ok && !e_.dEOF(); ok = e_.SKIP(1)) {
        KeszletElteres c;
        c.cikkszam = kulcs(t.Szoveg("KOD"));
        c.nev = kulcs(t.Szoveg("NEV"));
        c.keszlet = t.Szam("KESZLET");
        c.okeszlet = t.Szam("OKESZLET");
        // With a duplicate number, emplace keeps the first entry's index, so counts land on that
        // entry.
        index_.emplace(c.cikkszam, cikk_.size());
        cikk_.push_back(std::move(c));
    }
    return true;
}

bool Szamlalo::Fajtat(Fajta f, int tol, int ig) {
    const Szabaly sz = SzabalyOf(f);
    std::unordered_map<std::string, Fej> fejek;
    {
        Tabla t(e_, dir_, FejTabla(f), 0);
        if (!t.nyitva()) return false;
        t.Valaszt();
        for (bool ok = e_.GoTop(); ok && !e_.dEOF(); ok = e_.SKIP(1)) {
            Fej fej = FejRekordbol(t);
            // Headers are kept in fejek only when they move stock and, for a product kind, name an
            // article; items are counted only against kept headers.
            if (!FejMozgat(sz, fej)) continue;  // the document moves no stock
            if (sz.termek) {
                const long p = Cikk(fej.avkod);
                if (p < 0) continue;  // no product: the posting refuses the whole document
                cikk_[static_cast<size_t>(p)].szamolt += KeszletValtozas(TermekMod(f), fej.keszlet);
            }
            fejek.emplace(kulcs(fej.kod), std::move(fej));
        }
    }
    Tabla t(e_, dir_, TetTabla(f), 0);
    if (!t.nyitva()) return false;
    t.Valaszt();
    // At least 1, so the progress fraction never divides by zero.
    const double n = std::max<uint32_t>(1, e_.RecCount());
    // An item table without KESZLETBOL treats every item as taken from stock.
    const bool vanKapcsolo = t.Mezo("KESZLETBOL") != 0;
    size_t i = 0;
    for (bool ok = e_.GoTop(); ok && !e_.dEOF(); ok = e_.SKIP(1), ++i) {
        // Progress is reported every 4096 items, placed proportionally inside this kind's share.
        if ((i & 4095) == 0) Jelez(tol + static_cast<int>((ig - tol) * (i / n)));
        ++r_.tetelek;
        if (!fejek.count(kulcs(t.Szoveg("KOD")))) continue;  // header gone, or it moves no stock
        Tetel x;
        x.cikkszam = t.Szoveg("CIKKSZAM");
        x.keszletbol = !vanKapcsolo || t.Logikai("KESZLETBOL");
        if (!TetelMozgat(sz, x)) continue;
        const long c = Cikk(x.cikkszam);
        if (c >= 0) cikk_[static_cast<size_t>(c)].szamolt += KeszletValtozas(sz.cikk, t.Szam("KESZLET"));
    }
    return true;
}

KeszletSzamlalas Szamlalo::Run() {
    const int saved = e_.currentArea();
    Jelez(0);
    if (!Cikkek()) Hiba("cikktorzs.dbf");
    std::vector<Fajta> fajtak;
    for (Fajta f : kMindenFajta) {
        const Szabaly::Cikk c = SzabalyOf(f).cikk;
        if (c == Szabaly::Bevet || c == Szabaly::Kiadas) fajtak.push_back(f);
    }
    // A failed table stops the remaining kinds.
    for (size_t k = 0; r_.rendben && k < fajtak.size(); ++k) {
        // The kinds share 5 to 95 evenly: with three kinds, 5–35, 35–65 and 65–95.
        const int tol = 5 + static_cast<int>(90 * k / fajtak.size());
        const int ig = 5 + static_cast<int>(90 * (k + 1) / fajtak.size());
        if (!Fajtat(fajtak[k], tol, ig)) Hiba(TetTabla(fajtak[k]));
    }
    r_.cikkek = cikk_.size();
    // Differences are listed only when every table could be read, so a partial count reports none.
    if (r_.rendben)
        for (KeszletElteres& c : cikk_)
            if (kulonbozik(c.keszlet, c.szamolt) || kulonbozik(c.okeszlet, c.szamolt)) r_.elteresek.push_back(c);
    Jelez(100);
    e_.Select(saved);
    return r_;
}

}  // namespace

KeszletSzamlalas KeszletEllenorzes(engine::Engine& e, const std::string& dir, const std::function<void(int)>& halad) {
    Szamlalo s(e, dir, halad);
    return s.Run();
}

KeszletJavitasEredmeny KeszletJavitas(KeszletKonyvelo& k, const std::vector<KeszletElteres>& elteresek,
                                      const std::function<void(int)>& halad) {
    KeszletJavitasEredmeny r;
    std::vector<KeszletKonyvelo::MennyisegJavitas> lista;
    // The list keeps the order of elteresek, so answer i belongs to elteresek[i].
    for (const KeszletElteres& c : elteresek) lista.push_back({c.cikkszam, c.keszlet, c.okeszlet, c.szamolt});
    const std::vector<Valasz> v = k.MennyisegBeallitas(lista, [&](size_t kesz) {
        // Progress is the share of articles done.
        if (halad) halad(static_cast<int>(100 * kesz / lista.size()));
    });
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == Valasz::Rendben)
            ++r.javitva;
        else
            r.kihagyva.push_back(elteresek[i].cikkszam);
    }
    return r;
}

}  // namespace stock

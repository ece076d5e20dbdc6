// Reading a document's items and header for the posting service.
#include "engine/latin2.h"
#include "stock/konyveles.h"

namespace stock {

// Copies the current item record's fields into a Tetel; any field the table lacks reads as empty
// or zero through Tabla's typed getters.
Tetel TetelRekordbol(Tabla& t) {
    Tetel x;
    x.kod = t.Szoveg("KOD");
    x.cikkszam = t.Szoveg("CIKKSZAM");
    x.nev = t.Szoveg("NEV");
    x.keszlet = t.Szam("KESZLET");
    x.egysegar = t.Szam("EGYSEGAR");
    // A table with no KESZLETBOL field counts every item as taken from stock, because Mezo returns
    // 0 for a missing field; only a present field that reads false turns it off.
    x.keszletbol = t.Mezo("KESZLETBOL") == 0 || t.Logikai("KESZLETBOL");
    x.gyariszam = t.Szoveg("GYARISZAM");
    x.garhonap = t.Szoveg("GARHONAP");
    x.megjegyz1 = t.Szoveg("MEGJEGYZ1");
    x.megjegyz2 = t.Szoveg("MEGJEGYZ2");
    x.kGarjegy = t.Logikai("K_GARJEGY");
    return x;
}

Fej FejRekordbol(Tabla& t) {
    Fej fej;
    fej.kod = t.Szoveg("KOD");
    fej.egyedivevo = t.Logikai("EGYEDIVEVO");
    fej.avkod = t.Szoveg("AVKOD");
    fej.avnev = t.Szoveg("AVNEV");
    fej.datum = t.Datum("DATUM");
    fej.teljDat = t.Datum("TELJ_DAT");
    fej.keszlet = t.Szam("KESZLET");
    fej.szamlft = t.Szam("SZAMLFT");
    return fej;
}

std::vector<Tetel> TetelekBeolvasasa(engine::Engine& e, const std::string& dir, const std::string& file,
                                     const std::string& kod) {
    std::vector<Tetel> out;
    const int saved = e.currentArea();
    {
        // With no document code the whole table is read in natural order; with a code, tag 1
        // controls so that Keres can seek the code.
        Tabla t(e, dir, file, kod.empty() ? 0 : 1);
        if (t.nyitva()) {
            const std::string key = engine::RTrimStr(kod);
            t.Valaszt();
            // Keres lands on the first record with the key; the loop then stops at the first
            // record whose trimmed KOD differs, so one document's items must sit together in tag
            // 1's order.
            bool more = key.empty() ? e.GoTop() : t.Keres(key);
            while (more && !e.dEOF()) {
                if (!key.empty() && engine::RTrimStr(t.Szoveg("KOD")) != key) break;
                out.push_back(TetelRekordbol(t));
                if (!e.SKIP(1)) break;
            }
        }
    }
    // The inner block ends the Tabla's lifetime before the caller's saved workarea is made current
    // again.
    e.Select(saved);
    return out;
}

bool FejBeolvasasa(engine::Engine& e, const std::string& dir, const std::string& file, const std::string& kod,
                   Fej& fej) {
    const int saved = e.currentArea();
    bool found = false;
    {
        Tabla t(e, dir, file, 1);
        // When the table cannot be opened or holds no header with this code, fej is left as the
        // caller passed it and false is returned.
        if (t.nyitva() && t.Keres(kod)) {
            found = true;
            fej = FejRekordbol(t);
        }
    }
    e.Select(saved);
    return found;
}

}  // namespace stock

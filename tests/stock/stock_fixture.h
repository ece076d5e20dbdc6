// A data directory in a scratch folder with articles in cikktorzs.dbf, and
// reading back what the stock steps wrote.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "engine/latin2.h"
#include "stock/karton_sor.h"
#include "stock/konyveles.h"
#include "stock/tabla.h"

namespace stock::testing {

using Mezok = std::map<std::string, double>;

class StockTest : public engine::testing::EngineTest {
protected:
    // Every helper opens its own Tabla on this scratch folder, and the table is closed again when
    // the helper returns.
    std::string dir() const { return path("") ; }

    // Appends an article with the given numeric fields.
    void Cikk(const std::string& kod, const Mezok& mezok = {}, int tizedes = 2) {
        Tabla t(e, dir(), "cikktorzs.dbf", 1);
        ASSERT_TRUE(t.nyitva()) << e.errorDetail();
        // Fields from mezok are set after KOD, NEV and TIZEDES, so a "TIZEDES" entry in mezok
        // overrides the tizedes argument. The name defaults to "cikk " plus the code, e.g. "cikk
        // 00100000001".
        ASSERT_EQ(t.Hozzafuz([&](Tabla& r) {
            r.SetSzoveg("KOD", kod);
            r.SetSzoveg("NEV", "cikk " + kod);
            r.SetSzam("TIZEDES", tizedes);
            for (const auto& [name, v] : mezok) r.SetSzam(name, v);
        }), Valasz::Rendben);
    }
    void CikkLogikai(const std::string& kod, const std::string& mezo, bool v) {
        Tabla t(e, dir(), "cikktorzs.dbf", 1);
        // This sets one logical field of the article found by code. The test fails unless the
        // change answers Rendben.
        ASSERT_EQ(t.ZaroltModositas(kod, [&](Tabla& r) { r.SetLogikai(mezo, v); }), Valasz::Rendben);
    }
    // A numeric field of an article.
    double CikkSzam(const std::string& kod, const std::string& mezo) {
        Tabla t(e, dir(), "cikktorzs.dbf", 1);
        // EXPECT is used rather than ASSERT because the helper must return a value, so a missing
        // article is recorded as a failure and the read still happens.
        EXPECT_TRUE(t.Keres(kod)) << kod;
        return t.Szam(mezo);
    }
    Mezok CikkMezok(const std::string& kod) {
        Mezok m;
        Tabla t(e, dir(), "cikktorzs.dbf", 1);
        EXPECT_TRUE(t.Keres(kod));
        // The same nine fields are read for every article, all as numbers, so one call can be
        // compared against an expected map.
        for (const char* f : {"KESZLET", "OKESZLET", "ERTEK", "OERTEK", "BEERTEK", "KIERTEK", "EGYSEGAR", "LEKOTVE",
                              "RENDELVE"})
            m[f] = t.Szam(f);
        return m;
    }
    // The quantity of the main-warehouse line of an article and serial
    // number; -1e9 when there is no line.
    double FoRaktar(const std::string& cikk, const std::string& gyariszam = "") {
        Tabla t(e, dir(), "keszlet.dbf", 5);
        // The key is "00001" followed by the article code and the serial number; with no serial
        // number it is just the prefix and the code. The -1e9 result keeps "no line" apart from a
        // quantity of zero.
        if (!t.Keres("00001" + cikk + gyariszam)) return -1e9;
        return t.Szam("KESZLET");
    }
    // The card lines in file order: MOZGNEM, CIKKSZAM, KESZLET, ...
    std::vector<KartonSor> Karton() {
        std::vector<KartonSor> out;
        // Valaszt makes this table the engine's current area, so GoTop and SKIP on e walk its
        // records.
        Tabla t(e, dir(), "forg100.dbf", 0);
        t.Valaszt();
        for (bool ok = e.GoTop(); ok && !e.dEOF(); ok = e.SKIP(1)) {
            KartonSor s;
            // KOD, AVKOD and AVNEV are right-trimmed, and AVNEV is also converted from Latin-2 to
            // UTF-8. The other text fields keep their stored padding.
            s.kod = engine::RTrimStr(t.Szoveg("KOD"));
            s.mozgnem = t.Szoveg("MOZGNEM");
            s.cikkszam = t.Szoveg("CIKKSZAM");
            s.avkod = engine::RTrimStr(t.Szoveg("AVKOD"));
            s.avnev = engine::latin2ToUtf8(engine::RTrimStr(t.Szoveg("AVNEV")));
            s.idokod = t.Szoveg("IDOKOD");
            s.datum = t.Datum("DATUM");
            s.keszlet = t.Szam("KESZLET");
            s.eladar = t.Szam("ELADAR");
            s.beszar = t.Szam("BESZAR");
            s.egysegar = t.Szam("EGYSEGAR");
            out.push_back(s);
        }
        return out;
    }

    KeszletKonyvelo Konyvelo(double szorzo = 0) {
        KonyvelesiBeallitas b;
        b.kozpontiDir = dir();
        b.szorzo = szorzo;
        return KeszletKonyvelo(e, b);
    }
    static Tetel T(const std::string& cikk, double q, double p, bool keszletbol = true) {
        Tetel t;
        t.cikkszam = cikk;
        t.nev = "tetel";
        t.keszlet = q;
        t.egysegar = p;
        t.keszletbol = keszletbol;
        return t;
    }
    // datum and teljDat get the same YYYYMMDD string. The partner code and name are fixed values.
    static Fej F(const std::string& kod, const std::string& datum = "20030517", bool egyedivevo = true) {
        Fej f;
        f.kod = kod;
        f.datum = f.teljDat = datum;
        f.egyedivevo = egyedivevo;
        f.avkod = "00007";
        f.avnev = "Vevo";
        return f;
    }
};

}  // namespace stock::testing

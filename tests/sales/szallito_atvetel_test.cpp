// Delivery notes taken into invoices ("&Szállítóból", "Gyüjtés") and offers
// taken into notes, through the business steps with real stock: the goods
// leave stock once, with the note; take-overs that do not fit take nothing.
#include "documents/atvetel.h"
#include "sales/szallito_atvetel.h"
#include "sales/szamla_fajta.h"
#include "szallito_fixture.h"

namespace sales {
namespace {

using documents::TTetelSor;
using documents::TBizonylatLepesek;
using documents::TBizonylatTablak;

class SzallitoAtvetel : public testing::SzallitoTest {
protected:
    void SetUp() override {
        SzallitoTest::SetUp();
        szamla = std::make_unique<TBizonylatLepesek>(
            SzamlaFajta(stock::BizonylatKonyveles(stock::Fajta::Szamla, rt)),
            TBizonylatTablak{*t["mszkifej.dbf"], *t["mktet.dbf"], *t["mktetwork.dbf"], *t["system.dbf"]}, rt);
    }
    void TearDown() override {
        szamla.reset();
        SzallitoTest::TearDown();
    }
    void UjSzamla(const QString& vevo = QStringLiteral("00001")) {
        ASSERT_TRUE(szamla->Uj().isEmpty());
        szamla->Beallit(QStringLiteral("AVKOD"), vevo);
    }
    TSzallitoForras Forras() { return {*t["szallkifej.dbf"], *t["szktet.dbf"]}; }
    // The invoice rows that hold a line: article, quantity, price.
    std::vector<std::tuple<QString, double, double>> Sorok() {
        std::vector<std::tuple<QString, double, double>> out;
        for (int n = 1; n <= documents::kSorok; ++n) {
            const TTetelSor s = szamla->MunkaSor(n);
            if (s.Irando()) out.emplace_back(s.cikkszam, s.keszlet, s.egysegar);
        }
        return out;
    }

    std::unique_ptr<TBizonylatLepesek> szamla;
};

TEST_F(SzallitoAtvetel, FromANoteSetsTheReferenceAndLeavesStockAlone) {
    const QString kod = Jegyzek({Sor("SZE00000001", 3, 100), Sor("SZE00000002", 2, 40, 0)});
    UjSzamla();
    szamla->MunkaSorIras(1, Sor("SZE00000001", 1, 100));  // a row of the user's own stays
    ASSERT_EQ(SzallitobolAtvetel(*szamla, Forras(), kod), "");
    EXPECT_EQ(szamla->Szoveg(QStringLiteral("SZALLITO1")), kod);
    EXPECT_EQ(szamla->Szoveg(QStringLiteral("NEV")), "S");
    EXPECT_EQ(Sorok().size(), 3u);
    const TTetelSor s2 = szamla->MunkaSor(3);
    EXPECT_EQ(s2.cikkszam, "SZE00000002");
    EXPECT_FALSE(s2.keszletbol);
    EXPECT_EQ(s2.afanev, "TAM");  // a 0 % line without a class name
    const documents::TMentes m = szamla->Mentes();
    ASSERT_TRUE(m.tarolva) << m.uzenet.toStdString();
    // Only the user's own row lowered stock; the note's goods left with the note.
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 6);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000002", "KESZLET"), 8);
    EXPECT_EQ(Rekordok("forg100.dbf"), 1);
    dataset::TTzDbf& fej = Tabla("mszkifej.dbf");
    fej.Last();
    EXPECT_EQ(fej.FieldByName(QStringLiteral("SZALLITO1"))->AsString().trimmed(), kod);
}

TEST_F(SzallitoAtvetel, TakeOversThatDoNotFitTakeNothingAndSaySo) {
    const QString kod = Jegyzek({Sor("SZE00000001", 3, 100), Sor("SZE00000002", 2, 40, 0)});
    UjSzamla();
    ASSERT_EQ(SzallitobolAtvetel(*szamla, Forras(), kod), "");
    // The same note twice.
    EXPECT_NE(SzallitobolAtvetel(*szamla, Forras(), kod), "");
    EXPECT_EQ(Sorok().size(), 2u);
    // Eight references used up.
    for (int i = 2; i <= 8; ++i) szamla->Beallit(QStringLiteral("SZALLITO%1").arg(i), QStringLiteral("X%1").arg(i));
    const QString masik = Jegyzek({Sor("SZE00000001", 1, 100)});
    UjSzamla();
    for (int i = 1; i <= 8; ++i) szamla->Beallit(QStringLiteral("SZALLITO%1").arg(i), QStringLiteral("X%1").arg(i));
    EXPECT_NE(SzallitobolAtvetel(*szamla, Forras(), masik), "");
    EXPECT_TRUE(Sorok().empty());
    // One free row for two items.
    UjSzamla();
    for (int n = 1; n < documents::kSorok; ++n) szamla->MunkaSorIras(n, Sor("SZE00000001", 1, 1));
    EXPECT_NE(SzallitobolAtvetel(*szamla, Forras(), kod), "");
    EXPECT_EQ(Sorok().size(), static_cast<size_t>(documents::kSorok - 1));
    EXPECT_EQ(szamla->Szoveg(QStringLiteral("SZALLITO1")), "");
    szamla->Megse();
}

TEST_F(SzallitoAtvetel, CollectingMergesOnlyEqualArticlePriceAndRate) {
    const QDate ma = QDate::currentDate();
    Jegyzek({Sor("SZE00000001", 2, 100), Sor("SZE00000002", 1, 40, 0)}, ma.addDays(-3));
    Jegyzek({Sor("SZE00000001", 3, 100), Sor("SZE00000001", 1, 120)}, ma.addDays(-1));
    Jegyzek({Sor("SZE00000001", 7, 100)}, ma.addDays(-30));  // before the period
    szallito->Uj();
    szallito->Beallit(QStringLiteral("AVKOD"), QStringLiteral("00009"));  // another customer's note
    szallito->MunkaSorIras(1, Sor("SZE00000001", 9, 100));
    ASSERT_TRUE(szallito->Mentes().tarolva);

    UjSzamla();
    TTetelSor szoveg;
    szoveg.nev = QStringLiteral("_Szállítás a hónapban:");
    szamla->MunkaSorIras(1, szoveg);  // a text line is not an empty row
    TTetelSor sajat = Sor("SZE00000001", 1, 100);
    szamla->MunkaSorIras(2, sajat);  // lowers stock itself: not merged into
    ASSERT_EQ(Gyujtes(*szamla, Forras(), ma.addDays(-7), ma), "");
    using S = std::tuple<QString, double, double>;
    EXPECT_EQ(Sorok(), (std::vector<S>{{"", 0, 0},
                                       {"SZE00000001", 1, 100},
                                       {"SZE00000001", 5, 100},
                                       {"SZE00000002", 1, 40},
                                       {"SZE00000001", 1, 120}}));
    EXPECT_EQ(szamla->MunkaSor(1).nev, szoveg.nev);
    EXPECT_FALSE(szamla->MunkaSor(3).keszletbol);
    const double keszlet = Cikk("SZE00000001", "KESZLET");
    ASSERT_TRUE(szamla->Mentes().tarolva);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), keszlet - 1);  // only the user's own row

    // Without a customer, and when the new rows do not fit: nothing.
    UjSzamla(QString());
    EXPECT_EQ(Gyujtes(*szamla, Forras(), ma.addDays(-7), ma), "Nincs megadva a vevő ügyfél.");
    UjSzamla();
    for (int n = 1; n < documents::kSorok; ++n) szamla->MunkaSorIras(n, Sor("SZE00000002", 1, 1, 0));
    EXPECT_NE(Gyujtes(*szamla, Forras(), ma.addDays(-7), ma), "");
    EXPECT_EQ(Sorok().size(), static_cast<size_t>(documents::kSorok - 1));
    szamla->Megse();
}

TEST_F(SzallitoAtvetel, AnOffersItemsGoIntoANoteWithoutTheStockFlag) {
    Feltolt("ajanlatfej.dbf", {{{"KOD", "2006-00003"}, {"AVKOD", "00001"}}});
    Feltolt("ajtet.dbf", {{{"KOD", "2006-00003"}, {"CIKKSZAM", "SZE00000001"}, {"NEV", "Csavar"}, {"KESZLET", 4},
                           {"EGYSEGAR", 95}, {"AFA", 25}, {"MEGYSEG", "db"}, {"ITJ", "7318"}},
                          {{"KOD", "2006-00004"}, {"CIKKSZAM", "SZE00000002"}, {"KESZLET", 1}, {"EGYSEGAR", 1}}});
    ASSERT_TRUE(szallito->Uj().isEmpty());
    szallito->MunkaSorIras(1, Sor("SZE00000002", 2, 40, 0));
    ASSERT_EQ(documents::MunkaSorokbaAtvetel(*szallito, documents::AtvehetoSorok(Tabla("ajtet.dbf"), "2006-00003")),
              "");
    const TTetelSor s = szallito->MunkaSor(2);
    EXPECT_EQ(s.cikkszam, "SZE00000001");
    EXPECT_DOUBLE_EQ(s.keszlet, 4);
    EXPECT_DOUBLE_EQ(s.egysegar, 95);
    EXPECT_EQ(s.itj, "7318");
    EXPECT_FALSE(s.keszletbol);
    EXPECT_TRUE(szallito->MunkaSor(3).cikkszam.isEmpty());
    EXPECT_DOUBLE_EQ(szallito->Szam(QStringLiteral("SZAMLFT")), 80 + 380);
    // An offer without items takes nothing and says so.
    EXPECT_NE(documents::MunkaSorokbaAtvetel(*szallito, documents::AtvehetoSorok(Tabla("ajtet.dbf"), "2006-00099")), "");
    ASSERT_TRUE(szallito->Mentes().tarolva);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 10);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000002", "KESZLET"), 8);
}

}  // namespace
}  // namespace sales

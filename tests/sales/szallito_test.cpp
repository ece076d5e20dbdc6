// Delivery notes through the business steps, posting to real stock: a note
// lowers the stock of its stock items (article and main-warehouse line)
// without touching KIERTEK or the stock card; modification and storno undo
// exactly; "R" does not govern a note's posting; the totals' buckets.
#include "szallito_fixture.h"

namespace sales {
namespace {

using documents::TTetelSor;
using testing::SzallitoTest;

TEST_F(SzallitoTest, ANoteLowersStockByItsQuantitiesAndLeavesKiertekAndTheCardAlone) {
    const QString kod = Jegyzek({Sor("SZE00000001", 3, 100), Sor("SZE00000002", 2, 40, 0)});
    EXPECT_EQ(kod, "2006-00001");
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 7);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "OKESZLET"), 7);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "ERTEK"), 500);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KIERTEK"), 50);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000002", "KESZLET"), 8);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000002", "OERTEK"), 220);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000002", "KIERTEK"), 0);
    EXPECT_DOUBLE_EQ(Raktar("SZE00000001"), -3);
    EXPECT_DOUBLE_EQ(Raktar("SZE00000002"), -2);
    EXPECT_EQ(Rekordok("forg100.dbf"), 0);
    // No serial on a note; the system counter is untouched.
    dataset::TTzDbf& fej = Tabla("szallkifej.dbf");
    fej.Last();
    EXPECT_EQ(fej.FieldByName(QStringLiteral("SZLSZAM")) ? fej.FieldByName(QStringLiteral("SZLSZAM"))->AsString().trimmed()
                                                        : QString(),
              QString());
    dataset::TTzDbf& sys = Tabla("system.dbf");
    sys.First();
    EXPECT_EQ(sys.FieldByName(QStringLiteral("SZAMLASZAM"))->AsString().trimmed(), "00041");
}

TEST_F(SzallitoTest, AnItemWithoutTheStockFlagMovesNothing) {
    TTetelSor s = Sor("SZE00000001", 4, 100);
    s.keszletbol = false;
    Jegyzek({s});
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 10);
    EXPECT_DOUBLE_EQ(Raktar("SZE00000001"), 0);
}

TEST_F(SzallitoTest, ModificationAndStornoUndoExactly) {
    Jegyzek({Sor("SZE00000001", 3, 100), Sor("SZE00000002", 2, 40, 0)});
    dataset::TTzDbf& fej = Tabla("szallkifej.dbf");
    fej.Last();
    // "R" off does not keep a note from posting: the modification still
    // reverses and reposts.
    szallito->RValtas();
    ASSERT_TRUE(szallito->Javitas().isEmpty());
    szallito->MunkaSorIras(1, Sor("SZE00000001", 5, 100));
    szallito->MunkaSorIras(2, Sor("SZE00000002", 1, 40, 0));
    ASSERT_TRUE(szallito->Mentes().tarolva);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 5);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000002", "KESZLET"), 9);
    EXPECT_DOUBLE_EQ(Raktar("SZE00000001"), -5);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KIERTEK"), 50);

    // An abandoned modification changes nothing.
    fej.Refresh();
    fej.Last();
    ASSERT_TRUE(szallito->Javitas().isEmpty());
    szallito->MunkaSorIras(1, Sor("SZE00000001", 9, 100));
    szallito->Megse();
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 5);

    // The storno note gives the goods back: every value as before the note.
    fej.Refresh();
    fej.Last();
    fej.Edit();
    const std::pair<const char*, QVariant> eredeti[] = {
        {"AVKOD", "00007"},        {"AVNEV", "Duna Építő Bt."}, {"AVNEV1", "Raktár"}, {"AVCIM", "Fő u. 1."},
        {"AVIRSZAM", "6720"},      {"AVVAROS", "Szeged"},       {"AVADOSZAM", "1234"}, {"FIZMOD", "Átutalás"},
        {"DATUM", QDate(2006, 3, 1)}, {"TELJ_DAT", QDate(2006, 3, 2)}, {"FIZ_HAT", QDate(2006, 3, 9)},
        {"TELJESITVE", QDate(2006, 3, 5)}, {"UIKOD", "001"}, {"ALLO_SZAML", true}, {"GRAF_SZAML", true},
        {"DCSEKKSZAM", "telefon"}};
    for (const auto& [mezo, ertek] : eredeti) fej.FieldByName(QLatin1String(mezo))->SetValue(ertek);
    fej.Post();
    ASSERT_TRUE(szallito->Storno().isEmpty());
    const documents::TMentes m = szallito->Mentes();
    ASSERT_TRUE(m.tarolva) << m.uzenet.toStdString();
    for (const char* c : {"SZE00000001", "SZE00000002"}) {
        EXPECT_DOUBLE_EQ(Cikk(c, "KESZLET"), 10) << c;
        EXPECT_DOUBLE_EQ(Cikk(c, "OKESZLET"), 10) << c;
        EXPECT_DOUBLE_EQ(Raktar(c), 0) << c;
    }
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "ERTEK"), 800);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000002", "OERTEK"), 300);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KIERTEK"), 50);
    fej.Refresh();
    fej.Last();
    EXPECT_EQ(fej.FieldByName(QStringLiteral("STORNO"))->AsString().trimmed(), "2006-00001");
    EXPECT_DOUBLE_EQ(fej.FieldByName(QStringLiteral("SZAMLFT"))->AsFloat(), -540);
    // It takes over the customer, the dates and the payment; the other
    // header fields stay empty or false.
    for (const auto& [mezo, ertek] : eredeti) {
        const QString m = QLatin1String(mezo);
        const bool atveszi = m != "UIKOD" && m != "ALLO_SZAML" && m != "GRAF_SZAML" && m != "DCSEKKSZAM";
        const QVariant v = fej.FieldByName(m)->Value();
        if (atveszi)
            EXPECT_EQ(v.toString().trimmed(), ertek.toString()) << mezo;
        else
            EXPECT_TRUE(v.toString().trimmed().isEmpty() || v == QVariant(false)) << mezo;
    }
    EXPECT_EQ(Rekordok("forg100.dbf"), 0);
}

TEST_F(SzallitoTest, ZeroRateItemsCountInTheZeroBaseWhateverTheirClassName) {
    TTetelSor akk = Sor("SZE00000002", 1, 40, 0);
    akk.afanev = QStringLiteral("AKK");
    TTetelSor tam = Sor("SZE00000002", 1, 10, 0);
    tam.afanev = QStringLiteral("TAM");
    ASSERT_TRUE(szallito->Uj().isEmpty());
    szallito->MunkaSorIras(1, akk);
    szallito->MunkaSorIras(2, tam);
    szallito->MunkaSorIras(3, Sor("SZE00000001", 2, 100, 20));
    szallito->MunkaSorIras(4, Sor("SZE00000001", 1, 7, 18));
    const documents::TOsszesites o = szallito->Osszesites();
    EXPECT_DOUBLE_EQ(o.alapok.at(QStringLiteral("AFAALAP0")), 50);
    EXPECT_DOUBLE_EQ(o.alapok.at(QStringLiteral("AFAALAP20")), 200);
    EXPECT_EQ(o.alapok.count(QStringLiteral("AFAALAPAKK")), 0u);
    EXPECT_DOUBLE_EQ(o.netto, 257);
    EXPECT_NEAR(o.afa, 40 + 1.26, 1e-9);
    szallito->Megse();
}

}  // namespace
}  // namespace sales

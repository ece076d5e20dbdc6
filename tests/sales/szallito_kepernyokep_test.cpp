// Pictures of the delivery-note list, of a note's item form and of the
// invoice list after a batch invoicing run, for looking at them. Runs only
// when RAKTAR_KEPERNYOKEP names a directory for the PNG files (see
// kepernyokep_test.cpp).
#include <QDir>
#include <QTest>

#include "sales/Ueladasok.h"
#include "sales/Uszallitoimp.h"
#include "sales/Uszallitok.h"
#include "sales/lebego_szamlak.h"
#include "sales/szamla_fajta.h"
#include "szallito_fixture.h"

namespace sales {
namespace {

// Skips the test before the base set-up unless the variable is set, so a skipped run writes no
// tables. Otherwise it creates the target directory.
class SzallitoKepernyokep : public testing::SzallitoTest {
protected:
    void SetUp() override {
        cel = qEnvironmentVariable("RAKTAR_KEPERNYOKEP");
        if (cel.isEmpty()) GTEST_SKIP() << "RAKTAR_KEPERNYOKEP is not set";
        QDir().mkpath(cel);
        SzallitoTest::SetUp();
    }
    // Waits until the window is exposed plus 150 ms so layout and painting are done before the
    // grab. The picture is written to cel/nev.png.
    void Kep(QWidget* w, const QString& nev) {
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowExposed(w);
        QTest::qWait(150);
        EXPECT_TRUE(w->grab().save(cel + "/" + nev + ".png"));
    }
    QString cel;
};

TEST_F(SzallitoKepernyokep, NoteListAndBatchResult) {
    // Six notes dated today and the five days before, with hammer quantities cycling 1, 2, 3.
    for (int n = 0; n < 6; ++n)
        Jegyzek({Sor("SZE00000001", 1 + n % 3, 100), Sor("SZE00000002", 2, 40, 0)}, QDate::currentDate().addDays(-n));
    // DATUMSOR is given in the yyyy.MM.dd form.
    const QString ma = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    // Both customers point at sample offer 2006-00003, whose two lines follow, and carry today in
    // DATUMSOR; the run below is expected to give two invoices.
    Feltolt("ugyfelek.dbf", {{{"KOD", "00002"}, {"NEV1", "Tisza Kereskedelmi Zrt."}, {"FIZMOD", "Átutalás"},
                              {"ATUT_HAT", 8}, {"MINTA_SZ", "2006-00003"}, {"DATUMSOR", ma}},
                             {{"KOD", "00003"}, {"NEV1", "Rába Szerviz Kft."}, {"FIZMOD", "Készpénz"},
                              {"MINTA_SZ", "2006-00003"}, {"SZ_OSSZEG", 25000}, {"DATUMSOR", ma}}});
    Feltolt("ajtet.dbf", {{{"KOD", "2006-00003"}, {"CIKKSZAM", "SZE00000001"}, {"NEV", "Havi karbantartás"},
                           {"KESZLET", 1}, {"EGYSEGAR", 18000}, {"AFA", 25}, {"MEGYSEG", "hó"}},
                          {{"KOD", "2006-00003"}, {"CIKKSZAM", "SZE00000002"}, {"NEV", "Kopóalkatrész"},
                           {"KESZLET", 4}, {"EGYSEGAR", 950}, {"AFA", 25}, {"MEGYSEG", "db"}}});
    // The window builds its own steps and tables, so the fixture's are released first.
    szallito.reset();
    t.clear();
    data::Tadat adat(rt);
    {
        Tszallitok lista(SzallitoFajta(), adat, rt);
        lista.BeginModal();
        Kep(&lista, QStringLiteral("szallitolevelek"));
        dialogs.ExpectForm<Tszallitoimp>([&](Tszallitoimp& f) {
            Kep(&f, QStringLiteral("szallitolevel_tetelei"));
            f.BitBtnMegse->Click();
        });
        // Opens the item form queued above, which cancels itself after its picture.
        lista.BitBtn3->Click();
        lista.EndModal();
    }
    const TLebegoEredmeny e = LebegoSzamlak(rt, QDate::currentDate());
    EXPECT_EQ(e.szamlak.size(), 2);
    Teladasok szamlak(SzamlaFajta(), adat, rt);
    szamlak.BeginModal();
    Kep(&szamlak, QStringLiteral("lebego_szamlak_eredmenye"));
    szamlak.EndModal();
}

}  // namespace
}  // namespace sales

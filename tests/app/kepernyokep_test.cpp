// Pictures of the partners register, its record form, the settings
// dialog's pages and two edit panels, for looking at them. Runs only when
// RAKTAR_KEPERNYOKEP names a directory for the PNG files, for instance
//   RAKTAR_KEPERNYOKEP=/tmp/kepek QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/app/test_app --gtest_filter='Kepernyokep*'
#include <QApplication>
#include <QDir>
#include <QTest>

#include "app/Uregisztracio.h"
#include "data/Ucikkfocsoportok.h"
#include "data/Ufbevelaimp.h"
#include "data/Uugyfelek.h"
#include "data/Uuzletkotok.h"
#include "data/Uvarosok.h"
#include "data/jelszo.h"
#include "data/qt/register_fixture.h"

namespace app {
namespace {

// Fixture for the screenshot test. Without RAKTAR_KEPERNYOKEP the test is skipped before
// RegisterTest::SetUp, so no fixture tables are set up at all. Otherwise the target directory is
// created.
class Kepernyokep : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        cel = qEnvironmentVariable("RAKTAR_KEPERNYOKEP");
        if (cel.isEmpty()) GTEST_SKIP() << "RAKTAR_KEPERNYOKEP is not set";
        RegisterTest::SetUp();
        QDir().mkpath(cel);
    }
    // Shows and activates the widget and waits until it is exposed (the result is ignored). After
    // a further 150 ms it grabs the widget into <cel>/<nev>.png and expects the save to succeed.
    void Kep(QWidget* w, const QString& nev) {
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowExposed(w);
        QTest::qWait(150);
        EXPECT_TRUE(w->grab().save(cel + "/" + nev + ".png"));
    }
    QString cel;
};

TEST_F(Kepernyokep, PartnersRecordFormAndSettings) {
    const char* nevek[] = {"Árvíztűrő Tükörfúrógép Kft.",
                           "Öt Szép Szűzlány Bt.",
                           "Győri Vas- és Fémipari Zrt.",
                           "Kovács és Társa Kft.",
                           "Szőlő Bt.",
                           "Nagy \"Piac\" Kft.",
                           "O'Neil és Fiai",
                           "Édes Élet Cukrászda"};
    const char* telepulesek[] = {"Győr", "Pécs", "Székesfehérvár", "Debrecen", "Sopron", "Hódmezővásárhely"};
    std::vector<QVariantMap> sorok;
    // 24 partners cycle through 8 names and 6 towns. Codes are zero-padded to five digits, e.g. i
    // = 0 gives "00001". When i % 3 is 0 the partner pays cash with ATUT_HAT 0; otherwise it pays
    // by transfer with 8.
    for (int i = 0; i < 24; ++i)
        sorok.push_back({{"KOD", QString("%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                         {"NEV1", QString::fromUtf8(nevek[i % 8])},
                         {"IRSZAM", "9021"},
                         {"VAROS", QString::fromUtf8(telepulesek[i % 6])},
                         {"CIM", QString::fromUtf8("Fő utca %1.").arg(i + 1)},
                         {"FIZMOD", QString::fromUtf8(i % 3 ? "Átutalás" : "Készpénz")},
                         {"ATUT_HAT", i % 3 ? 8 : 0},
                         {"ARKATEGORI", QString::fromUtf8("1, Kisker ár")},
                         {"INFORMACIO", QString::fromUtf8("Csak előre utalással szállítunk.")}});
    Feltolt("ugyfelek.dbf", sorok);
    // The record form is created first and passed to the partners register. Edit on the register's
    // table brings up that form for the current row, and Cancel then discards the edit.
    std::unique_ptr<data::Tfbevelaimp> urlap(platform::CreateForm<data::Tfbevelaimp>(*adat, runtime));
    std::unique_ptr<data::Tfugyfelek> ugyfelek(platform::CreateForm<data::Tfugyfelek>(*adat, runtime, urlap.get()));
    ugyfelek->Show();
    ugyfelek->FormActivate();
    // The picture is taken with "kft" typed into the filter field.
    ugyfelek->mszuro->SetText("kft");
    Kep(ugyfelek.get(), "ugyfelek");
    ugyfelek->Tabla->Edit();
    Kep(urlap.get(), "ugyfel_adatai");
    ugyfelek->Tabla->Cancel();
    urlap->hide();
    ugyfelek->hide();

    // The settings tables are filled so the pages have content. The paths come from the runtime,
    // so they agree with the paths the fixture uses.
    Feltolt("system.dbf", {{{"TULAJDONOS", QString::fromUtf8("Bemutató KFT")},
                            {"NET_UTVONA", runtime.netUtvona},
                            {"LOK_UTVONA", runtime.lokUtvona},
                            {"SZ_SZOVEG", QString::fromUtf8("Köszönjük hogy nálunk vásárolt.")}}});
    Feltolt("system_plus.dbf", {{{"SZOVEG1", "Helvetica adobe"}}});
    Feltolt("system1.dbf", {{{"SZORZO1", 1.1}}});
    Feltolt("hang.dbf", {{{"KOD", "udv"}, {"NEV", QString::fromUtf8("Üdvözlés")}, {"HANGFILE", "udv.wav"}}});
    data::TAlapBeallitas alap;
    alap.beallitasiJelszo = "tavaszig";
    std::unique_ptr<Tregisztracio> beallitas(platform::CreateForm<Tregisztracio>(runtime, alap));
    beallitas->Show();
    beallitas->FormActivate();
    // One picture per settings page, numbered from 1: beallitasok_1, beallitasok_2 and so on.
    for (int i = 0; i < beallitas->PageControl1->PageCount(); ++i) {
        beallitas->PageControl1->SetActivePageIndex(i);
        Kep(beallitas.get(), QString("beallitasok_%1").arg(i + 1));
    }
    beallitas->hide();

    std::unique_ptr<data::Tfuzletkotok> dolgozok(platform::CreateForm<data::Tfuzletkotok>(*adat, runtime));
    dolgozok->Show();
    dolgozok->FormActivate();
    // In each of the three registers, Ujtetel1 opens the panel that is photographed, and BitBtn9
    // is clicked before moving on.
    dolgozok->Ujtetel1->Click();
    Kep(dolgozok.get(), "dolgozok_panel");
    dolgozok->BitBtn9->Click();
    std::unique_ptr<data::Tfvarosok> varosok(platform::CreateForm<data::Tfvarosok>(*adat, runtime));
    varosok->Show();
    varosok->FormActivate();
    varosok->Ujtetel1->Click();
    Kep(varosok.get(), "varosok_panel");
    varosok->BitBtn9->Click();
    varosok->hide();
    dolgozok->hide();
    std::unique_ptr<data::Tcikkfocsoportok> csoportok(platform::CreateForm<data::Tcikkfocsoportok>(*adat, runtime));
    csoportok->Show();
    csoportok->FormActivate();
    csoportok->Ujtetel1->Click();
    Kep(csoportok.get(), "focsoportok_panel");
    csoportok->BitBtn9->Click();
}

}  // namespace
}  // namespace app

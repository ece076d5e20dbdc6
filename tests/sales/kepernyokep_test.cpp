// Pictures of the invoice list, the item form with a filled invoice and a
// storno, for looking at them. Runs only when RAKTAR_KEPERNYOKEP names a
// directory for the PNG files, for instance
//   RAKTAR_KEPERNYOKEP=/tmp/kepek QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/sales/test_sales --gtest_filter='Kepernyokep*'
#include <QDir>
#include <QTest>

#include "bizonylat_fixture.h"
#include "data/Uadat.h"
#include "data/runtime.h"
#include "dataset_fixture.h"
#include "documents/bizonylat_lepesek.h"
#include "platform/field.h"
#include "sales/Ueladasimp.h"
#include "sales/Ueladasok.h"
#include "sales/szamla_fajta.h"
#include "sales/valasztok.h"

namespace sales {
namespace {

class Kepernyokep : public dataset::testing::DatasetTest {
protected:
    // The skip comes before DatasetTest::SetUp, so without RAKTAR_KEPERNYOKEP the base setup never
    // runs and no directory is created.
    void SetUp() override {
        cel = qEnvironmentVariable("RAKTAR_KEPERNYOKEP");
        if (cel.isEmpty()) GTEST_SKIP() << "RAKTAR_KEPERNYOKEP is not set";
        DatasetTest::SetUp();
        QDir().mkpath(cel);
        // Network and local paths both point at the fixture's directory, with a trailing slash, so
        // the tables Feltolt writes are the ones Tadat and the windows open.
        rt.netUtvona = rt.lokUtvona = path("") + "/";
        rt.aktev = QStringLiteral("2006");
        rt.oktatomod = false;
        rt.dolgozoKod = QStringLiteral("001");
    }
    void Feltolt(const char* file, const std::vector<QVariantMap>& rows) {
        documents::testing::TablaFeltoltes(rt, file, rows);
    }
    // Shows the widget and waits until it is exposed, then a further 150 ms so it is painted
    // before grab(); a failed save fails the test but does not stop it.
    void Kep(QWidget* w, const QString& nev) {
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowExposed(w);
        QTest::qWait(150);
        EXPECT_TRUE(w->grab().save(cel + "/" + nev + ".png"));
    }
    QString cel;
    data::TRuntime rt;
};

TEST_F(Kepernyokep, InvoiceListItemFormAndStorno) {
    // Year 2006 with the invoice counter starting at 00117.
    Feltolt("system.dbf", {{{"AKTEV", "2006"}, {"SZAMLASZAM", "00117"}}});
    const char* vevok[] = {"Duna Építő Bt.", "Tisza Kereskedelmi Zrt.", "Kovács és Társa Kft.", "Édes Élet Cukrászda"};
    std::vector<QVariantMap> u;
    // Four customers with codes padded to five digits ("00001" to "00004"); even i pays by
    // Készpénz, odd i by Átutalás.
    for (int i = 0; i < 4; ++i)
        u.push_back({{"KOD", QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {"NEV1", QString::fromUtf8(vevok[i])}, {"CIM", QString::fromUtf8("Fő utca %1.").arg(i + 3)},
                     {"VAROS", QString::fromUtf8("Győr")}, {"ARKATEGORI", "1"},
                     {"FIZMOD", QString::fromUtf8(i % 2 ? "Átutalás" : "Készpénz")}, {"ATUT_HAT", 8}});
    Feltolt("ugyfelek.dbf", u);
    Feltolt("cikktorzs.dbf",
            {{{"KOD", "SZE00000001"}, {"NEV", "Kalapács 500 g"}, {"AFA", "25"}, {"MEGYSEG", "db"}, {"ELADAR", 2450}, {"KESZLETBOL", true}},
             {{"KOD", "VIL00000002"}, {"NEV", "Hosszabbító 3 m"}, {"AFA", "25"}, {"MEGYSEG", "db"}, {"ELADAR", 1890}, {"KESZLETBOL", true}},
             {{"KOD", "KER00000001"}, {"NEV", "Virágföld 20 l"}, {"AFA", "5"}, {"MEGYSEG", "zsák"}, {"ELADAR", 1290}, {"KESZLETBOL", true}}});
    data::Tadat adat(rt);
    Teladasok lista(SzamlaFajta(), adat, rt);
    // The steps look up articles and customers by code through these two callbacks, both reading
    // from adat.
    lista.Tetelek().valasztok.cikkKereses = [&](const QString& k) { return CikkKereses(adat, k); };
    lista.Tetelek().valasztok.vevoKereses = [&](const QString& k) { return VevoKereses(adat, k); };
    lista.BeginModal();
    // A few invoices through the steps, as the demonstration does.
    const char* cikkek[] = {"SZE00000001", "VIL00000002", "KER00000001"};
    // Nine invoices, each stored by Mentes. Customer n % 4 + 1 cycles through 00001 to 00004, and
    // each invoice has 1 + n % 3 lines (1, 2 or 3). Line i takes article (n + i) % 3 with quantity
    // 1 + (n * i) % 5; for example n = 4, i = 2 gives article 0 and quantity 4.
    for (int n = 0; n < 9; ++n) {
        documents::TBizonylatLepesek& l = lista.Lepesek();
        l.Uj();
        l.VevoBeallitas(*VevoKereses(adat, QStringLiteral("%1").arg(n % 4 + 1, 5, 10, QLatin1Char('0'))));
        for (int i = 1; i <= 1 + n % 3; ++i) {
            documents::TTetelSor s = l.MunkaSor(i);
            documents::CikkbolKitolt(s, *CikkKereses(adat, QLatin1String(cikkek[(n + i) % 3])), QStringLiteral("1"), 0,
                                     std::nullopt, l.Szoveg(QStringLiteral("KOD")));
            s.keszlet = 1 + (n * i) % 5;
            l.MunkaSorIras(i, s);
        }
        l.Mentes();
    }
    // Last then Prior leaves the cursor on the second-to-last invoice, the one the item form and
    // the storno are taken from.
    lista.Fej.Last();
    lista.Fej.Prior();
    Kep(&lista, QStringLiteral("szamlak"));
    // Each ExpectForm is queued before the click that opens its form: this one handles the form
    // opened by BitBtn3, and the next one handles the storno form opened by BitBtn12.
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        f.MennyiClick();
        Kep(&f, QStringLiteral("szamla_tetelei"));
        f.BitBtnMegse->Click();
    });
    lista.BitBtn3->Click();
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        Kep(&f, QStringLiteral("storno_tetelei"));
        f.BitBtnOK->Click();
    });
    lista.BitBtn12->Click();
    Kep(&lista, QStringLiteral("szamlak_stornoval"));
    lista.EndModal();
}

}  // namespace
}  // namespace sales

// Pictures of the receipt, advance-invoice, offer and customer-order lists
// with documents and of an item form, for looking at them. Runs only when
// RAKTAR_KEPERNYOKEP names a directory for the PNG files (see
// kepernyokep_test.cpp).
#include <QDir>
#include <QTest>

#include "bizonylat_fixture.h"
#include "data/Uadat.h"
#include "sales/Uajanlatok.h"
#include "sales/Ueladasok_eloleg.h"
#include "sales/Unyugtaseladas.h"
#include "sales/Uvevoi_rendelesek.h"
#include "sales/ajanlat_fajta.h"
#include "sales/eloleg_fajta.h"
#include "sales/nyugta_fajta.h"
#include "sales/szamla_konyveles.h"
#include "sales/valasztok.h"
#include "sales/vevorendeles_fajta.h"
#include "stock/bizonylat_konyveles.h"

namespace sales {
namespace {

// Captures PNG pictures of four list windows, receipts, advance invoices, offers and customer
// orders, each after four documents are stored into it, plus the item form each list opens. SetUp
// skips the test unless RAKTAR_KEPERNYOKEP is set, then seeds the system, customer and article
// tables and builds the Tadat over rt. Bizonylatok drives a list's Lepesek to store the documents,
// and Kep shows a widget, waits and grabs it. Each kind follows the same order: open modal, fill,
// take the list's picture, arm the expected item form, click BitBtn3 so the armed callback takes
// the form's picture and cancels it, then end modal.
class KisFajtakKepek : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        cel = qEnvironmentVariable("RAKTAR_KEPERNYOKEP");
        // The skip comes before DatasetTest::SetUp, so when the variable is empty the base set-up
        // never runs; TearDown checks cel for that reason.
        if (cel.isEmpty()) GTEST_SKIP() << "RAKTAR_KEPERNYOKEP is not set";
        DatasetTest::SetUp();
        QDir().mkpath(cel);
        // Both paths point at the fixture's directory with a trailing slash, so the tables seeded
        // below are the ones reached through rt.
        rt.netUtvona = rt.lokUtvona = path("") + "/";
        rt.aktev = QStringLiteral("2006");
        rt.dolgozoKod = QStringLiteral("001");
        rt.oktatomod = false;
        documents::testing::TablaFeltoltes(rt, "system.dbf", {{{"AKTEV", "2006"}}});
        documents::testing::TablaFeltoltes(
            rt, "ugyfelek.dbf",
            {{{"KOD", "00001"}, {"NEV1", "Duna Építő Bt."}, {"CIM", "Fő utca 3."}},
             {{"KOD", "00002"}, {"NEV1", "Tisza Kereskedelmi Zrt."}, {"CIM", "Híd utca 7."}}});
        documents::testing::TablaFeltoltes(
            rt, "cikktorzs.dbf",
            {{{"KOD", "SZE00000001"}, {"NEV", "Kalapács 500 g"}, {"AFA", "25"}, {"MEGYSEG", "db"}, {"ELADAR", 2450},
              {"ELADAR2", 2200}, {"KESZLET", 50}, {"OKESZLET", 50}},
             {{"KOD", "KER00000001"}, {"NEV", "Virágföld 20 l"}, {"AFA", "5"}, {"MEGYSEG", "zsák"}, {"ELADAR", 1290},
              {"KESZLET", 80}, {"OKESZLET", 80}}});
        // Created only after seeding, so it starts from the filled tables.
        adat = std::make_unique<data::Tadat>(rt);
    }
    void TearDown() override {
        // Released before the base tear-down, while the fixture's files still exist.
        adat.reset();
        if (!cel.isEmpty()) DatasetTest::TearDown();
    }
    void Kep(QWidget* w, const QString& nev) {
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowExposed(w);
        // The extra wait after exposure lets pending paint events run, so grab() does not catch a
        // half-drawn window.
        QTest::qWait(150);
        // A PNG that cannot be written fails the test instead of being silently skipped.
        EXPECT_TRUE(w->grab().save(cel + "/" + nev + ".png"));
    }
    // A few documents through the steps.
    void Bizonylatok(TEgyszeruLista& lista, bool vevo) {
        const char* cikkek[] = {"SZE00000001", "KER00000001"};
        // Four documents: n % 2 alternates both the customer and the line count, one line for even
        // n and two for odd n.
        for (int n = 0; n < 4; ++n) {
            documents::TBizonylatLepesek& l = lista.Lepesek();
            l.Uj();
            // For n = 0 this gives "00001" and for n = 1 "00002", the two seeded customers.
            if (vevo) l.VevoBeallitas(*VevoKereses(*adat, QStringLiteral("0000%1").arg(n % 2 + 1)));
            for (int i = 1; i <= 1 + n % 2; ++i) {
                documents::TTetelSor s = l.MunkaSor(i);
                // (n + i) % 2 picks the article: n = 0, i = 1 takes KER00000001; n = 1 takes
                // SZE00000001 for i = 1 and KER00000001 for i = 2, so both articles appear.
                documents::CikkbolEgyszeru(s, *CikkKereses(*adat, QLatin1String(cikkek[(n + i) % 2])),
                                           QStringLiteral("0"), 0, l.Szoveg(QStringLiteral("KOD")));
                // Set after CikkbolEgyszeru, overriding the quantity it fills in, so the documents
                // carry 1, 2, 3 and 4.
                s.keszlet = 1 + n;
                l.MunkaSorIras(i, s);
            }
            EXPECT_TRUE(l.Mentes().tarolva);
        }
        // Leaves the header cursor on the last record, so the list has a current stored document
        // when its item form is opened.
        lista.Fej.Last();
    }
    QString cel;
    data::TRuntime rt;
    std::unique_ptr<data::Tadat> adat;
};

TEST_F(KisFajtakKepek, ListsWithDocuments) {
    {
        Tnyugtaseladas l(NyugtaFajta(stock::BizonylatKonyveles(stock::Fajta::Nyugta, rt)), *adat, rt);
        l.BeginModal();
        // Receipts are filled without a customer; the other three kinds set one.
        Bizonylatok(l, false);
        Kep(&l, QStringLiteral("nyugtak"));
        // Armed before the click that opens the form; the callback cancels it, so the modal form
        // closes and BitBtn3's click can return.
        dialogs.ExpectForm<documents::TEgyszeruTetelek>([&](documents::TEgyszeruTetelek& f) {
            Kep(&f, QStringLiteral("nyugta_tetelei"));
            f.BitBtnMegse->Click();
        });
        l.BitBtn3->Click();
        l.EndModal();
    }
    {
        // Unlike the other three kinds, the advance-invoice kind is built without a posting
        // service.
        Teladasok_eloleg l(ElolegFajta(), *adat, rt);
        l.BeginModal();
        Bizonylatok(l, true);
        Kep(&l, QStringLiteral("elolegszamlak"));
        dialogs.ExpectForm<documents::TEgyszeruTetelek>([&](documents::TEgyszeruTetelek& f) {
            Kep(&f, QStringLiteral("elolegszamla_tetelei"));
            f.BitBtnMegse->Click();
        });
        l.BitBtn3->Click();
        l.EndModal();
    }
    {
        Tajanlatok l(AjanlatFajta(stock::BizonylatKonyveles(stock::Fajta::Ajanlat, rt)), *adat, rt);
        l.BeginModal();
        Bizonylatok(l, true);
        Kep(&l, QStringLiteral("ajanlatok"));
        dialogs.ExpectForm<documents::TEgyszeruTetelek>([&](documents::TEgyszeruTetelek& f) {
            Kep(&f, QStringLiteral("ajanlat_tetelei"));
            f.BitBtnMegse->Click();
        });
        l.BitBtn3->Click();
        l.EndModal();
    }
    {
        Tvevorendelesek l(VevoRendelesFajta(stock::BizonylatKonyveles(stock::Fajta::VevoRendeles, rt)), *adat, rt);
        l.BeginModal();
        Bizonylatok(l, true);
        Kep(&l, QStringLiteral("vevorendelesek"));
        dialogs.ExpectForm<documents::TEgyszeruTetelek>([&](documents::TEgyszeruTetelek& f) {
            Kep(&f, QStringLiteral("vevorendeles_tetelei"));
            f.BitBtnMegse->Click();
        });
        l.BitBtn3->Click();
        l.EndModal();
    }
}

}  // namespace
}  // namespace sales

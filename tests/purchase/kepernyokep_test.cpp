// Pictures of the receipt list, the item form with a filled receipt and
// the printed receipt, and of the supplier-order list and item form, for
// looking at them. Runs only when
// RAKTAR_KEPERNYOKEP names a directory for the PNG and PDF files, for instance
//   RAKTAR_KEPERNYOKEP=/tmp/kepek QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/purchase/test_purchase --gtest_filter='Kepernyokep*'
#include <QDir>
#include <QTest>

#include "beszerzes_fixture.h"
#include "print/beszerzes_jelentes.h"
#include "purchase/Ubevetelek.h"
#include "purchase/Ubevetelimp.h"
#include "purchase/Uszallitorendelesek.h"
#include "purchase/Uszallitorendelesekimp.h"
#include "report/report_data.h"
#include "sales/valasztok.h"

namespace purchase {
namespace {

class Kepernyokep : public testing::BeszerzesTest {
protected:
    void SetUp() override {
        cel = qEnvironmentVariable("RAKTAR_KEPERNYOKEP");
        if (cel.isEmpty()) GTEST_SKIP() << "RAKTAR_KEPERNYOKEP is not set";
        BeszerzesTest::SetUp();
        system.reset();
        QDir().mkpath(cel);
    }
    void Kep(QWidget* w, const QString& nev) {
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowExposed(w);
        QTest::qWait(150);
        EXPECT_TRUE(w->grab().save(cel + "/" + nev + ".png"));
    }
    // Two more articles with purchase prices, and the list's pickers.
    void Cikkek(documents::TBizonylatLista& lista, data::Tadat& adat) {
        testing::TablaFeltoltes(rt, "cikktorzs.dbf",
                       {{{"KOD", "SZE00000001"}, {"NEV", "Kalapács 500 g"}, {"AFA", "25"}, {"MEGYSEG", "db"}, {"UTBESZAR", 1650}},
                        {{"KOD", "KER00000001"}, {"NEV", "Virágföld 20 l"}, {"AFA", "5"}, {"MEGYSEG", "zsák"}, {"UTBESZAR", 890}}});
        lista.Tetelek().valasztok.cikkKereses = [&](const QString& k) { return sales::CikkKereses(adat, k); };
        lista.Tetelek().valasztok.vevoKereses = [&](const QString& k) { return sales::VevoKereses(adat, k); };
    }
    // db documents of the two suppliers in turn, of one to three lines,
    // quantities from alap up.
    void Bizonylatok(documents::TBizonylatLista& lista, data::Tadat& adat, int db, int alap) {
        const char* cikkek[] = {"SZE00000001", "KER00000001", "00100000001"};
        for (int n = 0; n < db; ++n) {
            documents::TBizonylatLepesek& l = lista.Lepesek();
            l.Uj();
            l.VevoBeallitas(*sales::VevoKereses(adat, QStringLiteral("%1").arg(n % 2 + 1, 5, 10, QLatin1Char('0'))));
            for (int i = 1; i <= 1 + n % 3; ++i) {
                documents::TTetelSor s = l.MunkaSor(i);
                CikkbolBeszerzes(s, *sales::CikkKereses(adat, QLatin1String(cikkek[(n + i) % 3])),
                                 l.Szoveg(QStringLiteral("KOD")));
                s.keszlet = alap + (n * i) % 7;
                l.MunkaSorIras(i, s);
            }
            l.Mentes();
        }
    }
    QString cel;
};

TEST_F(Kepernyokep, ReceiptListItemFormAndPrint) {
    data::Tadat adat(rt);
    TBevetelek lista(BevetelFajta(stock::BizonylatKonyveles(stock::Fajta::Bevetel, rt)), adat, rt);
    Cikkek(lista, adat);
    lista.BeginModal();
    Bizonylatok(lista, adat, 6, 5);
    lista.FormActivate();
    Kep(&lista, QStringLiteral("bevetel_lista"));
    // The printed receipt as a PDF.
    print::TSzamlaForras f;
    f.fej = report::DataSetData(lista.Dfej);
    f.tetelek = report::DataSetData(lista.Dtet);
    f.rt = &rt;
    print::BevetelJelentes(f)->SaveToPdf(cel + "/bevetel.pdf");

    Tbevetelimp& t = lista.Tetelek();
    dialogs.ExpectForm<Tbevetelimp>([&](Tbevetelimp& form) {
        form.VALUTAKOD->SetText(QStringLiteral("EUR"));
        form.ARFOLYAM->SetText(QStringLiteral("395.5"));
        form.MennyiClick();
        Kep(&form, QStringLiteral("bevetel_tetelek"));
        form.BitBtnMegse->Click();
    });
    (void)t;
    lista.BitBtn3->Click();
    lista.EndModal();
}

TEST_F(Kepernyokep, SupplierOrderListAndItemForm) {
    data::Tadat adat(rt);
    Tszallitorendelesek lista(SzallitoRendelesFajta(stock::BizonylatKonyveles(stock::Fajta::SzallitoRendeles, rt)),
                              adat, rt);
    Cikkek(lista, adat);
    lista.BeginModal();
    Bizonylatok(lista, adat, 4, 10);
    lista.FormActivate();
    Kep(&lista, QStringLiteral("rendeles_lista"));
    dialogs.ExpectForm<Tszallitorendelesekimp>([&](Tszallitorendelesekimp& form) {
        form.MennyiClick();
        Kep(&form, QStringLiteral("rendeles_tetelek"));
        form.BitBtnMegse->Click();
    });
    lista.BitBtn3->Click();
    lista.EndModal();
}

}  // namespace
}  // namespace purchase

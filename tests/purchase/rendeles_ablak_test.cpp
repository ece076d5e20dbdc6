// Supplier orders driven through their list and item form with the real
// posting and printing: the quantity on order raised, changed and left
// alone by an abandoned edit, the order discount, the take-overs of a goods
// receipt and of a delivery note, closing by a direct print, and the stored
// totals.
#include <QTableView>
#include <QTest>

#include "beszerzes_fixture.h"
#include "print/beszerzes_nyomtatas.h"
#include "purchase/Ubevetelek.h"
#include "purchase/Uszallitorendelesek.h"
#include "purchase/Uszallitorendelesekimp.h"
#include "report/preview_window.h"
#include "report/report_fixtures.h"
#include "sales/Uszallitok.h"
#include "sales/szallito_fajta.h"
#include "sales/szallito_valasztas.h"
#include "sales/valasztok.h"

namespace purchase {
namespace {

using testing::kCikk;
using B = TBeszerzesTetelek;

// Drives supplier orders through their list window and item form on the fixture's data, with the
// article set to a purchase price of 200, a sale price of 260 and 3 already on order.
class RendelesAblak : public testing::BeszerzesTest {
protected:
    void SetUp() override {
        BeszerzesTest::SetUp();
        cikktorzs->FindExact(kCikk);
        cikktorzs->Edit();
        // The tests measure from these three values: 200 is the price a typed row takes, 260 the
        // price of a taken-over receipt line, and 3 the count every RENDELVE check adds to.
        cikktorzs->FieldByName(QStringLiteral("UTBESZAR"))->SetAsFloat(200);
        cikktorzs->FieldByName(QStringLiteral("ELADAR"))->SetAsFloat(260);
        cikktorzs->FieldByName(QStringLiteral("RENDELVE"))->SetAsFloat(3);
        cikktorzs->Post();
        system.reset();  // the lists have their own
        adat = std::make_unique<data::Tadat>(rt);
        documents::TBizonylatFajta fajta =
            SzallitoRendelesFajta(stock::BizonylatKonyveles(stock::Fajta::SzallitoRendeles, rt));
        // Printing is hooked into fajta before the list is built from it.
        print::RendelesNyomtatasBekotese(fajta, &rt);
        lista = std::make_unique<Tszallitorendelesek>(fajta, *adat, rt);
        Tszallitorendelesekimp& f = lista->Tetelek();
        f.valasztok.vevoKereses = [this](const QString& k) { return sales::VevoKereses(*adat, k); };
        f.valasztok.cikkKereses = [this](const QString& k) { return sales::CikkKereses(*adat, k); };
        // Whatever is typed, the supplier picker answers supplier 00001, so BitBtnVevok always
        // sets that supplier.
        f.valasztok.vevoValasztas = [this](const QString&) { return sales::VevoKereses(*adat, QStringLiteral("00001")); };
        // The two take-over buttons open the real receipt and delivery-note lists as pickers.
        f.bevetelValasztas = [this] { return BevetelValasztas(*adat, rt); };
        f.szallitoValasztas = [this] { return sales::SzallitolevelValasztas(*adat, rt); };
        lista->BeginModal();
    }
    void TearDown() override {
        // The list goes before adat because the picker lambdas dereference adat while the list
        // lives.
        lista->EndModal();
        lista.reset();
        adat.reset();
        BeszerzesTest::TearDown();
    }
    // Moves to work row n and column c, stores v there when given, and presses Return in the grid
    // as a user would to commit; with an invalid v it only moves and presses Return.
    static void Cella(Tszallitorendelesekimp& f, int n, int c, const QVariant& v) {
        f.TzDbfwork->Go(n);
        f.DBGrid1->SetSelectedIndex(c);
        if (v.isValid()) {
            f.TzDbfwork->Edit();
            f.DBGrid1->SelectedField()->SetValue(v);
        }
        QTest::keyClick(f.DBGrid1->View(), Qt::Key_Return);
    }
    // Reads a numeric field of work row n, leaving the cursor there.
    static double Mezo(Tszallitorendelesekimp& f, int n, const char* mezo) {
        f.TzDbfwork->Go(n);
        return f.TzDbfwork->FieldByName(QLatin1String(mezo))->AsFloat();
    }
    // A new order of n pieces of the article with the discount given.
    void Rendeles(double db, const QString& kedvezmeny = QStringLiteral("0")) {
        // The form opens modally on the click below, so its handler is registered first; it picks
        // the supplier, sets the discount and fills row 1.
        dialogs.ExpectForm<Tszallitorendelesekimp>([&](Tszallitorendelesekimp& f) {
            f.BitBtnVevok->Click();
            f.KEDVEZMENY->SetText(kedvezmeny);
            Cella(f, 1, B::kCikkszam, kCikk);
            Cella(f, 1, B::kKeszlet, db);
            f.BitBtnOK->Click();
        });
        lista->BitBtn7->Click();
        // UtolsoMentes holds the result of the store the form's OK triggered.
        ASSERT_TRUE(lista->UtolsoMentes().tarolva) << lista->UtolsoMentes().uzenet.toStdString();
    }
    // Both read the list's current header record.
    QString Fej(const char* mezo) { return lista->Fej.FieldByName(QLatin1String(mezo))->AsString().trimmed(); }
    double FejSzam(const char* mezo) { return lista->Fej.FieldByName(QLatin1String(mezo))->AsFloat(); }

    std::unique_ptr<data::Tadat> adat;
    std::unique_ptr<Tszallitorendelesek> lista;
};

TEST_F(RendelesAblak, OrderedQuantityIsRaisedChangedAndKeptOnMegse) {
    Rendeles(10, QStringLiteral("10"));
    // 3 already on order plus the 10 ordered.
    EXPECT_DOUBLE_EQ(Cikk("RENDELVE"), 13);
    EXPECT_EQ(Fej("AVNEV"), "Alföld Nagyker Kft.");
    lista->Tet.First();
    // The discount is applied to the row's unit price: 200 less 10 % is 180.
    EXPECT_DOUBLE_EQ(lista->Tet.FieldByName(QStringLiteral("EGYSEGAR"))->AsFloat(), 180) << "200 less 10 %";
    EXPECT_DOUBLE_EQ(Cikk("KESZLET"), 0) << "an order moves no stock";

    dialogs.ExpectForm<Tszallitorendelesekimp>([&](Tszallitorendelesekimp& f) {
        Cella(f, 1, B::kKeszlet, 7);
        f.BitBtnOK->Click();
    });
    // BitBtn3 opens the stored order for modification; the form handler set above runs then.
    lista->BitBtn3->Click();
    EXPECT_DOUBLE_EQ(Cikk("RENDELVE"), 10) << "7 above the 3 before the order";
    dialogs.ExpectForm<Tszallitorendelesekimp>([&](Tszallitorendelesekimp& f) {
        Cella(f, 1, B::kKeszlet, 1);
        f.BitBtnMegse->Click();
    });
    lista->BitBtn3->Click();
    EXPECT_DOUBLE_EQ(Cikk("RENDELVE"), 10) << "an abandoned modification changes nothing";
    EXPECT_TRUE(lista->BitBtn12->isHidden());
    // An order has no storno: its button is hidden and the steps refuse with a message.
    EXPECT_EQ(lista->Lepesek().Storno(), "Ez a bizonylat nem stornózható.");
}

TEST_F(RendelesAblak, DirectPrintClosesTheOrderAndJavitIsRefused) {
    Rendeles(2);
    // The preview is checked for its title, the article's name and an amount-in-words line, then
    // closed with mrCancel.
    dialogs.ExpectForm("TXRPreview", [](platform::TForm& form) {
        const auto& m = dynamic_cast<report::TXRPreview&>(form).Model();
        EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{"Megrendelés beszállitó felé"});
        EXPECT_EQ(m.Pages[0].TextsOf("tNEV"), QStringList{"Csavarhúzó"});
        const QStringList azaz = m.Pages[0].TextsOf("azaz");
        ASSERT_EQ(azaz.size(), 1);
        EXPECT_TRUE(azaz[0].startsWith(QStringLiteral("azaz"))) << azaz[0].toStdString();
    }, platform::mrCancel);
    lista->SpeedButton3->click();
    EXPECT_EQ(Fej("LEZARVA"), "") << "a preview closes nothing";
    // Printing within this scope goes to the pdfFile given.
    report::testing::PrinterScope nyomtatok;
    nyomtatok.pdfFile = path("rendeles.pdf");
    lista->BitBtn4->click();
    // The direct print closes the order with L and counts one copy.
    EXPECT_EQ(Fej("LEZARVA"), "L");
    EXPECT_EQ(lista->Fej.FieldByName(QStringLiteral("NY_PELDANY"))->AsInteger(), 1);
    dialogs.ExpectMessage(QStringLiteral("A rendelési bizonylatlezárt, nem módositható"));
    lista->BitBtn3->Click();
    // Still 3 plus 2: the refused modification changes nothing.
    EXPECT_DOUBLE_EQ(Cikk("RENDELVE"), 5);
}

TEST_F(RendelesAblak, ReceiptItemsAreTakenOverAtTheSalePrice) {
    // A stored receipt of two lines, one of an article not in the master.
    {
        documents::TBizonylatFajta bf = BevetelFajta();
        auto fej = Komponens("kulbefej.dbf"), tet = Komponens("kbtet.dbf"), work = Komponens("kbtetwork.dbf"),
             sys = Komponens("system.dbf");
        documents::TBizonylatLepesek l(bf, {*fej, *tet, *work, *sys}, rt);
        l.Uj();
        l.MunkaSorIras(1, documents::testing::Tetel(kCikk, 4, 150, 25));
        // An article code not in the master, so the take-over keeps this line's own price.
        l.MunkaSorIras(2, documents::testing::Tetel(QStringLiteral("NINCS0000001"), 2, 75, 5));
        ASSERT_TRUE(l.Mentes().tarolva);
    }
    dialogs.ExpectForm<Tszallitorendelesekimp>([&](Tszallitorendelesekimp& f) {
        Cella(f, 1, B::kCikkszam, kCikk);
        Cella(f, 1, B::kKeszlet, 1);
        dialogs.ExpectForm<TBevetelek>([](TBevetelek& b) {
            // In picking mode the list offers no new or modify buttons; BitBtvege takes the
            // receipt.
            EXPECT_FALSE(b.BitBtn7->isEnabled());
            EXPECT_FALSE(b.BitBtn3->isEnabled());
            b.BitBtvege->Click();
        });
        f.BitBtnBevetel->Click();
        // Taken-over lines start at row 2, after the row in use.
        EXPECT_DOUBLE_EQ(Mezo(f, 2, "KESZLET"), 4);
        EXPECT_DOUBLE_EQ(Mezo(f, 2, "EGYSEGAR"), 260) << "the article's sale price";
        EXPECT_DOUBLE_EQ(Mezo(f, 3, "EGYSEGAR"), 75) << "not in the master: the receipt's price";
        EXPECT_EQ(f.SZAMLFT->Text(), "1390,00");  // 200 + 4 x 260 + 2 x 75
        f.BitBtnOK->Click();
    });
    lista->BitBtn7->Click();
    ASSERT_TRUE(lista->UtolsoMentes().tarolva);
    // 3 + 1 typed + 4 taken over; the line outside the master adds nothing to any article.
    EXPECT_DOUBLE_EQ(Cikk("RENDELVE"), 8);
}

// "&Szállítóból": the notes of every customer are offered, and the lines
// come in after the rows in use at the note's own prices (neither the
// article's prices nor the order's discount), without the note's stock
// flags and serial numbers; stored, they raise the quantity on order.
TEST_F(RendelesAblak, DeliveryNoteItemsAreTakenOverAtTheNotesPrices) {
    {
        auto fej = Komponens("szallkifej.dbf"), tet = Komponens("szktet.dbf"), work = Komponens("szktetwork.dbf"),
             sys = Komponens("system.dbf");
        documents::TBizonylatLepesek l(sales::SzallitoFajta(), {*fej, *tet, *work, *sys}, rt);
        l.Uj();
        l.Beallit(QStringLiteral("AVKOD"), QStringLiteral("00002"));  // not the order's supplier
        documents::TTetelSor s = documents::testing::Tetel(kCikk, 4, 150, 25);
        s.gyariszam = QStringLiteral("SN-7");
        l.MunkaSorIras(1, s);
        l.MunkaSorIras(2, documents::testing::Tetel(QStringLiteral("NINCS0000001"), 2, 75, 5));
        ASSERT_TRUE(l.Mentes().tarolva);
    }
    dialogs.ExpectForm<Tszallitorendelesekimp>([&](Tszallitorendelesekimp& f) {
        f.BitBtnVevok->Click();
        f.KEDVEZMENY->SetText(QStringLiteral("10"));
        Cella(f, 1, B::kCikkszam, kCikk);
        Cella(f, 1, B::kKeszlet, 1);
        // The first picker is left with Mégse, the second with BitBtvege.
        dialogs.ExpectForm<sales::Tszallitok>([](sales::Tszallitok& sz) { sz.BitBtn_megse->Click(); });
        f.BitBtnSzallito->Click();
        EXPECT_DOUBLE_EQ(Mezo(f, 2, "KESZLET"), 0) << "Mégse in the picker takes nothing";
        dialogs.ExpectForm<sales::Tszallitok>([](sales::Tszallitok& sz) {
            EXPECT_FALSE(sz.BitBtn7->isEnabled());
            EXPECT_FALSE(sz.BitBtn3->isEnabled());
            // The delivery-note picker offers none of its editing buttons.
            EXPECT_FALSE(sz.BitBtn12->isEnabled());
            sz.BitBtvege->Click();
        });
        f.BitBtnSzallito->Click();
        const documents::TTetelek sorok = documents::MunkaSorok(*f.TzDbfwork);
        EXPECT_DOUBLE_EQ(sorok[0].egysegar, 180) << "the row typed before: 200 less 10 %";
        EXPECT_EQ(sorok[1].cikkszam, kCikk);
        EXPECT_EQ(sorok[1].nev, QStringLiteral("Áru ") + kCikk);
        EXPECT_DOUBLE_EQ(sorok[1].keszlet, 4);
        EXPECT_DOUBLE_EQ(sorok[1].egysegar, 150) << "the note's price";
        EXPECT_DOUBLE_EQ(sorok[1].afa, 25);
        EXPECT_TRUE(sorok[1].gyariszam.isEmpty());
        EXPECT_DOUBLE_EQ(sorok[2].egysegar, 75);
        EXPECT_DOUBLE_EQ(sorok[2].afa, 5);
        // Row 4 stays empty after the two taken-over lines.
        EXPECT_DOUBLE_EQ(sorok[3].keszlet, 0);
        EXPECT_EQ(f.SZAMLFT->Text(), "930,00");  // 180 + 4 x 150 + 2 x 75
        f.BitBtnOK->Click();
    });
    lista->BitBtn7->Click();
    ASSERT_TRUE(lista->UtolsoMentes().tarolva) << lista->UtolsoMentes().uzenet.toStdString();
    EXPECT_DOUBLE_EQ(Cikk("RENDELVE"), 8) << "3 before, 1 typed and 4 taken over";
    // 180 + 4 × 150 + 2 × 75.
    EXPECT_DOUBLE_EQ(FejSzam("SZAMLFT"), 930);
}

// The windows name orders, not invoices.
TEST_F(RendelesAblak, CaptionsAreTheOrders) {
    EXPECT_EQ(lista->LTetelek->text(), "A sávval jelzett rendelés tételei");
    dialogs.ExpectForm<Tszallitorendelesekimp>([](Tszallitorendelesekimp& f) {
        const QStringList l = Feliratok(f);
        for (const char* van : {"Bizonylat kelte:", "Akt.kedv.", "ÁFA alap:", "ÁFA értéke: "})
            EXPECT_TRUE(l.contains(QString::fromUtf8(van))) << van;
        for (const char* nincs : {"Számla kelte:", "Gyári sz.:", "Gar. hó:", "Megj.:"})
            EXPECT_FALSE(l.contains(QString::fromUtf8(nincs))) << nincs;
        EXPECT_EQ(f.BitBtnVevok->text(), "&Vevők");
        QStringList oszlopok;
        for (int i = 0; i < f.DBGrid1->ColumnCount(); ++i) oszlopok << f.DBGrid1->Columns(i)->Title();
        // The first column is skipped; the rest must be exactly these titles in this order.
        EXPECT_EQ(oszlopok.mid(1), (QStringList{"Ssz.", "Cikkszám", "Termék,szolgáltatás megnevezése.", "VTSZ", "ÁFA",
                                                 "Rend.me.", "M.e.", "Egységár", "Érték"}));
        EXPECT_TRUE(f.Lbrutto->text().startsWith(QStringLiteral("Fizetendő összesen: ")));
        f.BitBtnMegse->Click();
    });
    // BitBtn7 opens the new-order form the handler above closes.
    lista->BitBtn7->Click();
}

// Training mode guides the item entry of the first ten orders with two
// messages; the order list itself has no guidance.
TEST_F(RendelesAblak, TrainingModeGuidesTheItemEntry) {
    rt.oktatomod = true;
    // The form and both training messages are expected from the one click below.
    dialogs.ExpectForm<Tszallitorendelesekimp>([](Tszallitorendelesekimp& f) { f.BitBtnMegse->Click(); });
    dialogs.ExpectMessageContaining(QStringLiteral("Először a beszállítót válassza ki"));
    dialogs.ExpectMessageContaining(QStringLiteral("legfeljebb 80 tétel"));
    lista->BitBtn7->Click();
    documents::TBizonylatLepesek& l = lista->Lepesek();
    l.Uj();
    l.MunkaSorIras(1, documents::testing::Tetel(kCikk, 1, 100, 25));
    ASSERT_TRUE(l.Mentes().tarolva);
    lista->FormActivate();  // on 00001: nothing
    // Verify fails the test if any expected form or message did not appear; FormActivate must have
    // added none.
    dialogs.Verify();
}

// The stored header keeps one base per rate and every line in its totals:
// 2 at 100 at 15 % and 1 at 50 at 20 % (a rate without a base of its own).
TEST_F(RendelesAblak, StoredTotalsKeepEveryLine) {
    documents::TBizonylatLepesek& l = lista->Lepesek();
    l.Uj();
    l.MunkaSorIras(1, documents::testing::Tetel(kCikk, 2, 100, 15));
    l.MunkaSorIras(2, documents::testing::Tetel(kCikk, 1, 50, 20));
    const documents::TMentes m = l.Mentes();
    ASSERT_TRUE(m.tarolva);
    // Refresh and FindExact put the list's header on the stored order so FejSzam reads it.
    lista->Fej.Refresh();
    ASSERT_TRUE(lista->Fej.FindExact(m.kod));
    EXPECT_DOUBLE_EQ(FejSzam("AFAALAP15"), 200);
    // The 20 % line's net does not land in the 12 % base.
    EXPECT_DOUBLE_EQ(FejSzam("AFAALAP12"), 0);
    // Net 200 + 50 = 250; VAT 15 % of 200 plus 20 % of 50 = 30 + 10 = 40.
    EXPECT_DOUBLE_EQ(FejSzam("SZAMLFT"), 250);
    EXPECT_DOUBLE_EQ(FejSzam("AFA_ERTEK"), 40);
}

}  // namespace
}  // namespace purchase

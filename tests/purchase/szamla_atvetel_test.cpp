// The invoice takes a goods receipt's items over ("&Bevételezésből"): the
// real invoice item form with the receipt list as its picker.
#include <QTableView>
#include <QTest>

#include "beszerzes_fixture.h"
#include "purchase/Ubevetelek.h"
#include "sales/Ueladasimp.h"
#include "sales/Ueladasok.h"
#include "sales/szamla_fajta.h"
#include "sales/valasztok.h"

namespace purchase {
namespace {

using testing::kCikk;

// Stores receipts through steps on raw tables and then drives the invoice list whose item form
// takes them over.
class SzamlaAtvetel : public testing::BeszerzesTest {
protected:
    // A stored receipt of the worked article and of one not in the master;
    // answers its number.
    QString Bevetel() {
        auto fej = Komponens("kulbefej.dbf"), tet = Komponens("kbtet.dbf"), work = Komponens("kbtetwork.dbf");
        // Uses the fixture's system table, so Bevetel must run before a test resets system.
        documents::TBizonylatLepesek l(BevetelFajta(), {*fej, *tet, *work, *system}, rt);
        l.Uj();
        l.MunkaSorIras(1, documents::testing::Tetel(kCikk, 4, 150, 25));
        l.MunkaSorIras(2, documents::testing::Tetel(QStringLiteral("NINCS0000001"), 2, 75, 5));
        return l.Mentes().kod;
    }
};

TEST_F(SzamlaAtvetel, ReceiptItemsComeInAtTheSalePriceWithoutStockFlag) {
    cikktorzs->FindExact(kCikk);
    cikktorzs->Edit();
    // The take-over price 260 below comes from this sale price.
    cikktorzs->FieldByName(QStringLiteral("ELADAR"))->SetAsFloat(260);
    cikktorzs->Post();
    const QString bevetel = Bevetel();
    // Released once Bevetel has used it, before the list is built.
    system.reset();
    data::Tadat adat(rt);
    sales::Teladasok lista(sales::SzamlaFajta(), adat, rt);
    lista.Tetelek().valasztok.cikkKereses = [&](const QString& k) { return sales::CikkKereses(adat, k); };
    lista.Tetelek().bevetelValasztas = [&] { return BevetelValasztas(adat, rt); };
    lista.BeginModal();
    dialogs.ExpectForm<sales::Teladasimp>([&](sales::Teladasimp& f) {
        // The first row is taken: the receipt fills rows 2 and 3.
        f.TzDbfwork->Go(1);
        f.TzDbfwork->Edit();
        f.TzDbfwork->FieldByName(QStringLiteral("NEV"))->SetAsString(QStringLiteral("Munkadíj"));
        f.TzDbfwork->FieldByName(QStringLiteral("KESZLET"))->SetAsFloat(1);
        f.TzDbfwork->FieldByName(QStringLiteral("EGYSEGAR"))->SetAsFloat(1000);
        f.TzDbfwork->Post();
        // BitBtvege in the receipt picker takes the receipt selected, the only one stored.
        dialogs.ExpectForm<TBevetelek>([](TBevetelek& b) { b.BitBtvege->Click(); });
        f.BitBtnBevetel->Click();
        // MunkaSorok reads every work row, so index 1 is row 2.
        documents::TTetelek sorok = documents::MunkaSorok(*f.TzDbfwork);
        EXPECT_EQ(sorok[1].cikkszam, kCikk);
        EXPECT_DOUBLE_EQ(sorok[1].keszlet, 4);
        EXPECT_DOUBLE_EQ(sorok[1].egysegar, 260) << "the article's sale price";
        EXPECT_FALSE(sorok[1].keszletbol) << "the stock flag stays off";
        EXPECT_DOUBLE_EQ(sorok[2].egysegar, 75) << "not in the master: the receipt's price";
        EXPECT_EQ(f.SZAMLFT->Text(), "2190,00");  // 1000 + 4 x 260 + 2 x 75
        f.BitBtnOK->Click();
    });
    lista.BitBtn7->Click();
    ASSERT_TRUE(lista.UtolsoMentes().tarolva) << lista.UtolsoMentes().uzenet.toStdString();
    // The stored invoice records B in NEV and the receipt number in DRENDNEV.
    EXPECT_EQ(lista.Fej.FieldByName(QStringLiteral("NEV"))->AsString(), "B");
    EXPECT_EQ(lista.Fej.FieldByName(QStringLiteral("DRENDNEV"))->AsString().trimmed(), bevetel);
    lista.EndModal();
}

// The receipt learns the serial of the invoice that took it over, once the
// invoice is stored; an invoice left with Mégse marks nothing.
TEST_F(SzamlaAtvetel, TheReceiptIsMarkedWithTheSerialOnlyWhenTheInvoiceIsStored) {
    const QString bevetel = Bevetel();
    system.reset();
    data::Tadat adat(rt);
    // Mégse runs first so its check sees an unmarked receipt, and the OK pass then marks it.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Mégse");
        QString szlszam;
        {
            // Each pass builds and ends its own list inside this block before the receipt table is
            // read.
            sales::Teladasok lista(sales::SzamlaFajta(), adat, rt);
            lista.Tetelek().bevetelValasztas = [&] { return BevetelValasztas(adat, rt); };
            lista.BeginModal();
            dialogs.ExpectForm<sales::Teladasimp>([&](sales::Teladasimp& f) {
                dialogs.ExpectForm<TBevetelek>([](TBevetelek& b) { b.BitBtvege->Click(); });
                f.BitBtnBevetel->Click();
                // The one receipt's 4 pieces land in row 1 here, as no row was typed; ASSERT
                // leaves only this handler.
                ASSERT_DOUBLE_EQ(documents::MunkaSorok(*f.TzDbfwork)[0].keszlet, 4);
                (ok ? f.BitBtnOK : f.BitBtnMegse)->Click();
            });
            lista.BitBtn7->Click();
            // Mégse stores nothing, so UtolsoMentes reports false.
            EXPECT_EQ(lista.UtolsoMentes().tarolva, ok);
            szlszam = lista.UtolsoMentes().szlszam;
            lista.EndModal();
        }
        auto fej = Komponens("kulbefej.dbf");
        // Still one receipt header: taking over adds no receipt.
        ASSERT_EQ(fej->RecordCount(), 1);
        EXPECT_EQ(fej->FieldByName(QStringLiteral("KOD"))->AsString().trimmed(), bevetel);
        EXPECT_EQ(fej->FieldByName(QStringLiteral("DRENDNEV"))->AsString().trimmed(),
                  ok ? QStringLiteral("2006-00001") : QString());
        if (ok) {
            EXPECT_EQ(szlszam, "2006-00001") << "the first serial of the year";
        }
    }
}

TEST_F(SzamlaAtvetel, MegseInThePickerTakesNothing) {
    system.reset();
    data::Tadat adat(rt);
    sales::Teladasok lista(sales::SzamlaFajta(), adat, rt);
    lista.Tetelek().bevetelValasztas = [&] { return BevetelValasztas(adat, rt); };
    lista.BeginModal();
    dialogs.ExpectForm<sales::Teladasimp>([&](sales::Teladasimp& f) {
        // BitBtn_megse leaves the picker without a choice.
        dialogs.ExpectForm<TBevetelek>([](TBevetelek& b) { b.BitBtn_megse->Click(); });
        f.BitBtnBevetel->Click();
        // Row 1 stays empty, then the invoice is left with Mégse.
        EXPECT_DOUBLE_EQ(documents::MunkaSorok(*f.TzDbfwork)[0].keszlet, 0);
        f.BitBtnMegse->Click();
    });
    lista.BitBtn7->Click();
    lista.EndModal();
}

}  // namespace
}  // namespace purchase

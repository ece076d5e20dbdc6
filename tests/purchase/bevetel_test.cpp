// Goods receipts through the document steps with the real posting service:
// the worked example (a receipt, an invoice, a second receipt and the
// settlement price), a modification 10 -> 7 and a storno restoring the
// article exactly, lines of quantity 0 and a zero unit price.
#include "beszerzes_fixture.h"
#include "sales/szamla_fajta.h"
#include "sales/valasztok.h"

namespace purchase {
namespace {

using documents::TBizonylatLepesek;
using documents::testing::Tetel;
using testing::kCikk;

class Bevetel : public testing::BeszerzesTest {
protected:
    // Builds the receipt steps on first call and keeps them in lepesekBev, so UjBevetel and the
    // later Javitas, Storno and Lezaras calls all use one step object.
    TBizonylatLepesek& Bevetelek() { return lepesekBev ? *lepesekBev : *(lepesekBev = &Lepesek(BevetelFajta(), stock::Fajta::Bevetel)); }

    // A new receipt from supplier 00001 with the lines given; answers its number.
    QString UjBevetel(const documents::TTetelek& sorok) {
        TBizonylatLepesek& l = Bevetelek();
        // Uj answers an empty string when a new receipt can start; any other text is its refusal.
        EXPECT_EQ(l.Uj(), "");
        documents::TVevo v;
        v.kod = QStringLiteral("00001");
        v.nev1 = QStringLiteral("Alföld Nagyker Kft.");
        l.VevoBeallitas(v);
        // Work rows count from 1, so sorok[0] lands in row 1.
        for (size_t i = 0; i < sorok.size(); ++i) l.MunkaSorIras(int(i) + 1, sorok[i]);
        const documents::TMentes m = l.Mentes();
        EXPECT_TRUE(m.tarolva) << m.uzenet.toStdString();
        return m.kod;
    }
    // Starts an edit on the stored receipt kod.
    void Valaszt(const QString& kod) {
        // Only positions the header table tablak[0] on kod: Refresh lets a record just stored by
        // Mentes be found, and a following Javitas, Storno, Lezaras or Fej works on the record
        // found.
        dataset::TTzDbf& fej = *tablak[0];
        fej.Refresh();
        fej.SetOrderTo(1);
        ASSERT_TRUE(fej.FindExact(kod));
    }
    double Fej(const char* mezo) { return tablak[0]->FieldByName(QLatin1String(mezo))->AsFloat(); }

    TBizonylatLepesek* lepesekBev = nullptr;
};

TEST_F(Bevetel, WorkedExampleReceiptInvoiceAndSecondReceipt) {
    const QString kod = UjBevetel({Tetel(kCikk, 10, 100, 25)});
    EXPECT_EQ(kod, "2006-00001");
    EXPECT_EQ(Cikk("KESZLET"), 10);
    EXPECT_EQ(Cikk("OKESZLET"), 10);
    for (const char* m : {"ERTEK", "OERTEK", "BEERTEK"}) EXPECT_DOUBLE_EQ(Cikk(m), 1000) << m;
    for (const char* m : {"EGYSEGAR", "UTBESZAR", "MAXBESZAR"}) EXPECT_DOUBLE_EQ(Cikk(m), 100) << m;
    // Both sale prices follow the purchase price 100 as 110 % and 120 %; the last test expects the
    // same ratios at 200.
    EXPECT_DOUBLE_EQ(Cikk("ELADAR"), 110);
    EXPECT_DOUBLE_EQ(Cikk("ELADAR1"), 120);
    Valaszt(kod);
    // SZAMLFT is the net 10 × 100, AFA_ERTEK is 25 % of it, and the whole net falls in the 25 %
    // base.
    EXPECT_DOUBLE_EQ(Fej("SZAMLFT"), 1000);
    EXPECT_DOUBLE_EQ(Fej("AFA_ERTEK"), 250);
    EXPECT_DOUBLE_EQ(Fej("AFAALAP25"), 1000);
    // The main warehouse's line of the article.
    auto keszlet = Komponens("keszlet.dbf");
    // The key joins warehouse code 00001 and the article code, in the order set just before.
    keszlet->SetOrderTo(5);
    ASSERT_TRUE(keszlet->FindExact(QStringLiteral("00001") + kCikk));
    EXPECT_DOUBLE_EQ(keszlet->FieldByName(QStringLiteral("KESZLET"))->AsFloat(), 10);

    TBizonylatLepesek& szamla = Lepesek(sales::SzamlaFajta(), stock::Fajta::Szamla);
    szamla.Uj();
    szamla.MunkaSorIras(1, Tetel(kCikk, 4, 150, 25));
    ASSERT_TRUE(szamla.Mentes().tarolva);
    // The expected 400 is 1000 less the invoice's 4 × 150, and 6 is 10 less 4.
    EXPECT_DOUBLE_EQ(Cikk("OERTEK"), 400);
    EXPECT_DOUBLE_EQ(Cikk("OKESZLET"), 6);

    UjBevetel({Tetel(kCikk, 6, 100, 25)});
    // 6 left after the invoice plus 6 received; the new unit price then spreads 400 plus 6 × 100
    // over 12 pieces.
    EXPECT_DOUBLE_EQ(Cikk("OKESZLET"), 12);
    EXPECT_DOUBLE_EQ(Cikk("EGYSEGAR"), 83.33) << "(400 + 600) / 12";
}

TEST_F(Bevetel, ModificationAndStornoRestoreTheArticleExactly) {
    // An opening stock of 5 at 80 makes a wrong restore visible.
    cikktorzs->FindExact(kCikk);
    cikktorzs->Edit();
    // The first pair is spelled std::pair so the braced rest deduce the same type; the values make
    // 5 pieces worth 400, so 80 each.
    for (auto [m, v] : {std::pair{"KESZLET", 5.0}, {"OKESZLET", 5.0}, {"ERTEK", 400.0}, {"OERTEK", 400.0},
                        {"BEERTEK", 400.0}, {"EGYSEGAR", 80.0}})
        cikktorzs->FieldByName(QLatin1String(m))->SetAsFloat(v);
    cikktorzs->Post();
    const char* mezok[] = {"KESZLET", "OKESZLET", "ERTEK", "OERTEK", "BEERTEK", "EGYSEGAR"};
    // Snapshot of the six fields; the storno must bring back each one exactly.
    std::map<std::string, double> elotte;
    for (const char* m : mezok) elotte[m] = Cikk(m);

    const QString kod = UjBevetel({Tetel(kCikk, 10, 100, 25)});
    EXPECT_DOUBLE_EQ(Cikk("KESZLET"), 15);
    Valaszt(kod);
    TBizonylatLepesek& l = Bevetelek();
    ASSERT_EQ(l.Javitas(), "");
    documents::TTetelSor s = l.MunkaSor(1);
    EXPECT_EQ(s.keszlet, 10);
    s.keszlet = 7;
    l.MunkaSorIras(1, s);
    ASSERT_TRUE(l.Mentes().tarolva);
    // Only the difference is posted: 15 − 10 + 7 = 12 pieces, value 400 + 7 × 100 = 1100, unit
    // price 1100 / 12 rounded to 91.67.
    EXPECT_DOUBLE_EQ(Cikk("KESZLET"), 12);
    EXPECT_DOUBLE_EQ(Cikk("OERTEK"), 1100);
    EXPECT_DOUBLE_EQ(Cikk("BEERTEK"), 1100);
    EXPECT_DOUBLE_EQ(Cikk("EGYSEGAR"), 91.67);
    Valaszt(kod);
    EXPECT_DOUBLE_EQ(Fej("SZAMLFT"), 700);

    Valaszt(kod);
    // Storno works on the header Valaszt positioned and fills the work rows with each quantity
    // negated.
    ASSERT_EQ(l.Storno(), "");
    EXPECT_EQ(l.MunkaSor(1).keszlet, -7);
    const documents::TMentes m = l.Mentes();
    ASSERT_TRUE(m.tarolva) << m.uzenet.toStdString();
    for (const char* mz : mezok) EXPECT_DOUBLE_EQ(Cikk(mz), elotte[mz]) << mz;
    // m.kod is the storno document's own number; its STORNO field points back at kod.
    Valaszt(m.kod);
    EXPECT_DOUBLE_EQ(Fej("SZAMLFT"), -700);
    EXPECT_EQ(tablak[0]->FieldByName(QStringLiteral("STORNO"))->AsString().trimmed(), kod);
}

TEST_F(Bevetel, ClosedReceiptStaysModifiable) {
    const QString kod = UjBevetel({Tetel(kCikk, 2, 100, 25)});
    Valaszt(kod);
    ASSERT_TRUE(Bevetelek().Lezaras());
    Valaszt(kod);
    // A closed receipt still opens for Javitas; Megse then abandons the edit so nothing is stored.
    EXPECT_EQ(Bevetelek().Javitas(), "");
    Bevetelek().Megse();
}

TEST_F(Bevetel, QuantityZeroLinesAreDroppedAndAZeroPriceKeepsThePrices) {
    UjBevetel({Tetel(kCikk, 1, 200, 25)});
    EXPECT_DOUBLE_EQ(Cikk("ELADAR"), 220);
    // A text line has no article code, quantity, price or VAT; only its name is set below.
    documents::TTetelSor szoveg = Tetel(QString(), 0, 0, 0);
    szoveg.nev = QStringLiteral("_szállítás külön");
    const QString kod = UjBevetel({Tetel(kCikk, 0, 999, 25), szoveg, Tetel(kCikk, 3, 0, 25)});
    // Only the line with a quantity is kept, text lines included.
    dataset::TTzDbf& tet = *tablak[1];
    EXPECT_EQ(documents::TaroltTetelek(tet, kod).size(), 1u);
    // 1 from the first receipt plus 3; the line of quantity 0 adds nothing.
    EXPECT_DOUBLE_EQ(Cikk("KESZLET"), 4);
    // The unit price 0 on the line of 3 leaves the last purchase price at the 200 of the first
    // receipt.
    EXPECT_DOUBLE_EQ(Cikk("UTBESZAR"), 200);
    EXPECT_DOUBLE_EQ(Cikk("MAXBESZAR"), 200) << "999 on a line of quantity 0 is no price";
    EXPECT_DOUBLE_EQ(Cikk("ELADAR"), 220) << "a zero unit price does not zero the sale price";
    EXPECT_DOUBLE_EQ(Cikk("ELADAR1"), 240);
}

}  // namespace
}  // namespace purchase

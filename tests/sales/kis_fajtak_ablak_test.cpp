// The receipt, advance-invoice, offer and customer-order windows driven as a
// user drives them, and the invoice's take-overs from advance invoices and
// offers: captions, the simple item entry with price types and the header
// discount, what the windows store, the close button as "Mégse", and the
// take-over refused when it does not fit.
#include <QTableView>
#include <map>
#include <QTest>

#include "bizonylat_fixture.h"
#include "data/Uadat.h"
#include "sales/Uajanlatok.h"
#include "sales/Ueladasimp.h"
#include "sales/Ueladasok.h"
#include "sales/Ueladasok_eloleg.h"
#include "sales/Unyugtaseladas.h"
#include "sales/Uszallitok.h"
#include "sales/Uvevoi_rendelesek.h"
#include "sales/ajanlat_fajta.h"
#include "sales/eloleg_fajta.h"
#include "sales/nyugta_fajta.h"
#include "sales/szamla_fajta.h"
#include "sales/szamla_konyveles.h"
#include "sales/valasztok.h"
#include "sales/vevorendeles_fajta.h"
#include "stock/bizonylat_konyveles.h"

namespace sales {
namespace {

using documents::TEgyszeruTetelek;

// Each test gets a fresh dataset: year 2006 with invoice counter 00041, customer 00001 with a 5 %
// discount, customer 00002, and one article with ELADAR 1000, ELADAR2 200 and stock 10.
class KisFajtakAblak : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        rt.netUtvona = rt.lokUtvona = path("") + "/";
        rt.aktev = QStringLiteral("2006");
        rt.dolgozoKod = QStringLiteral("001");
        rt.oktatomod = false;  // the guidance is tested with the invoice
        Feltolt("system.dbf", {{{"AKTEV", "2006"}, {"SZAMLASZAM", "00041"}}});
        Feltolt("ugyfelek.dbf", {{{"KOD", "00001"}, {"NEV1", "Duna Építő Bt."}, {"KEDVEZMENY", "5"}},
                                 {{"KOD", "00002"}, {"NEV1", "Tisza Zrt."}}});
        Feltolt("cikktorzs.dbf",
                {{{"KOD", "SZE00000001"}, {"NEV", "Kalapács"}, {"AFA", "25"}, {"MEGYSEG", "db"}, {"ELADAR", 1000},
                  {"ELADAR2", 200}, {"KESZLET", 10}, {"OKESZLET", 10}}});
        // Tadat is created only after the tables are filled, so it opens them with their rows.
        adat = std::make_unique<data::Tadat>(rt);
    }
    void TearDown() override {
        // Tadat is released before the base TearDown, so its tables are closed before the
        // fixture's own teardown runs.
        adat.reset();
        DatasetTest::TearDown();
    }
    void Feltolt(const char* file, const std::vector<QVariantMap>& rows) {
        documents::testing::TablaFeltoltes(rt, file, rows);
    }
    // vevoValasztas ignores its argument and always gives customer 00001. cikkValasztas records
    // the text it was started with in elozoKereses and always returns SZE00000001, so tests can
    // check what the picker was opened with.
    void Pickerek(documents::TBizonylatTetelek& f) {
        f.valasztok.vevoKereses = [this](const QString& k) { return VevoKereses(*adat, k); };
        f.valasztok.vevoValasztas = [this](const QString&) { return VevoKereses(*adat, QStringLiteral("00001")); };
        f.valasztok.cikkValasztas = [this](const QString& k) -> std::optional<documents::TCikk> {
            elozoKereses = k;
            return CikkKereses(*adat, QStringLiteral("SZE00000001"));
        };
    }
    // Types into the cell (row n, column c) and presses Enter in the grid.
    static void Cella(TEgyszeruTetelek& f, int n, int c, const QVariant& v = {}) {
        f.TzDbfwork->Go(n);
        f.DBGrid1->SetSelectedIndex(c);
        // Without a value the cell is left untouched and only Enter is pressed, which is how a
        // picker column or an accepted price is confirmed.
        if (v.isValid()) {
            f.TzDbfwork->Edit();
            f.DBGrid1->SelectedField()->SetValue(v);
        }
        QTest::keyClick(f.DBGrid1->View(), Qt::Key_Return);
    }
    // One line: the article picked on "R/C", the quantity typed.
    static void Sor(TEgyszeruTetelek& f, int n, double db) {
        // Enter on the picker column picks the article and must move the selection to the
        // quantity. Enter on the quantity must move it to the price, and a final Enter accepts the
        // price unchanged.
        Cella(f, n, TEgyszeruTetelek::eNevugrato);
        EXPECT_EQ(f.DBGrid1->SelectedIndex(), TEgyszeruTetelek::eKeszlet);
        Cella(f, n, TEgyszeruTetelek::eKeszlet, db);
        EXPECT_EQ(f.DBGrid1->SelectedIndex(), TEgyszeruTetelek::eEgysegar);
        Cella(f, n, TEgyszeruTetelek::eEgysegar);
    }
    // Opens its own table on cikktorzs.dbf, so it reads what is stored rather than what a window
    // holds; it reads the current record right after Open, which here is the single article.
    double Cikk(const char* mezo) {
        dataset::TTzDbf t;
        t.ShowProgress = false;
        data::BindToCatalogue(t, "cikktorzs.dbf", rt);
        t.Open();
        return t.FieldByName(QLatin1String(mezo))->AsFloat();
    }
    static double N(dataset::TTzDbf& t, const char* m) { return t.FieldByName(QLatin1String(m))->AsFloat(); }
    // Trimmed, so comparisons ignore surrounding spaces in the field value.
    static QString S(dataset::TTzDbf& t, const char* m) { return t.FieldByName(QLatin1String(m))->AsString().trimmed(); }

    data::TRuntime rt;
    std::unique_ptr<data::Tadat> adat;
    QString elozoKereses;
};

// 3 at 1000 gives a net total of 3000, VAT at 25 % of 750 and 3750 gross, with the stock falling
// from 10 to 7.
TEST_F(KisFajtakAblak, ReceiptOfThreeAtThousand) {
    Tnyugtaseladas lista(NyugtaFajta(stock::BizonylatKonyveles(stock::Fajta::Nyugta, rt)), *adat, rt);
    Pickerek(lista.Tetelek());
    EXPECT_EQ(lista.Caption(), "Nyugta kiállitásával történő értékesítések");
    EXPECT_TRUE(lista.BitBtn12->isHidden()) << "no storno";
    lista.BeginModal();
    dialogs.ExpectForm<TEgyszeruTetelek>([&](TEgyszeruTetelek& f) {
        EXPECT_EQ(f.Caption(), "Nyugta tételei");
        EXPECT_EQ(f.Artipus, nullptr) << "receipts have no price types";
        EXPECT_EQ(f.AVNEV->Text(), "Nyugtás eladás");
        Sor(f, 1, 3);
        EXPECT_EQ(f.DBGrid1->SelectedIndex(), TEgyszeruTetelek::eNevugrato) << "the picker column of the next row";
        EXPECT_EQ(f.TzDbfwork->RecNo(), 2) << "Enter on the price moves to the next row";
        EXPECT_EQ(f.SZAMLFT->Text(), "3000,00") << "the totals after the line";
        f.BitBtnOK->Click();
    });
    // BitBtn7 opens a new receipt, whose item form is the one queued just above.
    lista.BitBtn7->Click();
    ASSERT_TRUE(lista.UtolsoMentes().tarolva) << lista.UtolsoMentes().uzenet.toStdString();
    EXPECT_DOUBLE_EQ(N(lista.Fej, "SZAMLFT"), 3000);
    EXPECT_DOUBLE_EQ(N(lista.Fej, "AFA_ERTEK"), 750);
    EXPECT_DOUBLE_EQ(N(lista.Fej, "AFAALAP25"), 3000);
    EXPECT_DOUBLE_EQ(N(lista.Fej, "osszesen"), 3750);
    EXPECT_EQ(lista.Tet.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(Cikk("KESZLET"), 7);
    lista.EndModal();
}

// OK on a receipt with an issue date that is no date names the receipt's
// own date; the receipt is then stored with today's date.
TEST_F(KisFajtakAblak, ReceiptOkNamesTheIssueDateWhenItIsNoDate) {
    Tnyugtaseladas lista(NyugtaFajta(stock::BizonylatKonyveles(stock::Fajta::Nyugta, rt)), *adat, rt);
    Pickerek(lista.Tetelek());
    lista.BeginModal();
    dialogs.ExpectForm<TEgyszeruTetelek>([&](TEgyszeruTetelek& f) {
        Sor(f, 1, 1);
        // Month 13 and day 45 make the text no valid date; the message is queued before OK so that
        // Verify can check it was shown.
        f.DATUM->SetText(QStringLiteral("2006.13.45"));
        dialogs.ExpectMessage(QStringLiteral("Hibás a kiállitás dátuma"));
        f.BitBtnOK->Click();
    });
    lista.BitBtn7->Click();
    dialogs.Verify();
    ASSERT_TRUE(lista.UtolsoMentes().tarolva) << lista.UtolsoMentes().uzenet.toStdString();
    EXPECT_EQ(lista.Fej.FieldByName(QStringLiteral("DATUM"))->AsDate(), QDate::currentDate());
    lista.EndModal();
}

// The customer's 5 % discount applies to price type 2: ELADAR2 200 less 5 % is 190 net, and 2
// pieces make 380.
TEST_F(KisFajtakAblak, AdvanceInvoicePriceTypeWithTheCustomersDiscount) {
    Teladasok_eloleg lista(ElolegFajta(), *adat, rt);
    Pickerek(lista.Tetelek());
    EXPECT_EQ(lista.Caption(), "Kiállított előlegszámlák");
    lista.BeginModal();
    dialogs.ExpectForm<TEgyszeruTetelek>([&](TEgyszeruTetelek& f) {
        EXPECT_EQ(f.Caption(), "Előlegszámla bizonylat tételei");
        ASSERT_NE(f.Artipus, nullptr);
        EXPECT_EQ(f.Artipus->Text(), "0 Kisker ár");
        // Picks customer 00001 through vevoValasztas, which brings in its KEDVEZMENY.
        f.BitBtnVevok->Click();
        EXPECT_EQ(f.KEDVEZMENY->Text(), "5") << "the customer's discount";
        f.Artipus->SetText(QStringLiteral("2 Veduded ár II. kat. "));
        Sor(f, 1, 2);
        f.TzDbfwork->Go(1);
        EXPECT_DOUBLE_EQ(N(*f.TzDbfwork, "EGYSEGAR"), 190);
        // A second pick on a filled row starts the picker at its article.
        Cella(f, 1, TEgyszeruTetelek::eNevugrato);
        // The picker is started with the row's article code rather than with empty text.
        EXPECT_EQ(elozoKereses, "SZE00000001");
        Cella(f, 1, TEgyszeruTetelek::eKeszlet, 2);
        Cella(f, 1, TEgyszeruTetelek::eEgysegar, -237.5);  // gross: 190 net at 25 %
        f.BitBtnOK->Click();
    });
    lista.BitBtn7->Click();
    ASSERT_TRUE(lista.UtolsoMentes().tarolva);
    // The number is 00001, not taken from the SZAMLASZAM counter of 00041 set up in SetUp.
    EXPECT_EQ(lista.UtolsoMentes().szlszam, "2006-00001");
    // After the gross re-entry the line is still 2 × 190 net, so the total stays 380.
    EXPECT_DOUBLE_EQ(N(lista.Fej, "SZAMLFT"), 380);
    EXPECT_DOUBLE_EQ(N(lista.Fej, "AFAALAP25"), 380);
    EXPECT_DOUBLE_EQ(Cikk("KESZLET"), 10) << "an advance invoice moves no stock";
    lista.EndModal();
}

// In training mode the simple item form guides the entry; a receipt has no
// customer to choose.
TEST_F(KisFajtakAblak, TrainingModeGuidesTheSimpleItemEntry) {
    // Both windows use kinds built without a booking argument; each form is cancelled, and the
    // guidance messages queued after it are checked by Verify.
    rt.oktatomod = true;
    Tnyugtaseladas nyugtak(NyugtaFajta(), *adat, rt);
    nyugtak.BeginModal();
    dialogs.ExpectForm<TEgyszeruTetelek>([](TEgyszeruTetelek& f) { f.BitBtnMegse->Click(); });
    dialogs.ExpectMessageContaining(QStringLiteral("A nyugtán nincs vevő"));
    dialogs.ExpectMessageContaining(QStringLiteral("piros \"R/C\" oszlopán"));
    nyugtak.BitBtn7->Click();
    dialogs.Verify();
    nyugtak.EndModal();

    Tajanlatok ajanlatok(AjanlatFajta(), *adat, rt);
    ajanlatok.BeginModal();
    dialogs.ExpectForm<TEgyszeruTetelek>([](TEgyszeruTetelek& f) { f.BitBtnMegse->Click(); });
    dialogs.ExpectMessageContaining(QStringLiteral("\"Alkalmazott ártipus\""));
    dialogs.ExpectMessageContaining(QStringLiteral("legfeljebb 80 tétel"));
    ajanlatok.BitBtn7->Click();
    dialogs.Verify();
    ajanlatok.EndModal();
}

// The calculated VAT fields: one per base at its own rate on offers (and
// orders), with the items' per-line amounts at 5, 15 and 25 %; the 5, 15
// and 25 % bases in AFAALAP0, 12 and 25 on advance invoices (and receipts).
TEST_F(KisFajtakAblak, CalculatedVatFieldsPerRate) {
    Feltolt("ajanlatfej.dbf", {{{"KOD", "2006-00001"}, {"AFAALAP0", 100}, {"AFAALAP5", 200}, {"AFAALAP12", 300},
                                {"AFAALAP15", 400}, {"AFAALAP25", 1000}}});
    Feltolt("ajtet.dbf", {{{"KOD", "2006-00001"}, {"AFA", 15}, {"ERTEK", 400}}});
    Feltolt("elolegfej.dbf", {{{"KOD", "2006-00001"}, {"AFAALAP0", 200}, {"AFAALAP12", 400}, {"AFAALAP25", 1000}}});
    const auto ellenoriz = [](dataset::TTzDbf& t, const std::map<const char*, double>& elvart) {
        for (const auto& [mezo, ertek] : elvart) EXPECT_DOUBLE_EQ(N(t, mezo), ertek) << mezo;
    };
    {
        // The offer window is scoped, so it is gone before the advance-invoice window opens on the
        // same dataset.
        Tajanlatok a(AjanlatFajta(), *adat, rt);
        a.BeginModal();
        ellenoriz(a.Fej, {{"afa0", 0}, {"ossz0", 100}, {"afa5", 10}, {"ossz5", 210}, {"afa12", 36}, {"ossz12", 336},
                          {"afa15", 60}, {"ossz15", 460}, {"afa25", 250}, {"ossz25", 1250}});
        ellenoriz(a.Tet, {{"alap0", 0}, {"alap12", 400}, {"afa12", 60}, {"ossz12", 460}, {"alap25", 0}, {"ossz25", 0}});
        a.EndModal();
    }
    Teladasok_eloleg e(ElolegFajta(), *adat, rt);
    e.BeginModal();
    ellenoriz(e.Fej, {{"afa0", 10}, {"ossz0", 210}, {"afa12", 60}, {"ossz12", 460}, {"afa25", 250}, {"ossz25", 1250}});
    e.EndModal();
}

TEST_F(KisFajtakAblak, OfferClosedWithTheWindowCloseButtonIsMegse) {
    Tajanlatok lista(AjanlatFajta(stock::BizonylatKonyveles(stock::Fajta::Ajanlat, rt)), *adat, rt);
    Pickerek(lista.Tetelek());
    EXPECT_EQ(lista.Caption(), "Ajánlati bizonylatok");
    lista.BeginModal();
    dialogs.ExpectForm<TEgyszeruTetelek>([&](TEgyszeruTetelek& f) {
        EXPECT_EQ(f.Caption(), "Ajánlati bizonylat tételei");
        Sor(f, 1, 5);
        // The window's own close is expected to show the message chained below and to leave the
        // offer unstored, with nothing booked.
        f.Close();
    }).ExpectMessageContaining(QStringLiteral("Kilépéskor használja az OK vagy Mégse gombokat."));
    lista.BitBtn7->Click();
    EXPECT_FALSE(lista.UtolsoMentes().tarolva);
    // Nothing was stored, so the header table has no record and the stock is still 10.
    EXPECT_TRUE(lista.Fej.IsEmpty());
    EXPECT_DOUBLE_EQ(Cikk("KESZLET"), 10);

    dialogs.ExpectForm<TEgyszeruTetelek>([&](TEgyszeruTetelek& f) {
        Sor(f, 1, 5);
        f.BitBtnOK->Click();
    });
    lista.BitBtn7->Click();
    // With OK the offer is stored and booked, taking 5 from the stock of 10.
    EXPECT_DOUBLE_EQ(Cikk("KESZLET"), 5);
    lista.EndModal();
}

TEST_F(KisFajtakAblak, CustomerOrderReservesAndTheCloseButtonChangesNothing) {
    Tvevorendelesek lista(VevoRendelesFajta(stock::BizonylatKonyveles(stock::Fajta::VevoRendeles, rt)), *adat, rt);
    Pickerek(lista.Tetelek());
    EXPECT_EQ(lista.Caption(), "Vevők rendelési bizonylatok");
    lista.BeginModal();
    dialogs.ExpectForm<TEgyszeruTetelek>([&](TEgyszeruTetelek& f) {
        EXPECT_EQ(f.Caption(), "Vevői rendelés bizonylat tételei");
        // The unique-customer field is hidden on this form.
        EXPECT_TRUE(f.EGYEDIVEVO->isHidden());
        Sor(f, 1, 4);
        f.BitBtnOK->Click();
    });
    lista.BitBtn7->Click();
    // The order reserves 4 in LEKOTVE and leaves KESZLET at 10.
    EXPECT_DOUBLE_EQ(Cikk("LEKOTVE"), 4);
    EXPECT_DOUBLE_EQ(Cikk("KESZLET"), 10);
    dialogs.ExpectForm<TEgyszeruTetelek>([&](TEgyszeruTetelek& f) {
        Cella(f, 1, TEgyszeruTetelek::eKeszlet, 6);
        f.Close();
    }).ExpectMessageContaining(QStringLiteral("Kilépéskor használja az OK vagy Mégse gombokat."));
    // BitBtn3 edits the stored order; the quantity typed as 6 is dropped by the close button, so
    // the reservation stays 4.
    lista.BitBtn3->Click();
    EXPECT_DOUBLE_EQ(Cikk("LEKOTVE"), 4);
    dialogs.ExpectForm<TEgyszeruTetelek>([&](TEgyszeruTetelek& f) {
        Cella(f, 1, TEgyszeruTetelek::eKeszlet, 6);
        f.BitBtnOK->Click();
    });
    lista.BitBtn3->Click();
    // Saving the edit replaces the reservation rather than adding to it: 6, not 4 + 6.
    EXPECT_DOUBLE_EQ(Cikk("LEKOTVE"), 6);
    lista.EndModal();
}

TEST_F(KisFajtakAblak, InvoiceTakesAdvanceWithDeductionsAndOfferWhichIsMarked) {
    // An advance invoice and an offer of customer 00001 to take from.
    {
        Teladasok_eloleg e(ElolegFajta(), *adat, rt);
        Pickerek(e.Tetelek());
        e.BeginModal();
        dialogs.ExpectForm<TEgyszeruTetelek>([&](TEgyszeruTetelek& f) {
            Sor(f, 1, 2);
            f.BitBtnOK->Click();
        });
        e.BitBtn7->Click();
        e.EndModal();
    }
    {
        Tajanlatok a(AjanlatFajta(), *adat, rt);
        Pickerek(a.Tetelek());
        a.BeginModal();
        dialogs.ExpectForm<TEgyszeruTetelek>([&](TEgyszeruTetelek& f) {
            f.BitBtnVevok->Click();
            Sor(f, 1, 3);
            f.BitBtnOK->Click();
        });
        a.BitBtn7->Click();
        a.EndModal();
    }
    Teladasok lista(SzamlaFajta(), *adat, rt);
    Pickerek(lista.Tetelek());
    lista.BeginModal();
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        f.BitBtnVevok->Click();
        // The advance-invoice picker is queued before BitBtnEloleg opens it; in the picker,
        // BitBtn7 is disabled and BitBtvege takes the current advance invoice.
        dialogs.ExpectForm<Teladasok_eloleg>([](Teladasok_eloleg& p) {
            EXPECT_FALSE(p.BitBtn7->isEnabled());
            p.BitBtvege->Click();
        });
        f.BitBtnEloleg->Click();
        f.TzDbfwork->Go(1);
        // The take-over adds two lines. The first is the article at 2 pieces, not from stock; the
        // second is an ELŐLEG line at -2 that cancels it, so the total stays 0,00.
        EXPECT_DOUBLE_EQ(N(*f.TzDbfwork, "KESZLET"), 2);
        EXPECT_FALSE(f.TzDbfwork->FieldByName(QStringLiteral("KESZLETBOL"))->AsBoolean());
        f.TzDbfwork->Go(2);
        EXPECT_EQ(S(*f.TzDbfwork, "NEV"), "ELŐLEG");
        EXPECT_DOUBLE_EQ(N(*f.TzDbfwork, "KESZLET"), -2);
        EXPECT_EQ(f.SZAMLFT->Text(), "0,00");
        dialogs.ExpectForm<Tajanlatok>([](Tajanlatok& p) {
            // Only the offers of the customer chosen on the form are listed, here the single one.
            EXPECT_EQ(p.Fej.RecordCount(), 1) << "the customer's offers";
            p.BitBtvege->Click();
        });
        f.BitBtnAjanlat->Click();
        f.TzDbfwork->Go(3);
        EXPECT_DOUBLE_EQ(N(*f.TzDbfwork, "KESZLET"), 3);
        // 77 more lines fill the table: the advance pair no longer fits.
        for (int i = 4; i <= 79; ++i) {
            f.TzDbfwork->Go(i);
            f.TzDbfwork->Edit();
            f.TzDbfwork->FieldByName(QStringLiteral("KESZLET"))->SetAsFloat(1);
            f.TzDbfwork->Post();
        }
        dialogs.ExpectForm<Teladasok_eloleg>([](Teladasok_eloleg& p) { p.BitBtvege->Click(); })
            .ExpectMessage(QStringLiteral("A bizonylat tételei nem férnek el a 80 soros munkatáblában: még 1 sor "
                                          "hiányzik. Semmit nem vettem át."));
        f.BitBtnEloleg->Click();
        f.TzDbfwork->Go(80);
        // Row 80 is still empty, which shows the refused take-over added no partial line.
        EXPECT_EQ(S(*f.TzDbfwork, "NEV"), "");
        f.BitBtnOK->Click();
    });
    lista.BitBtn7->Click();
    ASSERT_TRUE(lista.UtolsoMentes().tarolva);
    EXPECT_EQ(S(lista.Fej, "NEV"), "A");
    // The offer table is closed and reopened, so the DRENDNEV read below is the stored value.
    adat->Tajanlatfej->Close();
    adat->Tajanlatfej->Open();
    adat->Tajanlatfej->First();
    EXPECT_EQ(S(*adat->Tajanlatfej, "DRENDNEV"), lista.UtolsoMentes().szlszam) << "the offer is marked";
    lista.EndModal();
}


// "&Szállítóból" and "&Bevételezésből" of the simple item forms: an offer
// takes any customer's delivery note and records no source; an advance
// invoice is offered its customer's notes only and names its source; a
// goods receipt's lines come at the article's sale price where the article
// is in the master.
TEST_F(KisFajtakAblak, SimpleFormsTakeDeliveryNotesAndGoodsReceipts) {
    // Delivery note 2006-00007 belongs to customer 00001 and 2006-00008 to customer 00002.
    Feltolt("szallkifej.dbf", {{{"KOD", "2006-00007"}, {"AVKOD", "00001"}, {"AVNEV", "Duna Építő Bt."}},
                               {{"KOD", "2006-00008"}, {"AVKOD", "00002"}, {"AVNEV", "Tisza Zrt."}}});
    Feltolt("szktet.dbf", {{{"KOD", "2006-00007"}, {"CIKKSZAM", "SZE00000001"}, {"NEV", "Kalapács"}, {"KESZLET", 2},
                            {"EGYSEGAR", 900}, {"AFA", 25}, {"MEGYSEG", "db"}},
                           {{"KOD", "2006-00008"}, {"CIKKSZAM", "SZE00000001"}, {"NEV", "Kalapács"}, {"KESZLET", 7},
                            {"EGYSEGAR", 800}, {"AFA", 25}, {"MEGYSEG", "db"}}});
    // Goods receipt 2006-00003 has two lines: SZE00000001, which is in the article master, and
    // XYZ00000009, which is not.
    documents::TAtvettBizonylat bevetel{QStringLiteral("2006-00003"), {}};
    for (auto [cikk, db, ar] : {std::tuple{"SZE00000001", 4.0, 700.0}, {"XYZ00000009", 1.0, 50.0}}) {
        documents::TTetelSor s;
        s.cikkszam = QLatin1String(cikk);
        s.nev = QStringLiteral("Bevett");
        s.keszlet = db;
        s.egysegar = ar;
        s.afa = 25;
        bevetel.tetelek.push_back(s);
    }
    const auto szallitolevelek = [](Tszallitok& p) {
        QStringList out;
        for (p.Fej.First(); !p.Fej.Eof(); p.Fej.Next()) out << S(p.Fej, "KOD");
        return out;
    };
    // The two take-over buttons are found by object name on the form.
    const auto gomb = [](TEgyszeruTetelek& f, const char* nev) { f.findChild<platform::TBitBtn*>(QLatin1String(nev))->Click(); };
    const auto sor = [](TEgyszeruTetelek& f, int n) {
        f.TzDbfwork->Go(n);
        return std::tuple{S(*f.TzDbfwork, "CIKKSZAM"), N(*f.TzDbfwork, "KESZLET"), N(*f.TzDbfwork, "EGYSEGAR")};
    };
    {
        Tajanlatok a(AjanlatFajta(), *adat, rt);
        Pickerek(a.Tetelek());
        // Pickerek sets no cikkKereses; this one lets the goods receipt's lines be looked up in
        // the article master.
        a.Tetelek().valasztok.cikkKereses = [this](const QString& k) { return CikkKereses(*adat, k); };
        // Every take-over from a goods receipt gets the same receipt.
        a.bevetelValasztas = [&] { return std::optional(bevetel); };
        a.BeginModal();
        dialogs.ExpectForm<TEgyszeruTetelek>([&](TEgyszeruTetelek& f) {
            f.BitBtnVevok->Click();
            dialogs.ExpectForm<Tszallitok>([&](Tszallitok& p) {
                EXPECT_EQ(szallitolevelek(p), (QStringList{"2006-00007", "2006-00008"})) << "every customer's notes";
                // Last selects 2006-00008, so the line comes in as 7 at 800.
                p.Fej.Last();
                p.BitBtvege->Click();
            });
            gomb(f, "BitBtnSzallito");
            EXPECT_EQ(sor(f, 1), std::tuple(QStringLiteral("SZE00000001"), 7.0, 800.0));
            gomb(f, "BitBtnBevetel");
            // 700 in the receipt is replaced by the master's ELADAR of 1000.
            EXPECT_EQ(sor(f, 2), std::tuple(QStringLiteral("SZE00000001"), 4.0, 1000.0)) << "the sale price";
            EXPECT_EQ(sor(f, 3), std::tuple(QStringLiteral("XYZ00000009"), 1.0, 50.0)) << "the receipt's price";
            // 7 × 800 + 4 × 1000 + 1 × 50 = 9650.
            EXPECT_EQ(f.SZAMLFT->Text(), "9650,00");
            f.BitBtnOK->Click();
        });
        a.BitBtn7->Click();
        ASSERT_TRUE(a.UtolsoMentes().tarolva);
        // An offer stores no source, even after two take-overs.
        EXPECT_EQ(S(a.Fej, "DRENDNEV"), "");
        a.EndModal();
    }
    Teladasok_eloleg e(ElolegFajta(), *adat, rt);
    Pickerek(e.Tetelek());
    e.Tetelek().valasztok.cikkKereses = [this](const QString& k) { return CikkKereses(*adat, k); };
    e.bevetelValasztas = [&] { return std::optional(bevetel); };
    e.BeginModal();
    dialogs.ExpectForm<TEgyszeruTetelek>([&](TEgyszeruTetelek& f) {
        f.BitBtnVevok->Click();
        dialogs.ExpectForm<Tszallitok>([&](Tszallitok& p) {
            // Only customer 00001's note is offered; First takes it, bringing 2 at 900.
            EXPECT_EQ(szallitolevelek(p), QStringList{"2006-00007"}) << "the customer's notes";
            p.Fej.First();
            p.BitBtvege->Click();
        });
        gomb(f, "BitBtnSzallito");
        EXPECT_EQ(sor(f, 1), std::tuple(QStringLiteral("SZE00000001"), 2.0, 900.0));
        gomb(f, "BitBtnBevetel");
        // The goods-receipt line again comes at the sale price of 1000, on row 2 after the
        // delivery-note line.
        EXPECT_EQ(sor(f, 2), std::tuple(QStringLiteral("SZE00000001"), 4.0, 1000.0));
        f.BitBtnOK->Click();
    });
    e.BitBtn7->Click();
    ASSERT_TRUE(e.UtolsoMentes().tarolva);
    EXPECT_EQ(S(e.Fej, "DRENDNEV"), "2006-00003") << "the last source, cut to the field";
    EXPECT_EQ(S(e.Fej, "NEV"), "B");
    e.EndModal();
}

}  // namespace
}  // namespace sales

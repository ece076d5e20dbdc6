// "Szállítólevelek" as the main window opens it: the note's item form takes
// a goods receipt and an offer over through the real receipt and offer
// lists shown as pickers; the rows taken do not lower stock.
#include <algorithm>

#include <QTableView>
#include <QTest>

#include "app/document_windows.h"
#include "data/qt/register_fixture.h"
#include "purchase/Ubevetelek.h"
#include "sales/Uajanlatok.h"
#include "sales/Ueladasimp.h"
#include "sales/Ueladasok.h"
#include "sales/Uszallitoimp.h"
#include "sales/Uszallitok.h"
#include "stock/Ualraktar.h"

namespace app {
namespace {

// Each test fills its tables with Feltolt and opens windows through installDocumentWindows. It
// queues each form with dialogs.ExpectForm before the action that opens it, and calls
// dialogs.Verify after the outermost window returns.
class SzallitoAblakok : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // These runtime values are set before any window opens; the document codes filled below
        // carry the same "2006-" year.
        runtime.oktatomod = false;
        runtime.aktev = QStringLiteral("2006");
        runtime.dolgozoKod = QStringLiteral("001");
    }
    // A drill in stock with two pieces in the main warehouse, FG-1 and
    // FG-2 (the second with a warranty of 24 months), and a bit without.
    void Furogepek() {
        Feltolt("ugyfelek.dbf", {{{"KOD", "00003"}, {"NEV1", "Vevő Kft."}, {"KEDVEZMENY", 7}}});
        Feltolt("cikktorzs.dbf", {{{"KOD", "00100000007"}, {"NEV", "Fúrógép"}, {"AFA", "25"}, {"ELADAR", 15000},
                                   {"KESZLET", 2}, {"KESZLETBOL", true}},
                                  {{"KOD", "00100000008"}, {"NEV", "Fúrószár"}, {"AFA", "25"}, {"ELADAR", 900},
                                   {"KESZLET", 5}, {"KESZLETBOL", true}}});
        // Each keszlet row is one piece of the drill. AVCKGYRSZ is AVCIKKSZAM with the serial
        // number appended, so FG-1 and FG-2 get distinct keys, and GARHONAP is blank whenever
        // K_GARJEGY is false.
        auto sor = [](const char* sn, bool garancia) {
            return QVariantMap{{"AVKOD", "00001"},
                               {"VOZUZESZAM", "00001"},
                               {"CIKKSZAM", "00100000007"},
                               {"NEV", "Fúrógép"},
                               {"KESZLET", 1},
                               {"AVCIKKSZAM", "0000100100000007"},
                               {"AVCKGYRSZ", QStringLiteral("0000100100000007") + sn},
                               {"GYARISZAM", sn},
                               {"KESZLETBOL", true},
                               {"K_GARJEGY", garancia},
                               {"GARHONAP", garancia ? "24" : ""}};
        };
        Feltolt("keszlet.dbf", {sor("FG-1", false), sor("FG-2", true)});
    }
    // Character fields come back padded to their width, so S trims them before any comparison; N
    // reads a numeric field as a double.
    static QString S(dataset::TTzDbf& t, const char* mezo) {
        return t.FieldByName(QLatin1String(mezo))->AsString().trimmed();
    }
    static double N(dataset::TTzDbf& t, const char* mezo) { return t.FieldByName(QLatin1String(mezo))->AsFloat(); }
};

TEST_F(SzallitoAblakok, TheNoteTakesAReceiptAndAnOfferThroughTheirLists) {
    // The article's ELADAR of 150 differs from the receipt's EGYSEGAR of 90, which shows which
    // price a taken row uses. KESZLET 10 is checked unchanged at the end.
    Feltolt("cikktorzs.dbf", {{{"KOD", "00100000007"}, {"NEV", "Csavar"}, {"AFA", "25"}, {"ELADAR", 150},
                               {"KESZLET", 10}}});
    Feltolt("kulbefej.dbf", {{{"KOD", "2006-00002"}}});
    // The second receipt row names an article that cikktorzs lacks, so there is no sale price to
    // take for it.
    Feltolt("kbtet.dbf", {{{"KOD", "2006-00002"}, {"CIKKSZAM", "00100000007"}, {"NEV", "Csavar"}, {"KESZLET", 5},
                           {"EGYSEGAR", 90}, {"AFA", 25}},
                          {{"KOD", "2006-00002"}, {"CIKKSZAM", "00900000001"}, {"NEV", "Ismeretlen"}, {"KESZLET", 1},
                           {"EGYSEGAR", 40}, {"AFA", 25}}});
    Feltolt("ajanlatfej.dbf", {{{"KOD", "2006-00004"}, {"AVKOD", "00009"}}});
    Feltolt("ajtet.dbf", {{{"KOD", "2006-00004"}, {"CIKKSZAM", "00100000007"}, {"NEV", "Csavar ajánlat"},
                           {"KESZLET", 2}, {"EGYSEGAR", 120}, {"AFA", 25}}});
    TWindowOpeners openers;
    installDocumentWindows(openers, *adat, runtime);
    ASSERT_TRUE(static_cast<bool>(openers.szallitolevelek));
    std::vector<std::tuple<QString, double, double, bool>> sorok;
    // Expectations nest in the order the forms open: the list, then the item form opened by
    // BitBtn7, then each picker opened by the item form's buttons.
    dialogs.ExpectForm<sales::Tszallitok>([&](sales::Tszallitok& lista) {
        dialogs.ExpectForm<sales::Tszallitoimp>([&](sales::Tszallitoimp& f) {
            // The receipt list opened as a picker has BitBtn7 disabled; closing it with BitBtvege
            // takes over the highlighted receipt's rows.
            dialogs.ExpectForm<purchase::TBevetelek>([](purchase::TBevetelek& p) {
                EXPECT_FALSE(p.BitBtn7->isEnabled());
                p.BitBtvege->Click();
            });
            f.BitBtnBevetel->Click();
            dialogs.ExpectForm<sales::Tajanlatok>([](sales::Tajanlatok& p) { p.BitBtvege->Click(); });
            f.BitBtnAjanlat->Click();
            // The three taken rows are read by record number 1 to 3. Their order is not asserted,
            // so they are sorted before the comparison.
            for (int n = 1; n <= 3; ++n) {
                f.TzDbfwork->Go(n);
                sorok.emplace_back(S(*f.TzDbfwork, "NEV"), N(*f.TzDbfwork, "KESZLET"), N(*f.TzDbfwork, "EGYSEGAR"),
                                   f.TzDbfwork->FieldByName(QStringLiteral("KESZLETBOL"))->AsBoolean());
            }
            // 5 × 150 + 1 × 40 + 2 × 120 = 750 + 40 + 240 = 1030, shown with a decimal comma.
            EXPECT_EQ(f.SZAMLFT->Text(), "1030,00");
            f.BitBtnOK->Click();
        });
        lista.BitBtn7->Click();
        // After OK, the list's item table Tet holds the note's three rows.
        EXPECT_EQ(lista.Tet.RecordCount(), 3);
        lista.BitBtvege->Click();
    });
    openers.szallitolevelek();
    dialogs.Verify();
    // The receipt's rows at the article's sale price (the unknown article at
    // the receipt's price), the offer's at its own price; none lowers stock.
    std::sort(sorok.begin(), sorok.end());
    // Sorting the tuples by name first gives Csavar, Csavar ajánlat, Ismeretlen; every KESZLETBOL
    // is false.
    EXPECT_EQ(sorok, (std::vector<std::tuple<QString, double, double, bool>>{
                         {"Csavar", 5, 150, false}, {"Csavar ajánlat", 2, 120, false}, {"Ismeretlen", 1, 40, false}}));
    // The article's KESZLET stays at 10 because no taken row has KESZLETBOL set.
    EXPECT_EQ(Oszlop("cikktorzs.dbf", "KESZLET").value(0).trimmed().toDouble(), 10);
}

// The note's grid in its own order: an article typed into "Cikkszám" that
// has main-warehouse lines opens them as a picker, and the line chosen gives
// the row its serial number and warranty; an article without lines opens
// nothing. The customer's discount shows beside the note's.
TEST_F(SzallitoAblakok, TheArticleEntryPicksThePieceFromTheMainWarehouse) {
    // Customer 00003 has KEDVEZMENY 7, which UKEDV must show once that customer is chosen.
    Feltolt("ugyfelek.dbf", {{{"KOD", "00003"}, {"NEV1", "Vevő Kft."}, {"KEDVEZMENY", 7}}});
    Feltolt("cikktorzs.dbf", {{{"KOD", "00100000007"}, {"NEV", "Fúrógép"}, {"AFA", "25"}, {"ELADAR", 15000},
                               {"KESZLET", 2}, {"KESZLETBOL", true}},
                              {{"KOD", "00100000008"}, {"NEV", "Fúrószár"}, {"AFA", "25"}, {"ELADAR", 900},
                               {"KESZLET", 5}, {"KESZLETBOL", true}}});
    auto sor = [](const char* sn, bool garancia) {
        return QVariantMap{{"AVKOD", "00001"},
                           {"VOZUZESZAM", "00001"},
                           {"CIKKSZAM", "00100000007"},
                           {"NEV", "Fúrógép"},
                           {"KESZLET", 1},
                           {"AVCIKKSZAM", "0000100100000007"},
                           {"AVCKGYRSZ", QStringLiteral("0000100100000007") + sn},
                           {"GYARISZAM", sn},
                           {"KESZLETBOL", true},
                           {"K_GARJEGY", garancia},
                           {"GARHONAP", garancia ? "24" : ""}};
    };
    // Two pieces of 00100000007 are in keszlet and none of 00100000008; that difference decides
    // whether a picker opens.
    Feltolt("keszlet.dbf", {sor("FG-1", false), sor("FG-2", true)});
    TWindowOpeners openers;
    installDocumentWindows(openers, *adat, runtime);
    QStringList oszlopok, sorok;
    QString ukedv, hely;
    dialogs.ExpectForm<sales::Tszallitok>([&](sales::Tszallitok& lista) {
        dialogs.ExpectForm<sales::Tszallitoimp>([&](sales::Tszallitoimp& f) {
            // The grid's field names are collected in display order and checked against the
            // expected 15 columns at the end.
            for (int i = 0; i < f.DBGrid1->ColumnCount(); ++i) oszlopok << f.DBGrid1->Columns(i)->FieldName();
            // The customer picker is replaced by a direct vevoKereses for 00003, so BitBtnVevok
            // opens no dialog.
            f.valasztok.vevoValasztas = [&f](const QString&) { return f.valasztok.vevoKereses(QStringLiteral("00003")); };
            f.BitBtnVevok->Click();
            ukedv = f.UKEDV->Text();
            // cikk types a code into the article column of row n and presses Return on the grid.
            // It then records the name, serial number, warranty months and G or - for K_GARJEGY.
            auto cikk = [&](int n, const char* kod) {
                f.TzDbfwork->Go(n);
                f.DBGrid1->SetSelectedIndex(sales::Tszallitoimp::sCikkszam);
                f.TzDbfwork->Edit();
                f.DBGrid1->SelectedField()->SetValue(QString::fromLatin1(kod));
                QTest::keyClick(f.DBGrid1->View(), Qt::Key_Return);
                sorok << S(*f.TzDbfwork, "NEV") + "|" + S(*f.TzDbfwork, "GYARISZAM") + "|" +
                             S(*f.TzDbfwork, "GARHONAP") + "|" +
                             (f.TzDbfwork->FieldByName(QStringLiteral("K_GARJEGY"))->AsBoolean() ? "G" : "-");
            };
            // This is queued before cikk(1, ...) because Return on an article with warehouse lines
            // opens this picker. Last() selects FG-2, the piece with the 24-month warranty.
            dialogs.ExpectForm<stock::Tfalraktar_egycikk>([](stock::Tfalraktar_egycikk& r) {
                r.TzDbfkeszlet->Last();  // FG-2
                r.BitBtn1->Click();
            });
            cikk(1, "00100000007");
            // After Return on the article, the selected column has moved to KESZLET, the quantity.
            hely = f.DBGrid1->Columns(f.DBGrid1->SelectedIndex())->FieldName();
            cikk(2, "00100000008");  // no warehouse line: no picker
            f.BitBtnMegse->Click();
        });
        lista.BitBtn7->Click();
        lista.BitBtvege->Click();
    });
    openers.szallitolevelek();
    dialogs.Verify();
    EXPECT_EQ(oszlopok, (QStringList{"KOD", "ssz", "CIKKSZAM", "NEV", "ITJ", "AFA", "KESZLET", "MEGYSEG", "EGYSEGAR",
                                     "szertek", "KEDVEZMENY", "GYARISZAM", "ckeszletbol", "ck_garjegy", "cbizomanyos"}));
    EXPECT_EQ(ukedv, "7");
    EXPECT_EQ(hely, "KESZLET");
    EXPECT_EQ(sorok, (QStringList{"Fúrógép|FG-2|24|G", "Fúrószár|||-"}));
}

// Enter on the article number of a row that already has a quantity leaves
// the row as the user made it: no picker, no quantity 1, no new price.
TEST_F(SzallitoAblakok, EnterOnTheArticleOfAFilledRowKeepsTheRow) {
    Furogepek();
    TWindowOpeners openers;
    installDocumentWindows(openers, *adat, runtime);
    QString sor;
    dialogs.ExpectForm<sales::Tszallitok>([&](sales::Tszallitok& lista) {
        dialogs.ExpectForm<sales::Tszallitoimp>([&](sales::Tszallitoimp& f) {
            f.TzDbfwork->Go(1);
            // The row is filled and posted as a user would fill it: another article, its own name,
            // quantity 3 and price 850.
            f.TzDbfwork->Edit();
            for (auto [mezo, ertek] : std::initializer_list<std::pair<const char*, QVariant>>{
                     {"CIKKSZAM", "00100000008"}, {"NEV", "Fúrószár 6 mm"}, {"KESZLET", 3}, {"EGYSEGAR", 850}})
                f.TzDbfwork->FieldByName(QLatin1String(mezo))->SetValue(ertek);
            f.TzDbfwork->Post();
            f.DBGrid1->SetSelectedIndex(sales::Tszallitoimp::sCikkszam);
            // Return on the article column of this already filled row; no picker is queued for it.
            QTest::keyClick(f.DBGrid1->View(), Qt::Key_Return);
            sor = S(*f.TzDbfwork, "NEV") + "|" + QString::number(N(*f.TzDbfwork, "KESZLET")) + "|" +
                  QString::number(N(*f.TzDbfwork, "EGYSEGAR"));
            f.BitBtnMegse->Click();
        });
        lista.BitBtn7->Click();
        lista.BitBtvege->Click();
    });
    openers.szallitolevelek();
    dialogs.Verify();
    // The name, quantity and price stay as entered, not the catalogue's Fúrószár at ELADAR 900.
    EXPECT_EQ(sor, "Fúrószár 6 mm|3|850");
}

// An invoice line picks its piece from the main warehouse too, so that it
// carries the serial number its warranty card prints.
TEST_F(SzallitoAblakok, TheInvoiceArticleEntryPicksThePieceFromTheMainWarehouse) {
    Furogepek();
    TWindowOpeners openers;
    installDocumentWindows(openers, *adat, runtime);
    QString sor;
    dialogs.ExpectForm<sales::Teladasok>([&](sales::Teladasok& lista) {
        dialogs.ExpectForm<sales::Teladasimp>([&](sales::Teladasimp& f) {
            f.TzDbfwork->Go(1);
            // The invoice form's article column is located through OszlopHelye rather than a fixed
            // index like Tszallitoimp::sCikkszam.
            f.DBGrid1->SetSelectedIndex(f.OszlopHelye(documents::TBizonylatTetelek::kCikkszam));
            f.TzDbfwork->Edit();
            f.DBGrid1->SelectedField()->SetValue(QStringLiteral("00100000007"));
            // This is queued after the code is set but before Return, since Return is what opens
            // the picker.
            dialogs.ExpectForm<stock::Tfalraktar_egycikk>([](stock::Tfalraktar_egycikk& r) {
                r.TzDbfkeszlet->Last();  // FG-2
                r.BitBtn1->Click();
            });
            QTest::keyClick(f.DBGrid1->View(), Qt::Key_Return);
            sor = S(*f.TzDbfwork, "NEV") + "|" + S(*f.TzDbfwork, "GYARISZAM") + "|" + S(*f.TzDbfwork, "GARHONAP") +
                  "|" + (f.TzDbfwork->FieldByName(QStringLiteral("K_GARJEGY"))->AsBoolean() ? "G" : "-");
            f.BitBtnMegse->Click();
        });
        lista.BitBtn7->Click();
        lista.BitBtvege->Click();
    });
    // szamlazas opens the invoice list Teladasok, whose BitBtn7 leads to the Teladasimp item form.
    openers.szamlazas();
    dialogs.Verify();
    EXPECT_EQ(sor, "Fúrógép|FG-2|24|G");
}

}  // namespace
}  // namespace app

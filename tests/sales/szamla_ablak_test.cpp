// The invoice list and item form driven as a user drives them: new invoice
// with customer and articles, discounts, a gross price, modification,
// storno and its refusals, "Z", "R", "T", Mégse and the 80-row work table.
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "bizonylat_fixture.h"
#include "data/Uadat.h"
#include "sales/Ueladasimp.h"
#include "sales/Ueladasok.h"
#include "sales/szamla_konyveles.h"
#include "sales/valasztok.h"

namespace sales {
namespace {

using documents::TBizonylatTetelek;
using documents::testing::TRogzitoKonyveles;

// Drives the real invoice list and item form against a posting double that records calls. Customer
// and article pickers are lambdas over Tadat. The list stays modal from SetUp until TearDown.
class SzamlaAblak : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        rt.netUtvona = rt.lokUtvona = path("") + "/";
        rt.aktev = QStringLiteral("2006");
        rt.dolgozoKod = QStringLiteral("001");
        rt.oktatomod = false;  // its guidance is tested on its own
        // With the counter at 00041, the first stored invoice gets serial 2006-00042 and its
        // storno gets 2006-00043.
        Feltolt("system.dbf", {{{"AKTEV", "2006"}, {"SZAMLASZAM", "00041"}}});
        // 00001 pays by transfer within 8 days at category 1. 00002 is category 2 with KEDV03 at
        // 20 %, which applies to articles whose KEDV_KAT is "03".
        Feltolt("ugyfelek.dbf", {{{"KOD", "00001"}, {"NEV1", "Duna Építő Bt."}, {"CIM", "Fő utca 1."},
                                  {"FIZMOD", "Átutalás"}, {"ATUT_HAT", 8}, {"ARKATEGORI", "1"}},
                                 {{"KOD", "00002"}, {"NEV1", "Tisza Zrt."}, {"ARKATEGORI", "2"}, {"KEDV03", 20}}});
        // The hammer has list price 1234.5 and category-2 price 1100 at 25 %. The soil is 500 at 5
        // %, so the two rates give separate VAT.
        Feltolt("cikktorzs.dbf",
                {{{"KOD", "00000123456"}, {"NEV", "Kalapács"}, {"AFA", "25"}, {"MEGYSEG", "db"}, {"ELADAR", 1234.5},
                  {"ELADAR1", 1100}, {"KESZLETBOL", true}, {"KEDV_KAT", "03"}, {"KESZLET", 100}, {"OKESZLET", 100}},
                 {{"KOD", "FES00000001"}, {"NEV", "Virágföld"}, {"AFA", "5"}, {"MEGYSEG", "zsák"}, {"ELADAR", 500},
                  {"KESZLETBOL", true}}});
        adat = std::make_unique<data::Tadat>(rt);
        // Shared, so the tests can read hivasok after the list has posted.
        konyveles = std::make_shared<TRogzitoKonyveles>();
        lista.reset(new Teladasok(SzamlaFajta(konyveles), *adat, rt));
        lista->Tetelek().valasztok.vevoKereses = [this](const QString& k) { return VevoKereses(*adat, k); };
        lista->Tetelek().valasztok.cikkKereses = [this](const QString& k) { return CikkKereses(*adat, k); };
        // Ignores the search text and returns whichever customer valasztott names; tests change
        // valasztott before clicking the button.
        lista->Tetelek().valasztok.vevoValasztas = [this](const QString&) { return VevoKereses(*adat, valasztott); };
        // Counts its calls and returns no article, so an unknown code leaves the row empty.
        lista->Tetelek().valasztok.cikkValasztas = [this](const QString&) -> std::optional<documents::TCikk> {
            ++cikkValasztasok;
            return std::nullopt;
        };
        lista->BeginModal();
    }
    void TearDown() override {
        lista->EndModal();
        lista.reset();
        adat.reset();
        DatasetTest::TearDown();
    }

    void Feltolt(const char* file, const std::vector<QVariantMap>& rows) {
        documents::testing::TablaFeltoltes(rt, file, rows);
    }

    // Types into the cell (row n, column c) and presses Enter in the grid.
    static void Cella(Teladasimp& f, int n, int c, const QVariant& v) {
        f.TzDbfwork->Go(n);
        f.DBGrid1->SetSelectedIndex(c);
        if (v.isValid()) {
            f.TzDbfwork->Edit();
            f.DBGrid1->SelectedField()->SetValue(v);
        }
        QTest::keyClick(f.DBGrid1->View(), Qt::Key_Return);
    }
    // The worked example: 3 hammers with 10 % discount, 2 sacks of soil.
    void KetSor(Teladasimp& f) {
        // "123456" finds 00000123456, and the cursor jumps to the quantity column.
        Cella(f, 1, TBizonylatTetelek::kCikkszam, QStringLiteral("123456"));
        EXPECT_EQ(f.DBGrid1->SelectedIndex(), TBizonylatTetelek::kKeszlet);
        Cella(f, 1, TBizonylatTetelek::kKeszlet, 3);
        // Passes the unit price so the list price stays.
        Cella(f, 1, TBizonylatTetelek::kEgysegar, QVariant());
        Cella(f, 1, TBizonylatTetelek::kKedvezmeny, 10);
        Cella(f, 2, TBizonylatTetelek::kCikkszam, QStringLiteral("FES00000001"));
        // Typed into the cell: the editor opens, Enter writes it and runs
        // the entry step at once.
        QTest::keyClicks(f.DBGrid1->View(), QStringLiteral("2"));
        // Typing into the grid must open the in-place editor; without it the Enter below would go
        // nowhere.
        ASSERT_NE(f.DBGrid1->InplaceEditor(), nullptr);
        QTest::keyClick(f.DBGrid1->InplaceEditor(), Qt::Key_Return);
        // After the quantity is written, the cursor moves on to the unit price.
        EXPECT_EQ(f.DBGrid1->SelectedIndex(), TBizonylatTetelek::kEgysegar);
        EXPECT_DOUBLE_EQ(f.TzDbfwork->FieldByName(QStringLiteral("KESZLET"))->AsFloat(), 2);
    }
    QString Fej(const char* mezo) { return lista->Fej.FieldByName(QLatin1String(mezo))->AsString().trimmed(); }
    double FejSzam(const char* mezo) { return lista->Fej.FieldByName(QLatin1String(mezo))->AsFloat(); }
    // Snapshots every file in the scratch directory by name, leaving out the mktetwork work table
    // and names containing '@'. Comparing two snapshots shows whether anything was written.
    std::map<QString, QByteArray> Fajlok() {
        std::map<QString, QByteArray> out;
        for (const QString& f : QDir(path("")).entryList(QDir::Files))
            if (!f.startsWith(QLatin1String("mktetwork")) && !f.contains(QLatin1Char('@'))) {
                QFile file(path(f));
                file.open(QIODevice::ReadOnly);
                out[f] = file.readAll();
            }
        return out;
    }

    data::TRuntime rt;
    std::unique_ptr<data::Tadat> adat;
    std::shared_ptr<TRogzitoKonyveles> konyveles;
    std::unique_ptr<Teladasok> lista;
    QString valasztott = QStringLiteral("00001");
    int cikkValasztasok = 0;
};

TEST_F(SzamlaAblak, NewInvoiceWithCustomerArticlesAndDiscount) {
    QString fizetendo;
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        // A new invoice shows its code and cash payment before a customer is picked. Picking 00001
        // switches to transfer, due today plus ATUT_HAT days.
        EXPECT_EQ(f.KOD->Text(), "2006-00001");
        EXPECT_EQ(f.FIZMOD->Text(), "Készpénz");
        f.BitBtnVevok->Click();
        EXPECT_EQ(f.AVNEV->Text(), "Duna Építő Bt.");
        EXPECT_EQ(f.FIZMOD->Text(), "Átutalás");
        EXPECT_EQ(f.FIZ_HAT->Text(), QDate::currentDate().addDays(8).toString(QStringLiteral("yyyy.MM.dd")));
        KetSor(f);
        f.BitBtnMennyi->Click();
        // Read inside the form, because OK closes it.
        fizetendo = f.Lbrutto->Caption();
        f.BitBtnOK->Click();
    });
    lista->BitBtn7->Click();
    EXPECT_TRUE(lista->UtolsoMentes().tarolva) << lista->UtolsoMentes().uzenet.toStdString();
    EXPECT_EQ(fizetendo, "Fizetendö összesen: 5 216,44");
    EXPECT_EQ(Fej("KOD"), "2006-00001");
    EXPECT_EQ(Fej("SZLSZAM"), "2006-00042");
    EXPECT_EQ(Fej("AVKOD"), "00001");
    EXPECT_EQ(Fej("FIZMOD"), "Átutalás");
    EXPECT_TRUE(lista->Fej.FieldByName(QStringLiteral("TELJESITVE"))->IsNull()) << "a transfer is not paid yet";
    EXPECT_NEAR(FejSzam("SZAMLFT"), 4333.15, 1e-9);
    EXPECT_NEAR(FejSzam("AFA_ERTEK"), 883.29, 1e-9);
    // The rounded gross, 5216.44 to 5216.
    EXPECT_DOUBLE_EQ(lista->Fej.FieldByName(QStringLiteral("osszesen"))->AsFloat(), 5216);
    QStringList tetelek;
    for (lista->Tet.First(); !lista->Tet.Eof(); lista->Tet.Next())
        tetelek << lista->Tet.FieldByName(QStringLiteral("CIKKSZAM"))->AsString().trimmed() + QLatin1Char('=') +
                       QString::number(lista->Tet.FieldByName(QStringLiteral("ERTEK"))->AsFloat(), 'f', 2);
    EXPECT_EQ(tetelek, (QStringList{"00000123456=3333.15", "FES00000001=1000.00"})) << "the item grid shows the invoice";
    // One save means exactly one posting call, made with the document code.
    ASSERT_EQ(konyveles->hivasok.size(), 1u);
    EXPECT_EQ(konyveles->hivasok[0].kod, "2006-00001");
}

TEST_F(SzamlaAblak, CustomerPricesGrossPriceAndUnknownArticle) {
    lista->Fej.Open();
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        valasztott = QStringLiteral("00002");
        f.BitBtnVevok->Click();
        // Category 2 gives TEGYSEGAR 1100, the discount is 20 from KEDV03, and the unit price is
        // 1100 × 0.8 = 880.
        EXPECT_EQ(f.Arkategoria(), "2");
        Cella(f, 1, TBizonylatTetelek::kCikkszam, QStringLiteral("00000123456"));
        EXPECT_DOUBLE_EQ(f.TzDbfwork->FieldByName(QStringLiteral("TEGYSEGAR"))->AsFloat(), 1100) << "category 2";
        EXPECT_DOUBLE_EQ(f.TzDbfwork->FieldByName(QStringLiteral("KEDVEZMENY"))->AsFloat(), 20) << "KEDV03";
        EXPECT_DOUBLE_EQ(f.TzDbfwork->FieldByName(QStringLiteral("EGYSEGAR"))->AsFloat(), 880);
        // A negative entry is read as a gross price: 1250 at 25 % gives 1000 net.
        Cella(f, 1, TBizonylatTetelek::kEgysegar, -1250);
        EXPECT_DOUBLE_EQ(f.TzDbfwork->FieldByName(QStringLiteral("EGYSEGAR"))->AsFloat(), 1000);
        Cella(f, 1, TBizonylatTetelek::kKedvezmeny, QVariant());
        f.TzDbfwork->Go(1);
        EXPECT_NEAR(f.TzDbfwork->FieldByName(QStringLiteral("EGYSEGAR"))->AsFloat(), 1000, 1e-9) << "typed price kept";
        // The unknown code calls the picker once; it returns nothing, so the name stays empty.
        Cella(f, 2, TBizonylatTetelek::kCikkszam, QStringLiteral("NINCS"));
        EXPECT_EQ(cikkValasztasok, 1) << "an unknown number opens the picker";
        EXPECT_EQ(f.TzDbfwork->FieldByName(QStringLiteral("NEV"))->AsString().trimmed(), "");
        f.BitBtnOK->Click();
    });
    lista->BitBtn7->Click();
    // The next invoice takes its prices from its own customer, not from the
    // one picked last.
    lista->Fej.FindExact(QStringLiteral("2006-00001"));
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) { EXPECT_EQ(f.Arkategoria(), "2"); f.BitBtnMegse->Click(); });
    lista->BitBtn3->Click();
    valasztott = QStringLiteral("00001");
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        // A new invoice reports category "1" before any pick, even though 00002 was picked last.
        EXPECT_EQ(f.Arkategoria(), "1") << "a new invoice has no customer yet";
        f.BitBtnMegse->Click();
    });
    lista->BitBtn7->Click();
}

// A unit price typed on a discounted line stays exactly what was typed when
// the cursor passes the discount column, and the line value is the quantity
// times that price; a new discount prices the line from its list price, to
// the fillér.
TEST_F(SzamlaAblak, TypedUnitPriceStaysAsTyped) {
    // Typed price, discount, quantity, expected unit price and expected line value.
    struct Eset {
        double beirt, kedvezmeny, mennyiseg, ar, ertek;
    };
    const Eset esetek[] = {
        {1234.5, 10, 3, 1234.5, 3703.5},
        {999.99, 33, 1, 999.99, 999.99},
        {0.07, 10, 100, 0.07, 7},
        {100, 0, 2, 100, 200},
    };
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        int sor = 0;
        for (const Eset& e : esetek) {
            SCOPED_TRACE(e.beirt);
            ++sor;
            Cella(f, sor, TBizonylatTetelek::kCikkszam, QStringLiteral("123456"));
            Cella(f, sor, TBizonylatTetelek::kKeszlet, e.mennyiseg);
            Cella(f, sor, TBizonylatTetelek::kEgysegar, QVariant());
            Cella(f, sor, TBizonylatTetelek::kKedvezmeny, e.kedvezmeny);
            // The price is typed after the discount, then the cursor passes the discount column
            // with Enter alone.
            Cella(f, sor, TBizonylatTetelek::kEgysegar, e.beirt);
            Cella(f, sor, TBizonylatTetelek::kKedvezmeny, QVariant());
            f.TzDbfwork->Go(sor);
            // Compared exactly, not with a tolerance: the stored price must be the typed double.
            EXPECT_EQ(f.TzDbfwork->FieldByName(QStringLiteral("EGYSEGAR"))->AsFloat(), e.ar);
            EXPECT_NEAR(f.TzDbfwork->FieldByName(QStringLiteral("szertek"))->AsFloat(), e.ertek, 1e-9);
        }
        // 1234.5 typed under 10 %: list price 1371.67; 20 % of it off is
        // 1097.336, to the fillér 1097.34.
        Cella(f, 1, TBizonylatTetelek::kKedvezmeny, 20);
        f.TzDbfwork->Go(1);
        EXPECT_NEAR(f.TzDbfwork->FieldByName(QStringLiteral("EGYSEGAR"))->AsFloat(), 1097.34, 1e-9);
        f.BitBtnOK->Click();
    });
    lista->BitBtn7->Click();
    ASSERT_TRUE(lista->UtolsoMentes().tarolva) << lista->UtolsoMentes().uzenet.toStdString();
    QStringList ertekek;
    for (lista->Tet.First(); !lista->Tet.Eof(); lista->Tet.Next())
        ertekek << QString::number(lista->Tet.FieldByName(QStringLiteral("ERTEK"))->AsFloat(), 'f', 4);
    ertekek.sort();
    // Sorted as strings: "200.0000", "3292.0200", "7.0000", "999.9900".
    EXPECT_EQ(ertekek, (QStringList{"200.0000", "3292.0200", "7.0000", "999.9900"}));
}

// Nobody signed in (the settings dialog signs the employee out): no invoice
// is started, changed or cancelled, since each would carry no issuer.
TEST_F(SzamlaAblak, NoDocumentWhileNobodyIsSignedIn) {
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        KetSor(f);
        f.BitBtnOK->Click();
    });
    lista->BitBtn7->Click();
    ASSERT_EQ(lista->Fej.RecordCount(), 1);
    const auto elotte = Fajlok();
    // Both an unknown code and an empty code count as nobody signed in.
    for (const QString& kod : {QStringLiteral("XXX"), QString()}) {
        rt.dolgozoKod = kod;
        // Each of new, modify and storno must show the message, and Done confirms it was consumed
        // before the next button.
        for (platform::TBitBtn* gomb : {lista->BitBtn7, lista->BitBtn3, lista->BitBtn12}) {
            dialogs.ExpectMessageContaining(QStringLiteral("Nincs bejelentkezett dolgozó"));
            gomb->Click();
            EXPECT_TRUE(dialogs.Done());
        }
    }
    // No file may differ from the snapshot taken before the attempts.
    EXPECT_EQ(Fajlok(), elotte);
}

// Training mode guides the first ten invoices: two messages before their
// items are entered, one when the list opens on one of them; the eleventh
// gets none. OK ends the entry with "Adatbevitel vége" in the status line.
TEST_F(SzamlaAblak, TrainingModeGuidesTheFirstTenInvoices) {
    rt.oktatomod = true;
    QStringList allapot;
    // Collects status-line texts, so the single "Adatbevitel vége" can be counted.
    rt.allapotsorMutat = [&](const QString& s) { allapot << s; };
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        KetSor(f);
        f.BitBtnOK->Click();
    });
    // These two messages come before the item entry, after the form expectation queued above.
    dialogs.ExpectMessageContaining(QStringLiteral("Először a vevőt válassza ki"));
    dialogs.ExpectMessageContaining(QStringLiteral("legfeljebb 80 tétel"));
    lista->BitBtn7Click();
    EXPECT_EQ(allapot, QStringList{QStringLiteral("Adatbevitel vége")});
    // Opening the list on an unprinted invoice among the first ten gives the third message.
    dialogs.ExpectMessageContaining(QStringLiteral("első példányát ki nem nyomtatta"));
    lista->FormActivate();
    dialogs.Verify();

    // Writes 2006-00011 straight into the header so the list sits on the eleventh invoice.
    documents::testing::TablaFeltoltes(rt, "mszkifej.dbf", {{{"KOD", "2006-00011"}}});
    lista->Fej.Refresh();
    lista->FormActivate();  // on 2006-00011: nothing
    dialogs.ExpectForm<Teladasimp>([](Teladasimp& f) { f.BitBtnMegse->Click(); });
    // The new invoice would be 2006-00012; Mégse adds no status text, so allapot keeps its single
    // entry.
    lista->BitBtn7Click();  // 2006-00012: nothing
    EXPECT_EQ(allapot.size(), 1) << "Mégse is no end of the entry";
}

TEST_F(SzamlaAblak, MegseLeavesEveryFileByteIdentical) {
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        KetSor(f);
        f.BitBtnOK->Click();
    });
    lista->BitBtn7->Click();
    // Closing the tables first flushes the stored invoice, so the snapshot holds what was saved.
    adat->CloseAll();
    const auto elotte = Fajlok();
    lista->FormActivate();

    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        KetSor(f);
        f.BitBtnMegse->Click();
    });
    lista->BitBtn7->Click();
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        Cella(f, 1, TBizonylatTetelek::kKeszlet, 99);
        // Recalculating totals before Mégse must not write anything either.
        f.BitBtnMennyi->Click();
        f.BitBtnMegse->Click();
    });
    lista->BitBtn3->Click();
    // Closing the form by its window gives the OK-or-Mégse message instead of a storno.
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) { f.Close(); })
        .ExpectMessageContaining(QStringLiteral("Kilépéskor használja az OK vagy Mégse gombokat."));
    lista->BitBtn12->Click();
    adat->CloseAll();
    // The system table is closed too, so every file is complete before the comparison.
    lista->TzDbfsystem->Close();
    EXPECT_EQ(Fajlok(), elotte);
    // Only the first save posted; the cancelled new, modification and storno posted nothing.
    EXPECT_EQ(konyveles->hivasok.size(), 1u);
}

TEST_F(SzamlaAblak, ModificationStornoAndTheirRefusals) {
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        KetSor(f);
        f.BitBtnOK->Click();
    });
    lista->BitBtn7->Click();
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        // The modification's work table holds all kSorok rows, filled or not.
        EXPECT_EQ(f.TzDbfwork->RecordCount(), documents::kSorok);
        // Soil becomes 4 × 500 = 2000, and the serial stays 2006-00042.
        Cella(f, 2, TBizonylatTetelek::kKeszlet, 4);
        f.BitBtnOK->Click();
    });
    lista->BitBtn3->Click();
    EXPECT_NEAR(FejSzam("SZAMLFT"), 3333.15 + 2000, 1e-9);
    EXPECT_EQ(Fej("SZLSZAM"), "2006-00042");

    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        EXPECT_EQ(f.KOD->Text(), "2006-00002");
        // The storno shows the negated total 5333.15 with a decimal comma.
        EXPECT_EQ(f.SZAMLFT->Text(), "-5333,15");
        f.BitBtnOK->Click();
    });
    lista->BitBtn12->Click();
    EXPECT_EQ(Fej("KOD"), "2006-00002");
    // The storno points back to the original and takes the next serial.
    EXPECT_EQ(Fej("STORNO"), "2006-00001");
    EXPECT_EQ(Fej("SZLSZAM"), "2006-00043");
    // The list is on the storno, which cannot itself be cancelled.
    dialogs.ExpectMessage(QStringLiteral("Storno bizonylat nem stornózható."));
    lista->BitBtn12->Click();
    // On the original, a storno is refused with the code of its storno, and the modification by
    // BitBtn3 is refused.
    lista->Fej.FindExact(QStringLiteral("2006-00001"));
    dialogs.ExpectMessage(QStringLiteral("A bizonylatot már stornózták: 2006-00002"))
        .ExpectMessage(QStringLiteral("A bizonylatot stornózták, nem módosítható."));
    lista->BitBtn12->Click();
    lista->BitBtn3->Click();
}

TEST_F(SzamlaAblak, CloseToggleAndPaidDate) {
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        KetSor(f);
        f.BitBtnOK->Click();
    });
    lista->BitBtn7->Click();
    // BitBtn11 flips the stock handling after its message; raktarbol becomes "-".
    dialogs.ExpectMessageContaining(QStringLiteral("Módosította a bizonylat készletkezelö jellegét."));
    lista->BitBtn11->Click();
    EXPECT_EQ(lista->Fej.FieldByName(QStringLiteral("raktarbol"))->AsString(), "-");

    // Answering No leaves the invoice open; Yes sets LEZARVA to "L".
    dialogs.ExpectMessage(QStringLiteral("Biztos hogy a bizonylat lezárható ?"), platform::mrNo);
    lista->lezarogomb->Click();
    EXPECT_EQ(Fej("LEZARVA"), "");
    dialogs.ExpectMessage(QStringLiteral("Biztos hogy a bizonylat lezárható ?"), platform::mrYes);
    lista->lezarogomb->Click();
    EXPECT_EQ(Fej("LEZARVA"), "L");
    EXPECT_TRUE(lista->DBMegj1->ReadOnly()) << "stored items of a closed document are read-only";
    EXPECT_FALSE(lista->NyomtatasiPanel->isEnabled());
    dialogs.ExpectMessage(QStringLiteral("A számla lezárt, nem módosítható"));
    lista->BitBtn3->Click();

    // Each click on bfizetve toggles whether the paid-date field is shown.
    lista->bfizetve->Click();
    EXPECT_FALSE(lista->DBTeljesitve->isHidden());
    lista->bfizetve->Click();
    EXPECT_TRUE(lista->DBTeljesitve->isHidden());
    dialogs.ExpectMessage(QStringLiteral("A nyomtatás ebben a változatban még nem érhető el."));
    lista->SpeedButton3->Click();
    dialogs
        .ExpectForm<Teladasimp>([&](Teladasimp& f) {
            f.BitBtnGyujtes->Click();
            f.BitBtnMegse->Click();
        })
        .ExpectMessage(QStringLiteral("Nincs megadva a vevő ügyfél."));
    lista->BitBtn7->Click();
}

TEST_F(SzamlaAblak, ItemGridShowsTheItemsOfTheHighlightedInvoice) {
    // Invoice n holds n soil lines with quantities 10n+i, so each invoice's items can be told
    // apart.
    for (int n = 1; n <= 3; ++n) {
        dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
            for (int i = 1; i <= n; ++i) {
                Cella(f, i, TBizonylatTetelek::kCikkszam, QStringLiteral("FES00000001"));
                Cella(f, i, TBizonylatTetelek::kKeszlet, 10 * n + i);
            }
            f.BitBtnOK->Click();
        });
        lista->BitBtn7->Click();
    }
    // Lists the quantities of the item table, which follows the header cursor.
    auto lathato = [this] {
        QStringList out;
        for (lista->Tet.First(); !lista->Tet.Eof(); lista->Tet.Next())
            out << QString::number(lista->Tet.FieldByName(QStringLiteral("KESZLET"))->AsFloat());
        return out;
    };
    lista->Fej.Last();
    EXPECT_EQ(lathato(), (QStringList{"31", "32", "33"}));
    lista->Fej.Prior();
    EXPECT_EQ(lathato(), (QStringList{"21", "22"}));
    lista->Fej.First();
    EXPECT_EQ(lathato(), (QStringList{"11"}));
    lista->Fej.Next();
    EXPECT_EQ(lathato(), (QStringList{"21", "22"}));
}

TEST_F(SzamlaAblak, EnterOrEscInTheGridLeavesTheListOnTheHighlightedInvoice) {
    Feltolt("mszkifej.dbf", {{{"KOD", "2006-00001"}}, {{"KOD", "2006-00002"}}});
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        lista->FormActivate();
        lista->Fej.First();
        // Cleared on each pass, so the second key cannot pass on the first key's mrOk.
        lista->SetModalResult(platform::mrNone);
        // Either key in the grid must close the list with mrOk and leave it on the first invoice.
        QTest::keyClick(lista->DBGrid1->View(), key);
        EXPECT_EQ(lista->ModalResult(), platform::mrOk) << key;
        EXPECT_EQ(Fej("KOD"), "2006-00001") << key;
    }
}

// The main window is 1024x740: the list (with the invoice's print options)
// and the item form must fit a 1024x768 screen so that every button stays reachable.
TEST_F(SzamlaAblak, ListAndItemFormFitA1024x768Screen) {
    // Shown first, so the size hints reflect the laid-out widgets.
    lista->show();
    const QSize l = lista->minimumSizeHint();
    EXPECT_LE(l.width(), 1024);
    EXPECT_LE(l.height(), 768);
    EXPECT_LE(lista->width(), 1024);
    // The item form must also fit, so its OK and Mégse buttons stay reachable.
    const QSize t = lista->Tetelek().minimumSizeHint();
    EXPECT_LE(t.width(), 1024);
    EXPECT_LE(t.height(), 768);
}

// The real list, item form and posting service together.
TEST_F(SzamlaAblak, PostingThroughTheListAndItemForm) {
    // Replaces SetUp's list and posting double with the real posting service; only the article
    // search is needed here.
    lista->EndModal();
    lista.reset(new Teladasok(SzamlaFajta(SzamlaKonyveles(rt)), *adat, rt));
    lista->Tetelek().valasztok.cikkKereses = [this](const QString& k) { return CikkKereses(*adat, k); };
    lista->BeginModal();
    // Opens a fresh component on each call, so it reads what the posting wrote rather than a
    // cached record.
    auto keszlet = [this] {
        dataset::TTzDbf t;
        t.ShowProgress = false;
        data::BindToCatalogue(t, "cikktorzs.dbf", rt);
        t.Open();
        t.SetOrderTo(1);
        t.FindExact(QStringLiteral("00000123456"));
        return t.FieldByName(QStringLiteral("KESZLET"))->AsFloat();
    };
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        KetSor(f);
        f.BitBtnOK->Click();
    });
    lista->BitBtn7->Click();
    ASSERT_TRUE(lista->UtolsoMentes().tarolva) << lista->UtolsoMentes().uzenet.toStdString();
    // 100 - 3 = 97.
    EXPECT_DOUBLE_EQ(keszlet(), 97);
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        Cella(f, 1, TBizonylatTetelek::kKeszlet, 5);
        f.BitBtnOK->Click();
    });
    lista->BitBtn3->Click();
    EXPECT_DOUBLE_EQ(keszlet(), 95) << "reversed 3, posted 5";
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) { f.BitBtnOK->Click(); });
    lista->BitBtn12->Click();
    EXPECT_DOUBLE_EQ(keszlet(), 100) << "the storno gives the goods back";
    QStringList kartya;
    // The hammer's stock card is expected to hold only the modification's 5 and the storno's -5,
    // each as movement kind followed by quantity.
    dataset::TTzDbf forg;
    forg.ShowProgress = false;
    data::BindToCatalogue(forg, "forg100.dbf", rt);
    forg.Open();
    for (forg.First(); !forg.Eof(); forg.Next())
        if (forg.FieldByName(QStringLiteral("CIKKSZAM"))->AsString().trimmed() == QLatin1String("00000123456"))
            kartya << forg.FieldByName(QStringLiteral("MOZGNEM"))->AsString() +
                          QString::number(forg.FieldByName(QStringLiteral("KESZLET"))->AsFloat());
    EXPECT_EQ(kartya, (QStringList{"E5", "E-5"}));
}

}  // namespace
}  // namespace sales

// The product-sheet, assembly and stock-repair windows driven as a user
// drives them through the scripted dialog driver; with RAKTAR_KEPERNYOKEP
// set they also leave pictures of a sheet, an assembly and the repair
// report in that directory, and the printed sheet, assembly and
// disassembly as PDF.
#include <QDir>
#include <QTableView>
#include <QTest>

#include "data/qt/register_fixture.h"
#include "documents/munkatabla.h"
#include "print/gyartas_jelentes.h"
#include "report/preview_window.h"
#include "report/report_fixtures.h"
#include "stock/Ugyartas.h"
#include "stock/Ukeszletjav.h"
#include "stock/gyartas_fajta.h"

namespace stock::testing {
namespace {

using platform::mrOk;
using platform::mrYes;

// Two part codes with 20 in stock each and a product code with no stock set, shared by the fixture
// rows and the assertions.
const QString A = QStringLiteral("00100000001"), B = QStringLiteral("00100000002"), P = QStringLiteral("00200000001");

// Every test starts from the same article master, one stored product sheet and an optional picture
// directory.
class GyartasAblak : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The working year matches AKTEV in system.dbf, so new document codes come out as
        // 2006-nnnnn, which is what the later assertions on "2006-00002" expect.
        runtime.aktev = QStringLiteral("2006");
        runtime.dolgozoKod = QStringLiteral("001");
        Feltolt("system.dbf", {{{"AKTEV", "2006"}}});
        Feltolt("cikktorzs.dbf",
                {{{"KOD", A}, {"NEV", "Csavar M6"}, {"KESZLET", 20}, {"OKESZLET", 20}, {"AFA", "25"}, {"MEGYSEG", "db"}},
                 {{"KOD", B}, {"NEV", "Lemez 1 m2"}, {"KESZLET", 20}, {"OKESZLET", 20}, {"AFA", "25"}, {"MEGYSEG", "m2"}},
                 {{"KOD", P}, {"NEV", "Polc"}, {"AFA", "25"}, {"MEGYSEG", "db"}}});
        // The single stored sheet for P, code 2006-00001; its items below cost 2 × 100 + 0.5 × 200
        // = 300 per piece, the same 300 stored in SZAMLFT.
        Feltolt("gyartmanyfej.dbf", {{{"KOD", "2006-00001"}, {"AVKOD", P}, {"AVNEV", "Polc"}, {"AVNEV1", "fali"},
                                      {"SZAMLFT", 300}, {"AFA_ERTEK", 75}, {"DATUM", QDate(2006, 3, 1)}}});
        Feltolt("gyartmanytet.dbf",
                {{{"KOD", "2006-00001"}, {"CIKKSZAM", A}, {"NEV", "Csavar M6"}, {"KESZLET", 2}, {"EGYSEGAR", 100},
                  {"AFA", "25"}, {"MEGYSEG", "db"}, {"SORSZAM", 1}},
                 {{"KOD", "2006-00001"}, {"CIKKSZAM", B}, {"NEV", "Lemez 1 m2"}, {"KESZLET", 0.5}, {"EGYSEGAR", 200},
                  {"AFA", "25"}, {"MEGYSEG", "m2"}, {"SORSZAM", 2}}});
        // Pictures are taken only when the variable is set; the directory is created up front so
        // the saves in Kep can succeed.
        kepek = qEnvironmentVariable("RAKTAR_KEPERNYOKEP");
        if (!kepek.isEmpty()) QDir().mkpath(kepek);
    }
    // Reads one field of an article straight from the master file through a fresh table, so it
    // sees what posting wrote rather than any window's record; a missing code fails the test
    // through the FindExact expectation.
    double Cikk(const QString& kod, const char* mezo) {
        dataset::TTzDbf t;
        t.SetName(QStringLiteral("cikkolvaso"));
        t.ShowProgress = false;
        data::BindToCatalogue(t, "cikktorzs.dbf", runtime);
        t.Open();
        // FindExact below searches by article code under order 1.
        t.SetOrderTo(1);
        EXPECT_TRUE(t.FindExact(kod));
        const double v = t.FieldByName(QLatin1String(mezo))->AsFloat();
        t.Close();
        return v;
    }
    // Does nothing unless a picture directory is set; the window is activated and given 200 ms to
    // paint before it is grabbed.
    void Kep(QWidget* w, const QString& nev) {
        if (kepek.isEmpty()) return;
        w->activateWindow();
        QTest::qWait(200);
        EXPECT_TRUE(w->grab().save(kepek + "/" + nev + ".png"));
    }
    QString kepek;
};

TEST_F(GyartasAblak, AnAssemblyTakesItsPartsFromASheetAndPostsOnOK) {
    Tgyartas lista(GyartasFajta(runtime), *adat, runtime);
    Tgyartasimp& t = lista.Tetelek();
    EXPECT_EQ(lista.objectName(), "Tgyartas");
    // The item form takes sheet items from this table, and instead of showing a picker it always
    // gets the fixture sheet code.
    t.lapTetelek = adat->Tgyartmanytet;
    t.lapValasztas = [] { return std::optional<QString>(QStringLiteral("2006-00001")); };
    // The driver runs each callback when the named form is shown modally, so every expectation is
    // registered before the action that opens its form: the outer one before ShowModal, the item
    // form before BitBtn7 is clicked.
    dialogs.ExpectForm(QStringLiteral("Tgyartas"), [&](platform::TForm&) {
        dialogs.ExpectForm(QStringLiteral("Tgyartasimp"), [&](platform::TForm&) {
            // A new assembly starts at one piece.
            EXPECT_EQ(t.KESZLET->Text(), "1");
            // An unknown product: the message and the article master as picker.
            t.valasztok.cikkValasztas = [](const QString&) { return std::optional<documents::TCikk>(); };
            // Messages are expected in the order they appear: first from leaving the product
            // field, then again from OK with the same unknown code.
            dialogs.ExpectMessage(QStringLiteral("Ismeretlen cikkszám."), mrOk);
            t.AVKOD->SetText(QStringLiteral("00299999999"));
            t.TermekKilepes();
            EXPECT_EQ(t.AVNEV->Text(), "");
            dialogs.ExpectMessage(QStringLiteral("Ismeretlen cikkszám."), mrOk);
            t.BitBtnOK->Click();
            EXPECT_TRUE(t.isVisible()) << "no OK without a product";
            // From here any code is found, as "Polc", so leaving the field fills the name.
            t.valasztok.cikkKereses = [](const QString& k) {
                documents::TCikk c;
                c.kod = k;
                c.nev = QStringLiteral("Polc");
                return std::optional<documents::TCikk>(c);
            };
            t.AVKOD->SetText(P);
            t.TermekKilepes();
            EXPECT_EQ(t.AVNEV->Text(), "Polc");
            t.KESZLET->SetText(QStringLiteral("4"));
            t.AVNEV1->SetText(QStringLiteral("raktárra"));
            // Pulls the parts of the sheet chosen above for 4 pieces: 8 × 100 for A plus 2 × 200
            // for B = 1200, shown with a decimal comma.
            t.BitBtnGyartmanyok->Click();
            EXPECT_EQ(t.SZAMLFT->Text(), "1200,00");
            Kep(&t, "gyartas");
            t.BitBtnOK->Click();
        });
        // Opens the item form scripted above; the save made there is what UtolsoMentes reports
        // after the modal loop.
        lista.BitBtn7->Click();
        Kep(&lista, "gyartas_lista");
        lista.BitBtvege->Click();
    });
    lista.ShowModal();
    ASSERT_TRUE(lista.UtolsoMentes().tarolva) << lista.UtolsoMentes().uzenet.toStdString();
    // Posting made 4 pieces of P at 1200 / 4 = 300 each and took 8 of A and 2 of B from their 20.
    EXPECT_DOUBLE_EQ(Cikk(P, "KESZLET"), 4);
    EXPECT_DOUBLE_EQ(Cikk(P, "UTBESZAR"), 300);
    EXPECT_DOUBLE_EQ(Cikk(A, "KESZLET"), 12);
    EXPECT_DOUBLE_EQ(Cikk(B, "KESZLET"), 18);
    // Stored item quantities are compared as sorted text, so their order in the table does not
    // matter.
    QStringList db = Oszlop("gyartastet.dbf", "KESZLET");
    db.sort();
    EXPECT_EQ(db, (QStringList{"2", "8"}));
    // gyartasfej starts empty in this test, so the joined column is just the one saved header.
    EXPECT_EQ(Oszlop("gyartasfej.dbf", "AVNEV1").join("").trimmed(), "raktárra");
}

// Scoped so that the list used for copying is destroyed before the picker list is built over the
// same files.
TEST_F(GyartasAblak, TheSheetListCopiesASheetAndServesAsPicker) {
  {
    Tgyartas lista(GyartmanyFajta(), *adat, runtime);
    EXPECT_EQ(lista.objectName(), "Tgyartmanyok");
    dialogs.ExpectForm(QStringLiteral("Tgyartmanyok"), [&](platform::TForm&) {
        // BitBtnMasikbol opens the item form already filled from the stored sheet, its product and
        // AVNEV1 included.
        dialogs.ExpectForm(QStringLiteral("Tgyartmanyimp"), [&](platform::TForm&) {
            Tgyartasimp& t = lista.Tetelek();
            EXPECT_EQ(t.AVKOD->Text(), P);
            EXPECT_EQ(t.AVNEV1->Text(), "fali");
            Kep(&t, "gyartasi_lap");
            t.BitBtnOK->Click();
        });
        lista.BitBtnMasikbol->Click();
        lista.BitBtvege->Click();
    });
    lista.ShowModal();
    ASSERT_TRUE(lista.UtolsoMentes().tarolva);
    // The copy gets the next number after the fixture sheet, and its two items join the two
    // existing ones in gyartmanytet.
    EXPECT_EQ(lista.UtolsoMentes().kod, "2006-00002");
    EXPECT_EQ(Oszlop("gyartmanytet.dbf", "KOD").size(), 4);
  }

    Tgyartas valaszto(GyartmanyFajta(), *adat, runtime);
    // In picker mode BitBtn7 and BitBtn3 are expected disabled, and leaving through BitBtvege
    // hands back the code of the current header.
    valaszto.SetValaszto(true);
    dialogs.ExpectForm(QStringLiteral("Tgyartmanyok"), [&](platform::TForm&) {
        EXPECT_FALSE(valaszto.BitBtn7->isEnabled());
        EXPECT_FALSE(valaszto.BitBtn3->isEnabled());
        // Moving to the first header makes 2006-00001 the answer even though the copy 2006-00002
        // now also exists.
        valaszto.Fej.First();
        valaszto.BitBtvege->Click();
    });
    valaszto.ShowModal();
    EXPECT_EQ(valaszto.Valasztott(), "2006-00001");
}

// The assembly list greets a beginner, offers "L" for the paid date; its
// item form picks parts on "R/C" at their purchase price, with the factory
// code last.
TEST_F(GyartasAblak, TheAssemblyFormPicksPartsOnTheMarkColumnAtTheirPurchasePrice) {
    // With oktatomod set, FormActivate shows the beginner message; it is cleared before the modal
    // run, where no message is expected.
    runtime.oktatomod = true;
    // One stored assembly so the list has a row.
    Feltolt("gyartasfej.dbf", {{{"KOD", "2006-00003"}, {"AVKOD", P}, {"AVNEV", "Polc"}, {"KESZLET", 1}}});
    Tgyartas lista(GyartasFajta(runtime), *adat, runtime);
    Tgyartasimp& t = lista.Tetelek();
    documents::TValasztok v;
    // The picked article carries three different prices, 90, 110 and 150, so the EGYSEGAR
    // assertion shows which one the item form takes.
    v.cikkValasztas = [](const QString&) {
        documents::TCikk c;
        c.kod = A;
        c.nev = QStringLiteral("Csavar M6");
        c.afa = 25;
        c.beszar = 90;
        c.utbeszar = 110;
        c.eladar[0] = 150;
        return std::optional<documents::TCikk>(c);
    };
    // Wraps the picker for part selection; the item form is expected to call it from the R/C
    // column.
    t.valasztok = AlkatreszValasztok(v, false);
    EXPECT_EQ(lista.bfizetve->Caption(), "L");
    dialogs.ExpectMessageContaining(QStringLiteral("Ebben a menüpontban saját termékeit tudja bevezetni\n"), mrOk);
    lista.FormActivate();
    runtime.oktatomod = false;
    lista.BeginModal();
    dialogs.ExpectForm(QStringLiteral("Tgyartasimp"), [&](platform::TForm&) {
        using E = documents::TEgyszeruTetelek;
        // Column index and expected title; the factory code column sits one after eSzertek.
        const std::pair<int, const char*> oszlopok[] = {
            {E::eNevugrato, "R/C"}, {E::eNev, "Megnevezés"}, {E::eKeszlet, "Mennyisége"},
            {E::eEgysegar, "Besz.eár."}, {E::eSzertek + 1, "Gyári kód"}};
        for (auto [o, cim] : oszlopok) EXPECT_EQ(t.DBGrid1->Columns(o)->Title(), QString::fromUtf8(cim)) << o;
        EXPECT_TRUE(t.Lbrutto->Caption().startsWith(QStringLiteral("Önköltsége összesen: ")));
        t.TzDbfwork->First();
        // Return on the R/C column runs the picker, fills the row and moves the cursor on to the
        // quantity column.
        t.DBGrid1->SetSelectedIndex(E::eNevugrato);
        QTest::keyClick(t.DBGrid1->View(), Qt::Key_Return);
        EXPECT_EQ(t.DBGrid1->SelectedIndex(), E::eKeszlet);
        EXPECT_EQ(t.TzDbfwork->FieldByName(QStringLiteral("CIKKSZAM"))->AsString().trimmed(), A);
        // 90 is beszar, not utbeszar 110 or eladar[0] 150.
        EXPECT_DOUBLE_EQ(t.TzDbfwork->FieldByName(QStringLiteral("EGYSEGAR"))->AsFloat(), 90);
        EXPECT_DOUBLE_EQ(t.TzDbfwork->FieldByName(QStringLiteral("KESZLET"))->AsFloat(), 1);
        // Cancelling leaves nothing posted.
        t.BitBtnMegse->Click();
    });
    // The list was started with BeginModal, so BitBtn7 is clicked directly to open the item form
    // scripted above.
    lista.BitBtn7->Click();
}

// Each kind prints its own title over the product, the parts and the
// totals; the print button prints at once.
TEST_F(GyartasAblak, SheetsAssembliesAndDisassembliesPrintTheirOwnLayout) {
    // Beginner mode off, so FormActivate below shows no message box.
    runtime.oktatomod = false;
    // Owner data for the page header; only tulajdonos is checked.
    runtime.tulajdonos = QStringLiteral("Példa Asztalosüzem Bt.");
    runtime.varos = QStringLiteral("Szeged");
    runtime.adoszam = QStringLiteral("12345678213");
    // Header for 4 pieces: 1200 in SZAMLFT and 300 in AFA_ERTEK, printed together as 1500 in
    // "osszesen".
    const QVariantMap fej{{"KOD", "2006-00001"}, {"AVKOD", P}, {"AVNEV", "Polc"}, {"AVNEV1", "fali"},
                          {"KESZLET", 4}, {"DCSEKKSZAM", "sürgős"}, {"SZAMLFT", 1200}, {"AFA_ERTEK", 300},
                          {"AFAALAP25", 1200}, {"DATUM", QDate(2006, 3, 2)}};
    // Items are 8 × 100 = 800 and 2 × 200 = 400, together the header's 1200.
    const std::vector<QVariantMap> tetelek = {
        {{"KOD", "2006-00001"}, {"CIKKSZAM", A}, {"NEV", "Csavar M6"}, {"KESZLET", 8}, {"EGYSEGAR", 100},
         {"ERTEK", 800}, {"AFAERTEK", 200}, {"AFA", "25"}, {"MEGYSEG", "db"}},
        {{"KOD", "2006-00001"}, {"CIKKSZAM", B}, {"NEV", "Lemez 1 m2"}, {"KESZLET", 2}, {"EGYSEGAR", 200},
         {"ERTEK", 400}, {"AFAERTEK", 100}, {"AFA", "25"}, {"MEGYSEG", "m2"}}};
    // Assembly and disassembly get the same rows; the sheet kind prints the sheet stored in SetUp
    // instead.
    for (const char* t : {"gyartasfej.dbf", "bontasfej.dbf"}) Feltolt(t, {fej});
    for (const char* t : {"gyartastet.dbf", "bontastet.dbf"}) Feltolt(t, tetelek);
    // One kind to print: its page title, PDF name, labels that must appear and, for the sheet
    // only, the spelled-out total line.
    struct Eset {
        documents::TBizonylatFajta fajta;
        QString cim, pdf;
        QStringList feliratok;
        QString azaz;
    };
    const QStringList kozos = {"Késztermék adatai", "Gyártott darabszám: ", "Bizonylatszám", "Bevétel kelte",
                               "Cikkszám", "Gyártás végösszege ÁFA nélkül:(Ft)", "Kiállította", "Ellenörizte"};
    // The sheet's spelled-out amount is its SetUp total, 300 plus 75 = 375; the other two kinds
    // check 4 pieces, 1200 and 1500 instead.
    const Eset esetek[] = {
        {GyartasFajta(runtime), "Termék legyártása", "gyartas", kozos, {}},
        {BontasFajta(runtime), "Termék bontása", "bontas", kozos, {}},
        {GyartmanyFajta(), "Gyártási lap", "gyartasi_lap",
         {"KIálítás dátuma", "Gyártási lap sorszáma", "Termék kódja ( cikkszáma ) és mefnevezése", "VTSZ",
          "Termék önköltsége  ÁFA nélkül:(Ft)", "Kiállította", "Ellenörizte"},
         "azaz  HÁROMSZÁZHETVENÖT  00/100 Ft"}};
    for (Eset e : esetek) {
        SCOPED_TRACE(e.cim.toStdString());
        // Binds the print layout for this kind before its window is built.
        print::GyartasNyomtatasBekotese(e.fajta, &runtime);
        Tgyartas lista(e.fajta, *adat, runtime);
        lista.FormActivate();
        // SpeedButton3 shows the preview; the callback inspects the first page and closes it with
        // mrCancel.
        dialogs.ExpectForm("TXRPreview", [&](platform::TForm& form) {
            const auto& lap = dynamic_cast<report::TXRPreview&>(form).Model().Pages.at(0);
            EXPECT_EQ(lap.TextsOf("cim"), QStringList{e.cim});
            EXPECT_EQ(lap.TextsOf("AVNEV"), QStringList{"Polc"});
            EXPECT_EQ(lap.TextsOf("tulajdonos"), QStringList{"Példa Asztalosüzem Bt."});
            EXPECT_EQ(lap.TextsOf("tCIKKSZAM").size(), 2);
            QStringList szovegek;
            for (const auto& t : lap.Texts) szovegek << t.Text;
            for (const QString& f : e.feliratok) EXPECT_TRUE(szovegek.contains(f)) << f.toStdString();
            // An empty azaz marks assembly and disassembly; their numbers print with a space as
            // thousands separator and a decimal comma.
            if (e.azaz.isEmpty()) {
                EXPECT_EQ(lap.TextsOf("KESZLET"), QStringList{"4"});
                EXPECT_EQ(lap.TextsOf("SZAMLFT"), QStringList{"1 200,00"});
                EXPECT_EQ(lap.TextsOf("osszesen"), QStringList{"1 500"});
            } else {
                EXPECT_EQ(lap.TextsOf("azaz"), QStringList{e.azaz});
            }
        }, platform::mrCancel);
        lista.SpeedButton3->click();
        // Printer output goes to a PDF while this scope lives: into the picture directory when
        // set, otherwise under the name path gives.
        report::testing::PrinterScope nyomtatok;
        nyomtatok.pdfFile = kepek.isEmpty() ? path(e.pdf + ".pdf") : kepek + "/" + e.pdf + ".pdf";
        // BitBtn4 prints without a preview, so no form is expected; the file existing proves the
        // print happened.
        lista.BitBtn4->click();
        EXPECT_TRUE(QFile::exists(nyomtatok.pdfFile));
    }
}

// Receipts count 20 of A and 15 of B against 20 and 20 in the master, so only B differs: 20 → 15.
TEST_F(GyartasAblak, TheRepairWindowListsTheChangesAndWritesOnlyWhenAsked) {
    Feltolt("kulbefej.dbf", {{{"KOD", "2006-00001"}, {"EGYEDIVEVO", true}}});
    Feltolt("kbtet.dbf", {{{"KOD", "2006-00001"}, {"CIKKSZAM", A}, {"KESZLET", 20}},
                          {{"KOD", "2006-00001"}, {"CIKKSZAM", B}, {"KESZLET", 15}}});
    std::unique_ptr<Tkeszletjav> ablak(platform::CreateForm<Tkeszletjav>(runtime));
    EXPECT_EQ(ablak->Caption(), "Főraktár készletének pontosítása a bizonyatok alapján.");
    std::vector<int> allas;
    // Every bar value is kept so the test can see both a middle step and the final 100.
    QObject::connect(ablak->gauge1, &QProgressBar::valueChanged, [&](int v) { allas.push_back(v); });
    dialogs.ExpectForm(QStringLiteral("Tkeszletjav"), [&](platform::TForm&) {
        // First run answered No: the report lists the difference but the master keeps 20.
        dialogs.ExpectMessageContaining(QStringLiteral("1 cikk készlete eltér"), platform::mrNo);
        dialogs.ExpectMessage(QStringLiteral("Az adatok ellenőrzése befejeződött."), mrOk);
        ablak->Szamol->Click();
        EXPECT_TRUE(ablak->Jelentes->toPlainText().contains(B + QStringLiteral("  Lemez 1 m2:  20.00 → 15.00")))
            << ablak->Jelentes->toPlainText().toStdString();
        EXPECT_DOUBLE_EQ(Cikk(B, "KESZLET"), 20) << "No: nothing written";
        EXPECT_EQ(ablak->gauge1->value(), 100) << "the bar stays full once the count is done";
        EXPECT_TRUE(std::any_of(allas.begin(), allas.end(), [](int v) { return v > 0 && v < 100; }))
            << "the bar moves while the documents are counted";
        // Second run answered Yes writes the counted value.
        dialogs.ExpectMessageContaining(QStringLiteral("1 cikk készlete eltér"), mrYes);
        dialogs.ExpectMessage(QStringLiteral("Az adatok ellenőrzése befejeződött."), mrOk);
        ablak->Szamol->Click();
        EXPECT_TRUE(ablak->Jelentes->toPlainText().contains(QStringLiteral("Javítva: 1 cikk.")));
        Kep(ablak.get(), "keszletjavitas");
        // Third run finds nothing left to change, so only the closing message appears.
        dialogs.ExpectMessage(QStringLiteral("Az adatok ellenőrzése befejeződött."), mrOk);
        ablak->Szamol->Click();
        EXPECT_TRUE(ablak->Jelentes->toPlainText().contains(QStringLiteral("nincs mit javítani")));
        ablak->BitBtnOK->Click();
    });
    ablak->ShowModal();
    // Both KESZLET and OKESZLET of B are now 15; A, which matched, is untouched.
    EXPECT_DOUBLE_EQ(Cikk(B, "KESZLET"), 15);
    EXPECT_DOUBLE_EQ(Cikk(B, "OKESZLET"), 15);
    EXPECT_DOUBLE_EQ(Cikk(A, "KESZLET"), 20);
    EXPECT_NE(std::find(allas.begin(), allas.end(), 100), allas.end()) << "the bar reached the end";
}

}  // namespace
}  // namespace stock::testing

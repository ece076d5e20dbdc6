#include "szamla_fixture.h"

#include "report/output.h"
#include "report/preview_window.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace print::testing {
namespace {

// The text of a PDF file as pdftotext reads it; empty when the tool is missing.
QString PdfSzoveg(const QString& fajl) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fajl, QStringLiteral("-")});
    if (!p.waitForFinished(20000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

bool VanPdftotext() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

class NyomtatasTest : public SzamlaTest {
protected:
    report::testing::PrinterScope nyomtatok;
};

TEST_F(NyomtatasTest, FailedPrintCountsNothing) {
    Szamla(Vegyes30());
    dialogs.ExpectMessage(report::kNoPrinterText);
    EXPECT_FALSE(Nyomtat(Nyomtatas()));
    EXPECT_EQ(FejSzoveg("NY_PELDANY"), "0");
    EXPECT_EQ(FejSzoveg("LEZARVA"), "");
    // A printer that cannot write its output fails the same way.
    nyomtatok.pdfFile = path("nincs/ilyen/konyvtar/szamla.pdf");
    dialogs.ExpectMessageContaining(QStringLiteral("A nyomtatás nem sikerült"));
    EXPECT_FALSE(Nyomtat(Nyomtatas()));
    EXPECT_EQ(FejSzoveg("NY_PELDANY"), "0");
    EXPECT_EQ(FejSzoveg("LEZARVA"), "");
}

TEST_F(NyomtatasTest, PrintedCopyIsCountedClosesAndCarriesItsLabel) {
    if (!VanPdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    Szamla(Vegyes30());
    nyomtatok.pdfFile = path("nyomtato.pdf");
    EXPECT_TRUE(Nyomtat(Nyomtatas()));
    EXPECT_EQ(FejSzoveg("NY_PELDANY"), "1");
    EXPECT_EQ(FejSzoveg("LEZARVA"), "L");
    QString szoveg = PdfSzoveg(nyomtatok.pdfFile);
    EXPECT_TRUE(szoveg.contains("SZÁMLA")) << szoveg.left(200).toStdString();
    EXPECT_TRUE(szoveg.contains("Eredeti példány."));
    EXPECT_TRUE(Nyomtat(Nyomtatas()));
    EXPECT_EQ(FejSzoveg("NY_PELDANY"), "2");
    EXPECT_TRUE(PdfSzoveg(nyomtatok.pdfFile).contains("2 példány."));
}

TEST_F(NyomtatasTest, AllCopiesOfTheSettings) {
    rt.peldanysz = 2;
    Szamla(Vegyes30());
    nyomtatok.pdfFile = path("nyomtato.pdf");
    EXPECT_EQ(PeldanyokNyomtatasa(Nyomtatas()), 2);
    EXPECT_EQ(FejSzoveg("NY_PELDANY"), "2");
    EXPECT_EQ(FejSzoveg("LEZARVA"), "L");
    // Without a printer the first failure ends the run.
    nyomtatok.pdfFile.clear();
    dialogs.ExpectMessage(report::kNoPrinterText);
    EXPECT_EQ(PeldanyokNyomtatasa(Nyomtatas()), 0);
    EXPECT_EQ(FejSzoveg("NY_PELDANY"), "2");
    rt.peldanysz = 0;
    EXPECT_EQ(PeldanyokNyomtatasa(Nyomtatas()), 0);
}

// Without a printer the print buttons save what the printer would print:
// its own title, the copy label, the number, the buyer and the total in
// words, counted like a printed copy. With PDF chosen in place of the
// printer every copy of "x pld számla" gets its own file and label.
TEST_F(NyomtatasTest, WithoutAPrinterTheInvoiceIsSavedAsPdf) {
    if (!VanPdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    Szamla({{"Papír", 2, 500, 25, {}, true}});
    nyomtatok.pdfFolder = path("pdf");
    const QString elso = path("pdf/2004-00012.pdf");
    dialogs.ExpectMessage("A bizonylat PDF-be mentve:\n" + elso);
    EXPECT_TRUE(Nyomtat(Nyomtatas()));
    EXPECT_EQ(FejSzoveg("NY_PELDANY"), "1");
    EXPECT_EQ(FejSzoveg("LEZARVA"), "L");
    const QString szoveg = PdfSzoveg(elso);
    for (const char* resz : {"SZÁMLA", "Eredeti példány.", "2004-00012", "Kovács és Társa Kft.", "EGYEZER KETTŐSZÁZÖTVEN"})
        EXPECT_TRUE(szoveg.contains(QString::fromUtf8(resz))) << resz << " in " << szoveg.left(400).toStdString();
    EXPECT_FALSE(szoveg.contains("Nyomtatási kép"));

    nyomtatok.pdfFile = path("nyomtato.pdf");
    nyomtatok.pdfInstead = true;
    rt.peldanysz = 2;
    const QString masodik = path("pdf/2004-00012 (2. példány).pdf");
    const QString harmadik = path("pdf/2004-00012 (3. példány).pdf");
    dialogs.ExpectMessage("A bizonylat példányai PDF-be mentve:\n" + masodik + "\n" + harmadik);
    EXPECT_EQ(PeldanyokNyomtatasa(Nyomtatas()), 2);
    EXPECT_EQ(FejSzoveg("NY_PELDANY"), "3");
    EXPECT_FALSE(QFile::exists(nyomtatok.pdfFile)) << "nothing went to the printer";
    EXPECT_TRUE(PdfSzoveg(masodik).contains("2 példány."));
    // Two copies set, two printed before it: the third is a certified copy.
    EXPECT_TRUE(PdfSzoveg(harmadik).contains("1 hiteles másolat."));
}

TEST_F(NyomtatasTest, PreviewShowsTheNextCopyWithoutCountingIt) {
    Szamla(Vegyes30(), {{"NY_PELDANY", 1}});
    dialogs.ExpectForm("TXRPreview", [](platform::TForm& form) {
        const auto& m = dynamic_cast<report::TXRPreview&>(form).Model();
        EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{"Nyomtatási kép"});
        EXPECT_EQ(m.Pages[0].TextsOf("peldanyfelirat"), QStringList{"2 példány."});
    }, platform::mrCancel);
    Elonezet(Nyomtatas());
    EXPECT_EQ(FejSzoveg("NY_PELDANY"), "1");
    EXPECT_EQ(FejSzoveg("LEZARVA"), "");
}

TEST_F(NyomtatasTest, DeliveryNoteAndWarrantyPreviews) {
    Szamla(Vegyes30(), {{"ALLO_SZAML", false}});
    dialogs.ExpectForm("TXRPreview", [](platform::TForm& form) {
        const auto& m = dynamic_cast<report::TXRPreview&>(form).Model();
        EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{"SZÁLLITÓLEVÉL"});
        EXPECT_EQ(m.Orientation, QPageLayout::Landscape);
    }, platform::mrCancel);
    SzallitoElonezet(Nyomtatas());
    // The warranty card walks the items without filtering them.
    tetel->First();
    tetel->Next();
    const int sor = tetel->RecNo();
    dialogs.ExpectForm("TXRPreview", [](platform::TForm& form) {
        const auto& m = dynamic_cast<report::TXRPreview&>(form).Model();
        EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{"GARANCIAJEGY"});
        EXPECT_EQ(m.Pages[0].TextsOf("tNEV").size(), 4);
    }, platform::mrCancel);
    GaranciajegyElonezet(Nyomtatas());
    EXPECT_EQ(tetel->RecNo(), sor);
    EXPECT_EQ(tetel->RecordCount(), 30);
    EXPECT_EQ(FejSzoveg("NY_PELDANY"), "0");
}

TEST_F(NyomtatasTest, DocumentsOf2003AndEarlierAreNotPrinted) {
    Szamla(Vegyes30(), {{"KOD", "2003-00005"}});
    nyomtatok.pdfFile = path("nyomtato.pdf");
    dialogs.ExpectMessage("Ez a verzió, csak a 2003-at követő években kiállított számlákat nyomtatja.");
    Elonezet(Nyomtatas());
    EXPECT_FALSE(Nyomtat(Nyomtatas()));  // silently
    EXPECT_FALSE(QFile::exists(nyomtatok.pdfFile));
    EXPECT_EQ(FejSzoveg("NY_PELDANY"), "0");
}

// Each layout written to PDF holds real text: the customer and the words.
TEST_F(NyomtatasTest, PdfOfEveryLayoutHoldsRealText) {
    if (!VanPdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    Szamla({{"Papír", 2, 500, 25, {}, true}});
    const TSzamlaForras f = Forras();
    std::vector<std::unique_ptr<report::TXReport>> jelentesek;
    for (TSzamlaElrendezes e : {TSzamlaElrendezes::Allo, TSzamlaElrendezes::Fekvo, TSzamlaElrendezes::Suru,
                                TSzamlaElrendezes::Ketsoros})
        jelentesek.push_back(SzamlaJelentes(e, f));
    jelentesek.push_back(Garanciajegy(f));
    for (size_t i = 0; i < jelentesek.size(); ++i) {
        const QString fajl = path(QStringLiteral("elrendezes%1.pdf").arg(i));
        ASSERT_TRUE(report::WritePdf(jelentesek[i]->Prepare(), fajl));
        const QString szoveg = PdfSzoveg(fajl);
        EXPECT_TRUE(szoveg.contains("Kovács és Társa Kft.")) << i << szoveg.left(300).toStdString();
        if (i < 4) {
            EXPECT_TRUE(szoveg.contains("EGYEZER KETTŐSZÁZÖTVEN")) << i;
        }
    }
}

}  // namespace
}  // namespace print::testing

namespace print::testing {
namespace {

// For a look at the layouts: with RAKTAR_MINTA_PDF naming a directory, the
// 30-item invoice is written there as PDF in every layout (a storno, a
// foreign-currency and a landscape delivery note too), with the logo on
// and the settings texts set.
TEST_F(SzamlaTest, SamplePdfsWhenAsked) {
    const QString konyvtar = qEnvironmentVariable("RAKTAR_MINTA_PDF");
    if (konyvtar.isEmpty()) GTEST_SKIP() << "RAKTAR_MINTA_PDF is not set";
    rt.kellLogo = true;
    logo = QStringLiteral(RAKTAR_SOURCE_DIR "/resources/logo.png");
    rt.kSzoveg = QStringLiteral("A késedelmi kamat kétszerese. Ezt érvényesítjük.");
    rt.szSzoveg = QStringLiteral("Köszönjük hogy nálunk vásárolt.");
    rt.string2 = QStringLiteral("ES-123456");
    rt.telephelyKod = QStringLiteral("B");
    Szamla(Vegyes30(), {{"MEGJEGYZES", QStringLiteral("Szállítás a raktárból, előre egyeztetett időpontban.")},
                        {"NY_PELDANY", 1}});
    const std::pair<TSzamlaElrendezes, const char*> elrendezesek[] = {
        {TSzamlaElrendezes::Allo, "allo"}, {TSzamlaElrendezes::Fekvo, "fekvo"},
        {TSzamlaElrendezes::Suru, "suru"}, {TSzamlaElrendezes::Ketsoros, "ketsoros"}};
    for (const auto& [e, nev] : elrendezesek)
        ASSERT_TRUE(report::WritePdf(SzamlaJelentes(e, Forras())->Prepare(), konyvtar + "/" + nev + ".pdf"));
    ASSERT_TRUE(report::WritePdf(Garanciajegy(Forras())->Prepare(), konyvtar + "/garanciajegy.pdf"));
    ASSERT_TRUE(report::WritePdf(SzamlaJelentes(TSzamlaElrendezes::Fekvo, Forras(TJelentesMod::Szallito, true))->Prepare(),
                                 konyvtar + "/szallito.pdf"));
}

}  // namespace
}  // namespace print::testing

// The preview window, the printer and PDF files.
#include "report_fixtures.h"

#include "report/output.h"
#include "report/preview_window.h"
#include "report/renderer.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace report {
namespace {

using testing::Articles;
using testing::DialogScript;
using testing::PdfPageCount;
using testing::PrinterScope;

// Two pages: 40 rows of 10 mm under a 20 mm header.
struct TwoPageReport {
    Articles data{40};
    TXReport report;
    TwoPageReport() {
        report.SetTitle("Próba lista");
        report.AddHeader("fejlec", 20)->AddLabel("cim", {0, 0, 190, 8}, "Próba lista");
        TXRDetail* detail = report.AddDetail("tetel", 10);
        detail->SetDataSource(&data.source);
        TXRLabel* name = detail->AddLabel("nev", {0, 0, 80, 5});
        name->SetDataSource(&data.source);
        name->SetDataField("NEV");
    }
};

TEST(Output, SavesEveryPageToAPdfFile) {
    TwoPageReport sample;
    QTemporaryDir dir;
    const QString file = dir.filePath("lista.pdf");
    ASSERT_TRUE(sample.report.SaveToPdf(file));
    EXPECT_EQ(PdfPageCount(file), 2);
}

TEST(Output, AnUnwritablePdfFileIsReported) {
    TwoPageReport sample;
    DialogScript script;
    EXPECT_FALSE(sample.report.SaveToPdf("/nincs/ilyen/konyvtar/lista.pdf"));
    EXPECT_TRUE(script.TakeMessage().startsWith("A PDF fájl nem írható"));
}

TEST(Output, WithoutAPrinterPrintingSaysSo) {
    TwoPageReport sample;
    DialogScript script;
    EXPECT_FALSE(sample.report.Print());
    EXPECT_EQ(script.TakeMessage(), kNoPrinterText);
    EXPECT_TRUE(kNoPrinterText.startsWith("Nincs nyomtató beállítva"));
}

TEST(Output, PrintsEveryPageOnTheDefaultPrinter) {
    TwoPageReport sample;
    QTemporaryDir dir;
    PrinterScope printer;
    printer.pdfFile = dir.filePath("nyomtato.pdf");
    EXPECT_TRUE(sample.report.Print());
    EXPECT_EQ(PdfPageCount(printer.pdfFile), 2);
}

TEST(Output, RenderedPagesPutThingsWhereTheModelSays) {
    TXRPage page;
    page.Size = QSizeF(210, 297);
    page.Shapes.push_back({"folt", "sav", TXRShapeType::Rectangle, QRectF(100, 200, 10, 10), 0.2,
                           Qt::black, Qt::black, 0});
    const QImage image = RenderPage(page, 60);
    EXPECT_EQ(image.size(), QSize(496, 702));  // 210 x 297 mm at 60 dpi, rounded
    // 60 dpi: 105 mm -> 248 px, 205 mm -> 484 px (the centre of the square).
    EXPECT_EQ(image.pixelColor(248, 484), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(200, 484), QColor(Qt::white));
}

template <class T>
T* Child(QDialog& dialog, const char* name) {
    T* child = dialog.findChild<T*>(name);
    EXPECT_TRUE(child) << name;
    return child;
}

TEST(Output, PreviewWindowPagesZoomsPrintsAndSaves) {
    TwoPageReport sample;
    QTemporaryDir dir;
    const QString pdfFile = dir.filePath("elonezet.pdf");
    DialogScript script;
    script.saveAnswers.push_back(pdfFile);
    script.windows.push_back([&](QDialog& dialog) {
        auto& preview = dynamic_cast<TXRPreview&>(dialog);
        EXPECT_EQ(dialog.windowTitle(), "Nyomtatási kép - Próba lista");
        QLabel* pageLabel = Child<QLabel>(dialog, "oldalszam");
        EXPECT_EQ(pageLabel->text(), "1. oldal / 2");
        EXPECT_FALSE(Child<QPushButton>(dialog, "elozoOldal")->isEnabled());

        Child<QPushButton>(dialog, "kovetkezoOldal")->click();
        EXPECT_EQ(preview.PageIndex(), 1);
        EXPECT_EQ(pageLabel->text(), "2. oldal / 2");
        EXPECT_FALSE(Child<QPushButton>(dialog, "kovetkezoOldal")->isEnabled());
        Child<QPushButton>(dialog, "elsoOldal")->click();
        EXPECT_EQ(preview.PageIndex(), 0);

        const int width100 = preview.PageImage().width();
        preview.SetZoom(2.0);
        EXPECT_NEAR(preview.PageImage().width(), 2 * width100, 2);
        QComboBox* zoom = Child<QComboBox>(dialog, "nagyitas");
        EXPECT_EQ(zoom->itemText(zoom->count() - 2), "Teljes oldal");

        Child<QPushButton>(dialog, "mentesPdf")->click();
        EXPECT_EQ(PdfPageCount(pdfFile), 2);
        Child<QPushButton>(dialog, "nyomtatas")->click();  // no printer here
        EXPECT_EQ(script.TakeMessage(), kNoPrinterText);
        EXPECT_EQ(Child<QPushButton>(dialog, "mentesPdf")->text(), "Mentés PDF-be");
        EXPECT_EQ(Child<QPushButton>(dialog, "nyomtatas")->text(), "Nyomtatás");
        return int(QDialog::Rejected);
    });
    sample.report.Preview();
}

TEST(Output, CancellingTheFileQuestionWritesNothing) {
    TwoPageReport sample;
    DialogScript script;
    script.saveAnswers.push_back(QString());
    EXPECT_FALSE(SavePdfAs(sample.report.Prepare()));
}

}  // namespace
}  // namespace report

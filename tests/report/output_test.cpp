// The preview window, the printer and PDF files.
#include "report_fixtures.h"

#include "report/output.h"
#include "report/preview_window.h"
#include "report/renderer.h"
#include "report/save_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace report {
namespace {

using testing::Articles;
using testing::Dialogs;
using testing::PdfPageCount;
using testing::PrinterScope;

// Two pages: 40 rows of 10 mm under a 20 mm header.
struct TwoPageReport {
    // 40 rows: 24 fit on page 1 under the 20 mm header and 16 go to page 2.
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

// PdfPageCount reads the written file back, so the check covers both pages.
TEST(Output, SavesEveryPageToAPdfFile) {
    TwoPageReport sample;
    QTemporaryDir dir;
    const QString file = dir.filePath("lista.pdf");
    ASSERT_TRUE(sample.report.SaveToPdf(file));
    EXPECT_EQ(PdfPageCount(file), 2);
}

TEST(Output, AnUnwritablePdfFileIsReported) {
    TwoPageReport sample;
    Dialogs dialogs;
    // The message must match exactly, path included, and SaveToPdf then returns false.
    dialogs.ExpectMessage("A PDF fájl nem írható: /nincs/ilyen/konyvtar/lista.pdf");
    EXPECT_FALSE(sample.report.SaveToPdf("/nincs/ilyen/konyvtar/lista.pdf"));
}

TEST(Output, WithoutAPrinterPrintingSaysSo) {
    TwoPageReport sample;
    Dialogs dialogs;
    // main installs a printer list with none in it, so Print reports it and returns false.
    dialogs.ExpectMessageContaining("Nincs nyomtató beállítva");
    EXPECT_FALSE(sample.report.Print());
}

TEST(Output, PrintsEveryPageOnTheDefaultPrinter) {
    TwoPageReport sample;
    QTemporaryDir dir;
    // PrinterScope provides a default printer whose output goes to pdfFile.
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
    // 210 / 25.4 × 60 = 496.06 and 297 / 25.4 × 60 = 701.57 round to 496 and 702.
    EXPECT_EQ(image.size(), QSize(496, 702));  // 210 x 297 mm at 60 dpi, rounded
    // 60 dpi: 105 mm -> 248 px, 205 mm -> 484 px (the centre of the square).
    EXPECT_EQ(image.pixelColor(248, 484), QColor(Qt::black));
    // 200 px is about 84.7 mm, left of the square, where the page is white.
    EXPECT_EQ(image.pixelColor(200, 484), QColor(Qt::white));
}

template <class T>
T* Child(QWidget& window, const char* name) {
    // findChild searches by object name; a missing child fails the test but still returns null.
    T* child = window.findChild<T*>(name);
    EXPECT_TRUE(child) << name;
    return child;
}

TEST(Output, PreviewWindowPagesZoomsPrintsAndSaves) {
    TwoPageReport sample;
    QTemporaryDir dir;
    const QString pdfFile = dir.filePath("elonezet.pdf");
    Dialogs dialogs;
    // Dialogs answers forms and messages in the order they were expected: this script, then the
    // save dialog opened by the save button, then the message from printing.
    dialogs.ExpectForm<TXRPreview>([&](TXRPreview& preview) {
        EXPECT_EQ(preview.Caption(), "Nyomtatási kép - Próba lista");
        QLabel* pageLabel = Child<QLabel>(preview, "oldalszam");
        EXPECT_EQ(pageLabel->text(), "1. oldal / 2");
        EXPECT_FALSE(Child<QPushButton>(preview, "elozoOldal")->isEnabled());

        Child<QPushButton>(preview, "kovetkezoOldal")->click();
        EXPECT_EQ(preview.PageIndex(), 1);
        EXPECT_EQ(pageLabel->text(), "2. oldal / 2");
        EXPECT_FALSE(Child<QPushButton>(preview, "kovetkezoOldal")->isEnabled());
        Child<QPushButton>(preview, "elsoOldal")->click();
        EXPECT_EQ(preview.PageIndex(), 0);

        const int width100 = preview.PageImage().width();
        preview.SetZoom(2.0);
        // Within 2 px, for rounding of the scaled page.
        EXPECT_NEAR(preview.PageImage().width(), 2 * width100, 2);
        QComboBox* zoom = Child<QComboBox>(preview, "nagyitas");
        EXPECT_EQ(zoom->itemText(zoom->count() - 2), "Teljes oldal");
        zoom->setCurrentIndex(zoom->count() - 2);
        // setCurrentIndex does not emit activated, so the signal is raised by hand as a user's
        // choice would.
        emit zoom->activated(zoom->count() - 2);  // "Teljes oldal" chosen
        EXPECT_LT(preview.PageImage().width(), width100 * 2);
        preview.SetZoom(0.5);
        // SetZoom also updates the zoom box's text.
        EXPECT_EQ(zoom->currentText(), "50%");

        QPushButton* save = Child<QPushButton>(preview, "mentesPdf");
        EXPECT_EQ(save->text(), "Mentés PDF-be");
        save->click();  // answered by the next expectation
        EXPECT_EQ(PdfPageCount(pdfFile), 2);
        QPushButton* print = Child<QPushButton>(preview, "nyomtatas");
        EXPECT_EQ(print->text(), "Nyomtatás");
        print->click();  // no printer here: the message is expected below
        Child<QPushButton>(preview, "bezaras")->click();
    });
    dialogs.ExpectForm<TXRSaveDialog>([&](TXRSaveDialog& save) {
        EXPECT_EQ(save.Caption(), "Mentés PDF-be");
        EXPECT_TRUE(save.FileName().endsWith("Próba lista.pdf"));
        // The name is given without the extension; the page count read from pdfFile shows the
        // extension is added back.
        save.SetFileName(pdfFile.chopped(4));  // typed without ".pdf"
        save.SetModalResult(platform::mrOk);
    });
    dialogs.ExpectMessageContaining("Nincs nyomtató beállítva");
    sample.report.Preview();
}

TEST(Output, SavingOverAnExistingFileAsksFirst) {
    TwoPageReport sample;
    QTemporaryDir dir;
    const QString pdfFile = dir.filePath("regi.pdf");
    // The old file holds 5 bytes, so its size shows whether it was overwritten.
    QFile old(pdfFile);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("régi");
    old.close();
    const TXRPageModel model = sample.report.Prepare();
    Dialogs dialogs;
    auto answerWith = [&](TXRSaveDialog& save) {
        save.SetFileName(pdfFile);
        save.SetModalResult(platform::mrOk);
    };
    // The expectations are used up across three calls: a No keeps the old file and returns false,
    // a Yes writes both pages and returns true, and Cancel on the dialog returns false.
    dialogs.ExpectForm<TXRSaveDialog>(answerWith)
        .ExpectMessageContaining("már létezik", platform::mrNo)
        .ExpectForm<TXRSaveDialog>(answerWith)
        .ExpectMessageContaining("már létezik", platform::mrYes)
        .ExpectForm<TXRSaveDialog>({}, platform::mrCancel);
    EXPECT_FALSE(SavePdfAs(model));
    EXPECT_EQ(QFileInfo(pdfFile).size(), 5);
    EXPECT_TRUE(SavePdfAs(model));
    EXPECT_EQ(PdfPageCount(pdfFile), 2);
    EXPECT_FALSE(SavePdfAs(model));
}

}  // namespace
}  // namespace report

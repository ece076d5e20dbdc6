// A stock list as the program prints one: page header with the owner, the
// page number and the program, a title and column headings; one line per
// article; a summary with the total value; a footer with the program's
// line and "page N of M". Checked on its page model and in a real PDF.
#include "report_fixtures.h"

#include "report/number_format.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace report {
namespace {

using testing::Articles;
using testing::PdfPageCount;

// Nine names with accented Hungarian letters; line i (0-based) takes name i % 9 and the suffix
// "#i+1", so the names repeat five times over 45 lines.
const char* const kNames[] = {"Őrölt kávé 250 g", "Ütvefúró gép 750 W", "Űrtartalom-mérő henger",
                              "Gyűrűs csavarkulcs 13 mm", "Fűnyíró kés", "Tőzeg 50 l",
                              "Csiszolópapír P120", "Hőlégfúvó 2000 W", "Öntözőcső ½\""};

struct StockList {
    // Starts with no rows, so every article comes from the loop below and its code number follows
    // the row count.
    Articles data{0};
    TXReport report;
    TXRSum* total = nullptr;

    StockList() {
        // Quantity (i % 7) * 2.5 + 1 runs from 1 to 16; price 99.9 + i * 10. For i = 6 that is 16
        // pieces at 159.9, worth 2558.4.
        for (int i = 0; i < 45; ++i)
            data.Add(QString("%1 #%2").arg(kNames[i % 9]).arg(i + 1), (i % 7) * 2.5 + 1, 99.9 + i * 10);
        // Puts the table back on its first article after the appends.
        data.table.First();
        report.SetTitle("Készletlista");
        Header();
        Detail();
        Summary();
        Footer();
    }

    static QFont Font(double size, bool bold = false) {
        QFont font("Helvetica adobe");
        font.setPointSizeF(size);
        font.setBold(bold);
        return font;
    }
    // Callers give only the horizontal alignment; every label is also centred vertically.
    TXRLabel* Label(TXRBand* band, const char* name, QRectF rect, const QString& text,
                    Qt::Alignment align = Qt::AlignLeft, double size = 9, bool bold = false) {
        TXRLabel* label = band->AddLabel(name, rect, text);
        label->SetAlignment(align | Qt::AlignVCenter);
        label->SetFont(Font(size, bold));
        return label;
    }
    // A data-bound label starts with no text. The value of the field on the current row of the
    // source is shown through the display format; an empty format is the default.
    TXRLabel* Field(TXRBand* band, const char* name, QRectF rect, const char* field,
                    const char* format = "", Qt::Alignment align = Qt::AlignLeft) {
        TXRLabel* label = Label(band, name, rect, {}, align);
        label->SetDataSource(&data.source);
        label->SetDataField(field);
        label->SetDisplayFormat(format);
        return label;
    }

    // The band is 36 mm high; the headings on row 28 use the same x and width as the detail fields
    // below them, so each heading sits over its column.
    void Header() {
        TXRHeader* header = report.AddHeader("fejlec", 36);
        Label(header, "tulaj", {0, 0, 80, 5}, "Kelvira Kereskedelmi Kft.", Qt::AlignLeft, 9, true);
        Label(header, "tulaj2", {0, 5, 80, 5}, "Győr, Fő utca 12.");
        // The page number replaces %1, so page 2 reads "2. oldal".
        Label(header, "lapszam", {80, 0, 30, 5}, {}, Qt::AlignHCenter)
            ->SetSystemData(TXRSystemData::PageNumber, "%1. oldal");
        Label(header, "program", {110, 0, 80, 5}, "Raktár V 1.1.1", Qt::AlignRight);
        Label(header, "cim", {0, 12, 190, 8}, "Pillanatnyi készlet listája eladási áron.",
              Qt::AlignHCenter, 14, true);
        Label(header, "alcim", {0, 20, 190, 5}, "2005.01.01 - 2005.12.31", Qt::AlignHCenter);
        Label(header, "fej1", {0, 28, 28, 5}, "Cikkszám", Qt::AlignLeft, 8, true);
        Label(header, "fej2", {30, 28, 70, 5}, "Megnevezése", Qt::AlignLeft, 8, true);
        Label(header, "fej3", {100, 28, 25, 5}, "Mennyisége", Qt::AlignRight, 8, true);
        Label(header, "fej4", {127, 28, 30, 5}, "Egységára (Ft)", Qt::AlignRight, 8, true);
        Label(header, "fej5", {160, 28, 30, 5}, "Értéke (Ft)", Qt::AlignRight, 8, true);
        // The rule at 33 mm separates the headings from the first detail line.
        header->AddShape("fejvonal", {0, 33, 190, 1}, TXRShapeType::HorzLine)->SetPenWidth(0.3);
    }

    void Detail() {
        TXRDetail* detail = report.AddDetail("tetel", 6);
        detail->SetDataSource(&data.source);
        Field(detail, "kod", {0, 0, 28, 6}, "KOD");
        Field(detail, "nev", {30, 0, 70, 6}, "NEV");
        Field(detail, "keszlet", {100, 0, 25, 6}, "KESZLET", "0.00", Qt::AlignRight);
        Field(detail, "ar", {127, 0, 30, 6}, "AR", "###,###,##0.00", Qt::AlignRight);
        auto* quantity = data.table.FieldByName("KESZLET");
        auto* price = data.table.FieldByName("AR");
        // The value column has no field. Just before it prints, the label reads the quantity and
        // price of the current row through the captured field pointers and formats their product.
        Label(detail, "ertek", {160, 0, 30, 6}, {}, Qt::AlignRight)->BeforePrint = [=](TXRLabel& label) {
            label.SetText(FormatNumber("###,###,##0.00", quantity->AsFloat() * price->AsFloat()));
        };
        // The sum uses the same product. The test expects it to add up over all 45 rows, and the
        // summary shows it.
        total = report.AddSum("osszertek");
        total->SetExpression([=] { return quantity->AsFloat() * price->AsFloat(); });
    }

    void Summary() {
        // The summary is not repeated per page; the test finds its total only on the last page.
        TXRSummary* summary = report.AddSummary("osszesito", 14);
        summary->AddShape("osszvonal", {0, 1, 190, 1}, TXRShapeType::HorzLine)->SetPenWidth(0.3);
        Label(summary, "osszfelirat", {0, 4, 120, 6}, "Nyomtatott készlet összértéke : (Ft)",
              Qt::AlignLeft, 10, true);
        TXRLabel* sum = Label(summary, "osszeg", {130, 4, 60, 6}, {}, Qt::AlignRight, 10, true);
        sum->SetSum(total);
        sum->SetDisplayFormat("###,###,##0.00");
    }

    void Footer() {
        TXRFooter* footer = report.AddFooter("lablec", 8);
        footer->AddShape("lablecvonal", {0, 1, 190, 1}, TXRShapeType::HorzLine);
        Label(footer, "azonosito", {0, 2.5, 140, 5}, "Raktárkészlet kezelő, számlázó program V 1.1.1",
              Qt::AlignLeft, 7);
        // Fills in the page number and the page count: "1. oldal / 2".
        Label(footer, "oldal", {140, 2.5, 50, 5}, {}, Qt::AlignRight, 7)
            ->SetSystemData(TXRSystemData::PageOfPages, "%1. oldal / %2");
    }

    // Recomputes the total with the detail's formula, independently of the report.
    double ExpectedTotal() const {
        double sum = 0;
        for (int i = 0; i < 45; ++i) sum += ((i % 7) * 2.5 + 1) * (99.9 + i * 10);
        return sum;
    }
};

TEST(SampleReport, PageModelSaysWhatThePrintoutShows) {
    StockList list;
    // Prepare builds the pages in memory, so the texts can be checked without a printer.
    const TXRPageModel model = list.report.Prepare();

    ASSERT_EQ(model.PageCount(), 2);
    // 297 - 10 - 10 - 8 (footer) - 36 (header) = 233 mm: 38 lines of 6 mm.
    EXPECT_EQ(model.Pages[0].TextsOf("kod").size(), 38);
    // 45 - 38 = 7 lines are left for the second page.
    EXPECT_EQ(model.Pages[1].TextsOf("kod").size(), 7);
    for (const TXRPage& page : model.Pages) {
        const QString n = QString::number(page.Number);
        EXPECT_EQ(page.TextsOf("cim"), QStringList{"Pillanatnyi készlet listája eladási áron."});
        EXPECT_EQ(page.TextsOf("lapszam"), QStringList{n + ". oldal"});
        EXPECT_EQ(page.TextsOf("oldal"), QStringList{n + ". oldal / 2"});
        // Right-aligned columns line up on their right edge.
        for (const TXRPageText& text : page.Texts) {
            if (text.Item == "ertek") {
                // The field ends at 160 + 30 = 190 mm on the band. The page coordinates include
                // the 10 mm left margin, giving 200.
                EXPECT_DOUBLE_EQ(text.Rect.right(), 200.0);
            }
        }
    }
    EXPECT_EQ(model.Pages[0].TextsOf("nev").first(), "Őrölt kávé 250 g #1");
    // Row 1's price 99.9 shown with two decimals and a decimal comma.
    EXPECT_EQ(model.Pages[0].TextsOf("ar").first(), "99,90");
    EXPECT_EQ(model.Pages[0].TextsOf("ertek")[1], "384,65");  // 3.5 * 109.9
    // The expected total goes through the same FormatNumber pattern, so the rounding and
    // separators match.
    EXPECT_EQ(model.Pages[1].TextsOf("osszeg"),
              QStringList{FormatNumber("###,###,##0.00", list.ExpectedTotal())});
    EXPECT_TRUE(model.Pages[0].TextsOf("osszeg").isEmpty());
}

TEST(SampleReport, PdfCarriesTheHungarianTextOnTwoPages) {
    StockList list;
    QTemporaryDir dir;
    // Setting this variable keeps the PDF at the given path. Otherwise the file goes into the
    // temporary directory, which is removed with dir.
    const QString sampleOut = qEnvironmentVariable("RAKTAR_REPORT_SAMPLE_PDF");
    const QString file = sampleOut.isEmpty() ? dir.filePath("keszletlista.pdf") : sampleOut;
    ASSERT_TRUE(list.report.SaveToPdf(file));
    // Counts "/Type /Page" objects in the raw file but not "/Pages", so 2 means two page objects.
    EXPECT_EQ(PdfPageCount(file), 2);

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The page count above has already been checked when the text check is skipped.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess process;
    // "-layout" keeps the columns in place; "-" sends the text to standard output.
    process.start(pdftotext, {"-layout", file, "-"});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so two of them mean two pages of text.
    EXPECT_EQ(text.count(u'\f'), 2);
    // Rows #3 and #4 come from i = 2 and i = 3. Together with the header lines, they need ő, ű and
    // other accented letters to survive the PDF font encoding.
    for (const char* expected : {"Őrölt kávé 250 g #1", "Űrtartalom-mérő henger #3",
                                 "Gyűrűs csavarkulcs 13 mm #4", "Nyomtatott készlet összértéke",
                                 "1. oldal / 2", "2. oldal / 2", "Győr, Fő utca 12."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

}  // namespace
}  // namespace report

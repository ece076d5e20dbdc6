// Items: look-up by name, binding to fields, sizes, pictures and fonts.
#include "report_fixtures.h"

#include "report/fonts.h"
#include "report/report_settings.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

namespace report {
namespace {

using testing::Articles;

// Two labels match the TXRLabel%1 pattern and a picture shares the header, so the loop, the
// case-insensitive look-ups, the kind check and the duplicate-name throws all act on the same
// three items before the prepared page is read back.
TEST(Items, LookUpByNameAndChangeWhatTheProgramChanges) {
    TXReport report;
    TXRHeader* header = report.AddHeader("fejlec", 40);
    header->AddLabel("TXRLabel1", {40, 0, 60, 5}, "Eladó adatai");
    header->AddLabel("TXRLabel7", {40, 6, 60, 5});
    header->AddPicture("logo", {0, 0, 35, 20});

    QFont printFont("Helvetica adobe");
    printFont.setPointSizeF(9);
    int fontsSet = 0;
    // Each of the 1000 names goes to SetLabelFont, which returns true only for an existing label,
    // so TXRLabel1 and TXRLabel7 make the count 2.
    for (int i = 1; i <= 1000; ++i)
        fontsSet += report.SetLabelFont(QString("TXRLabel%1").arg(i), printFont) ? 1 : 0;
    EXPECT_EQ(fontsSet, 2);
    EXPECT_TRUE(report.SetLabelText("txrlabel7", "Kovács Ödön"));  // names ignore case
    EXPECT_TRUE(report.SetItemLeft("TXRLabel1", 0));
    EXPECT_FALSE(report.SetLabelText("nincsilyen", "x"));
    EXPECT_FALSE(report.SetLabelText("logo", "x"));  // a picture is no label
    // FindPicture and FindItem return the same pointer, so a typed look-up hands back the stored
    // item itself, found here under a different case.
    EXPECT_EQ(report.FindPicture("LOGO"), report.FindItem("logo"));
    // A label name already in the report throws even with an empty rectangle, and a band name
    // already used by the header throws for a detail too.
    EXPECT_THROW(header->AddLabel("TXRLabel1", {}), std::invalid_argument);
    EXPECT_THROW(report.AddDetail("fejlec", 5), std::invalid_argument);

    const TXRPage page = report.Prepare().Pages.front();
    ASSERT_TRUE(page.FindText("TXRLabel7"));
    EXPECT_EQ(page.FindText("TXRLabel7")->Text, "Kovács Ödön");
    EXPECT_EQ(page.FindText("TXRLabel7")->Font.pointSizeF(), 9.0);
    EXPECT_EQ(page.FindText("TXRLabel7")->Font.family(), ResolveFamily("Helvetica adobe"));
    // Before SetItemLeft the label sat at 40 mm and would have printed at 50.
    EXPECT_DOUBLE_EQ(page.FindText("TXRLabel1")->Rect.left(), 10.0);  // margin + 0
    EXPECT_TRUE(page.Pictures.empty());  // nothing loaded
}

// dir is declared before logoFile, and members are initialised in declaration order, so filePath
// is called on a constructed temporary directory; each test gets a fresh 200 x 100 red PNG.
class PictureTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString logoFile = dir.filePath("logo.png");
    void SetUp() override {
        QImage logo(200, 100, QImage::Format_RGB32);
        logo.fill(Qt::red);
        ASSERT_TRUE(logo.save(logoFile));
    }
};

// The 200 x 100 image is 2:1, so in a 40 x 40 box it fits to 40 x 20, and centring adds (40 - 20)
// / 2 = 10 mm to the 10 mm margin, giving top 20; the page keeps the image at its own pixel size.
TEST_F(PictureTest, LoadedPictureIsFittedKeepingItsShape) {
    TXReport report;
    TXRPicture* picture = report.AddHeader("fejlec", 40)->AddPicture("logo", {0, 0, 40, 40});
    ASSERT_TRUE(report.LoadPicture("logo", logoFile));

    const TXRPage page = report.Prepare().Pages.front();
    ASSERT_EQ(page.Pictures.size(), 1);
    EXPECT_EQ(page.Pictures[0].Rect, QRectF(10, 20, 40, 20));  // centred in the box
    EXPECT_EQ(page.Pictures[0].Image.size(), QSize(200, 100));

    // Prepare can run again on the same report; without proportion the image fills the whole box,
    // 40 x 40 from the margin corner.
    picture->SetProportional(false);
    EXPECT_EQ(report.Prepare().Pages.front().Pictures[0].Rect, QRectF(10, 10, 40, 40));
}

TEST_F(PictureTest, AMissingFileLeavesThePictureEmptyAndAHandlerMayHideIt) {
    TXReport report;
    TXRHeader* header = report.AddHeader("fejlec", 40);
    header->AddPicture("logo", {0, 0, 40, 40});
    header->AddLabel("tulajdonos", {45, 0, 80, 5}, "Kft.");
    ASSERT_TRUE(report.LoadPicture("logo", logoFile));
    // A failed load returns false and also empties the picture loaded just before, so no page
    // picture is produced.
    EXPECT_FALSE(report.LoadPicture("logo", dir.filePath("nincs.png")));
    EXPECT_TRUE(report.FindPicture("logo")->Empty());
    EXPECT_TRUE(report.Prepare().Pages.front().Pictures.empty());

    // Without a logo the seller's lines move to where the logo would be.
    ASSERT_TRUE(report.LoadPicture("logo", logoFile));
    const bool withLogo = false;
    // The handler captures report by reference and runs during Prepare; the label's left of 0
    // becomes 10 mm with the margin, which the expectation below sees only if the change happens
    // before the label is placed.
    report.FindPicture("logo")->BeforePrint = [&](TXRPicture& picture) {
        picture.SetVisible(withLogo);
        report.SetItemLeft("tulajdonos", withLogo ? 45 : 0);
    };
    const TXRPage page = report.Prepare().Pages.front();
    EXPECT_TRUE(page.Pictures.empty());
    EXPECT_DOUBLE_EQ(page.FindText("tulajdonos")->Rect.left(), 10.0);
}

TEST(Items, FieldBoundTextsUseTheirFormats) {
    Articles data(1);
    // The values go in between Edit and Post so the record holds them when Prepare reads the
    // fields.
    data.table.Edit();
    data.table.FieldByName("MEGJ")->SetAsString("első sor\nmásodik sor");
    data.table.FieldByName("AR")->SetAsFloat(1234567.5);
    data.table.Post();
    TXReport report;
    TXRDetail* detail = report.AddDetail("tetel", 20);
    detail->SetDataSource(&data.source);
    auto bind = [&](TXRTextItem* item, const char* field, const char* format) {
        item->SetDataSource(&data.source);
        item->SetDataField(field);
        item->SetDisplayFormat(format);
    };
    // 1234567.5 under this pattern prints with a space between thousands and a comma before the
    // two decimals.
    bind(detail->AddLabel("ar", {0, 0, 40, 5}), "AR", "###,###,##0.00");
    // An empty format falls back to the field's own DisplayText, which is read back rather than
    // written out.
    bind(detail->AddLabel("arnyers", {0, 5, 40, 5}), "AR", "");
    bind(detail->AddLabel("datum", {50, 0, 40, 5}), "DATUM", "yyyy.mm.dd");
    // An unknown field name prints as an empty string instead of failing the run.
    bind(detail->AddLabel("nincs", {50, 5, 40, 5}), "NINCSILYEN", "");
    bind(detail->AddMemo("megj", {100, 0, 80, 5}), "MEGJ", "");

    const TXRPage page = report.Prepare().Pages.front();
    EXPECT_EQ(page.TextsOf("ar"), QStringList{"1 234 567,50"});
    EXPECT_EQ(page.TextsOf("arnyers"), QStringList{data.table.FieldByName("AR")->DisplayText()});
    EXPECT_EQ(page.TextsOf("datum"), QStringList{"2005.03.02"});
    EXPECT_EQ(page.TextsOf("nincs"), QStringList{""});
    EXPECT_EQ(page.TextsOf("megj"), QStringList{"első sor\nmásodik sor"});  // not "(MEMO)"
}

// All three labels start with left 50, width 100 and height 0, so after the 10 mm margin the left
// edge is 60, the right 160 and the centre 110; auto-size must keep the edge named by the
// alignment.
TEST(Items, AutoSizedLabelsKeepTheirAlignedEdge) {
    TXReport report;
    TXRHeader* header = report.AddHeader("fejlec", 20);
    struct Case { const char* name; Qt::Alignment align; };
    const Case cases[] = {{"bal", Qt::AlignLeft}, {"jobb", Qt::AlignRight}, {"kozep", Qt::AlignHCenter}};
    for (const Case& c : cases) {
        TXRLabel* label = header->AddLabel(c.name, {50, 0, 100, 0}, "Őrült Űrhajó");
        label->SetAlignment(c.align | Qt::AlignTop);
        label->SetAutoSize(true);
    }
    const TXRPage page = report.Prepare().Pages.front();
    const double width = TextWidthMm(DefaultFont(), "Őrült Űrhajó");
    const double lineHeight = LineHeightMm(DefaultFont());
    EXPECT_NEAR(page.FindText("bal")->Rect.left(), 60.0, 1e-9);
    EXPECT_NEAR(page.FindText("jobb")->Rect.right(), 160.0, 1e-9);
    EXPECT_NEAR(page.FindText("kozep")->Rect.center().x(), 110.0, 1e-9);
    for (const Case& c : cases) {
        const QRectF rect = page.FindText(c.name)->Rect;
        // The width is at least the measured text width and less than 1 mm more.
        EXPECT_GE(rect.width(), width);
        EXPECT_LT(rect.width(), width + 1.0);
        EXPECT_DOUBLE_EQ(rect.height(), lineHeight);  // height 0: one line
    }
}

// The 8 repeated sentences wrap to over 20 mm in a 50 mm wide memo, so with stretching the 10 mm
// band grows; the summary label then starts exactly at the memo's bottom, keeping none of the 2 mm
// that lay under the memo.
TEST(Items, MemosStretchTheirBandOrAreCut) {
    TXReport report;
    TXRDetail* detail = report.AddDetail("tetel", 10);
    const QString text = QString("Szöveg, amely több sorba törik. ").repeated(8);
    TXRMemo* memo = detail->AddMemo("megj", {0, 2, 50, 6}, text);
    report.AddSummary("utana", 5)->AddLabel("utanacimke", {0, 0, 20, 5}, "x");

    TXRPage page = report.Prepare().Pages.front();
    const QRectF grown = page.FindText("megj")->Rect;
    EXPECT_NEAR(grown.height(), WrappedSizeMm(DefaultFont(), text, 50).height(), 1e-9);
    EXPECT_GT(grown.height(), 20.0);
    EXPECT_FALSE(page.FindText("megj")->Clip);
    EXPECT_DOUBLE_EQ(page.FindText("utanacimke")->Rect.top(), grown.bottom());

    // Without stretch the memo keeps its box, left 10 + 0 and top 10 + 2, 50 x 6, with Clip set,
    // and the summary starts at 10 + 10 = 20.
    memo->SetStretch(false);
    page = report.Prepare().Pages.front();
    EXPECT_EQ(page.FindText("megj")->Rect, QRectF(10, 12, 50, 6));
    EXPECT_TRUE(page.FindText("megj")->Clip);
    EXPECT_DOUBLE_EQ(page.FindText("utanacimke")->Rect.top(), 20.0);
}

TEST(Fonts, ThePrintFontIsInstalledAndHasTheHungarianLetters) {
    const QString family = ResolveFamily("Helvetica adobe");
    EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
    // The expected fallback is the first of FallbackFamilies installed on this system, or empty if
    // none is.
    QString firstFallback;
    for (const QString& fallback : Settings().FallbackFamilies)
        if (firstFallback.isEmpty() && QFontDatabase::families().contains(fallback)) firstFallback = fallback;
    EXPECT_EQ(ResolveFamily("Nincs Ilyen Betűkészlet"), firstFallback);
    // Family names match without regard to case and come back in the installed spelling.
    EXPECT_EQ(ResolveFamily("dejavu sans"), "DejaVu Sans");

    // inFont checks that each accented letter has a glyph in the resolved print font.
    QFontMetricsF metrics(PrintFont(DefaultFont()));
    for (QChar letter : QString("őűŐŰáéíóöúüÁÉÍÓÖÚÜ"))
        EXPECT_TRUE(metrics.inFont(letter)) << QString(letter).toStdString();
}

TEST(Fonts, TheDefaultFamilyIsASetting) {
    // Settings() returns one shared object, restored right after Prepare so later tests run with
    // the defaults.
    const TXRSettings saved = Settings();
    Settings().FontFamily = "DejaVu Sans";
    Settings().FontSize = 12;
    TXReport report;
    report.AddHeader("fejlec", 10)->AddLabel("cim", {0, 0, 50, 5}, "Cím");
    // The label sets no font, so it is taken from the settings when Prepare runs.
    const QFont font = report.Prepare().Pages.front().FindText("cim")->Font;
    Settings() = saved;
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pointSizeF(), 12.0);
}

}  // namespace
}  // namespace report

// Pagination: which band lands on which page, and where.
#include "report_fixtures.h"

#include "report/number_format.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using testing::Articles;

// A4 portrait with 10 mm margins: a 20 mm page header and a 10 mm footer
// leave 247 mm (y 30 to 277) for the body, room for 24 detail rows of 10 mm.
constexpr double kBodyTop = 30.0;
// Page height 297 less the 10 mm bottom margin and the 10 mm footer.
constexpr double kBodyBottom = 277.0;

// data is the first member, so the table exists before the constructor binds labels and the sum to
// data.source; the bands and the sum are kept as pointers so each test can change them.
struct ListReport {
    Articles data;
    TXReport report;
    TXRHeader* header;
    TXRDetail* detail;
    TXRSummary* summary;
    TXRFooter* footer;
    TXRSum* total;

    // summaryHeight lets a test put the summary's end exactly on the body's edge.
    explicit ListReport(int rows, double summaryHeight = 10.0) : data(rows) {
        header = report.AddHeader("fejlec", 20);
        header->AddLabel("cim", {0, 0, 190, 8}, "Készletlista");
        detail = report.AddDetail("tetel", 10);
        detail->SetDataSource(&data.source);
        Bind(detail->AddLabel("kod", {0, 0, 30, 5}), "KOD");
        Bind(detail->AddLabel("nev", {35, 0, 80, 5}), "NEV");
        total = report.AddSum("osszes");
        // The total adds AR over the detail's records and reaches the summary through the label's
        // SetSum.
        total->SetDataSource(&data.source, "AR");
        summary = report.AddSummary("osszesito", summaryHeight);
        summary->AddLabel("osszeg", {100, 0, 50, 5})->SetSum(total);
        // FindLabel finds the summary label by name across all bands.
        report.FindLabel("osszeg")->SetDisplayFormat("###,###,##0.00");
        footer = report.AddFooter("lablec", 10);
        // %1 takes the page number and %2 the number of pages, as in "1. oldal / 3".
        footer->AddLabel("oldal", {150, 2, 40, 5})
            ->SetSystemData(TXRSystemData::PageOfPages, "%1. oldal / %2");
    }
    void Bind(TXRLabel* label, const QString& field) {
        label->SetDataSource(&data.source);
        label->SetDataField(field);
    }
};

// Every text of the item on every page, as (page number, text).
std::vector<std::pair<int, QString>> Placed(const TXRPageModel& model, const QString& item) {
    std::vector<std::pair<int, QString>> out;
    // Pages are walked in order and texts in their order on the page, so the result lists
    // placements in print order.
    for (const TXRPage& page : model.Pages)
        for (const TXRPageText& text : page.Texts)
            if (text.Item == item) out.emplace_back(page.Number, text.Text);
    return out;
}

// 247 mm of body hold 24 rows of 10 mm (24.7 rounded down), so 30 rows split 24 + 6; page 2 starts
// at 30 because the header repeats, and the summary comes only after the last row.
TEST(Layout, DetailsFillPagesThenBreakBeforeARowThatWouldNotFit) {
    ListReport list(30);
    const TXRPageModel model = list.report.Prepare();

    ASSERT_EQ(model.PageCount(), 2);
    EXPECT_EQ(model.Pages[0].TextsOf("kod").size(), 24);
    EXPECT_EQ(model.Pages[1].TextsOf("kod").size(), 6);
    EXPECT_EQ(model.Pages[1].TextsOf("kod").first(), "ABC00000025");
    EXPECT_DOUBLE_EQ(model.Pages[1].FindText("kod")->Rect.top(), kBodyTop);
    for (const TXRPage& page : model.Pages)
        for (const TXRPageText& text : page.Texts)
            if (text.Band == "tetel") {
                // Each row's bottom, its top plus the 10 mm band height, stays inside the body.
                EXPECT_LE(text.Rect.top() + 10.0, kBodyBottom);
            }
    EXPECT_TRUE(model.Pages[0].TextsOf("osszeg").isEmpty());
    EXPECT_EQ(model.Pages[1].TextsOf("osszeg"), QStringList{"46 732,50"});  // 100.5 * 465
}

TEST(Layout, ABandThatExactlyFillsThePageStaysOnIt) {
    // 24 rows end at 270 mm; 7 mm of summary end exactly at the footer.
    struct Case { double summaryHeight; int pages; };
    // 24 rows end at 30 + 240 = 270, so a 7 mm summary ends at 277 and stays, 7.01 mm passes the
    // edge and opens page 2, and a zero-height summary fits.
    for (Case c : {Case{7.0, 1}, Case{7.01, 2}, Case{0.0, 1}}) {
        ListReport list(24, c.summaryHeight);
        EXPECT_EQ(list.report.Prepare().PageCount(), c.pages) << c.summaryHeight;
    }
}

TEST(Layout, ARowTallerThanTheRestOfThePageMovesWhole) {
    // Zero rows at first, then 40 appended records where every fifth carries the long remark;
    // First puts the cursor back on record 1 after the appends.
    ListReport list(0);
    TXRMemo* remark = list.detail->AddMemo("megj", {35, 5, 60, 5});
    remark->SetDataSource(&list.data.source);
    remark->SetDataField("MEGJ");
    const QString longText = QString("hosszú megjegyzés sok szóval ").repeated(12);
    for (int i = 1; i <= 40; ++i) list.data.Add(QString("Cikk %1").arg(i), i, 1, i % 5 == 0 ? longText : "");
    list.data.table.First();

    const TXRPageModel model = list.report.Prepare();
    ASSERT_GE(model.PageCount(), 2);
    bool stretched = false;
    for (const TXRPage& page : model.Pages) {
        // Each record's code and remark are on the same page, inside the body.
        EXPECT_EQ(page.TextsOf("kod").size(), page.TextsOf("megj").size());
        for (const TXRPageText& text : page.Texts) {
            if (text.Band != "tetel") continue;
            EXPECT_LE(text.Rect.bottom(), kBodyBottom + 1e-9) << text.Text.toStdString();
            // A text over 20 mm tall shows a row grew well past its 10 mm band; the checks above
            // show such rows went to a new page whole rather than being cut at the body's end.
            stretched = stretched || text.Rect.height() > 20.0;
        }
    }
    EXPECT_TRUE(stretched);
}

// With a 15 mm title on page 1 only, its body from 45 to 277 holds 23 rows and later pages 24, so
// 60 rows need 23 + 24 + 13, three pages.
TEST(Layout, HeadersAndFootersOnEveryPageTitleOnTheFirstOnly) {
    ListReport list(60);
    TXRHeader* title = list.report.AddHeader("cimsav", 15);
    title->SetFirstPageOnly(true);
    title->AddLabel("focim", {0, 0, 190, 10}, "Árjegyzék – Ő és Ű betűk");

    const TXRPageModel model = list.report.Prepare();
    ASSERT_EQ(model.PageCount(), 3);
    for (const TXRPage& page : model.Pages) {
        ASSERT_TRUE(page.FindText("cim"));
        // The header stays at the top margin on every page, so on page 1 the title is placed under
        // it.
        EXPECT_DOUBLE_EQ(page.FindText("cim")->Rect.top(), 10.0);
        ASSERT_TRUE(page.FindText("oldal"));
        EXPECT_DOUBLE_EQ(page.FindText("oldal")->Rect.top(), 279.0);  // 297-10-10 + 2
        EXPECT_EQ(page.TextsOf("focim").size(), page.Number == 1 ? 1 : 0);
    }
    // The body begins under the title on page 1 and under the header after.
    EXPECT_DOUBLE_EQ(model.Pages[0].FindText("kod")->Rect.top(), kBodyTop + 15.0);
    EXPECT_DOUBLE_EQ(model.Pages[1].FindText("kod")->Rect.top(), kBodyTop);
}

// 50 rows make 24 + 24 + 2, three pages; page numbers are checked in the header, in each row and
// in the footer text.
TEST(Layout, PageNumbersAndTheNumberOfPages) {
    ListReport list(50);
    list.header->AddLabel("lapszam", {150, 0, 40, 5})->SetSystemData(TXRSystemData::PageNumber);
    TXRLabel* count = list.header->AddLabel("lapok", {150, 6, 40, 5});
    count->BeforePrint = [](TXRLabel& label) {
        // PageCountMark is written while the page count is still unknown; the expectation shows it
        // replaced by 3 once all pages exist.
        label.SetText(QString("összesen %1 oldal").arg(TXReport::PageCountMark()));
    };
    TXRLabel* inRow = list.detail->AddLabel("sorlap", {180, 0, 10, 5});
    inRow->SetSystemData(TXRSystemData::PageNumber);
    list.header->AddLabel("ma", {0, 6, 40, 5})->SetSystemData(TXRSystemData::Date);
    const QString today = FormatDateText("yyyy.mm.dd", QDate::currentDate());
    int pagesSeenByHandlers = 0;
    // The handler leaves the print flag alone, so the footer still prints; the last call it sees
    // is on page 3.
    list.footer->BeforePrint = [&](TXRBand& band, bool&) {
        pagesSeenByHandlers = band.Report()->PageNumber();
    };

    const TXRPageModel model = list.report.Prepare();
    ASSERT_EQ(model.PageCount(), 3);
    for (const TXRPage& page : model.Pages) {
        const QString n = QString::number(page.Number);
        EXPECT_EQ(page.TextsOf("oldal"), QStringList{n + ". oldal / 3"});
        EXPECT_EQ(page.TextsOf("lapszam"), QStringList{n});
        EXPECT_EQ(page.TextsOf("lapok"), QStringList{"összesen 3 oldal"});
        // A loop, since page 3 has 2 rows and the others 24.
        for (const QString& text : page.TextsOf("sorlap")) EXPECT_EQ(text, n);
    }
    const QString printedDay = model.Pages[0].TextsOf("ma").value(0);
    // today is read before Prepare and the second date after it, so the check holds even if the
    // run crosses midnight.
    EXPECT_TRUE(printedDay == today ||
                printedDay == FormatDateText("yyyy.mm.dd", QDate::currentDate()));
    EXPECT_EQ(pagesSeenByHandlers, 3);
    EXPECT_EQ(list.report.PageNumber(), 0);  // outside a run
}

// The handler skips records whose KESZLET is 3 or 4, so 8 of 10 rows print; quantity is 55 - 7 =
// 48 and the hand-fed sum 8 × 0.5 = 4, printed as "4 Ft".
TEST(Layout, SumsCountPrintedRecordsAndHandlersFeedThem) {
    ListReport list(10);
    TXRSum* quantity = list.report.AddSum("db");
    quantity->SetDataSource(&list.data.source, "KESZLET");
    TXRSum* fed = list.report.AddSum("kezi");
    TXRLabel* quantityLabel = list.summary->AddLabel("dbossz", {0, 0, 40, 5});
    quantityLabel->SetSum(quantity);
    quantityLabel->SetDisplayFormat("0.00");
    TXRLabel* fedLabel = list.summary->AddLabel("kezibe", {50, 0, 40, 5});
    fedLabel->SetSum(fed);
    fedLabel->SetDisplayFormat("0. Ft");
    auto* quantityField = list.data.table.FieldByName("KESZLET");
    // Records 3 and 4 are left out; every printed one adds 0.5 by hand.
    list.detail->BeforePrint = [&](TXRBand&, bool& print) {
        // AsInteger reads the record about to print, since the handler runs with the cursor on it.
        const int i = quantityField->AsInteger();
        print = i != 3 && i != 4;
        if (print) fed->Add(0.5);
    };

    // The same totals from two runs show every sum restarts from zero.
    for (int run = 0; run < 2; ++run) {  // a second run starts from zero again
        const TXRPage page = list.report.Prepare().Pages.back();
        EXPECT_EQ(page.TextsOf("kod").size(), 8);
        EXPECT_EQ(page.TextsOf("dbossz"), QStringList{"48,00"});
        EXPECT_EQ(page.TextsOf("kezibe"), QStringList{"4 Ft"});
        EXPECT_EQ(page.TextsOf("osszeg"), QStringList{"4 824,00"});  // 100.5 * 48
    }
    // Count holds the 8 records added during the last run.
    EXPECT_EQ(quantity->Count(), 8);
}

TEST(Layout, GroupsPrintHeadersAndFootersWithTheirOwnSums) {
    ListReport list(7);
    auto* quantityField = list.data.table.FieldByName("KESZLET");
    // The key (KESZLET - 1) / 3 in integer division puts 1 to 3 in group 0, 4 to 6 in group 1 and
    // 7 in group 2; a new key value starts a new group.
    TXRGroup* group = list.report.AddGroup("harmas", [&] { return QVariant((quantityField->AsInteger() - 1) / 3); });
    group->Header()->SetHeight(6);
    TXRLabel* heading = group->Header()->AddLabel("csoportcim", {0, 0, 50, 5});
    heading->BeforePrint = [&](TXRLabel& label) {
        // Key() gives the current group's key while its header prints, so group 0 shows as
        // "Csoport 1".
        label.SetText(QString("Csoport %1").arg(group->Key().toInt() + 1));
    };
    group->Footer()->SetHeight(6);
    TXRSum* groupSum = list.report.AddSum("csoportdb");
    groupSum->SetDataSource(&list.data.source, "KESZLET");
    // Resetting on the group gives 1 + 2 + 3 = 6, 4 + 5 + 6 = 15 and 7.
    groupSum->SetResetGroup(group);
    TXRLabel* groupTotal = group->Footer()->AddLabel("csoportossz", {0, 0, 50, 5});
    groupTotal->SetSum(groupSum);
    groupTotal->SetDisplayFormat("0");

    const TXRPage page = list.report.Prepare().Pages.front();
    EXPECT_EQ(page.TextsOf("csoportcim"), (QStringList{"Csoport 1", "Csoport 2", "Csoport 3"}));
    EXPECT_EQ(page.TextsOf("csoportossz"), (QStringList{"6", "15", "7"}));
    // Order on the page: heading, its rows, footer, next heading.
    QStringList order;
    for (const TXRPageText& text : page.Texts)
        if (text.Item == "csoportcim" || text.Item == "kod" || text.Item == "csoportossz")
            order.append(text.Item == "kod" ? text.Text.right(1) : text.Text);
    EXPECT_EQ(order.join(','), "Csoport 1,1,2,3,6,Csoport 2,4,5,6,15,Csoport 3,7,7");
}

TEST(Layout, HandlersHideItemsAndBands) {
    ListReport list(30);
    auto* quantityField = list.data.table.FieldByName("KESZLET");
    // Names print only for odd KESZLET; page 1 holds rows 1 to 24, so 12 names.
    list.report.FindLabel("nev")->BeforePrint = [&](TXRLabel& label) {
        label.SetVisible(quantityField->AsInteger() % 2 == 1);
    };
    list.header->BeforePrint = [](TXRBand& band, bool& print) {
        // The header prints only on page 1; hidden on page 2 it takes no room, so rows start at
        // the 10 mm top margin.
        print = band.Report()->PageNumber() == 1;
    };
    // A hidden summary leaves no total on the last page.
    list.summary->SetVisible(false);

    const TXRPageModel model = list.report.Prepare();
    ASSERT_EQ(model.PageCount(), 2);
    EXPECT_EQ(model.Pages[0].TextsOf("nev"), (QStringList{"Cikk 1", "Cikk 3", "Cikk 5", "Cikk 7",
                                                          "Cikk 9", "Cikk 11", "Cikk 13", "Cikk 15",
                                                          "Cikk 17", "Cikk 19", "Cikk 21", "Cikk 23"}));
    EXPECT_TRUE(model.Pages[1].TextsOf("cim").isEmpty());
    // Without its header page 2 begins at the top margin.
    EXPECT_DOUBLE_EQ(model.Pages[1].FindText("kod")->Rect.top(), 10.0);
    EXPECT_TRUE(model.Pages[1].TextsOf("osszeg").isEmpty());
}

TEST(Layout, LandscapePagesAreWideAndHoldFewerRows) {
    ListReport list(30);
    // Orientation is set before ContentWidth is read, so the line spans the landscape width and,
    // after the 10 mm margin, ends at 287.
    list.report.SetOrientation(QPageLayout::Landscape);
    list.header->AddShape("vonal", {0, 19, list.report.ContentWidth(), 1}, TXRShapeType::HorzLine);

    const TXRPageModel model = list.report.Prepare();
    ASSERT_EQ(model.PageCount(), 2);
    EXPECT_EQ(model.Orientation, QPageLayout::Landscape);
    EXPECT_EQ(model.Pages[0].Size, QSizeF(297, 210));
    EXPECT_EQ(model.Pages[0].TextsOf("kod").size(), 16);  // 160 mm between 30 and 190
    // 210 less the 10 mm margin and the 10 mm footer is 190, plus the label's 2 mm.
    EXPECT_DOUBLE_EQ(model.Pages[0].FindText("oldal")->Rect.top(), 192.0);
    ASSERT_EQ(model.Pages[0].Shapes.size(), 1);
    EXPECT_DOUBLE_EQ(model.Pages[0].Shapes[0].Rect.right(), 287.0);
}

TEST(Layout, AnEmptyTablePrintsOnePageWithZeroTotals) {
    // With no records the detail prints nothing, yet one page still carries the header, a zero
    // total and the footer for 1 of 1.
    ListReport list(0);
    const TXRPageModel model = list.report.Prepare();
    ASSERT_EQ(model.PageCount(), 1);
    EXPECT_TRUE(model.Pages[0].TextsOf("kod").isEmpty());
    EXPECT_EQ(model.Pages[0].TextsOf("osszeg"), QStringList{"0,00"});
    EXPECT_EQ(model.Pages[0].TextsOf("oldal"), QStringList{"1. oldal / 1"});
}

TEST(Layout, DetailStartsAtTheFirstOrTheCurrentRecordAndPutsTheTableBack) {
    ListReport list(8);
    list.data.table.SetRecNo(5);

    // FromCurrent starts at record 5 and prints 5 to 8; the second Prepare also gets 4 rows
    // because each run puts the cursor back on record 5.
    list.detail->SetStart(TXRDetailStart::FromCurrent);
    EXPECT_EQ(Placed(list.report.Prepare(), "nev").front().second, "Cikk 5");
    EXPECT_EQ(list.data.table.RecNo(), 5);
    EXPECT_EQ(Placed(list.report.Prepare(), "nev").size(), 4);

    // FromFirst prints all 8, again leaving the cursor on 5 and the table's controls enabled.
    list.detail->SetStart(TXRDetailStart::FromFirst);
    EXPECT_EQ(Placed(list.report.Prepare(), "nev").size(), 8);
    EXPECT_EQ(list.data.table.RecNo(), 5);
    EXPECT_FALSE(list.data.table.ControlsDisabled());
}

TEST(Layout, AHandlerThatThrowsLeavesTheTableUsable) {
    ListReport list(5);
    // The exception passes out of Prepare, yet the table's controls are enabled again and the page
    // number is back to 0.
    list.detail->BeforePrint = [](TXRBand&, bool&) { throw std::runtime_error("hiba"); };
    EXPECT_THROW(list.report.Prepare(), std::runtime_error);
    EXPECT_FALSE(list.data.table.ControlsDisabled());
    EXPECT_EQ(list.report.PageNumber(), 0);
}

TEST(Layout, ADetailWithoutDataPrintsOnceAndNewPageBeforeBreaks) {
    TXReport report;
    // The detail has no data source, so it prints once; SetNewPageBefore then starts page 2 for
    // the summary though page 1 has room.
    report.AddDetail("egyszer", 10)->AddLabel("szoveg", {0, 0, 50, 5}, "Egyszeri sor");
    TXRSummary* second = report.AddSummary("masodik", 10);
    second->SetNewPageBefore(true);
    second->AddLabel("vege", {0, 0, 50, 5}, "Vége");

    const TXRPageModel model = report.Prepare();
    ASSERT_EQ(model.PageCount(), 2);
    EXPECT_EQ(model.Pages[0].TextsOf("szoveg"), QStringList{"Egyszeri sor"});
    EXPECT_EQ(model.Pages[1].TextsOf("vege"), QStringList{"Vége"});
}

TEST(Layout, ABandTallerThanAPageGetsAPageOfItsOwn) {
    ListReport list(3);
    // A 400 mm band is taller than the 247 mm body; only 2 pages result, so the rows stay on page
    // 1 and the band takes page 2 without being split.
    TXRSummary* huge = list.report.AddSummary("oriasi", 400);
    huge->AddLabel("oriasszoveg", {0, 0, 50, 5}, "Nagyon magas sáv");
    const TXRPageModel model = list.report.Prepare();
    ASSERT_EQ(model.PageCount(), 2);
    EXPECT_EQ(model.Pages[1].TextsOf("oriasszoveg"), QStringList{"Nagyon magas sáv"});
}

}  // namespace
}  // namespace report

// Navigation over the record window: ends, MoveBy across the window,
// bookmarks, RecNo, Locate, filtering and the cost of scrolling.
#include "test_tables.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

QString Kod(TDataSet& ds) { return ds.FieldByName("KOD")->AsString(); }
// Pads to five digits, e.g. 7 gives "00007", the code of record 7.
QString KodOf(int i) { return QString::number(i).rightJustified(5, '0'); }

// An empty table is at Bof and Eof together, MoveBy returns 0 and fields are null. With one
// record, Next past it sets Eof but stays on it, and Prior sets Bof.
TEST(DataSetNavigation, EndsOfAnEmptyAndOfAFilledTable) {
    auto empty = Articles(0);
    empty->Open();
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(empty->MoveBy(1), 0);
    empty->Last();
    EXPECT_TRUE(empty->Bof() && empty->Eof());
    EXPECT_TRUE(empty->FieldByName("KOD")->IsNull());

    auto one = Articles(1);
    one->Open();
    EXPECT_TRUE(one->Bof());
    EXPECT_FALSE(one->Eof());
    one->Next();
    EXPECT_TRUE(one->Eof());
    EXPECT_EQ(Kod(*one), KodOf(1));
    one->Prior();
    EXPECT_TRUE(one->Bof());
    EXPECT_FALSE(one->Eof());
}

// A window of 4 rows over 10 records; each step is checked against the
// record it must land on.
TEST(DataSetNavigation, MoveByAcrossTheWindow) {
    auto ds = Articles(10);
    TDataSource source;
    source.SetDataSet(ds.get());
    CountingLink grid(source, 4);
    ds->Open();
    // moved is the distance actually travelled, cut at the ends: from record 2, 100 moves only 8
    // to reach 10 and sets Eof; from 7, -100 moves -6 to reach 1 and sets Bof.
    struct Step { int distance; int moved; int rec; bool bof; bool eof; };
    const Step steps[] = {
        {1, 1, 2, false, false},  {2, 2, 4, false, false},   {3, 3, 7, false, false},
        {-5, -5, 2, false, false}, {100, 8, 10, false, true}, {1, 0, 10, false, true},
        {-3, -3, 7, false, false}, {-100, -6, 1, true, false}, {4, 4, 5, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.distance);
        EXPECT_EQ(ds->MoveBy(s.distance), s.moved);
        EXPECT_EQ(ds->RecNo(), s.rec);
        EXPECT_EQ(Kod(*ds), KodOf(s.rec));
        EXPECT_EQ(ds->Bof(), s.bof);
        EXPECT_EQ(ds->Eof(), s.eof);
        // The link's rows are consecutive records around the active one.
        auto rows = grid.Column("KOD");
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[grid.ActiveRecord()], KodOf(s.rec));
        // Each row's code is one above the row before it.
        for (size_t r = 1; r < rows.size(); ++r) EXPECT_EQ(rows[r].toInt(), rows[r - 1].toInt() + 1);
    }
    ds->Last();
    // After Last the window ends at the last record, and the active row is the bottom one, index
    // 3.
    EXPECT_EQ(grid.Column("KOD"), (std::vector<QString>{KodOf(7), KodOf(8), KodOf(9), KodOf(10)}));
    EXPECT_EQ(grid.ActiveRecord(), 3);
}

// Bookmarks compare by position; an unknown bookmark goes to the last record; RecNo counts from 1,
// and Next carries on from a record reached by SetRecNo.
TEST(DataSetNavigation, BookmarksAndRecNo) {
    auto ds = Articles(30);
    ds->Open();
    // 11 steps from record 1 reach record 12.
    ds->MoveBy(11);
    TBookmark mark = ds->GetBookmark();
    ds->Last();
    EXPECT_LT(ds->CompareBookmarks(mark, ds->GetBookmark()), 0);
    EXPECT_GT(ds->CompareBookmarks(ds->GetBookmark(), mark), 0);
    EXPECT_EQ(ds->CompareBookmarks(mark, mark), 0);
    ds->GotoBookmark(mark);
    EXPECT_EQ(Kod(*ds), KodOf(12));
    ds->FreeBookmark(mark);

    ds->GotoBookmark(9999);  // unknown: to the end
    EXPECT_EQ(Kod(*ds), KodOf(30));

    ds->SetRecNo(5);
    EXPECT_EQ(Kod(*ds), KodOf(5));
    EXPECT_EQ(ds->RecordCount(), 30);
    ds->Next();
    EXPECT_EQ(Kod(*ds), KodOf(6));
}

// Each case starts at record 5: a miss stays there, a hit moves to the match, and Next afterwards
// proves the window follows. Without loCaseInsensitive "cikk 7" misses; "Cikk" needs loPartialKey,
// with which "Cikk 1" finds record 1. The text "12" matches an integer field, "nem szám" simply
// misses. "DB;NEV" needs both values to match.
TEST(DataSetNavigation, LocateFindsOrStays) {
    auto ds = Articles(20);
    ds->Open();
    ds->MoveBy(4);
    struct Case { const char* fields; QVariant values; TLocateOptions options; int found; };
    const Case cases[] = {
        {"KOD", KodOf(15), 0, 15},
        {"NEV", "cikk 7", loCaseInsensitive, 7},
        {"NEV", "cikk 7", 0, 0},
        {"NEV", "Cikk", 0, 0},
        {"NEV", "Cikk 1", loPartialKey, 1},
        {"DB", 12, 0, 12},
        {"DB", "12", 0, 12},
        {"DB;NEV", QVariantList{3, "Cikk 3"}, 0, 3},
        {"DB;NEV", QVariantList{3, "Cikk 4"}, 0, 0},
        {"DB", "nem szám", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        ds->SetRecNo(5);
        bool found = ds->Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.found != 0);
        EXPECT_EQ(Kod(*ds), KodOf(c.found ? c.found : 5));
        ds->Next();  // the window still works from here
        EXPECT_EQ(Kod(*ds), KodOf((c.found ? c.found : 5) + 1));
    }
}

TEST(DataSetNavigation, FilterRecordHidesRows) {
    auto ds = Articles(10);
    // Keeps only the records whose DB divides by 3.
    ds->OnFilterRecord = [](TDataSet& d, bool& accept) { accept = d.FieldByName("DB")->AsInteger() % 3 == 0; };
    ds->SetFiltered(true);
    ds->Open();
    std::vector<QString> seen;
    for (ds->First(); !ds->Eof(); ds->Next()) seen.push_back(Kod(*ds));
    EXPECT_EQ(seen, (std::vector<QString>{KodOf(3), KodOf(6), KodOf(9)}));
    // A filtered dataset reports that it is not sequenced.
    EXPECT_FALSE(ds->IsSequenced());
}

// Scrolling a large table costs what scrolling a small one costs: the
// dataset fetches one record per step at the window's edge and one window
// per jump, never the table.
TEST(DataSetNavigation, ScrollingFetchesOnlyTheWindow) {
    for (int rows : {80, 100000}) {
        SCOPED_TRACE(rows);
        auto ds = Articles(rows);
        TDataSource source;
        source.SetDataSet(ds.get());
        // A window of 25 rows: Open fetches at most 26 records; of 40 Next calls the first 24 stay
        // inside, the other 16 fetch one each. The same limits hold for 80 and 100000 rows.
        CountingLink grid(source, 25);
        ds->Open();
        EXPECT_LE(ds->FetchCount(), 26);
        ds->ResetFetchCount();
        for (int i = 0; i < 40; ++i) ds->Next();
        EXPECT_LE(ds->FetchCount(), 16);  // the first 24 steps stay in the window
        ds->ResetFetchCount();
        ds->Last();
        EXPECT_LE(ds->FetchCount(), 26);
        ds->ResetFetchCount();
        ds->MoveBy(-25);
        EXPECT_LE(ds->FetchCount(), 25);
        ds->ResetFetchCount();
        ds->SetRecNo(rows / 2);
        EXPECT_LE(ds->FetchCount(), 30);
        EXPECT_EQ(Kod(*ds), KodOf(rows / 2));
    }
}

// The window is as large as the largest link: the 10-row grid enlarges it, and once the grid is
// destroyed it shrinks back while the one-row link keeps showing the active record.
TEST(DataSetNavigation, WindowFollowsTheLargestLink) {
    auto ds = Articles(50);
    TDataSource source;
    source.SetDataSet(ds.get());
    CountingLink edit(source, 1);
    ds->Open();
    ds->MoveBy(20);
    {
        CountingLink grid(source, 10);
        EXPECT_EQ(grid.RecordCount(), 10);
        auto rows = grid.Column("KOD");
        EXPECT_EQ(rows[grid.ActiveRecord()], KodOf(21));
        ds->Next();
        EXPECT_EQ(edit.Column("KOD"), std::vector<QString>{KodOf(22)});
    }
    // The grid is gone; the window shrinks around the active record.
    ds->Prior();
    EXPECT_EQ(Kod(*ds), KodOf(21));
    EXPECT_EQ(edit.Column("KOD"), std::vector<QString>{KodOf(21)});
}

}  // namespace
}  // namespace platform::testing

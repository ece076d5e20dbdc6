// A number too wide for its field is refused by Append and Replace: nothing
// is written (no '*' fill that reads back as 0) and the error names the field.
#include "engine/record_codec.h"
#include "engine/unfit_number.h"
#include "engine/mdx_index.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

class UnfitNumbers : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createAndOpen("t.dbf", {{"KOD", 'C', 10, 0}, {"AR", 'N', 6, 2}, {"DB", 'N', 3, 0}, {"OSSZ", 'N', 12, 0},
                                {"F", 'F', 5, 1}});
    }
};

struct FitCase {
    int field;
    double value;
    bool fits;
};

// The widths the dBASE text form allows: sign and decimal point count, and
// a value that rounds up past the width does not fit.
const FitCase kCases[] = {
    {2, 999.99, true},       {2, 1000.0, false},     {2, -99.99, true},  {2, -100.0, false},
    {2, 999.994, true},      {2, 999.996, false},    {3, 999, true},     {3, -99, true},
    {3, -100, false},        {3, 1000, false},       {4, 999999999999.0, true},
    {4, 1e12, false},        {4, -99999999999.0, true}, {4, -1e11, false}, {5, 999.9, true},
    {5, 1000, false},
};

TEST_F(UnfitNumbers, AppendWritesNothingAndNamesTheField) {
    const char* names[] = {"", "KOD", "AR", "DB", "OSSZ", "F"};
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + std::to_string(c.value));
        const uint32_t before = e.RecCount();
        const auto size = readFile(path("t.dbf")).size();
        e.ClearRecord();
        e.values().setText(1, "2026-00001");
        e.values().setNumber(c.field, c.value);
        reported.clear();
        EXPECT_EQ(e.Append(), c.fits);
        if (c.fits) {
            EXPECT_EQ(e.RecCount(), before + 1);
            continue;
        }
        EXPECT_EQ(e.errorCode(), kRangeCheck);
        EXPECT_NE(e.errorDetail().find(std::string("field ") + names[c.field]), std::string::npos) << e.errorDetail();
        EXPECT_EQ(e.RecCount(), before);
        EXPECT_EQ(readFile(path("t.dbf")).size(), size) << "no record appended";
    }
}

TEST_F(UnfitNumbers, ReplaceKeepsTheStoredRecordAndItsKeys) {
    ASSERT_TRUE(e.MakeIndex({{"KOD", "KOD", "", false, false}})) << e.errorDetail();
    ASSERT_TRUE(e.SetIndexTo()) << e.errorDetail();
    e.ClearRecord();
    e.values().setText(1, "A");
    e.values().setNumber(2, 12.5);
    ASSERT_TRUE(e.Append()) << e.errorDetail();
    ASSERT_TRUE(e.Go(1));  // the appended record is on the disk
    const std::vector<uint8_t> stored = readFile(path("t.dbf"));
    e.values().setText(1, "B");  // a key change goes with the refused value
    e.values().setNumber(2, 123456.0);
    EXPECT_FALSE(e.Replace());
    EXPECT_EQ(e.errorCode(), kRangeCheck);
    EXPECT_EQ(readFile(path("t.dbf")), stored);
    EXPECT_TRUE(e.FindExact("A")) << "the old key stays";
    EXPECT_FALSE(e.FindExact("B"));
    e.Go(1);
    EXPECT_DOUBLE_EQ(e.values().number(2), 12.5);
}

TEST_F(UnfitNumbers, TheFillIsWrittenOnlyWhenAskedFor) {
    refuseUnfitNumbers() = false;  // Engine::reset turns it on again
    e.ClearRecord();
    e.values().setNumber(3, 1000);
    ASSERT_TRUE(e.Append());
    const FieldDef& f = e.cur().fields[2];
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.cur().raw.data() + f.offset), f.length), "***");
    // Read back as 0, it is rewritten as 0 by a refusing engine.
    refuseUnfitNumbers() = true;
    EXPECT_EQ(e.values().integer(3), 0);
    EXPECT_TRUE(e.Replace()) << e.errorDetail();
}

TEST_F(UnfitNumbers, TheUsersMessageNamesValueFieldTableAndOwner) {
    e.ClearRecord();
    e.values().setText(1, "2026-00023");
    e.values().setNumber(2, 1234.5);
    const std::string m = unfitNumberCheck(e.values(), e.cur().fields, path("mszkifej.dbf"));
    EXPECT_EQ(m, "A(z) 1234.50 érték nem fér el a(z) AR mezőben (N(6,2); mszkifej.dbf, bizonylat: 2026-00023). "
                 "Semmi sem lett tárolva.");
    EXPECT_NE(unfitNumberCheck(e.values(), e.cur().fields, path("cikktorzs.dbf")).find("cikk: 2026-00023"),
              std::string::npos)
        << "the article master's KOD is an article number";
    e.values().setNumber(2, 1);
    EXPECT_EQ(unfitNumberCheck(e.values(), e.cur().fields, "t.dbf"), "");
}

}  // namespace
}  // namespace engine::testing

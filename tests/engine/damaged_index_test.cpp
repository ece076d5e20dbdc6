// An index that still reads but no longer matches its table is noticed
// before it is used: a key past the last record at open, a record that does
// not carry the key that led to it on a seek. The index is rebuilt when the
// table is open exclusively; shared, the operation is refused and the
// message names the command that rebuilds it.
#include <filesystem>

#include "engine/dbf_format.h"
#include "engine/mdx_check.h"
#include "engine/mdx_index.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

class DamagedIndex : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createAndOpen("t.dbf", {{"KOD", 'C', 5, 0}, {"DB", 'N', 5, 0}});
        for (int i = 1; i <= 10; ++i) {
            e.ClearRecord();
            e.values().setText(1, "K" + std::to_string(100 + i));
            e.values().setInteger(2, i);
            ASSERT_TRUE(e.Append());
        }
        ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}})) << e.errorDetail();
        e.setProductionIndexFlag(true);
        e.USE("");
    }
    bool open(bool exclusive) {
        e.Select(1);
        reported.clear();
        return e.USE(path("t.dbf") + (exclusive ? " EXCLUSIVE" : "")) && e.SetIndexTo();
    }
    // Records 3 and 4 change places in the table, not in the index.
    void swapRecords3And4() {
        std::vector<uint8_t> b = readFile(path("t.dbf"));
        const size_t h = dbf::getU16(b.data() + 8), r = dbf::getU16(b.data() + 10);
        std::swap_ranges(b.begin() + static_cast<std::ptrdiff_t>(h + 2 * r),
                         b.begin() + static_cast<std::ptrdiff_t>(h + 3 * r),
                         b.begin() + static_cast<std::ptrdiff_t>(h + 3 * r));
        writeFile(path("t.dbf"), b);
    }
    // The table loses its last five records (header count and file).
    void truncateToFive() {
        std::vector<uint8_t> b = readFile(path("t.dbf"));
        const size_t h = dbf::getU16(b.data() + 8), r = dbf::getU16(b.data() + 10);
        b.resize(h + 5 * r);
        b.push_back(0x1A);
        dbf::putU32(b.data() + 4, 5);
        writeFile(path("t.dbf"), b);
    }
};

TEST_F(DamagedIndex, AStaleKeyIsRefusedSharedAndRebuiltExclusive) {
    swapRecords3And4();
    ASSERT_TRUE(open(false)) << e.errorDetail();
    EXPECT_FALSE(e.FindExact("K103")) << "record 3 carries K104 now";
    EXPECT_EQ(e.errorCode(), err::CorruptedIndex);
    EXPECT_NE(e.errorDetail().find("raktar-db reindex"), std::string::npos) << e.errorDetail();
    e.USE("");

    ASSERT_TRUE(open(true)) << e.errorDetail();
    ASSERT_TRUE(e.FindExact("K103")) << e.errorDetail();
    EXPECT_EQ(e.RecNo(), 4u);
    EXPECT_EQ(e.values().text(1), "K103 ");
    EXPECT_TRUE(checkIndex(e).empty());
}

TEST_F(DamagedIndex, KeysPastTheLastRecordAreNoticedAtOpen) {
    truncateToFive();
    EXPECT_FALSE(open(false));
    EXPECT_EQ(e.errorCode(), err::CorruptedIndex);
    EXPECT_NE(e.errorDetail().find("raktar-db reindex"), std::string::npos) << e.errorDetail();
    e.USE("");

    ASSERT_TRUE(open(true)) << e.errorDetail();
    EXPECT_TRUE(checkIndex(e).empty());
    EXPECT_FALSE(e.FindExact("K108"));
    EXPECT_TRUE(e.FindExact("K105"));
}

TEST_F(DamagedIndex, AHealthyIndexIsLeftAsItIs) {
    const std::vector<uint8_t> index = readFile(path("t.mdx"));
    ASSERT_TRUE(open(false)) << e.errorDetail();
    EXPECT_TRUE(e.FindExact("K107"));
    EXPECT_EQ(e.RecNo(), 7u);
    EXPECT_FALSE(e.FindExact("K999"));
    EXPECT_EQ(e.errorCode(), 0);
    e.USE("");
    EXPECT_EQ(readFile(path("t.mdx")), index);
}

}  // namespace
}  // namespace engine::testing

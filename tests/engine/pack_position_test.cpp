// Packing a table whose cursor stands anywhere: the packed table is opened
// again on its first record and its sound index is never taken for a
// damaged one (the stale position used to fail the key sync and end the
// program in the middle of a database compaction).
#include <filesystem>
#include <random>

#include "engine/mdx_check.h"
#include "engine/mdx_index.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

std::string docKod(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "2026-%05d", n);
    return buf;
}

class PackPosition : public EngineTest {
protected:
    // Ten documents of six item lines: records 6k+1..6k+6 carry document k+1.
    void SetUp() override {
        EngineTest::SetUp();
        createAndOpen("t.dbf", {{"KOD", 'C', 10, 0}, {"SOR", 'N', 3, 0}});
        for (int i = 0; i < 60; ++i) {
            e.ClearRecord();
            e.values().setText(1, docKod(i / 6 + 1));
            e.values().setInteger(2, i % 6 + 1);
            ASSERT_TRUE(e.Append());
        }
        ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}, {"SOR", "str(sor,3)+kod", "", true, false}}))
            << e.errorDetail();
        e.setProductionIndexFlag(true);
        e.USE("");
        std::filesystem::copy_file(path("t.dbf"), path("orig.dbf"));
        std::filesystem::copy_file(path("t.mdx"), path("orig.mdx"));
    }
    void restore() {
        e.USE("");
        for (const char* ext : {".dbf", ".mdx"})
            std::filesystem::copy_file(path(std::string("orig") + ext), path(std::string("t") + ext),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void openShared() {
        e.Select(1);
        ASSERT_TRUE(e.USE(path("t.dbf"))) << e.errorDetail();
        ASSERT_TRUE(e.SetIndexTo()) << e.errorDetail();
    }
};

TEST_F(PackPosition, TheCursorMayStandOnAnyRecord) {
    struct Case {
        uint32_t record;  // where the cursor stands when the pack starts
        int order;
    } cases[] = {{30, 1}, {30, 0}, {25, 2}, {1, 1}, {40, 1}, {60, 1}, {21, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.record) + " order " + std::to_string(c.order));
        restore();
        openShared();
        ASSERT_TRUE(e.Set_Order_To(c.order));
        // The first three documents and two more lines go.
        for (uint32_t k : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 33u, 47u}) {
            ASSERT_TRUE(e.Go(k));
            ASSERT_TRUE(e.RLock());
            ASSERT_TRUE(e.DeleteRec());
            e.Unlock();
        }
        ASSERT_TRUE(e.Go(c.record));
        reported.clear();
        EXPECT_TRUE(e.Pack()) << e.errorDetail();
        EXPECT_TRUE(reported.empty()) << lastReportedText();
        EXPECT_EQ(e.RecCount(), 40u);
        EXPECT_TRUE(checkIndex(e).empty());
        ASSERT_TRUE(e.Set_Order_To(1));
        ASSERT_TRUE(e.FindExact(docKod(4))) << "the first document left";
        EXPECT_EQ(e.RecNo(), 1u);
    }
}

// A long stretch of another workstation's writes between packs: every pack
// finishes, nothing but the deleted records goes, and the index checks
// clean after each.
TEST_F(PackPosition, PacksBetweenAnotherWorkstationsWrites) {
    std::mt19937 rnd(27);
    openShared();
    uint32_t active = 60;
    int next = 11;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        e.Select(2);
        ASSERT_TRUE(e.USE(path("t.dbf") + " ALIAS OTHER")) << e.errorDetail();
        ASSERT_TRUE(e.SetIndexTo()) << e.errorDetail();
        for (int op = 0; op < 30; ++op) {
            const uint32_t count = e.RecCount();
            const int what = static_cast<int>(rnd() % 3);
            if (what == 0 || count == 0) {
                e.ClearRecord();
                e.values().setText(1, docKod(next));
                e.values().setInteger(2, static_cast<int>(rnd() % 6) + 1);
                ASSERT_TRUE(e.ALock());
                ASSERT_TRUE(e.Append()) << e.errorDetail();
                e.Unlock();
                ++active;
                if (rnd() % 6 == 0) ++next;
                continue;
            }
            const uint32_t k = 1 + rnd() % count;
            ASSERT_TRUE(e.Go(k));
            if (e.values().deleted()) continue;
            ASSERT_TRUE(e.RLock());
            if (what == 1) {
                e.values().setText(1, docKod(1 + static_cast<int>(rnd() % static_cast<unsigned>(next))));
                ASSERT_TRUE(e.Replace()) << e.errorDetail();
            } else {
                ASSERT_TRUE(e.DeleteRec());
                --active;
            }
            e.Unlock();
        }
        e.USE("");
        e.Select(1);
        const uint32_t count = e.RecCount();
        if (count > 0) {
            ASSERT_TRUE(e.Set_Order_To(static_cast<int>(rnd() % 3)));
            ASSERT_TRUE(e.Go(1 + rnd() % count));
        }
        reported.clear();
        ASSERT_TRUE(e.Pack()) << e.errorDetail();
        EXPECT_TRUE(reported.empty()) << lastReportedText();
        EXPECT_EQ(e.RecCount(), active);
        EXPECT_TRUE(checkIndex(e).empty());
    }
}

}  // namespace
}  // namespace engine::testing

// Production indexes written by other dBASE engines: every tag walks in
// order, keys are found, and our key maintenance keeps them consistent.
#include <filesystem>

#include "engine/latin2.h"
#include "engine/mdx_check.h"
#include "engine/mdx_index.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

// Runs against dBASE tables kept under fixtures/real in the shared directory; every test is
// skipped when that directory is absent.
class RealIndexes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        real_ = sharedDir() + "/fixtures/real/";
        if (!std::filesystem::is_directory(real_)) GTEST_SKIP() << "no real fixture files here";
    }
    // Copies a table with its index and memo into the scratch directory.
    std::string copy(const std::string& stem, const std::string& dbf, const std::string& mdx) {
        // Copies the table, its index and its memo file, whose extension takes the table
        // extension's case. A source that does not exist is skipped.
        for (const std::string& ext : {dbf, mdx, std::string(dbf == "dbf" ? "dbt" : "DBT")}) {
            std::string from = real_ + stem + "." + ext;
            if (!std::filesystem::exists(from)) continue;
            std::filesystem::copy_file(from, path(stem + "." + ext), std::filesystem::copy_options::overwrite_existing);
            // Owner write permission is added to the copy so the engine can write it even when the
            // source file is not writable.
            std::filesystem::permissions(path(stem + "." + ext), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        }
        return path(stem + "." + dbf);
    }
    std::string real_;
};

struct Fixture {
    const char* stem;
    const char* dbf;
    const char* mdx;
    std::vector<std::string> tags;
};

// TEST uses upper-case extensions, which copy() carries over to its memo file name.
const Fixture kFixtures[] = {
    {"animals", "dbf", "mdx", {}},       {"holdings", "dbf", "mdx", {}}, {"industry", "dbf", "mdx", {}},
    {"master", "dbf", "mdx", {}},        {"TEST", "DBF", "MDX", {}},
};

TEST_F(RealIndexes, EveryTagWalksInOrderAndMatchesTheRecords) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.stem);
        std::string table = copy(f.stem, f.dbf, f.mdx);
        e.Select(1);
        ASSERT_TRUE(e.USE(table + " EXCLUSIVE")) << e.errorDetail();
        // SetIndexTo with no argument opens the production index next to the table, the .mdx
        // copied alongside it.
        ASSERT_TRUE(e.SetIndexTo()) << e.errorDetail();
        MdxIndex* index = e.mdxIndex();
        ASSERT_NE(index, nullptr);
        ASSERT_FALSE(index->tags.empty());
        // checkIndex returns one text per problem; an empty list means every tag agrees with the
        // records.
        std::vector<std::string> problems = checkIndex(e);
        EXPECT_TRUE(problems.empty()) << problems.front();
        // Closing the table lets the next fixture open fresh in workarea 1.
        e.USE("");
    }
}

TEST_F(RealIndexes, FindAndKeepConsistentWhenWriting) {
    std::string table = copy("master", "dbf", "mdx");
    e.Select(1);
    ASSERT_TRUE(e.USE(table + " EXCLUSIVE"));
    ASSERT_TRUE(e.SetIndexTo());
    MdxIndex* index = e.mdxIndex();
    ASSERT_EQ(index->tags.size(), 3u);
    EXPECT_TRUE(index->tags[0].anchor.unique);
    EXPECT_TRUE(index->tags[2].anchor.descending());
    ASSERT_TRUE(e.Set_Order_To(1));
    // FindExact needs the whole key, while Find below accepts a prefix; in tag 1 "SMC" belongs to
    // record 1.
    ASSERT_TRUE(e.FindExact("SMC"));
    EXPECT_EQ(e.RecNo(), 1u);
    EXPECT_TRUE(e.Find("TC"));
    // Append and change records; every tag stays consistent.
    for (int i = 0; i < 300; ++i) {
        e.ClearRecord();
        // 300 appends with keys "Z0" to "Z299" in field 1, and PROJ_GRTH cycles through (i × 37)
        // mod 50 − 25, a range of −25 to 24, so every tag gains keys.
        e.values().setText(1, "Z" + std::to_string(i));
        e.values().setNumber(e.FieldNo("PROJ_GRTH"), (i * 37) % 50 - 25);
        ASSERT_TRUE(e.Append()) << e.errorDetail();
    }
    // Rewrites records 1, 4, …, 100 with PROJ_GRTH from −8 to 8, so their keys move in any tag
    // built on that field.
    for (uint32_t k = 1; k <= 100; k += 3) {
        ASSERT_TRUE(e.Go(k));
        e.values().setNumber(e.FieldNo("PROJ_GRTH"), static_cast<double>(k % 17) - 8);
        ASSERT_TRUE(e.Replace()) << e.errorDetail();
    }
    std::vector<std::string> problems = checkIndex(e);
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_TRUE(e.Set_Order_To(2));
    // Tag 2 must walk PROJ_GRTH in ascending order; −1e300 lies below every value, so the first
    // comparison passes.
    double previous = -1e300;
    for (e.GoTop(); !e.dEOF(); e.SKIP(1)) {
        double v = e.values().number(e.FieldNo("PROJ_GRTH"));
        EXPECT_LE(previous, v);
        previous = v;
    }
}

}  // namespace
}  // namespace engine::testing

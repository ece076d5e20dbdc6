// Rebuilding indexes and packing tables: files replaced only when complete,
// the index written as other dBASE engines read it, and failed writes that
// leave no half-written record behind.
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>

#include "engine/dbf_format.h"
#include "engine/file_replace.h"
#include "engine/mdx_check.h"
#include "engine/mdx_format.h"
#include "engine/unfit_number.h"
#include "engine/mdx_index.h"
#include "engine/record_codec.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

class Rebuild : public EngineTest {};

TEST_F(Rebuild, UnlockKeepsTheErrorOfTheWriteBeforeIt) {
    createAndOpen("t.dbf", {{"KOD", 'C', 3, 0}}, "");
    ASSERT_TRUE(e.ALock());
    e.fail(err::DiskWrite, "a write that failed");
    EXPECT_TRUE(e.Unlock()) << "the release itself succeeded";
    EXPECT_EQ(e.errorCode(), err::DiskWrite);
    EXPECT_EQ(e.cur().lockKind, LockKind::None);
}

// Record length 1: the records are deleted flags only, and the end-of-file
// byte is no record.
TEST_F(Rebuild, PackOfOneByteRecords) {
    std::vector<uint8_t> file(65, 0);
    file[0] = 0x03;
    dbf::putU16(&file[8], 65);
    dbf::putU16(&file[10], 1);
    dbf::putU32(&file[4], 3);
    std::memcpy(&file[32], "X", 1);
    file[43] = 'C';
    file[64] = dbf::kTerminator;
    for (uint8_t b : {uint8_t(' '), uint8_t('*'), uint8_t(' '), dbf::kEndOfFile}) file.push_back(b);
    writeFile(path("t.dbf"), file);
    e.Select(1);
    ASSERT_TRUE(e.USE(path("t.dbf") + " EXCLUSIVE")) << e.errorDetail();
    EXPECT_EQ(e.RecCount(), 3u);
    ASSERT_TRUE(e.Pack()) << e.errorDetail();
    EXPECT_EQ(e.RecCount(), 2u);
    e.USE("");
    EXPECT_EQ(std::filesystem::file_size(path("t.dbf")), 65u + 2 + 1);
    EXPECT_EQ(dbf::getU32(readFile(path("t.dbf")).data() + 4), 2u);
}

TEST_F(Rebuild, IntegersBeyond32BitsAreKept) {
    createAndOpen("t.dbf", {{"SZAM", 'N', 12, 0}, {"KICSI", 'N', 5, 0}, {"HUSZ", 'N', 20, 0}});
    refuseUnfitNumbers() = false;  // the '*' fill is part of what is checked
    struct Case {
        double value;
        int field;
        std::string stored;
    } cases[] = {
        {3000000000.0, 1, "  3000000000"},
        {-2147483648.0, 1, " -2147483648"},
        {999999999999.0, 1, "999999999999"},
        {1e12, 1, "************"},
        {123456.0, 2, "*****"},
        {-2147483648.0, 2, "*****"},
        {1e19, 3, "********************"},
    };
    for (const Case& c : cases) {
        e.ClearRecord();
        e.values().setNumber(c.field, c.value);
        ASSERT_TRUE(e.Append());
        const FieldDef& f = e.cur().fields[static_cast<size_t>(c.field - 1)];
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.cur().raw.data() + f.offset), f.length), c.stored)
            << c.value;
    }
    e.Go(1);
    EXPECT_EQ(e.values().integer(1), 3000000000LL) << "decoded into 64 bits";
    EXPECT_EQ(parseStoredInteger(" 123456789012345678"), 123456789012345678LL) << "exact, not through a double";
}

TEST_F(Rebuild, IndexWithoutTagsSurvivesReindex) {
    createAndOpen("t.dbf", {{"KOD", 'C', 3, 0}});
    appendTexts({"A"});
    ASSERT_TRUE(e.MakeIndex({})) << e.errorDetail();
    ASSERT_TRUE(e.SetIndexTo()) << e.errorDetail();
    ASSERT_TRUE(e.Reindex()) << e.errorDetail();
    EXPECT_GE(std::filesystem::file_size(path("t.mdx")), size_t{mdx::kMinimumFileSize});
    ASSERT_TRUE(e.SetIndexTo()) << e.errorDetail();
    EXPECT_TRUE(checkIndex(e).empty());
}

// A crash between the renames of a pack leaves a journal; the next open
// finishes the replacement, and a journal cut short leaves the old files.
TEST_F(Rebuild, InterruptedReplacementIsFinishedOnOpen) {
    for (bool complete : {true, false}) {
        createAndOpen("t.dbf", {{"KOD", 'C', 3, 0}});
        appendTexts({"A"});
        appendTexts({"B"});
        e.USE("");
        const std::string table = path("t.dbf");
        std::filesystem::copy_file(table, replacementOf(table), std::filesystem::copy_options::overwrite_existing);
        std::vector<uint8_t> packed = readFile(table);
        dbf::putU32(&packed[4], 1);
        packed.resize(dbf::getU16(&packed[8]) + 4u);
        packed.back() = dbf::kEndOfFile;
        writeFile(replacementOf(table), packed);
        std::ofstream(path("t.@r@")) << "t.dbf\n" << (complete ? "end\n" : "");
        e.Select(1);
        ASSERT_TRUE(e.USE(table)) << e.errorDetail();
        EXPECT_EQ(e.RecCount(), complete ? 1u : 2u) << complete;
        EXPECT_FALSE(std::filesystem::exists(path("t.@r@")));
        e.USE("");
        std::filesystem::remove(replacementOf(table));
    }
}

// Inner nodes carry, after the extra pointer, the greatest key of the last
// child, and hold one keyed item fewer than a leaf so that it fits.
TEST_F(Rebuild, InnerNodesCarryTheKeyOfTheirLastChild) {
    createAndOpen("t.dbf", {{"KOD", 'C', 20, 0}});
    char kod[24];
    for (int i = 0; i < 3000; ++i) {
        std::snprintf(kod, sizeof kod, "K%08d", (i * 7919) % 3000);
        appendTexts({kod});
    }
    ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}}));
    auto verify = [&](const char* when) {
        std::vector<uint8_t> b = readFile(path("t.mdx"));
        const uint32_t ilen = mdx::itemLength(20);
        const uint32_t headerBlock = dbf::getU32(&b[mdx::kTagTableOffset + mdx::kTagSlotSize]);
        EXPECT_EQ(b[mdx::kTagTableOffset + mdx::kTagSlotSize + 15], mdx::kFormatBase) << when;
        const uint8_t* anchor = &b[headerBlock * mdx::kBlockSize];
        EXPECT_EQ(dbf::getU16(anchor + 20), 2) << when;
        EXPECT_GT(dbf::getU32(anchor + 4), 0u) << when;
        // The greatest key under a node: the last leaf key, or the inner node's extra key.
        std::function<std::string(uint32_t, int)> check = [&](uint32_t block, int depth) -> std::string {
            const uint8_t* n = &b[static_cast<size_t>(block) * mdx::kBlockSize];
            uint32_t count = dbf::getU32(n) & 0xFFFF;
            const uint8_t* extra = n + mdx::kNodeItemsOffset + count * ilen;
            if (dbf::getU32(extra) == 0) return std::string(reinterpret_cast<const char*>(n + 8 + (count - 1) * ilen + 4), 20);
            EXPECT_LE(count, mdx::maxInnerKeys(20)) << when;
            for (uint32_t i = 0; i < count; ++i)
                EXPECT_EQ(check(dbf::getU32(n + 8 + i * ilen), depth + 1),
                          std::string(reinterpret_cast<const char*>(n + 8 + i * ilen + 4), 20))
                    << when;
            std::string last = check(dbf::getU32(extra), depth + 1);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(extra + 4), 20), last) << when << " depth " << depth;
            return last;
        };
        check(dbf::getU32(anchor), 0);
    };
    verify("built");
    ASSERT_TRUE(e.SetIndexTo());
    for (int i = 0; i < 1500; ++i) {  // new greatest keys, and splits
        std::snprintf(kod, sizeof kod, "Z%08d", i);
        appendTexts({kod});
    }
    e.USE("");
    verify("after appends");
}

}  // namespace
}  // namespace engine::testing

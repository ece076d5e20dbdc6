/*
 * Tests memo notes end to end: they are written through a blob stream or setMemoText, their block
 * numbers are stored in the record, and they are read back. The tests also check the bytes of the
 * memo file on disk. SetUp makes table t with a 3-character KOD and a NOTE memo, so field 2 is the
 * memo in most tests. Several tests patch the memo file with readFile/writeFile and then check
 * that reads stay inside the file. The rest cover Pack, Zap, the error codes for a missing memo
 * field or file, and the legacy and FoxPro formats.
 */
#include "engine/dbf_format.h"
#include "engine/memo_file.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

class Memo : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createAndOpen("t", {{"KOD", 'C', 3, 0}, {"NOTE", 'M', 10, 0}});
    }
    // Appends a record with a note written through a memo stream.
    void appendNote(const std::string& kod, const std::string& note) {
        e.ClearRecord();
        e.values().setText(1, kod);
        ASSERT_TRUE(e.CreateBlobDescriptor(2, true));
        ASSERT_TRUE(e.WriteBlobStream(note.data(), note.size()));
        ASSERT_TRUE(e.DestroyBlobDescriptor());
        ASSERT_TRUE(e.Append());
    }
    // Reads at most 100000 bytes; a zero or negative count from ReadBlobStream yields an empty
    // string, so a failed read compares unequal to any non-empty expectation.
    std::string readNote() {
        EXPECT_TRUE(e.CreateBlobDescriptor(2, false));
        std::string out(100000, '\0');
        int64_t n = e.ReadBlobStream(out.data(), out.size());
        e.DestroyBlobDescriptor();
        out.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return out;
    }
};

TEST_F(Memo, FirstNoteGoesToBlockOneWithItsHeader) {
    appendNote("A", std::string(600, 'x'));
    EXPECT_EQ(e.values().block(2), 1u);
    std::vector<uint8_t> b = readFile(path("t.dbt"));
    // 512 header bytes, then block 1 with 8 bytes of block header and the 600-byte note: 512 + 8 +
    // 600 = 1120.
    ASSERT_EQ(b.size(), 1120u);
    // The 608 bytes from offset 512 fill blocks 1 and 2 (offsets 512 to 1119), so block 3 is the
    // first free one.
    EXPECT_EQ(dbf::getU32(&b[0]), 3u) << "first free block";
    EXPECT_EQ(b[24], 0) << "the gap before block 1 is zero-filled";
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 512, b.begin() + 516)), (std::vector<uint8_t>{0xFF, 0xFF, 0x08, 0x00}));
    // The stored length counts the block header too: 600 + 8.
    EXPECT_EQ(dbf::getU32(&b[516]), 608u);
    EXPECT_EQ(e.Peek(2, 1), "         1");
    EXPECT_EQ(readNote(), std::string(600, 'x'));
}

TEST_F(Memo, RewritingAppendsAndPackReclaims) {
    appendNote("A", "first");
    appendNote("B", "second");
    e.Go(1);
    ASSERT_TRUE(e.RLock());
    ASSERT_TRUE(e.setMemoText(2, "first, longer"));
    ASSERT_TRUE(e.Replace());
    // "first" holds block 1 and "second" block 2, so the longer text cannot grow in place and goes
    // to block 3.
    EXPECT_EQ(e.values().block(2), 3u) << "the new text goes to the end of the file";
    EXPECT_EQ(readNote(), "first, longer");
    e.Go(2);
    ASSERT_TRUE(e.DeleteRec());
    appendNote("C", "");
    EXPECT_EQ(e.values().block(2), 0u) << "an empty stream clears the reference";
    EXPECT_EQ(e.Peek(2, 3), "          ");
    ASSERT_TRUE(e.Pack());
    std::vector<uint8_t> b = readFile(path("t.dbt"));
    // "first, longer" is 13 bytes; after packing it is rewritten at block 1 behind its 8-byte
    // header.
    EXPECT_EQ(b.size(), 512u + 8 + 13) << "only the kept record's note, from block 1";
    EXPECT_EQ(e.RecCount(), 2u);
    e.Go(1);
    EXPECT_EQ(e.values().block(2), 1u);
    EXPECT_EQ(readNote(), "first, longer");
    e.Go(2);
    EXPECT_EQ(e.values().block(2), 0u);
}

TEST_F(Memo, BadAddressesAndLengthsNeverReadPastTheFile) {
    appendNote("A", "hello");
    // A block number past the end of the file.
    e.values().setBlock(2, 40);
    EXPECT_FALSE(e.CreateBlobDescriptor(2, false));
    EXPECT_EQ(e.errorCode(), 1003);
    // A length field far larger than the file.
    std::vector<uint8_t> b = readFile(path("t.dbt"));
    // The record still points at block 1 but its length field now claims far more than the file
    // holds; both reads below must still return exactly "hello".
    dbf::putU32(&b[516], 0x7FFFFFF0);
    writeFile(path("t.dbt"), b);
    e.values().setBlock(2, 1);
    EXPECT_EQ(readNote(), "hello");
    EXPECT_EQ(e.memoText(2), "hello");
}

TEST_F(Memo, TextWithoutAHeaderEndsAtTheFirstEndMark) {
    appendNote("A", "xxxxxxxx");
    std::vector<uint8_t> b = readFile(path("t.dbt"));
    const std::string raw = "plain text\x1Atail";
    std::copy(raw.begin(), raw.end(), b.begin() + 512);
    writeFile(path("t.dbt"), b);
    EXPECT_EQ(e.memoText(2), "plain text");
    ASSERT_TRUE(e.CreateBlobDescriptor(2, false));
    // Seeking to the end gives 10, the length of "plain text", because the text stops at the end
    // mark.
    EXPECT_EQ(e.SeekBlobStream(0, SeekOrigin::End), 10);
    EXPECT_EQ(e.SeekBlobStream(-30, SeekOrigin::Current), 0) << "negative positions become 0";
    e.DestroyBlobDescriptor();
}

TEST_F(Memo, ZapRecreatesAnEmptyMemoFile) {
    appendNote("A", std::string(2000, 'q'));
    ASSERT_TRUE(e.Zap());
    // After Zap, only the 24-byte header is left, and the next note starts again at block 1.
    EXPECT_EQ(readFile(path("t.dbt")).size(), 24u);
    appendNote("B", "again");
    EXPECT_EQ(e.values().block(2), 1u);
}

TEST_F(Memo, MemoOperationsNeedAMemoField) {
    EXPECT_FALSE(e.CreateBlobDescriptor(1, false));
    EXPECT_EQ(e.errorCode(), 1019);
    EXPECT_EQ(e.errorDetail(), path("t.dbf") + " No Memo Field [CreateBlobDescriptor]");
}

TEST_F(Memo, MissingMemoFileFailsTheOpen) {
    e.USE("");
    std::remove(path("t.dbt").c_str());
    EXPECT_FALSE(e.USE(path("t")));
    EXPECT_EQ(e.errorCode(), 2);
    // A failed open leaves the work area closed, as the check below confirms.
    EXPECT_EQ(e.errorDetail(), "Problem opening memo file [USE(" + path("t") + ",<@Buffer>,0)]");
    EXPECT_FALSE(e.cur().inUse());
}

// The other two formats: legacy (0x83) and FoxPro (0xF5), written and read back.
TEST_F(Memo, LegacyAndFoxProFormatsRoundTrip) {
    for (uint8_t version : {uint8_t{0x83}, uint8_t{0xF5}}) {
        e.USE("");
        e.settings.memoVersion = version;
        const std::string name = version == 0x83 ? "leg" : "fox";
        createAndOpen(name, {{"NOTE", 'M', 10, 0}});
        std::vector<uint8_t> fresh = readFile(path(name + (version == 0x83 ? ".dbt" : ".fpt")));
        // A fresh legacy file is one byte longer than a fresh FoxPro file.
        EXPECT_EQ(fresh.size(), version == 0x83 ? 513u : 512u);
        for (const std::string& text : {std::string("one"), std::string(700, 'z'), std::string("three")}) {
            e.ClearRecord();
            ASSERT_TRUE(e.setMemoText(1, text));
            ASSERT_TRUE(e.Append());
        }
        // The third note lands on block 4 in both formats after the 700-byte note before it.
        EXPECT_EQ(e.values().block(1), version == 0x83 ? 4u : 4u) << name;
        std::vector<std::string> texts;
        for (uint32_t k = 1; k <= 3; ++k) {
            e.Go(k);
            texts.push_back(e.memoText(1));
        }
        EXPECT_EQ(texts, (std::vector<std::string>{"one", std::string(700, 'z'), "three"})) << name;
        e.Go(1);
        EXPECT_EQ(e.values().block(1), 1u) << name;
    }
}

}  // namespace
}  // namespace engine::testing

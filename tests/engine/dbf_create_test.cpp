/*
 * Creates tables through CreateDbf and checks the written bytes: a 32-byte prolog holding version,
 * date, record count, header length and record length, one 32-byte descriptor per field, the 0x0D
 * terminator and the 0x1A end mark. Field definitions are normalised before writing, and the
 * invalid ones tried here are refused with code 211 before any file exists.
 */
#include "engine/dbf_format.h"
#include "engine/latin2.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

class CreateDbf : public EngineTest {};

TEST_F(CreateDbf, WritesTheHeaderByteForByte) {
    e.setToday({2024, 3, 15});
    ASSERT_TRUE(e.CreateDbf(path("cikk"), {{"kod", 'C', 3, 0}, {" nev ", 'c', 40, 0}}));
    std::vector<uint8_t> b = readFile(path("cikk.dbf"));
    // 98 = 32-byte prolog + two 32-byte descriptors + terminator + end mark; the header length of
    // 97 leaves out the end mark, and the record length of 44 is one deletion-flag byte plus 3 +
    // 40.
    ASSERT_EQ(b.size(), 98u);
    EXPECT_EQ(b[0], 0x03);
    EXPECT_EQ(b[1], 124);  // 2024 - 1900
    EXPECT_EQ(b[2], 3);
    EXPECT_EQ(b[3], 15);
    EXPECT_EQ(dbf::getU32(&b[4]), 0u);
    EXPECT_EQ(dbf::getU16(&b[8]), 97);
    EXPECT_EQ(dbf::getU16(&b[10]), 44);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[32]), 4), std::string("KOD\0", 4));
    EXPECT_EQ(b[32 + 11], 'C');
    EXPECT_EQ(b[32 + 16], 3);
    // The name " nev " is trimmed and upper-cased.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[64]), 3), "NEV");
    EXPECT_EQ(b[64 + 16], 40);
    EXPECT_EQ(b[96], 0x0D);
    EXPECT_EQ(b[97], 0x1A);
    for (int i : {12, 20, 28, 31, 32 + 12, 32 + 18, 32 + 31}) EXPECT_EQ(b[i], 0) << i;
}

TEST_F(CreateDbf, ForcesLengthsOfFixedTypesAndDropsTheirDecimals) {
    ASSERT_TRUE(e.CreateDbf(path("t"), {{"D", 'D', 3, 2}, {"L", 'L', 9, 1}, {"M", 'm', 4, 0}, {"B", 'B', 0, 0},
                                        {"N", 'N', 12, 2}}));
    std::vector<uint8_t> b = readFile(path("t.dbf"));
    EXPECT_EQ(b[0], 0x8B) << "a memo field makes a dBASE IV memo table";
    // D, L, memo and B fields take fixed lengths of 8, 1, 10 and 10 whatever was asked, and lose
    // their decimals; N keeps its 12 with 2.
    const int lengths[] = {8, 1, 10, 10, 12}, decimals[] = {0, 0, 0, 0, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(b[32 + 32 * i + 16], lengths[i]) << i;
        EXPECT_EQ(b[32 + 32 * i + 17], decimals[i]) << i;
    }
    EXPECT_EQ(b[32 + 32 * 3 + 11], 'B') << "the type letter is kept";
    std::vector<uint8_t> memo = readFile(path("t.dbt"));
    // The memo file is a 24-byte header with the block size 512 at offset 20 and the table's base
    // name from offset 8.
    ASSERT_EQ(memo.size(), 24u);
    EXPECT_EQ(dbf::getU32(&memo[0]), 1u);
    EXPECT_EQ(dbf::getU16(&memo[20]), 512);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&memo[8]), 1), "t");
}

TEST_F(CreateDbf, RejectsInvalidDefinitionsAndWritesNothing) {
    const std::vector<std::vector<FieldSpec>> bad = {
        {{"", 'C', 3, 0}},        {{"  ", 'C', 3, 0}},      {{"KOD", 'C', 0, 0}}, {{"AR", 'N', 0, 0}},
        {{"X", 'Y', 3, 0}},       {{"AR", 'N', 21, 0}},     {{"AR", 'N', 5, 4}},  {{"NEV", 'C', 255, 0}},
        {},
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        reported.clear();
        EXPECT_FALSE(e.CreateDbf(path("bad"), bad[i])) << i;
        EXPECT_EQ(e.errorCode(), 211) << i;
        EXPECT_EQ(e.errorDetail(), "Invalid dBASE field definition [CreateDBF]");
        EXPECT_EQ(lastReported(), 211) << "reported at once";
        EXPECT_FALSE(FileExist(path("bad.dbf"))) << i;
    }
}

TEST_F(CreateDbf, NameIsCutToTenCharacters) {
    createAndOpen("t", {{"verylongfieldname", 'C', 5, 0}});
    EXPECT_EQ(e.Field(1), "VERYLONGFI");
}

TEST_F(CreateDbf, FailsWithTheSystemCodeWhenTheDirectoryIsMissing) {
    EXPECT_FALSE(e.CreateDbf(path("nodir/t"), {{"A", 'C', 1, 0}}));
    EXPECT_EQ(e.errorCode(), 2);
    EXPECT_EQ(e.errorDetail(), "Error writing " + path("nodir/t.dbf") + ". [CreateDbf]");
}

}  // namespace
}  // namespace engine::testing

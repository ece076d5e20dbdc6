/*
 * Checks how records move between raw stored bytes and typed field values: Append and Replace
 * encode the values, Scatter decodes cur().raw back, and formatStoredNumber and the parse
 * functions do the single-field work. Other tests cover what closing a table rewrites in the
 * header, reads outside the records, the record count of a shared table, Pack and Zap, and a
 * randomised comparison of Scatter's number decoding with parseStoredNumber.
 */
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>

#include "engine/dbf_format.h"
#include "engine/record_codec.h"
#include "engine/unfit_number.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

class Records : public EngineTest {};

// Record length 34: flag 1, KOD 5, AR 5, DB 6, DAT 8, OK 1, F 8, so the fields start at offsets 1,
// 6, 11, 17, 25 and 26.
const std::vector<FieldSpec> kAllTypes = {{"KOD", 'C', 5, 0}, {"AR", 'N', 5, 2}, {"DB", 'N', 6, 0},
                                          {"DAT", 'D', 8, 0}, {"OK", 'L', 1, 0}, {"F", 'F', 8, 3}};

std::string rawOf(Engine& e) { return std::string(e.cur().raw.begin(), e.cur().raw.end()); }

TEST_F(Records, GatherWritesEveryTypeAsStored) {
    createAndOpen("t", kAllTypes);
    FieldValues v = e.values();
    v.setText(1, "abcdefg");  // cut to the width
    v.setNumber(2, -1.5);
    v.setInteger(3, 42);
    v.setText(4, "2000.02.29");
    v.setLogical(5, true);
    v.setNumber(6, 3.14159);
    ASSERT_TRUE(e.Append());
    // AR -1.5 in N(5,2) is "-1.50", DB 42 is right-aligned in six, the date is stored as YYYYMMDD
    // and F rounds to three decimals.
    EXPECT_EQ(rawOf(e), " abcde-1.50    4220000229T   3.142");
    // The '*' fill of a number that does not fit N(5,2), as other dBASE
    // programs write it (the program itself refuses such a record).
    refuseUnfitNumbers() = false;  // Engine::reset turns it on again
    v.setNumber(2, 1234.5);
    v.setText(4, "  .  .    ");
    v.setNumber(6, -0.0001);
    ASSERT_TRUE(e.Append());
    // 1234.50 needs seven characters, more than five, so the field is filled with stars; the blank
    // date text stores eight spaces.
    EXPECT_EQ(rawOf(e).substr(6, 5), "*****");
    EXPECT_EQ(rawOf(e).substr(17, 8), "        ");
    EXPECT_EQ(rawOf(e).substr(26, 8), "   0.000") << "no sign on a value that rounds to zero";
}

TEST_F(Records, ScatterDecodesStoredTexts) {
    // One raw record per case: KOD, AR, DB, DAT, OK, F.
    createAndOpen("t", kAllTypes);
    // Writes raw bytes straight into the record buffer and decodes them, without touching the
    // file.
    auto decode = [&](const std::string& raw) {
        std::memcpy(e.cur().raw.data(), raw.data(), raw.size());
        e.Scatter();
    };
    decode(std::string(" ") + "ab   " + "  1.5" + "   -12" + "        " + "y" + "     2.5");
    EXPECT_EQ(e.values().text(1), "ab   ") << "C keeps its full width";
    EXPECT_DOUBLE_EQ(e.values().number(2), 1.5);
    EXPECT_EQ(e.values().integer(3), -12);
    EXPECT_EQ(e.values().text(4), "  .  .    ");
    EXPECT_TRUE(e.values().logical(5));
    // Deleted flag '*', blank C, non-numeric AR, blank DB, a valid date, '?' as logical and a
    // non-numeric F.
    decode(std::string("*") + "     " + "ab.cd" + "      " + "20240315" + "?" + "  1e2x  ");
    EXPECT_TRUE(e.values().deleted());
    EXPECT_EQ(e.values().number(2), 0) << "text that is no number gives 0";
    EXPECT_EQ(e.values().integer(3), 0) << "blank gives 0";
    EXPECT_EQ(e.values().text(4), "2024.03.15");
    EXPECT_FALSE(e.values().logical(5));
    EXPECT_EQ(e.values().number(6), 0);
    for (char c : {'T', 't', 'Y', 'y'}) EXPECT_TRUE(parseStoredLogical(c));
    for (char c : {'F', ' ', '?', 'N'}) EXPECT_FALSE(parseStoredLogical(c));
}

TEST_F(Records, DatesFollowTheEngineDateFormat) {
    e.settings.dateFormat = DateFormat{2, false};
    createAndOpen("t", {{"DAT", 'D', 8, 0}});
    e.values().setText(1, "29/02/00");
    ASSERT_TRUE(e.Append());
    // With format code 2 the text reads day/month/two-digit year, and the year widens to 2000
    // here.
    EXPECT_EQ(rawOf(e).substr(1), "20000229");
    EXPECT_EQ(e.values().text(1), "29/02/00");
    e.ClearRecord();
    EXPECT_EQ(e.values().text(1), "  /  /  ");
}

TEST_F(Records, ScatterOfDatesInEveryFormatAndOfNumbersInOddForms) {
    createAndOpen("t", {{"DAT", 'D', 8, 0}, {"AR", 'N', 8, 2}, {"DB", 'N', 6, 0}, {"SOK", 'N', 12, 0}});
    auto decode = [&](const std::string& raw) {
        std::memcpy(e.cur().raw.data(), raw.data(), raw.size());
        e.Scatter();
    };
    struct DateCase {
        int code;
        bool century;
        const char *date, *blank;
    };
    // The same stored date is shown in each listed format; a blank date keeps the separators and
    // the width of that format.
    for (const DateCase& c : {DateCase{0, true, "03/15/2024", "  /  /    "}, DateCase{1, true, "2024.03.15", "  .  .    "},
                              DateCase{1, false, "24.03.15", "  .  .  "}, DateCase{2, false, "15/03/24", "  /  /  "},
                              DateCase{3, true, "15-03-2024", "  -  -    "}, DateCase{7, true, "15.03.2024", "  .  .    "},
                              DateCase{9, false, "03/15/24", "  /  /  "}}) {
        e.settings.dateFormat = DateFormat{c.code, c.century};
        decode(std::string(" ") + "20240315" + "    1.25" + "     7" + "           0");
        EXPECT_EQ(e.values().text(1), c.date) << "code " << c.code;
        decode(std::string(" ") + "        " + "    1.25" + "     7" + "           0");
        EXPECT_EQ(e.values().text(1), c.blank) << "code " << c.code;
    }
    e.settings.dateFormat = DateFormat{};
    struct NumberCase {
        const char *ar, *db, *sok;
        double number;
        int64_t integer, wide;
    };
    // A leading '+' and trailing spaces are accepted and "-0" reads 0, while a sign or space
    // inside the digits, or a star fill, makes the whole field 0; the 12-wide field decodes into
    // 64 bits.
    for (const NumberCase& c : {NumberCase{"   -0.50", "    -3", "-99999999999", -0.5, -3, -99999999999},
                                NumberCase{"   +2.25", "    +4", "  1234567890", 2.25, 4, 1234567890},
                                NumberCase{"   -.5  ", "  12  ", "12          ", -0.5, 12, 12},
                                NumberCase{"12345.6 ", "-0    ", "     1500   ", 12345.6, 0, 1500},
                                NumberCase{"  1 2.00", "  - 1 ", "      1-2   ", 0, 0, 0},
                                NumberCase{"********", "******", "************", 0, 0, 0}}) {
        decode(std::string(" ") + "20240315" + c.ar + c.db + c.sok);
        EXPECT_DOUBLE_EQ(e.values().number(2), c.number) << c.ar;
        EXPECT_EQ(e.values().integer(3), c.integer) << c.db;
        EXPECT_EQ(e.values().integer(4), c.wide) << c.sok;
    }
    // A DB value that fills all six characters still decodes.
    decode(std::string(" ") + "20240315" + "    1.25" + "999999" + "           0");
    EXPECT_EQ(e.values().integer(3), 999999);
}

TEST_F(Records, CloseRewritesDateAndCountButEndMarkOnlyAfterAppends) {
    e.setToday({2025, 1, 2});
    createAndOpen("t", {{"A", 'C', 2, 0}});
    appendTexts({"x1"});
    appendTexts({"x2"});
    e.USE("");
    std::vector<uint8_t> b = readFile(path("t.dbf"));
    // Header 65 (32 + one descriptor + terminator), two records of 3 bytes and the end mark.
    ASSERT_EQ(b.size(), 65u + 2 * 3 + 1);
    EXPECT_EQ(b.back(), 0x1A);
    EXPECT_EQ(dbf::getU32(&b[4]), 2u);
    // Another program keeps data in bytes 16-27: it survives our rewrite.
    b[16] = 0xAB;
    b[27] = 0xCD;
    b.pop_back();  // and the end mark is gone
    writeFile(path("t.dbf"), b);
    e.setToday({2026, 5, 6});
    ASSERT_TRUE(e.USE(path("t") + " EXCLUSIVE"));
    ASSERT_TRUE(e.Go(1));
    e.values().setText(1, "zz");
    ASSERT_TRUE(e.Replace());
    e.USE("");
    b = readFile(path("t.dbf"));
    EXPECT_EQ(b.size(), 65u + 6) << "changing records writes no end mark";
    // 126 = 2026 - 1900 from setToday; bytes 16 and 27 show the rest of the prolog is written back
    // as it was read.
    EXPECT_EQ(b[1], 126);
    EXPECT_EQ(b[2], 5);
    EXPECT_EQ(b[3], 6);
    EXPECT_EQ(b[16], 0xAB);
    EXPECT_EQ(b[27], 0xCD);
    // Byte 65 is the deletion flag of record 1, so 66 is its first character.
    EXPECT_EQ(b[66], 'z');
}

TEST_F(Records, ReadingOutOfRangeOrPastTheFileEnd) {
    createAndOpen("t", {{"A", 'C', 2, 0}});
    appendTexts({"x1"});
    // Only one record exists, so 5 is refused before any read.
    EXPECT_FALSE(e.GetDbfRecord(5));
    EXPECT_EQ(e.errorDetail(), "Invalid record number = 5 (" + path("t.dbf") + ")  [GetDbfRecord]");
    EXPECT_EQ(e.RecNo(), 1u) << "a failed read keeps the current record";
    // Three is within the forced count but the file holds one record, so the read fails with 213
    // instead.
    e.cur().recCount = 3;  // a header that promises more than the file holds
    EXPECT_FALSE(e.GetDbfRecord(3));
    EXPECT_EQ(e.errorCode(), 213);
    EXPECT_EQ(e.errorDetail(), "File:  " + path("t.dbf") + "  [GetDbfRecord]");
}

TEST_F(Records, SharedTablesCountRecordsFromTheFileSize) {
    ASSERT_TRUE(e.CreateDbf(path("t"), {{"A", 'C', 2, 0}}));
    e.Select(1);
    ASSERT_TRUE(e.USE(path("t") + " ALIAS ONE"));
    e.Select(2);
    ASSERT_TRUE(e.USE(path("t") + " ALIAS TWO"));
    ASSERT_TRUE(e.ALock());
    for (int i = 0; i < 3; ++i) {
        e.ClearRecord();
        ASSERT_TRUE(e.Append());
    }
    e.Unlock();
    e.Select(1);
    // Area 1's cached count stays 0 while RecCount reports the 3 records area 2 appended, taken
    // from the file size.
    EXPECT_EQ(e.cur().recCount, 0u);
    EXPECT_EQ(e.RecCount(), 3u);
}

TEST_F(Records, PackKeepsActiveRecordsInOrder) {
    createAndOpen("t", {{"A", 'C', 3, 0}});
    for (int i = 1; i <= 7; ++i) appendTexts({"r" + std::to_string(i)});
    // Records 1, 4 and 5 are deleted; Pack keeps r2, r3, r6 and r7 in order and leaves the current
    // record at 1.
    for (uint32_t k : {1u, 4u, 5u}) {
        ASSERT_TRUE(e.Go(k));
        ASSERT_TRUE(e.DeleteRec());
    }
    ASSERT_TRUE(e.Pack());
    EXPECT_EQ(e.RecCount(), 4u);
    EXPECT_EQ(e.RecNo(), 1u);
    std::vector<std::string> left;
    for (uint32_t k = 1; k <= 4; ++k) left.push_back(e.Peek(1, k));
    EXPECT_EQ(left, (std::vector<std::string>{"r2 ", "r3 ", "r6 ", "r7 "}));
    std::vector<uint8_t> b = readFile(path("t.dbf"));
    // Header 65 + four records of 4 bytes + end mark.
    EXPECT_EQ(b.size(), 65u + 4 * 4 + 1);
    EXPECT_EQ(b.back(), 0x1A);
    EXPECT_EQ(dbf::getU32(&b[4]), 4u);
}

TEST_F(Records, PackOfAllDeletedAndZapLeaveAnEmptyTable) {
    createAndOpen("t", {{"A", 'C', 3, 0}});
    for (int i = 0; i < 3; ++i) appendTexts({"abc"});
    for (uint32_t k = 1; k <= 3; ++k) {
        e.Go(k);
        e.DeleteRec();
    }
    ASSERT_TRUE(e.Pack());
    EXPECT_EQ(e.RecCount(), 0u);
    EXPECT_TRUE(e.dEOF());
    EXPECT_TRUE(e.dBOF());
    EXPECT_EQ(readFile(path("t.dbf")).size(), 66u) << "header length + 1";
    appendTexts({"new"});
    ASSERT_TRUE(e.Zap());
    EXPECT_EQ(e.RecCount(), 0u);
    // Zap leaves no current record, so RecNo is 0.
    EXPECT_EQ(e.RecNo(), 0u);
    e.USE("");
    std::vector<uint8_t> b = readFile(path("t.dbf"));
    EXPECT_EQ(b.size(), 66u);
    EXPECT_EQ(dbf::getU32(&b[4]), 0u);
}

// A number field decodes to what its text reads as, on the quick path of
// texts as this engine writes them and on the slow one of everything else:
// formatted values of every size and sign, and the same texts with one byte
// spoiled.
TEST_F(Records, ScatteredNumbersReadAsTheirText) {
    struct Shape {
        int length, decimals;
    };
    // The shapes include a field almost all decimals (17,15), a tight one (4,2) and wide ones, so
    // large values produce star fills.
    const Shape shapes[] = {{12, 2}, {8, 2}, {14, 4}, {20, 5}, {17, 15}, {4, 2}, {18, 1}};
    std::vector<FieldSpec> fields;
    for (size_t i = 0; i < std::size(shapes); ++i)
        fields.push_back({"N" + std::to_string(i), 'N', shapes[i].length, shapes[i].decimals});
    createAndOpen("t", fields);
    std::mt19937_64 rng(99);
    const char spoilers[] = " -+.x09";
    for (int round = 0; round < 20000; ++round) {
        std::string raw = " ", texts[std::size(shapes)];
        for (size_t i = 0; i < std::size(shapes); ++i) {
            const Shape& f = shapes[i];
            // The magnitude is a power of ten from 1 to 10^15, and the value lies between minus
            // and plus that magnitude in steps of a millionth of it.
            const double magnitude = std::pow(10.0, static_cast<double>(rng() % 16));
            const double value = (static_cast<double>(rng() % 2000001) - 1000000) / 1000000 * magnitude;
            std::string text = formatStoredNumber(value, f.length, f.decimals);
            // About one field text in three gets one byte replaced by a space, sign, point, letter
            // or digit, sending Scatter off the quick path.
            if (rng() % 3 == 0) text[rng() % text.size()] = spoilers[rng() % (sizeof spoilers - 1)];
            texts[i] = text;
            raw += text;
        }
        std::memcpy(e.cur().raw.data(), raw.data(), raw.size());
        e.Scatter();
        for (size_t i = 0; i < std::size(shapes); ++i)
            ASSERT_EQ(e.values().number(static_cast<int>(i + 1)), parseStoredNumber(texts[i])) << '"' << texts[i] << '"';
    }
}

TEST_F(Records, NumberFormattingEdges) {
    EXPECT_EQ(formatStoredNumber(1234.5, 5, 2), "*****");
    // 99.999 rounds to 100.00, six characters in a five-wide field.
    EXPECT_EQ(formatStoredNumber(99.999, 5, 2), "*****") << "rounds up past the width";
    EXPECT_EQ(formatStoredNumber(-12, 3, 0), "-12");
    EXPECT_EQ(formatStoredNumber(-123, 3, 0), "***");
    EXPECT_EQ(parseStoredNumber("  -3.25 "), -3.25);
    // A comma is not a decimal point, and words such as inf are not read as numbers.
    EXPECT_EQ(parseStoredNumber("1,5"), 0);
    EXPECT_EQ(parseStoredNumber("inf"), 0);
    EXPECT_EQ(parseStoredInteger("99999999999"), 99999999999LL) << "wide fields decode into 64 bits";
    EXPECT_EQ(parseStoredInteger("99999999999999999999"), 0) << "outside the 64-bit range";
    // Block numbers read with zero or space padding; another character gives 0.
    EXPECT_EQ(parseStoredBlock("0000000012"), 12u);
    EXPECT_EQ(parseStoredBlock("        12"), 12u);
    EXPECT_EQ(parseStoredBlock("   x"), 0u);
}

}  // namespace
}  // namespace engine::testing

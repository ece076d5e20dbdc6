/*
 * Opens hand-built table files through USE and checks what is accepted, and what is refused with
 * which code and exact text. table() writes the common layout of 32-byte prolog and 32-byte
 * descriptors; two tests build by hand the oldest layout with its fixed 521-byte header and the
 * level-seven layout with a 68-byte prolog and 48-byte descriptors. Later tests cover workarea
 * selection, aliases, caller-supplied value buffers and how errors are reported.
 */
#include <cstring>

#include "engine/dbf_format.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

struct Desc {
    std::string name;
    char type;
    uint8_t length;
    uint8_t decimals = 0;
};

// A dBASE III style file: prolog, descriptors, terminator, records.
std::vector<uint8_t> table(const std::vector<Desc>& fields, const std::vector<std::string>& records,
                           uint8_t version = 0x03, int extraHeader = 0) {
    // Record length starts at 1 for the deletion-flag byte at the start of a record.
    uint16_t recordLength = 1;
    for (const Desc& d : fields) recordLength += d.length;
    // Header length = prolog + descriptors + terminator + extraHeader spare bytes; the records
    // start right after it.
    uint16_t headerLength = static_cast<uint16_t>(32 + 32 * fields.size() + 1 + extraHeader);
    std::vector<uint8_t> b(headerLength, 0);
    b[0] = version;
    dbf::putU32(&b[4], static_cast<uint32_t>(records.size()));
    dbf::putU16(&b[8], headerLength);
    dbf::putU16(&b[10], recordLength);
    for (size_t i = 0; i < fields.size(); ++i) {
        uint8_t* d = &b[32 + 32 * i];
        std::copy(fields[i].name.begin(), fields[i].name.end(), d);
        d[11] = static_cast<uint8_t>(fields[i].type);
        d[16] = fields[i].length;
        d[17] = fields[i].decimals;
    }
    b[32 + 32 * fields.size()] = 0x0D;
    for (const std::string& r : records) b.insert(b.end(), r.begin(), r.end());
    b.push_back(0x1A);
    return b;
}

class OpenDbf : public EngineTest {
protected:
    // Writes bytes and opens them; returns whether USE succeeded.
    bool openBytes(const std::vector<uint8_t>& bytes) {
        writeFile(path("t.dbf"), bytes);
        reported.clear();
        e.Select(1);
        return e.USE(path("t.dbf"));
    }
    std::string file() const { return path("t.dbf"); }
};

TEST_F(OpenDbf, RejectsDamagedHeadersWithTheExactTexts) {
    struct Case {
        std::vector<uint8_t> bytes;
        uint16_t code;
        std::string detail;
    };
    // The header length leaves room for two descriptors but the first slot holds the terminator;
    // unlike noFields, whose header length leaves room for none, this is read error 222.
    std::vector<uint8_t> firstIsEnd = table({{"A", 'C', 1}, {"B", 'C', 1}}, {});
    firstIsEnd[32] = 0x0D;
    std::vector<uint8_t> zeroRecordLength = table({{"A", 'C', 4}}, {});
    dbf::putU16(&zeroRecordLength[10], 0);
    std::vector<uint8_t> shortRecord = table({{"A", 'C', 4}, {"B", 'C', 4}}, {});
    // Six is less than the 9 bytes the two fields and the flag need.
    dbf::putU16(&shortRecord[10], 6);
    std::vector<uint8_t> noFields = table({}, {});
    const std::string notDbase = file() + " is not a dBASE database.";
    // Texts are compared whole, so their differing spacing and the capitalisation of the source
    // tag are part of what is checked.
    const Case cases[] = {
        {{0x03, 0, 0}, 210, notDbase + " (Prolog is less than 32 bytes) [USE/OpenDBF]"},
        {table({{"A", 'C', 1}}, {}, 0x30), 210, notDbase + "(Invalid version byte)+ [USE/OpenDBF]"},
        {table({{"A", 'C', 1}}, {}, 0xF6), 210, notDbase + "(Invalid version byte)+ [USE/OpenDBF]"},
        {noFields, 210, notDbase + " (Number of fields is out of range) [Use/OpenDbf]"},
        {firstIsEnd, 222, "Error reading " + file() + " [Use/OpenDbf]"},
        {table({{"A", 'Y', 1}}, {}), 211, "Field: A [Y] in " + file() + " is not a valid field type"},
        {zeroRecordLength, 210, notDbase + " (Record length does not match the fields) [Use/OpenDbf]"},
        {shortRecord, 210, notDbase + " (Record length does not match the fields) [Use/OpenDbf]"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(openBytes(c.bytes)) << c.detail;
        EXPECT_EQ(e.errorCode(), c.code) << c.detail;
        EXPECT_EQ(e.errorDetail(), c.detail);
        EXPECT_EQ(lastReported(), c.code);
        EXPECT_FALSE(e.cur().inUse()) << "a failed open leaves the workarea empty";
    }
}

TEST_F(OpenDbf, TruncatedDescriptorAreaIsAReadError) {
    std::vector<uint8_t> b = table({{"A", 'C', 1}, {"B", 'C', 1}}, {});
    // Cut inside the first descriptor, so the header length of 97 promises more than the file
    // holds and the open fails with 100.
    b.resize(40);
    EXPECT_FALSE(openBytes(b));
    EXPECT_EQ(e.errorCode(), 100);
    EXPECT_EQ(e.errorDetail(), "Error reading " + file() + " [Use/OpenDbf]");
}

TEST_F(OpenDbf, HeaderLayoutsThatStillOpen) {
    // A spare byte after the terminator.
    ASSERT_TRUE(openBytes(table({{"A", 'C', 2}, {"B", 'C', 1}}, {" xyz"}, 0x03, 1)));
    EXPECT_EQ(e.FieldCount(), 2);
    EXPECT_EQ(e.values().text(1), "xy");
    // A terminator at descriptor 4 of 10.
    std::vector<uint8_t> early = table({{"A", 'C', 1}, {"B", 'C', 1}, {"C", 'C', 1}, {"D", 'C', 1}, {"E", 'C', 1},
                                        {"F", 'C', 1}, {"G", 'C', 1}, {"H", 'C', 1}, {"I", 'C', 1}, {"J", 'C', 1}},
                                       {});
    // The terminator is met before the header length runs out, so only the first three descriptors
    // count.
    early[32 + 32 * 3] = 0x0D;
    ASSERT_TRUE(openBytes(early));
    EXPECT_EQ(e.FieldCount(), 3);
    // B, G and P read as memo; lower-case type letters are accepted.
    ASSERT_TRUE(openBytes(table({{"A", 'B', 10}, {"b", 'c', 2}}, {}, 0x03)));
    EXPECT_EQ(e.FieldType(1), "M");
    EXPECT_EQ(e.FieldType(2), "C");
    EXPECT_EQ(e.Field(2), "B");
    // A date field with a damaged length still decodes into its slot.
    ASSERT_TRUE(openBytes(table({{"D", 'D', 3}, {"A", 'C', 1}}, {" 202x"})));
    EXPECT_EQ(e.values().text(2), "x");
}

TEST_F(OpenDbf, ReadsTheOldestLayout) {
    // Oldest layout: record count as U16 at 1, month, day and two-digit year at 3 to 5, record
    // length at 6, 16-byte descriptors from 8 with length at 12 and decimals at 15, and records
    // right after the 521-byte header with no end mark.
    std::vector<uint8_t> b(521, 0);
    b[0] = 0x02;
    dbf::putU16(&b[1], 2);
    b[3] = 6;
    b[4] = 30;
    b[5] = 85;
    dbf::putU16(&b[6], 6);
    auto desc = [&](int i, const char* name, char type, uint8_t len, uint8_t dec) {
        uint8_t* d = &b[8 + 16 * i];
        std::copy(name, name + std::strlen(name), d);
        d[11] = static_cast<uint8_t>(type);
        d[12] = len;
        d[15] = dec;
    };
    desc(0, "KOD", 'C', 2, 0);
    desc(1, "DB", 'N', 3, 0);
    // The terminator sits in the third descriptor slot, ending the list after two fields.
    b[8 + 32] = 0x0D;
    for (const char* r : {" AB 12", "*CD-34"}) b.insert(b.end(), r, r + 6);
    ASSERT_TRUE(openBytes(b));
    EXPECT_EQ(e.RecCount(), 2u);
    EXPECT_EQ(e.cur().lastUpdate, "19850630");
    EXPECT_EQ(e.values().text(1), "AB");
    EXPECT_EQ(e.values().integer(2), 12);
    ASSERT_TRUE(e.Go(2));
    // The leading '*' of the second record marks it deleted.
    EXPECT_TRUE(e.values().deleted());
    EXPECT_EQ(e.values().integer(2), -34);

    std::vector<uint8_t> shortFile(b.begin(), b.begin() + 300);
    EXPECT_FALSE(openBytes(shortFile));
    EXPECT_EQ(e.errorDetail(), file() + " is not a dBASE database.(Header is less than 521 bytes) [Use/OpenDBF]");
    std::vector<uint8_t> noEnd = b;
    // All 32 descriptor slots that fit before byte 521 are filled, leaving no terminator, which
    // counts as too many fields.
    for (int i = 0; i < 32; ++i) noEnd[8 + 16 * i] = 'X', noEnd[8 + 16 * i + 11] = 'C';
    EXPECT_FALSE(openBytes(noEnd));
    EXPECT_EQ(e.errorDetail(), file() + " is not a dBASE database.(Number of fields is out of range) [Use/OpenDbf]");
}

TEST_F(OpenDbf, ReadsTheLevelSevenLayout) {
    // Level-seven layout: 48-byte descriptors with a 32-byte name, type at 32, length at 33 and
    // decimals at 34; record length 17 is the flag plus C(12) and N(4,1).
    std::vector<uint8_t> b(68 + 48 * 2 + 1, 0);
    b[0] = 0x04;
    dbf::putU32(&b[4], 1);
    dbf::putU16(&b[8], static_cast<uint16_t>(b.size()));
    dbf::putU16(&b[10], 1 + 12 + 4);
    const char* longName = "MEGNEVEZES_HOSSZU";
    std::copy(longName, longName + std::strlen(longName), &b[68]);
    b[68 + 32] = 'C';
    b[68 + 33] = 12;
    std::copy("AR", "AR" + 2, &b[68 + 48]);
    b[68 + 48 + 32] = 'N';
    b[68 + 48 + 33] = 4;
    b[68 + 48 + 34] = 1;
    b[68 + 96] = 0x0D;
    const char* rec = " hello world  2.5";
    b.insert(b.end(), rec, rec + 17);
    ASSERT_TRUE(openBytes(b));
    EXPECT_EQ(e.Field(1), "MEGNEVEZES_HOSSZU");
    // The C field keeps its trailing space; the N field reads " 2.5".
    EXPECT_EQ(e.values().text(1), "hello world ");
    EXPECT_DOUBLE_EQ(e.values().number(2), 2.5);
}

TEST_F(OpenDbf, WorkareaSelectionAndAliases) {
    // There are 33 workareas; 34 is out of range and 0 asks for a free one.
    EXPECT_FALSE(e.Select(34));
    EXPECT_EQ(e.errorCode(), 220);
    EXPECT_EQ(e.errorDetail(), "Invalid workarea selected = [Select(34)]");
    ASSERT_TRUE(e.CreateDbf(path("a"), {{"X", 'C', 1, 0}}));
    for (int i = 1; i <= 33; ++i) {
        e.Select(i);
        ASSERT_TRUE(e.USE(path("a") + " ALIAS A" + std::to_string(i))) << i;
    }
    EXPECT_FALSE(e.Select(0));
    EXPECT_EQ(e.errorDetail(), "No free workarea available [Select(0)]");
    e.Select(5);
    // The failed USE also closes the table that was open in area 5, which is why Select(0) then
    // finds area 5 free.
    EXPECT_FALSE(e.USE(path("a") + " alias a7")) << "aliases are upper-cased and unique";
    EXPECT_EQ(e.errorDetail(), "Alias name \"A7\" already in use. [USE]");
    EXPECT_FALSE(e.cur().inUse());
    EXPECT_TRUE(e.Select(0));
    EXPECT_EQ(e.currentArea(), 5);
    EXPECT_TRUE(e.USE(path("a.dbf")));
    // Without ALIAS the alias is the file's base name, upper-cased.
    EXPECT_EQ(e.cur().alias, "A");
}

TEST_F(OpenDbf, OperationsOnAnEmptyWorkareaSayNoDatabaseInUse) {
    e.Select(7);
    EXPECT_EQ(e.RecCount(), 0u);
    EXPECT_EQ(e.errorCode(), 215);
    EXPECT_EQ(e.errorDetail(), "No database in use [RecCount]  WorkArea = 7");
    EXPECT_EQ(e.FieldCount(), 0);
}

TEST_F(OpenDbf, CallerSuppliedBuffersMustMatchTheLayout) {
    ASSERT_TRUE(e.CreateDbf(path("b"), {{"KOD", 'C', 3, 0}, {"AR", 'N', 10, 2}, {"DB", 'N', 4, 0}, {"D", 'D', 8, 0},
                                        {"L", 'L', 1, 0}}));
    // The value buffer size comes from valueBufferSizeOf and is not the stored record length of
    // 27.
    const uint32_t size = 1 + 4 + 8 + 4 + 11 + 1;
    EXPECT_EQ(e.valueBufferSizeOf(path("b")), size);
    std::vector<uint8_t> buffer(size);
    EXPECT_FALSE(e.USE(path("b"), buffer.data(), 0));
    EXPECT_EQ(e.errorDetail(), "Buffer is NIL or size is zero, attempting to open " + path("b") + " [USE]");
    EXPECT_FALSE(e.USE(path("b"), buffer.data(), size + 1));
    EXPECT_EQ(e.errorCode(), 266);
    EXPECT_EQ(e.errorDetail(), "Database record/buffer size mismatch: " + path("b") + " [USE()]\n\rRecord Size=" +
                                   std::to_string(size) + ", Buffer Size=" + std::to_string(size + 1));
    EXPECT_FALSE(e.cur().inUse());
    ASSERT_TRUE(e.USE(path("b"), buffer.data(), size));
    // On success the field values live in the caller's buffer.
    EXPECT_EQ(e.values().data(), buffer.data());
}

TEST_F(OpenDbf, CombinedErrorTextAndMessages) {
    e.Select(99);
    // takeCombinedError joins the code, its message text and the detail with CRLF.
    EXPECT_EQ(e.takeCombinedError(), "Error # 220 (Invalid parameter)\r\nInvalid workarea selected = [Select(99)]");
    EXPECT_EQ(e.errorDetail(), "") << "taking the text clears the detail";
    EXPECT_EQ(errorMessage(0), "");
    EXPECT_EQ(errorMessage(18), "Too many open files");
    EXPECT_EQ(errorMessage(1250), "Network Error");
    EXPECT_EQ(errorMessage(7), "Undefined error");
    EXPECT_EQ(errorMessage(227), "Insufficient disk space ");
}

TEST_F(OpenDbf, ReportingGoesThroughTheHandlerOrRaises) {
    Engine other;
    // In exception mode a report raises EMorvanError; with reportImmediately cleared the same
    // error is only stored.
    other.settings.exceptionMode = true;
    EXPECT_THROW(other.Select(40), EMorvanError);
    other.settings.reportImmediately = false;
    EXPECT_NO_THROW(other.Select(40));
    EXPECT_EQ(other.errorCode(), 220);
}

}  // namespace
}  // namespace engine::testing

// raktar-db on failing writes, damaged files and the repair path: it never
// reports success when the file does not hold what it was asked to write.
#include <filesystem>

#include "engine/dbf_format.h"
#include "raktar_db_fixture.h"

namespace engine::testing {
namespace {

// Adds two readers to the raktar-db fixture, a byte reader and a header count reader. Both read
// the file from disk on every call, so they see what the tool or another engine has really
// written.
class RaktarDbFaults : public RaktarDb {
protected:
    std::vector<uint8_t> bytes(const std::string& p) { return readFile(p); }
    // Reads the 32-bit value at byte 4 of the table header, which these tests use as the record
    // count the header promises.
    uint32_t headerCount(const std::string& p) { return dbf::getU32(readFile(p).data() + 4); }
};

TEST_F(RaktarDbFaults, FailedAppendIsReported) {
    ASSERT_EQ(tool("create " + t() + " NEV,C,200,0").status, 0);
    // A full disk: the file may not grow past one 512-byte block (65 header
    // bytes and two records of 201 fit).
    ToolRun r = tool("append " + t(), "{\"NEV\":\"a\"}\n{\"NEV\":\"b\"}\n{\"NEV\":\"c\"}\n",
                     "trap '' XFSZ; ulimit -f 1; ");
    // The shell prefix ignores SIGXFSZ, so a write past the file size limit fails with an error
    // inside the tool instead of killing it, and the tool must exit non-zero. The sizes work out
    // as 65 + 2 * 201 = 467 bytes, which fit, while a third record would bring the file to 668.
    EXPECT_NE(r.status, 0);
    // The message must name the input line whose record could not be written and how many records
    // before it stayed, and dump must show exactly those two.
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the 2 record(s) of the lines before it were appended"), std::string::npos) << r.err;
    EXPECT_EQ(lines(tool("dump " + t()).out).size(), 2u);
}

TEST_F(RaktarDbFaults, MultiLineAppendNamesTheFailingLine) {
    ASSERT_EQ(tool("create " + t() + " KOD,C,3,0 DB,N,3,0").status, 0);
    // Each case is one append, with the error text it must produce and how many of its records are
    // kept before the failing line. All cases run in order against the same table.
    struct Case {
        std::string input, message;
        size_t kept;
    } cases[] = {
        {"{\"KOD\":\"A\"}\n{\"KOD\":\n", "line 2:", 1},
        {"{\"KOD\":\"A\"}\n\n{\"KOD\":\"B\"}\n{\"NINCS\":1}\n", "line 4: no field NINCS", 2},
        {"{\"KOD\":\"ABCD\"}\n", "longer than the field", 0},
        {"{\"DB\":1000}\n", "does not fit N(3,0)", 0},
        // Characters ISO-8859-2 cannot hold are refused, not stored as '?'.
        {"{\"KOD\":\"5 €\"}\n", "field KOD: character \"€\" cannot be stored", 0},
        {"{\"KOD\":\"A\"}\n{\"KOD\":\"中\"}\n", "line 2: field KOD: character \"中\"", 1},
        {"{\"KOD\":\"😀\"}\n", "character \"😀\"", 0},
    };
    size_t total = 0;
    for (const Case& c : cases) {
        ToolRun r = tool("append " + t(), c.input);
        EXPECT_NE(r.status, 0) << c.input;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // With nothing kept, the tool must say nothing was appended. Otherwise it must say the
        // lines before the failing one were.
        EXPECT_NE(r.err.find(c.kept == 0 ? "nothing was appended" : "lines before it were appended"), std::string::npos)
            << r.err;
        total += c.kept;
        EXPECT_EQ(lines(tool("dump " + t()).out).size(), total) << c.input;
    }
}

// Typographic characters are stored in their plain Latin-2 form.
TEST_F(RaktarDbFaults, TypographicCharactersGetTheirPlainForm) {
    ASSERT_EQ(tool("create " + t() + " NEV,C,30,0").status, 0);
    // Low and high quotation marks, single quotes, an en dash, an em dash and an ellipsis are
    // mixed with Ő, which Latin-2 holds as it is.
    ToolRun r = tool("append " + t(), "{\"NEV\":\"„Ő” ‘a’ – b — c…\"}\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // After conversion the text is 18 characters, with the ellipsis widened to three dots. It is
    // padded with 12 blanks to the field width of 30.
    EXPECT_EQ(lines(tool("dump " + t()).out)[0]["NEV"], "\"Ő\" 'a' - b - c...            ");
}

// A date field holding bytes that are no date: dump writes valid JSON and
// check names the field.
TEST_F(RaktarDbFaults, ADateFieldHoldingNoDateIsDumpedAndReported) {
    ASSERT_EQ(tool("create " + t() + " KOD,C,3,0 DAT,D").status, 0);
    ASSERT_EQ(tool("append " + t(), "{\"KOD\":\"A\",\"DAT\":\"20240229\"}\n{\"KOD\":\"B\"}\n").status, 0);
    std::vector<uint8_t> bytes = readFile(t());
    // Header length and record length come from bytes 8 and 10 of the header, as in the dBASE
    // layout.
    const size_t header = dbf::getU16(bytes.data() + 8), record = dbf::getU16(bytes.data() + 10);
    const char damaged[] = "2024\xE9\xE1\x31\x32";
    // Each record starts with its one-byte deleted flag and then the 3-byte KOD, so DAT begins 4
    // bytes in. The same 8 bytes go into both records, the second time one record length further
    // on.
    std::copy(damaged, damaged + 8, bytes.begin() + static_cast<std::ptrdiff_t>(header + 1 + 3));
    std::copy(damaged, damaged + 8, bytes.begin() + static_cast<std::ptrdiff_t>(header + record + 1 + 3));
    writeFile(t(), bytes);
    ToolRun r = tool("dump " + t());
    ASSERT_EQ(r.status, 0) << r.err;
    auto rows = lines(r.out);
    ASSERT_EQ(rows.size(), 2u);
    // The bytes that are no date come out as text decoded from Latin-2, and the JSON line stays
    // valid.
    EXPECT_EQ(rows[0]["DAT"], "2024éá12");
    r = tool("check " + t());
    EXPECT_NE(r.status, 0);
    auto out = nlohmann::json::parse(r.out);
    EXPECT_EQ(out["ok"], false);
    // There is one problem per damaged record, with record 1 first.
    ASSERT_EQ(out["problems"].size(), 2u) << r.out;
    EXPECT_EQ(out["problems"][0], "record 1 field DAT: holds no date: \"2024éá12\"");
}

TEST_F(RaktarDbFaults, RecordWhoseKeyCannotBeComputedIsNotWritten) {
    ASSERT_EQ(tool("create " + t() + " KOD,C,5,0 QTY,N,5,0").status, 0);
    ASSERT_EQ(tool("append " + t(), "{\"KOD\":\"A\",\"QTY\":2}\n").status, 0);
    // The key of the ARANY tag divides by QTY, so the key of any record with QTY 0 cannot be
    // computed.
    ASSERT_EQ(tool("index " + t() + " KOD,F,F,kod 'ARANY,F,F,str(10/qty,10,2)'").status, 0);
    ToolRun r = tool("append " + t(), "{\"KOD\":\"B\",\"QTY\":0}\n");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
    r = tool("update " + t() + " 1", "{\"QTY\":0}");
    EXPECT_NE(r.status, 0);
    auto rows = lines(tool("dump " + t()).out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["QTY"], 2) << "the failed update left the record as it was";
    // Table and tags must still agree, and rebuilding every tag must succeed, since only
    // computable keys are present.
    EXPECT_EQ(tool("check " + t()).status, 0) << tool("check " + t()).out;
    EXPECT_EQ(tool("reindex " + t()).status, 0);
}

TEST_F(RaktarDbFaults, HeaderCountFollowsEveryAppend) {
    ASSERT_EQ(tool("create " + t() + " KOD,C,3,0").status, 0);
    // A second engine keeps the table open and appends under the file lock. The record count on
    // disk must be current after each append, not only once the table is closed.
    Engine other;
    other.Select(1);
    ASSERT_TRUE(other.USE(t()));  // shared, kept open like the running program
    for (const char* k : {"A", "B"}) {
        other.ClearRecord();
        other.values().setText(1, k);
        ASSERT_TRUE(other.ALock());
        ASSERT_TRUE(other.Append());
        ASSERT_TRUE(other.Unlock());
    }
    EXPECT_EQ(headerCount(t()), 2u) << "before the table is closed";
    EXPECT_EQ(tool("check " + t()).status, 0);
    other.USE("");
}

TEST_F(RaktarDbFaults, WideIntegersAreStoredExactly) {
    ASSERT_EQ(tool("create " + t() + " SZAM,N,12,0 KICSI,N,5,0").status, 0);
    // 3000000000 is past the 32-bit range, -2147483648 is the lowest 32-bit value, and
    // 999999999999 fills all 12 digits of SZAM. -9999 fills the 5 places of KICSI with its sign.
    ToolRun r = tool("append " + t(),
                     "{\"SZAM\":3000000000}\n{\"SZAM\":-2147483648}\n{\"SZAM\":999999999999,\"KICSI\":-9999}\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto rows = lines(tool("dump " + t()).out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["SZAM"], 3000000000LL);
    EXPECT_EQ(rows[1]["SZAM"], -2147483648LL);
    EXPECT_EQ(rows[2]["SZAM"], 999999999999LL);
    EXPECT_EQ(rows[2]["KICSI"], -9999);
    // These need 13 digits for SZAM, 6 for KICSI and 21 for 1e20. Each is refused, and the three
    // stored rows stay as they are.
    for (const char* tooWide : {"{\"SZAM\":1000000000000}", "{\"KICSI\":100000}", "{\"SZAM\":1e20}"}) {
        r = tool("append " + t(), std::string(tooWide) + "\n");
        EXPECT_NE(r.status, 0) << tooWide;
        EXPECT_NE(r.err.find("does not fit"), std::string::npos) << r.err;
    }
    EXPECT_EQ(lines(tool("dump " + t()).out).size(), 3u);
}

TEST_F(RaktarDbFaults, FieldNamesMustBeAscii) {
    ToolRun r = tool("create " + t() + " ÁRVÍZ,C,5,0");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("ASCII"), std::string::npos) << r.err;
    // A refused create leaves no table file behind.
    EXPECT_FALSE(std::filesystem::exists(t()));
}

TEST_F(RaktarDbFaults, CheckReportsAccentedKeysAsUtf8) {
    ASSERT_EQ(tool("create " + t() + " NEV,C,5,0").status, 0);
    ASSERT_EQ(tool("append " + t(), "{\"NEV\":\"alma\"}\n").status, 0);
    ASSERT_EQ(tool("index " + t() + " NEV,F,F,nev").status, 0);
    std::vector<uint8_t> b = bytes(t());
    const uint8_t arviz[] = {0xC1, 'R', 'V', 0xCD, 'Z'};  // ÁRVÍZ in Latin-2
    // Overwrites the NEV of the first record just past its deleted flag, so the record no longer
    // matches its index key alma.
    std::copy(std::begin(arviz), std::end(arviz), b.begin() + dbf::getU16(&b[8]) + 1);
    writeFile(t(), b);
    ToolRun r = tool("check " + t());
    EXPECT_EQ(r.status, 1) << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["ok"], false);
    // The accented key must appear in the JSON report decoded from Latin-2 to UTF-8.
    EXPECT_NE(report.dump().find("ÁRVÍZ"), std::string::npos) << r.out;
}

// Memos: a damaged length or block size is reported, and reading one memo
// never swallows the ones after it.
TEST_F(RaktarDbFaults, CheckFindsMemoDamage) {
    ASSERT_EQ(tool("create " + t() + " NOTE,M").status, 0);
    ASSERT_EQ(tool("append " + t(), "{\"NOTE\":\"első\"}\n{\"NOTE\":\"második\"}\n{\"NOTE\":\"harmadik\"}\n").status, 0);
    ASSERT_EQ(tool("check " + t()).status, 0);
    const std::string dbt = path("t.dbt");
    // Both files are read once and edited in memory. The later block size change is made to the
    // same memo copy, so that copy still carries the damaged length.
    std::vector<uint8_t> memo = bytes(dbt), table = bytes(t());
    dbf::putU32(&memo[512 + 4], 0x80000000u);  // first memo: length 2^31
    writeFile(dbt, memo);
    dbf::putU32(&table[4], 1);  // the header knows one record only
    writeFile(t(), table);
    // With only record 1 counted, check and dump read just the first memo, whose stated length
    // runs past the memo file.
    ToolRun r = tool("check " + t());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("past the end of the memo file"), std::string::npos) << r.out;
    auto rows = lines(tool("dump " + t() + " --no-index").out);
    ASSERT_GE(rows.size(), 1u);
    // Reading the first memo must not return the text of the second memo.
    EXPECT_EQ(rows[0]["NOTE"].get<std::string>().find("második"), std::string::npos) << "memo 2 not swallowed";

    memo[20] = 1;  // block size 1
    memo[21] = 0;
    writeFile(dbt, memo);
    r = tool("check " + t());
    EXPECT_NE(r.out.find("block size 1"), std::string::npos) << r.out;
}

TEST_F(RaktarDbFaults, ForeignIndexIsRefusedAndRebuilt) {
    const std::string u = path("u.dbf");
    for (const std::string& f : {t(), u}) {
        ASSERT_EQ(tool("create " + f + " KOD,C,3,0").status, 0);
        ASSERT_EQ(tool("append " + f, "{\"KOD\":\"B\"}\n{\"KOD\":\"A\"}\n").status, 0);
    }
    ASSERT_EQ(tool("index " + u + " KOD,T,F,kod").status, 0);
    ASSERT_EQ(tool("index " + t() + " KOD,F,F,kod").status, 0);
    // Puts the index built for table U in place of the index of t, while t.dbf itself stays
    // unchanged.
    std::filesystem::copy_file(path("u.mdx"), path("t.mdx"), std::filesystem::copy_options::overwrite_existing);
    ToolRun r = tool("dump " + t());
    // A read through an index made for another table is refused. The error names that table by its
    // upper-case base name and points to reindex.
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("built for table U"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("reindex"), std::string::npos) << r.err;
    EXPECT_EQ(lines(tool("dump " + t() + " --no-index").out).size(), 2u);
    ASSERT_EQ(tool("reindex " + t()).status, 0);
    EXPECT_EQ(tool("check " + t()).status, 0);
}

// A missing, truncated or damaged index no longer locks the table out.
TEST_F(RaktarDbFaults, ReindexRepairsTheIndex) {
    ASSERT_EQ(tool("create " + t() + " KOD,C,3,0 DB,N,5,0").status, 0);
    ASSERT_EQ(tool("append " + t(), "{\"KOD\":\"B\",\"DB\":1}\n{\"KOD\":\"A\",\"DB\":2}\n").status, 0);
    ASSERT_EQ(tool("index " + t() + " KOD,F,F,kod 'DB,T,T,db'").status, 0);
    const std::string mdx = path("t.mdx");
    // Tree damaged, tag definitions intact: rebuilt from them.
    std::vector<uint8_t> b = bytes(mdx);
    // The tag table entry at 512 + 32 gives the block number of the first tag's header. That block
    // begins with the block number of the root node. Each number times the 512-byte block size
    // gives a file offset.
    const uint32_t anchor = dbf::getU32(&b[512 + 32]) * 512, root = dbf::getU32(&b[anchor]) * 512;
    // Overwrites two blocks from the root node onward and leaves the tag table intact.
    std::fill(b.begin() + root, b.begin() + root + 1024, 0xEE);
    writeFile(mdx, b);
    EXPECT_NE(tool("append " + t(), "{\"KOD\":\"C\"}\n").status, 0) << "a write needs its index";
    ToolRun r = tool("reindex " + t());
    ASSERT_EQ(r.status, 0) << r.err;
    // The value of from tells where the tag definitions came from, here the intact tag entries of
    // the damaged index.
    EXPECT_EQ(nlohmann::json::parse(r.out)["from"], "index");
    auto info = nlohmann::json::parse(tool("info " + t()).out);
    ASSERT_EQ(info["tags"].size(), 2u);
    EXPECT_EQ(info["tags"][1]["descending"], true);
    EXPECT_EQ(tool("check " + t()).status, 0);

    // Missing, with nothing to rebuild it from.
    std::filesystem::remove(mdx);
    // With no index file, a plain dump fails, but --no-index still gives dump and info.
    EXPECT_NE(tool("dump " + t()).status, 0);
    EXPECT_EQ(lines(tool("dump " + t() + " --no-index").out).size(), 2u);
    EXPECT_EQ(tool("info " + t() + " --no-index").status, 0);
    r = tool("reindex " + t());
    EXPECT_NE(r.status, 0);
    // With no tag definitions left, reindex fails and points to the index command.
    EXPECT_NE(r.err.find("raktar-db index"), std::string::npos) << r.err;
    ASSERT_EQ(tool("index " + t() + " KOD,F,F,kod").status, 0) << "a new index replaces the missing one";
    EXPECT_EQ(tool("check " + t()).status, 0);
}

TEST_F(RaktarDbFaults, ReindexFromTheCatalogue) {
    ASSERT_EQ(tool("init " + path("")).status, 0);
    const std::string table = path("ugyfelek.dbf"), mdx = path("ugyfelek.mdx");
    // init creates the table with its declared tags. The tags that info reports here are what
    // every later rebuild must reproduce.
    auto declared = nlohmann::json::parse(tool("info " + table).out)["tags"];
    ASSERT_FALSE(declared.empty());
    // The damages run in order on the same file. First the index is removed. Then the file
    // recreated by that rebuild is truncated to 2048 bytes. Last, an intact index is rebuilt with
    // --from-catalogue forced.
    for (int damage = 0; damage < 3; ++damage) {
        if (damage == 0) std::filesystem::remove(mdx);
        if (damage == 1) std::filesystem::resize_file(mdx, 2048);  // what an interrupted rebuild used to leave
        ToolRun r = tool("reindex " + table + (damage == 2 ? " --from-catalogue" : ""));
        ASSERT_EQ(r.status, 0) << damage << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["from"], "catalogue");
        EXPECT_EQ(nlohmann::json::parse(tool("info " + table).out)["tags"], declared) << damage;
        EXPECT_EQ(tool("check " + table).status, 0);
    }
}

}  // namespace
}  // namespace engine::testing

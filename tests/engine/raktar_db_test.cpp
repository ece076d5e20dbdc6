// raktar-db, run as the administrator runs it.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/dbf_format.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

struct ToolRun {
    int status = 0;
    std::string out, err;
};

class RaktarDb : public EngineTest {
protected:
    // Runs the tool with arguments (shell words) and optional standard input.
    ToolRun tool(const std::string& args, const std::string& input = "") {
        // The tool runs through the shell, with input and both outputs in files. The status is -1
        // when the tool does not exit normally.
        std::string in = path("stdin"), out = path("stdout"), err = path("stderr");
        writeFile(in, std::vector<uint8_t>(input.begin(), input.end()));
        std::string cmd = std::string(RAKTAR_DB_TOOL) + " " + args + " <" + in + " >" + out + " 2>" + err;
        ToolRun r;
        int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        auto text = [](const std::string& p) {
            std::vector<uint8_t> b = readFile(p);
            return std::string(b.begin(), b.end());
        };
        r.out = text(out);
        r.err = text(err);
        return r;
    }
    std::vector<nlohmann::json> lines(const std::string& out) {
        std::vector<nlohmann::json> v;
        size_t start = 0;
        for (size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
            if (nl > start) v.push_back(nlohmann::json::parse(out.substr(start, nl - start)));
        return v;
    }
    std::string t() { return path("t.dbf"); }
};

TEST_F(RaktarDb, TableCommands) {
    ASSERT_EQ(tool("create " + t() + " KOD,C,5,0 NEV,C,20,0 AR,N,10,2 DAT,D NOTE,M").status, 0);
    // The second record leaves NEV, DAT and NOTE unset.
    ToolRun r = tool("append " + t(),
                 "{\"KOD\":\"B\",\"NEV\":\"Árvíztűrő\",\"AR\":1.5,\"DAT\":\"20240229\",\"NOTE\":\"első\"}\n"
                 "{\"KOD\":\"A\",\"AR\":-2}\n");
    ASSERT_EQ(r.status, 0) << r.err;
    r = tool("dump " + t());
    auto rows = lines(r.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["NEV"], "Árvíztűrő           ") << "text keeps its trailing blanks";
    EXPECT_EQ(rows[0]["DAT"], "20240229");
    EXPECT_EQ(rows[0]["NOTE"], "első");
    // An unset date dumps as an empty string.
    EXPECT_EQ(rows[1]["DAT"], "");
    EXPECT_EQ(rows[1]["AR"], -2.0);
    ASSERT_EQ(tool("update " + t() + " 2", "{\"NEV\":\"Új\"}").status, 0);
    ASSERT_EQ(tool("delete " + t() + " 1").status, 0);
    // Record 1 is now deleted. --deleted lists only the deleted records and --hide-deleted only
    // the others, so each gives one here.
    EXPECT_EQ(lines(tool("dump " + t() + " --deleted").out).size(), 1u);
    EXPECT_EQ(lines(tool("dump " + t() + " --hide-deleted").out).size(), 1u);
    // Pack removes the deleted record, leaving the updated second record as the only one.
    ASSERT_EQ(tool("pack " + t()).status, 0);
    rows = lines(tool("dump " + t()).out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["NEV"], "Új                  ");
    auto info = nlohmann::json::parse(tool("info " + t()).out);
    EXPECT_EQ(info["version"], "0x8B");
    EXPECT_EQ(info["records"], 1);
    // Field offsets count the deleted flag: 1 + 5 for KOD + 20 for NEV = 26 for AR.
    EXPECT_EQ(info["fields"][2]["offset"], 26);
}

TEST_F(RaktarDb, IndexSeekAndCheck) {
    ASSERT_EQ(tool("create " + t() + " KOD,C,5,0 AR,N,10,2").status, 0);
    std::string input;
    // Records go in from K9 down to K1, with AR equal to the digit, so index order differs from
    // record order.
    for (int i = 9; i >= 1; --i) input += "{\"KOD\":\"K" + std::to_string(i) + "\",\"AR\":" + std::to_string(i) + "}\n";
    ASSERT_EQ(tool("append " + t(), input).status, 0);
    // Quoting keeps each tag one shell word. ARD keeps only records with ar>3, and the key of SUB
    // holds commas of its own.
    ToolRun r = tool("index " + t() + " KOD,F,F,kod 'ARD,T,F,ar,ar>3' 'SUB,F,F,substr(kod,1,1)+str(ar,5,1)'");
    ASSERT_EQ(r.status, 0) << r.err;
    auto info = nlohmann::json::parse(tool("info " + t()).out);
    ASSERT_EQ(info["tags"].size(), 3u);
    EXPECT_EQ(info["tags"][1]["for"], "ar>3");
    EXPECT_EQ(info["tags"][2]["key"], "substr(kod,1,1)+str(ar,5,1)") << "a key with commas of its own";
    auto ordered = lines(tool("dump " + t() + " --order ARD").out);
    // ar>3 keeps AR 4 to 9, which is six rows, and K9 comes first.
    ASSERT_EQ(ordered.size(), 6u);
    EXPECT_EQ(ordered.front()["KOD"], "K9   ");
    r = tool("seek " + t() + " KOD K4 --exact");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(nlohmann::json::parse(r.out)["AR"], 4.0);
    // A key that is not in the tag gives exit status 1.
    EXPECT_EQ(tool("seek " + t() + " KOD K0").status, 1);
    // The new record has AR 50, so it enters all three tags.
    ASSERT_EQ(tool("append " + t(), "{\"KOD\":\"K0\",\"AR\":50}\n").status, 0);
    EXPECT_EQ(tool("check " + t()).status, 0) << "appends keep every tag in step";
    ASSERT_EQ(tool("reindex " + t()).status, 0);
    EXPECT_EQ(tool("check " + t()).status, 0);
}

TEST_F(RaktarDb, CheckFindsDamage) {
    ASSERT_EQ(tool("create " + t() + " KOD,C,5,0").status, 0);
    ASSERT_EQ(tool("append " + t(), "{\"KOD\":\"A\"}\n{\"KOD\":\"B\"}\n{\"KOD\":\"C\"}\n").status, 0);
    ASSERT_EQ(tool("index " + t() + " KOD,F,F,kod").status, 0);
    // A record changed behind the index's back.
    std::vector<uint8_t> b = readFile(t());
    // Replaces the first byte of the KOD of record 1, just after its deleted flag, without
    // touching the index.
    b[dbf::getU16(&b[8]) + 1] = 'Z';
    writeFile(t(), b);
    ToolRun r = tool("check " + t());
    EXPECT_NE(r.status, 0);
    // The report is JSON, so the quotes around keys appear escaped in its text.
    EXPECT_NE(r.out.find("missing key \\\"Z\\\" of record 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("extra key \\\"A\\\" for record 1"), std::string::npos) << r.out;
    // A header that promises more records than the file holds.
    dbf::putU32(&b[4], 7);
    writeFile(t(), b);
    r = tool("check " + t());
    EXPECT_NE(r.out.find("header: 7 records, the file holds 3"), std::string::npos) << r.out;
}

TEST_F(RaktarDb, ExpressionsAndErrors) {
    ASSERT_EQ(tool("create " + t() + " NEV,C,10,0 DAT,D").status, 0);
    ASSERT_EQ(tool("append " + t(), "{\"NEV\":\"alma\",\"DAT\":\"20241231\"}\n").status, 0);
    // The character result keeps the field width of 10.
    EXPECT_EQ(nlohmann::json::parse(tool("eval " + t() + " 'upper(nev)'").out),
              nlohmann::json::parse("{\"type\":\"C\",\"value\":\"ALMA      \"}"));
    // Adding a day to the last date of a year rolls into the next year.
    EXPECT_EQ(nlohmann::json::parse(tool("eval " + t() + " 'dat+1'").out)["value"], "20250101");
    EXPECT_EQ(nlohmann::json::parse(tool("eval " + t() + " 'len(trim(nev)) = 4'").out)["value"], true);
    EXPECT_EQ(nlohmann::json::parse(tool("eval " + t() + " 'T->NEV = \"alma\"'").out)["value"], true)
        << "the table's base name is its alias";
    ToolRun r = tool("eval " + t() + " 'nev +'");
    EXPECT_NE(r.status, 0);
    // An incomplete expression fails with a numbered error on a single line.
    EXPECT_NE(r.err.find("Error # 351"), std::string::npos);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line";
    r = tool("dump " + path("nincs.dbf"));
    // A missing table gives exit status 2 and an open failure. An unknown command gives some
    // non-zero status.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Failure to open"), std::string::npos);
    EXPECT_NE(tool("frobnicate").status, 0);
}

}  // namespace
}  // namespace engine::testing

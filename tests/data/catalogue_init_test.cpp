// raktar-db init: the files it creates read back, through the engine and
// through the tool, as the catalogue declares them; what it refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "data/catalogue.h"
#include "engine/mdx_index.h"

namespace data {
namespace {

namespace fs = std::filesystem;

// status stays -1 when popen fails or the tool ends without a normal exit; out holds stdout and
// err holds stderr.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

fs::path scratchDir(const std::string& what) {
    // The process id keeps parallel runs apart and the counter keeps calls within one run apart,
    // so no test reuses another's directory.
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("raktar-catalogue-" + std::to_string(::getpid()) + "-" + what + std::to_string(++counter));
    fs::create_directories(dir);
    return dir;
}

std::string readText(const fs::path& p) {
    // Binary mode keeps the bytes as written. A file that cannot be opened yields an empty string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs raktar-db with the arguments (quoted by the caller where needed).
ToolRun tool(const std::string& args) {
    // The stderr file is named by process id only, so calls must run one after another; it is
    // removed after reading.
    const fs::path errors = fs::temp_directory_path() / ("raktar-catalogue-" + std::to_string(::getpid()) + ".err");
    ToolRun r;
    // The pipe carries stdout while the shell redirects stderr into the file.
    FILE* p = ::popen((std::string(RAKTAR_DB_TOOL) + " " + args + " 2>'" + errors.string() + "'").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    int status = ::pclose(p);
    // WEXITSTATUS is meaningful only after a normal exit; a tool killed by a signal leaves -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readText(errors);
    fs::remove(errors);
    return r;
}

// Single quotes keep a path containing spaces as one shell word.
std::string shellArg(const fs::path& p) { return "'" + p.string() + "'"; }

// Lists only names in the directory itself, not in subdirectories, and the set keeps them sorted.
std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) out.insert(entry.path().filename().string());
    return out;
}

// One database with every table, central and local, for the whole suite.
class InitDatabase : public ::testing::Test {
protected:
    // init runs once for the whole suite with --local, so central and local tables land together.
    // Both statics live until TearDownTestSuite deletes them and removes the directory.
    static void SetUpTestSuite() {
        dir_ = new fs::path(scratchDir("db"));
        run_ = new ToolRun(tool("init " + shellArg(*dir_) + " --local"));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir_);
        delete dir_;
        delete run_;
    }
    void SetUp() override {
        // Every test stops here, showing the tool's stderr, when the shared init failed.
        ASSERT_EQ(run_->status, 0) << run_->err;
        // The engine's error callback is silenced; failures are checked through return values and
        // errorDetail().
        e.setErrorHandler([](uint16_t, const std::string&) {});
    }
    void TearDown() override { e.reset(); }

    static std::string path(const TableDecl& t) { return (*dir_ / t.file).string(); }

    static fs::path* dir_;
    static ToolRun* run_;
    engine::Engine e;
};

fs::path* InitDatabase::dir_ = nullptr;
ToolRun* InitDatabase::run_ = nullptr;

TEST_F(InitDatabase, CreatesEveryTableWithItsCompanions) {
    std::set<std::string> expected;
    nlohmann::json created = nlohmann::json::array();
    for (const TableDecl& t : allTables()) {
        // stem drops the 4-character ".dbf", so "cikktorzs.dbf" becomes "cikktorzs". Memo tables
        // add a .dbt file and tagged tables an .mdx file.
        std::string stem = t.file.substr(0, t.file.size() - 4);
        expected.insert(t.file);
        if (t.hasMemo()) expected.insert(stem + ".dbt");
        if (!t.tags.empty()) expected.insert(stem + ".mdx");
        created.push_back(t.file);
    }
    EXPECT_EQ(filesIn(*dir_), expected);
    nlohmann::json out = nlohmann::json::parse(run_->out);
    // created must list every table in allTables order, and nothing is skipped in an empty
    // directory.
    EXPECT_EQ(out["created"], created);
    EXPECT_TRUE(out["skipped"].empty());
}

// Each table opened through the engine has the declared fields with their
// stored widths and the declared tags, in order; building the tags at init
// compiled every key against its table.
TEST_F(InitDatabase, EveryTableReadsBackAsDeclared) {
    for (const TableDecl& t : allTables()) {
        SCOPED_TRACE(t.file);
        e.Select(1);
        // Each table is opened read-only and exclusive in work area 1, and USE("") closes it at
        // the end of the loop.
        e.setNextOpenReadOnly(true);
        ASSERT_TRUE(e.USE(path(t) + " EXCLUSIVE")) << e.errorDetail();
        EXPECT_EQ(e.RecCount(), t.file == "afakod.dbf" ? 11u : 0u) << "only the VAT code register starts filled";
        ASSERT_EQ(e.FieldCount(), static_cast<int>(t.fields.size()));
        for (int n = 1; n <= e.FieldCount(); ++n) {
            const FieldDecl& f = t.fields[static_cast<size_t>(n - 1)];
            EXPECT_EQ(e.Field(n), f.name);
            EXPECT_EQ(e.FieldType(n), std::string(1, f.type)) << f.name;
            // The file holds storedWidth, not the declared width: a D field declared 10 wide is
            // stored as 8.
            EXPECT_EQ(e.FieldLen(n), storedWidth(f)) << f.name;
            EXPECT_EQ(e.FieldDec(n), f.decimals) << f.name;
        }
        // The file's production index flag is set exactly when the table declares tags. SetIndexTo
        // with no argument then opens that index.
        EXPECT_EQ(e.productionIndexFlag(), !t.tags.empty());
        if (!t.tags.empty()) {
            ASSERT_TRUE(e.SetIndexTo()) << e.errorDetail();
            std::vector<engine::TagSpec> stored = e.mdxIndex()->specs();
            ASSERT_EQ(stored.size(), t.tags.size());
            // Tags are compared in declared order by name, key, FOR expression and both flags.
            for (size_t i = 0; i < stored.size(); ++i) {
                EXPECT_EQ(stored[i].name, t.tags[i].name);
                EXPECT_EQ(stored[i].key, t.tags[i].key);
                EXPECT_EQ(stored[i].forExpr, t.tags[i].forExpr);
                EXPECT_EQ(stored[i].descending, t.tags[i].descending) << t.tags[i].name;
                EXPECT_EQ(stored[i].unique, t.tags[i].unique) << t.tags[i].name;
            }
        }
        e.USE("");
    }
}

// A record written through the production index lands in every tag: the
// article ranking order puts the highest SZAM first.
TEST(CreateEmptyTable, ArticleTagsOrderRecords) {
    engine::Engine e;
    const fs::path dir = scratchDir("articles");
    const TableDecl& t = table("cikktorzs");
    const std::string file = (dir / t.file).string();
    // createEmptyTable is called directly, without the tool, in a fresh directory.
    ASSERT_TRUE(createEmptyTable(e, t, file)) << e.errorDetail();
    e.Select(1);
    ASSERT_TRUE(e.USE(file + " EXCLUSIVE"));
    ASSERT_TRUE(e.SetIndexTo());
    // SZAM is 5, 40 and 0 for records 1, 2 and 3.
    const std::vector<std::pair<const char*, int>> rows{{"00100000001", 5}, {"00100000002", 40}, {"00100000003", 0}};
    for (const auto& [kod, szam] : rows) {
        e.ClearRecord();
        e.values().setText(t.fieldNo("KOD"), kod);
        e.values().setInteger(t.fieldNo("SZAM"), szam);
        ASSERT_TRUE(e.Append()) << e.errorDetail();
    }
    // Tag 3 is the descending SZAM tag, so the values 40, 5, 0 give the record order 2, 1, 3.
    ASSERT_TRUE(e.Set_Order_To(3));
    std::vector<uint32_t> order;
    for (e.GoTop(); !e.dEOF(); e.SKIP()) order.push_back(e.RecNo());
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 1, 3}));
    // Tag 1 is KOD, and the third row's exact key finds record 3.
    ASSERT_TRUE(e.Set_Order_To(1));
    EXPECT_TRUE(e.FindExact("00100000003"));
    EXPECT_EQ(e.RecNo(), 3u);
    e.USE("");
    fs::remove_all(dir);
}

TEST_F(InitDatabase, ToolInfoAndCheckAcceptEveryFile) {
    for (const TableDecl& t : allTables()) {
        SCOPED_TRACE(t.file);
        ToolRun check = tool("check " + shellArg(path(t)));
        EXPECT_EQ(check.status, 0) << check.err;
        // check must print exactly {"ok":true} followed by a newline.
        EXPECT_EQ(check.out, "{\"ok\":true}\n");
        ToolRun info = tool("info " + shellArg(path(t)));
        ASSERT_EQ(info.status, 0) << info.err;
        nlohmann::json j = nlohmann::json::parse(info.out);
        EXPECT_EQ(j["fields"].size(), t.fields.size());
        EXPECT_EQ(j["tags"].size(), t.tags.size());
        // memo_file is null exactly for tables without memo fields.
        EXPECT_EQ(j["memo_file"].is_null(), !t.hasMemo());
    }
}

TEST(InitTool, CentralAndLocalSelections) {
    std::set<std::string> central, local;
    for (const TableDecl& t : allTables()) {
        if (t.central()) central.insert(t.file);
        if (t.local()) local.insert(t.file);
    }
    // No option must create only the central tables and --only-local only the local ones. Only
    // .dbf names are compared, so .dbt and .mdx files do not count.
    for (const auto& [option, want] :
         std::vector<std::pair<std::string, std::set<std::string>>>{{"", central}, {" --only-local", local}}) {
        SCOPED_TRACE(option);
        fs::path dir = scratchDir("sel");
        ToolRun r = tool("init " + shellArg(dir) + option);
        EXPECT_EQ(r.status, 0) << r.err;
        std::set<std::string> tables;
        for (const std::string& f : filesIn(dir))
            if (f.size() > 4 && f.compare(f.size() - 4, 4, ".dbf") == 0) tables.insert(f);
        EXPECT_EQ(tables, want);
        fs::remove_all(dir);
    }
    // 41 + 13 = 54, two more than the 52 tables, because system.dbf and navbeall.dbf are both
    // central and local.
    EXPECT_EQ(central.size(), 41u);
    EXPECT_EQ(local.size(), 13u);
}

// A second init leaves existing tables alone (their contents and their
// companions) and creates only what is missing.
TEST(InitTool, ExistingTablesAreSkipped) {
    fs::path dir = scratchDir("again");
    ASSERT_EQ(tool("init " + shellArg(dir)).status, 0);
    const std::string keptTable = readText(dir / "ugyfelek.dbf");
    // megyek.dbf is overwritten with plain text, yet init still skips it as existing and leaves
    // its contents alone.
    std::ofstream(dir / "megyek.dbf", std::ios::binary) << "not a table";
    // Removing hang.dbf and hang.mdx makes init create both again.
    fs::remove(dir / "hang.dbf");
    fs::remove(dir / "hang.mdx");

    ToolRun r = tool("init " + shellArg(dir));
    EXPECT_EQ(r.status, 0) << r.err;
    nlohmann::json out = nlohmann::json::parse(r.out);
    EXPECT_EQ(out["created"], nlohmann::json::array({"hang.dbf"}));
    // Of the 41 central tables only hang.dbf was missing, leaving 40 skipped, which stderr reports
    // as "40 existing table(s)".
    EXPECT_EQ(out["skipped"].size(), 40u);
    EXPECT_NE(r.err.find("40 existing table(s)"), std::string::npos) << r.err;
    EXPECT_EQ(readText(dir / "megyek.dbf"), "not a table");
    EXPECT_EQ(readText(dir / "ugyfelek.dbf"), keptTable);
    EXPECT_TRUE(fs::exists(dir / "hang.mdx"));
    fs::remove_all(dir);
}

TEST(InitTool, Refusals) {
    fs::path dir = scratchDir("refuse");
    std::ofstream(dir / "plain.txt") << "x";
    // The cases are a missing argument, a missing directory, a plain file, an unknown option and a
    // second directory argument.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"init", "usage: raktar-db init DIR"},
        {"init " + shellArg(dir / "missing"), "not a directory: "},
        {"init " + shellArg(dir / "plain.txt"), "not a directory: "},
        {"init " + shellArg(dir) + " --central", "unknown option: --central"},
        {"init " + shellArg(dir) + " " + shellArg(dir), "usage: raktar-db init DIR"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        ToolRun r = tool(args);
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        // Each refusal prints its message on exactly one stderr line and nothing on stdout.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line";
    }
    // No refusal creates a file, not even the ones given a valid directory.
    EXPECT_EQ(filesIn(dir), std::set<std::string>{"plain.txt"});
    fs::remove_all(dir);
}

}  // namespace
}  // namespace data

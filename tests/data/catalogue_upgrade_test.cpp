// raktar-db upgrade: a data directory written with the older table layouts
// (without today's VAT fields and the VAT code register) gains the new
// fields at the end of every table, after a backup, and keeps every record,
// memo and index entry; a second run changes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "data/catalogue.h"
#include "engine/latin2.h"
#include "engine/mdx_check.h"
#include "engine/mdx_index.h"

namespace data {
namespace {

namespace fs = std::filesystem;

// Makes a fresh, empty directory under the system temp directory. Its name joins the process id,
// the caller's label and a per-process counter, so repeated labels in one run and parallel test
// processes never collide. For example, the second call with "db" in pid 4242 gives
// raktar-upgrade-4242-db2. Anything already at that path is removed first.
fs::path scratch(const std::string& what) {
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("raktar-upgrade-" + std::to_string(::getpid()) + "-" + what + std::to_string(++counter));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Binary mode keeps every byte as stored, so the backup and untouched-table comparisons are
// byte-exact. A file that cannot be opened reads as an empty string.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ToolRun {
    // Stays -1 when popen fails or the child does not exit normally.
    int status = -1;
    std::string out, err;
};

ToolRun shell(const std::string& command) {
    // Stderr goes to a file named by pid alone, so overlapping calls from one process would share
    // it. Stdout comes back through the pipe.
    const fs::path errors = fs::temp_directory_path() / ("raktar-upgrade-" + std::to_string(::getpid()) + ".err");
    ToolRun r;
    FILE* p = ::popen((command + " 2>'" + errors.string() + "'").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // Reads in 4096-byte chunks until fread returns 0, which happens at the end of the output or
    // on error.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int status = ::pclose(p);
    // Only a normal exit yields its exit code. A signal-terminated run reports -1, so every
    // ASSERT_EQ(status, 0) fails for it.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readText(errors);
    fs::remove(errors);
    return r;
}

// RAKTAR_DB_TOOL is the tool path, defined at build time. The directory is single-quoted so paths
// with spaces reach the tool as one argument.
ToolRun upgrade(const fs::path& dir) { return shell(std::string(RAKTAR_DB_TOOL) + " upgrade '" + dir.string() + "'"); }

// The fields this version added to the older layouts, per table.
std::set<std::string> addedFields(const std::string& file) {
    // These three headers are matched before the general "fej" rule, which their names also
    // satisfy. They gain ARFOLYAM as well as the two amounts.
    if (file == "mszkifej.dbf" || file == "elolegfej.dbf" || file == "bizfej_work.dbf") return {"AFAALAP27", "AFAALAP18", "ARFOLYAM"};
    // Any other file whose name contains "fej" gets the two amounts, e.g. a header not in the list
    // above.
    if (file.find("fej") != std::string::npos) return {"AFAALAP27", "AFAALAP18"};
    if (file == "cikktorzs.dbf") return {"AFAKOD", "SZOLGALTAS"};
    static const std::set<std::string> salesItems{
        "mktet.dbf",  "mktetwork.dbf",  "elolegtet.dbf", "elolegtetwork.dbf", "nyugtatet.dbf", "nyugtatetwork.dbf",
        "szktet.dbf", "szktetwork.dbf", "ajtet.dbf",     "ajtetwork.dbf",     "vevorendtet.dbf"};
    if (salesItems.count(file)) return {"AFAKOD"};
    // An empty set marks a table whose layout did not change. The test expects the upgrade to
    // leave such a file byte-identical and out of the "upgraded" list.
    return {};
}

TableDecl olderLayout(const TableDecl& t) {
    // The copy keeps the declared tags and every other property. Only the field list is rebuilt.
    TableDecl old = t;
    const std::set<std::string> added = addedFields(t.file);
    old.fields.clear();
    // The remaining fields stay in declared order, so the older file equals today's layout minus
    // the added fields.
    for (const FieldDecl& f : t.fields)
        if (!added.count(f.name)) old.fields.push_back(f);
    return old;
}

// A value of field n of record k that fits the field.
void fill(engine::Engine& e, int n, uint32_t k) {
    const engine::FieldValues v = e.values();
    const std::string type = e.FieldType(n);
    const int width = e.FieldLen(n);
    if (type == "C") {
        // Text is an accented prefix plus the record number plus the field name, converted to
        // Latin-2 and cut to the field width. For example, k=3 on NEV with width 5 gives "Á3NEV";
        // Á is a single byte after conversion.
        v.setText(n, engine::utf8ToLatin2("Á" + std::to_string(k) + e.Field(n)).substr(0, static_cast<size_t>(width)));
    } else if (type == "N" || type == "F") {
        // A one-digit field gets k alone so it fits. Wider fields get k*10 plus the field number's
        // last digit, e.g. k=2, n=13 gives 23, so values differ by record and field.
        double x = width <= 1 ? k : k * 10 + n % 10;
        // The .25 is added only where decimals exist and the width leaves room, e.g. 23.25 needs
        // five characters.
        if (e.FieldDec(n) > 0 && width >= 5) x += 0.25;
        v.setNumber(n, x);
    } else if (type == "D") {
        // k runs 1 to 3, giving 2010.03.11 to 2010.03.13.
        v.setText(n, "2010.03.1" + std::to_string(k));
    } else if (type == "L") {
        // True on records 1 and 3, false on record 2.
        v.setLogical(n, k % 2 == 1);
    } else if (type == "M") {
        // ASSERT inside a void helper returns from fill only. The caller's loop goes on, but the
        // test is already marked failed.
        ASSERT_TRUE(e.setMemoText(n, "megjegyzés " + std::to_string(k) + " " + e.Field(n))) << e.errorDetail();
    }
}

// Every field of the current record as text, by field name.
std::map<std::string, std::string> render(engine::Engine& e) {
    std::map<std::string, std::string> out;
    const engine::FieldValues v = e.values();
    // Numbers go through std::to_string, so before and after are compared with identical
    // six-decimal formatting. Any type other than C, D, N, F or L is read as memo text.
    for (int n = 1; n <= e.FieldCount(); ++n) {
        const std::string type = e.FieldType(n);
        std::string text;
        if (type == "C" || type == "D")
            text = v.text(n);
        else if (type == "N" || type == "F")
            text = std::to_string(v.number(n));
        else if (type == "L")
            text = v.logical(n) ? "T" : "F";
        else
            text = e.memoText(n);
        out[e.Field(n)] = text;
    }
    // The deleted flag is stored under its own starred key, so a kept deletion is checked like any
    // field.
    out["*deleted"] = v.deleted() ? "T" : "F";
    return out;
}

struct Snapshot {
    std::vector<std::map<std::string, std::string>> records;
    // Left empty for a table without a production index.
    std::vector<engine::TagSpec> tags;
};

class OlderDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        // A silent handler keeps engine errors from interrupting setup. Failures surface through
        // errorDetail in the assertion messages.
        e.setErrorHandler([](uint16_t, const std::string&) {});
        dir_ = scratch("db");
        for (const TableDecl& t : allTables()) {
            // The register is left out so the directory has no VAT code register, and the upgrade
            // must create it.
            if (t.file == "afakod.dbf") continue;
            SCOPED_TRACE(t.file);
            const std::string path = (dir_ / t.file).string();
            ASSERT_TRUE(createEmptyTable(e, olderLayout(t), path)) << e.errorDetail();
            ASSERT_TRUE(e.USE(path + " EXCLUSIVE")) << e.errorDetail();
            // The index is opened before appending so every record's tag keys are written as it is
            // added.
            if (!t.tags.empty()) {
                ASSERT_TRUE(e.SetIndexTo()) << e.errorDetail();
            }
            for (uint32_t k = 1; k <= 3; ++k) {
                e.ClearRecord();
                for (int n = 1; n <= e.FieldCount(); ++n) fill(e, n, k);
                ASSERT_TRUE(e.Append()) << e.errorDetail();
            }
            // Record 2 is deleted so the test can check that the deleted flag survives.
            ASSERT_TRUE(e.Go(2) && e.DeleteRec()) << e.errorDetail();
            // Closing releases the exclusive open before the next table and before the external
            // tool runs.
            e.USE("");
        }
    }
    void TearDown() override {
        // The engine is reset before the directory is removed, so no table file is still held
        // open.
        e.reset();
        fs::remove_all(dir_);
    }

    Snapshot snapshot(const std::string& file) {
        Snapshot s;
        EXPECT_TRUE(e.USE((dir_ / file).string() + " EXCLUSIVE")) << e.errorDetail();
        // Tags are read only when the table header says it has a production index.
        if (e.productionIndexFlag()) {
            EXPECT_TRUE(e.SetIndexTo()) << e.errorDetail();
            s.tags = e.mdxIndex()->specs();
        }
        for (uint32_t k = 1; k <= e.RecCount(); ++k) {
            EXPECT_TRUE(e.Go(k));
            s.records.push_back(render(e));
        }
        e.USE("");
        return s;
    }

    fs::path dir_;
    engine::Engine e;
};

TEST_F(OlderDirectory, GainsTheNewFieldsAndKeepsEveryRecordMemoAndIndex) {
    std::map<std::string, Snapshot> before;
    std::map<std::string, std::string> bytesBefore;
    for (const TableDecl& t : allTables()) {
        if (t.file == "afakod.dbf") continue;
        before[t.file] = snapshot(t.file);
        // Raw bytes are kept for the backup comparison and for the check on unchanged tables.
        bytesBefore[t.file] = readText(dir_ / t.file);
    }

    const ToolRun r = upgrade(dir_);
    ASSERT_EQ(r.status, 0) << r.err;
    // The tool reports on stdout as JSON with "backup", "upgraded" and "created" keys.
    const nlohmann::json out = nlohmann::json::parse(r.out);

    // The backup holds the older files, byte for byte.
    const fs::path archive = fs::path(out["backup"].get<std::string>());
    EXPECT_EQ(archive.parent_path(), dir_ / "mentes");
    EXPECT_EQ(archive.filename().string().substr(0, 1), "F");
    EXPECT_EQ(archive.extension(), ".gz");
    const fs::path unpacked = scratch("unpacked");
    // The archive must unpack with plain tar -xzf.
    ASSERT_EQ(shell("tar -xzf '" + archive.string() + "' -C '" + unpacked.string() + "'").status, 0);
    for (const auto& [file, bytes] : bytesBefore) EXPECT_EQ(readText(unpacked / file), bytes) << file;
    // The memo and index files must also be in the backup, not only the .dbf files.
    EXPECT_TRUE(fs::exists(unpacked / "mszkifej.dbt"));
    EXPECT_TRUE(fs::exists(unpacked / "mszkifej.mdx"));
    fs::remove_all(unpacked);

    std::set<std::string> upgraded(out["upgraded"].begin(), out["upgraded"].end());
    EXPECT_EQ(out["created"], nlohmann::json::array({"afakod.dbf"}));
    for (const TableDecl& t : allTables()) {
        if (t.file == "afakod.dbf") continue;
        SCOPED_TRACE(t.file);
        const std::set<std::string> added = addedFields(t.file);
        // A table is listed exactly when it gained fields. A table that gained none must be
        // unchanged byte for byte.
        EXPECT_EQ(upgraded.count(t.file), added.empty() ? 0u : 1u);
        if (added.empty()) {
            EXPECT_EQ(readText(dir_ / t.file), bytesBefore[t.file]) << "untouched";
        }

        // The declared layout, in order.
        ASSERT_TRUE(e.USE((dir_ / t.file).string() + " EXCLUSIVE")) << e.errorDetail();
        // Equal counts and matching names by position show the new fields sit where the
        // declaration puts them.
        ASSERT_EQ(e.FieldCount(), static_cast<int>(t.fields.size()));
        for (int n = 1; n <= e.FieldCount(); ++n) {
            const FieldDecl& f = t.fields[static_cast<size_t>(n - 1)];
            EXPECT_EQ(e.Field(n), f.name);
            EXPECT_EQ(e.FieldType(n), std::string(1, f.type)) << f.name;
            EXPECT_EQ(e.FieldLen(n), storedWidth(f)) << f.name;
            EXPECT_EQ(e.FieldDec(n), f.decimals) << f.name;
        }
        // Every record with its values, memos and deleted flag; the new
        // fields blank.
        const Snapshot& old = before[t.file];
        ASSERT_EQ(e.RecCount(), old.records.size());
        for (uint32_t k = 1; k <= e.RecCount(); ++k) {
            ASSERT_TRUE(e.Go(k));
            std::map<std::string, std::string> now = render(e);
            // Old values are looked up by name, so a field moving position does not matter, only
            // its content.
            for (const auto& [name, value] : old.records[k - 1]) EXPECT_EQ(now[name], value) << name << " #" << k;
            for (const std::string& name : added) {
                const int n = e.FieldNo(name);
                const std::string type = e.FieldType(n);
                // A new field must be blank: C empty after trimming, N zero. Any other type must
                // be L and false.
                if (type == "C") {
                    EXPECT_EQ(engine::TrimStr(e.values().text(n)), "") << name;
                } else if (type == "N") {
                    EXPECT_EQ(e.values().number(n), 0.0) << name;
                } else {
                    EXPECT_EQ(type, "L") << name;
                    EXPECT_FALSE(e.values().logical(n)) << name;
                }
            }
        }
        // The index: the same tags, every record's key in place.
        EXPECT_EQ(e.productionIndexFlag(), !t.tags.empty());
        if (!t.tags.empty()) {
            ASSERT_TRUE(e.SetIndexTo()) << e.errorDetail();
            EXPECT_EQ(e.mdxIndex()->specs().size(), old.tags.size());
            // checkIndex returns a list of problems, so an empty list means every record's key is
            // present.
            EXPECT_EQ(engine::checkIndex(e), std::vector<std::string>{});
        }
        e.USE("");
    }

    // The VAT code register with the codes of today's law.
    ASSERT_TRUE(e.USE((dir_ / "afakod.dbf").string()));
    // Opening the index lets Find search by tag KOD.
    ASSERT_TRUE(e.SetIndexTo());
    EXPECT_EQ(e.RecCount(), 11u);
    for (const auto& [code, type] : std::vector<std::pair<const char*, const char*>>{
             {"AAM", "M"}, {"TAM", "M"}, {"KBAET", "M"}, {"KBAUK", "M"}, {"EAM", "M"}, {"NAM", "M"},
             {"ATK", "K"}, {"EUFAD37", "K"}, {"EUFADE", "K"}, {"EUE", "K"}, {"HO", "K"}}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(e.Find(code)) << "tag KOD finds it";
        EXPECT_EQ(engine::TrimStr(e.values().text(e.FieldNo("TIPUS"))), type);
        EXPECT_NE(engine::TrimStr(e.values().text(e.FieldNo("INDOK"))), "");
    }
    e.USE("");

    // Once only: a second run finds nothing to do and takes no backup.
    const ToolRun again = upgrade(dir_);
    ASSERT_EQ(again.status, 0) << again.err;
    const nlohmann::json second = nlohmann::json::parse(again.out);
    EXPECT_TRUE(second["backup"].is_null());
    EXPECT_TRUE(second["upgraded"].empty());
    EXPECT_TRUE(second["created"].empty());
    // Exactly one file in the backup directory shows the second run made no new archive.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "mentes"), fs::directory_iterator()), 1);
}

// A table another workstation has open cannot be rewritten: the tool says
// which, the table keeps its older layout and the backup is there.
TEST_F(OlderDirectory, ATableInUseStopsTheUpgrade) {
    // A second engine in the same process opens the table shared and holds it open while the tool
    // runs.
    engine::Engine other;
    other.setErrorHandler([](uint16_t, const std::string&) {});
    ASSERT_TRUE(other.USE((dir_ / "mszkifej.dbf").string())) << other.errorDetail();
    const ToolRun r = upgrade(dir_);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("mszkifej.dbf"), std::string::npos) << r.err;
    // Even when it fails, the tool names the backup it already took.
    EXPECT_NE(r.err.find("mentes/F"), std::string::npos) << "names the backup: " << r.err;
    other.USE("");
    ASSERT_TRUE(e.USE((dir_ / "mszkifej.dbf").string()));
    // FieldNo below 1 means the field does not exist, so the table kept its older layout.
    EXPECT_LT(e.FieldNo("AFAALAP27"), 1) << "no such field";
    e.USE("");
    // With the table free again the upgrade completes.
    EXPECT_EQ(upgrade(dir_).status, 0);
    ASSERT_TRUE(e.USE((dir_ / "mszkifej.dbf").string()));
    EXPECT_GT(e.FieldNo("AFAALAP27"), 0);
}

// A directory made by this version's init has nothing to upgrade.
TEST(Upgrade, ACurrentDirectoryIsLeftAlone) {
    const fs::path dir = scratch("current");
    // A directory initialised with --local already has today's layouts and the register.
    ASSERT_EQ(shell(std::string(RAKTAR_DB_TOOL) + " init '" + dir.string() + "' --local").status, 0);
    const std::string codes = readText(dir / "afakod.dbf");
    const ToolRun r = upgrade(dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // The exact output text is checked, including key order and the trailing newline.
    EXPECT_EQ(r.out, "{\"backup\":null,\"upgraded\":[],\"created\":[]}\n");
    // With nothing to upgrade, no backup directory is created at all.
    EXPECT_FALSE(fs::exists(dir / "mentes"));
    EXPECT_EQ(readText(dir / "afakod.dbf"), codes);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace data

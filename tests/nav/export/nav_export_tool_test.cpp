// raktar-db nav-export on a scratch data directory: the files, the
// manifest and the tool's own answer, for one invoice, a date range, and
// an invoice the authority would reject.
#include <nlohmann/json.hpp>

#include <cstdio>

#include "stored_fixture.h"

namespace nav {
namespace {

using namespace nav::testing;

class NavExportTool : public StoredExport {
protected:
    // Runs the tool; its standard output as JSON, its exit status.
    nlohmann::json Tool(const std::string& args, int* status) {
        // The tool's path comes from the RAKTAR_DB_TOOL macro. Stderr is discarded, so only the
        // JSON answer on stdout is read.
        const std::string cmd = std::string(RAKTAR_DB_TOOL) + " nav-export " + dir() + " " + args + " 2>/dev/null";
        FILE* p = ::popen(cmd.c_str(), "r");
        std::string out;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        const int raw = ::pclose(p);
        *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // Parsing without exceptions returns a discarded value on output that is not JSON, so the
        // usage-error run at the end cannot abort the test.
        return nlohmann::json::parse(out, nullptr, false);
    }
};

TEST_F(NavExportTool, OneInvoiceARangeAndARefusal) {
    TwoLineInvoice();
    Storno("2026-00002", "2026-00001");
    Head later{"2026-00003", "2026-00003", ""};
    later.date = "20260401";
    later.tax = "";
    later.partner = "";
    // The third invoice has no tax number and no partner, and it is dated after the range below,
    // so it is the one the export refuses.
    Invoice("mszkifej", later, {{"", "Szék", "", 1, "db", 1000, 27}});

    const std::string one = path("egy");
    int status = -1;
    nlohmann::json j = Tool("--invoice 2026-00002 --out " + one, &status);
    EXPECT_EQ(status, 0) << j.dump();
    ASSERT_EQ(j["written"].size(), 1u) << j.dump();
    EXPECT_EQ(j["written"][0]["file"], "2026-00002.xml");
    EXPECT_EQ(j["written"][0]["operation"], "STORNO");
    EXPECT_EQ(j["written"][0]["modification_index"], 1);
    EXPECT_EQ(j["written"][0]["original_invoice_number"], "2026-00001");
    Validate(ReadAll(one + "/2026-00002.xml"), "tool's storno");
    EXPECT_EQ(ReadAll(one + "/manifest.csv"),
              "file;invoiceNumber;operation;modificationIndex;originalInvoiceNumber\n"
              "2026-00002.xml;2026-00002;STORNO;1;2026-00001\n");

    const std::string march = path("marcius");
    // The range is written in two spellings, dashed and dotted; both must be accepted, and only
    // the base invoice and its storno fall inside it.
    j = Tool("--from 2026-03-01 --to 2026.03.31 --out " + march, &status);
    EXPECT_EQ(status, 0) << j.dump();
    EXPECT_EQ(j["written"].size(), 2u) << j.dump();
    EXPECT_TRUE(fs::exists(march + "/2026-00001.xml"));
    EXPECT_TRUE(fs::exists(march + "/2026-00002.xml"));
    EXPECT_FALSE(fs::exists(march + "/2026-00003.xml")) << "issued in April";

    const std::string april = path("aprilis");
    // A --from with no --to is open-ended. Only the third invoice qualifies and it is refused, so
    // the run exits 1, writes no file and no manifest.
    j = Tool("--from 20260401 --out " + april, &status);
    EXPECT_EQ(status, 1) << "a refused invoice is a failure of the run";
    EXPECT_TRUE(j["written"].empty()) << j.dump();
    ASSERT_EQ(j["problems"].size(), 1u) << j.dump();
    const std::string why = j["problems"][0];
    EXPECT_NE(why.find("2026-00003"), std::string::npos) << why;
    EXPECT_NE(why.find("Adószám"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(april + "/2026-00003.xml"));
    EXPECT_FALSE(fs::exists(april + "/manifest.csv"));

    // The output is ignored; a missing --out must be a usage error with status 2.
    Tool("--invoice 2026-00001", &status);
    EXPECT_EQ(status, 2) << "no --out";
}

}  // namespace
}  // namespace nav

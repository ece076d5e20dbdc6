// A process killed at any moment of a reindex or a pack leaves the table
// either as it was or rebuilt: it opens, its index checks clean, and every
// tag definition is still there.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/mdx_check.h"
#include "engine/mdx_index.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

constexpr uint32_t kRecords = 200000;
const std::vector<TagSpec> kTags = {
    {"KOD", "kod", "", false, false}, {"AR", "ar", "", true, false}, {"NEVKOD", "upper(nev)+kod", "ar>100", false, false}};

class CrashRebuild : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createAndOpen("t.dbf", {{"KOD", 'C', 8, 0}, {"NEV", 'C', 12, 0}, {"AR", 'N', 8, 0}});
        char kod[16];
        for (uint32_t i = 1; i <= kRecords; ++i) {
            std::snprintf(kod, sizeof kod, "%08u", (i * 7919u) % kRecords);
            e.ClearRecord();
            e.values().setText(1, kod);
            e.values().setText(2, i % 3 ? "alma" : "körte");
            e.values().setInteger(3, i % 1000);
            e.values().setDeleted(i % 2 == 0);
            ASSERT_TRUE(e.Append());
        }
        ASSERT_TRUE(e.MakeIndex(kTags)) << e.errorDetail();
        e.setProductionIndexFlag(true);
        e.USE("");
    }

    // Runs the operation in a child process and kills it after delay (or
    // lets it finish when delay is negative). Returns the child's run time.
    std::chrono::milliseconds runChild(bool pack, std::chrono::milliseconds delay) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = ::fork();
        if (pid == 0) {
            Engine child;
            child.Select(1);
            bool ok = child.USE(path("t.dbf") + " EXCLUSIVE") && child.SetIndexTo() &&
                      (pack ? child.Pack() : child.Reindex());
            child.USE("");
            ::_exit(ok ? 0 : 1);
        }
        if (delay.count() >= 0) {
            std::this_thread::sleep_for(delay);
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (delay.count() < 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    }

    // The table opens with its index, which holds every tag; the files are
    // those of a state that was checked whole (before, or after a complete
    // run): byte for byte, so that the walk of every tag need not be repeated
    // after each kill.
    void expectState(const std::string& when, const std::vector<std::vector<std::vector<uint8_t>>>& states) {
        {
            Engine after;
            after.Select(1);
            ASSERT_TRUE(after.USE(path("t.dbf") + " EXCLUSIVE")) << when << after.errorDetail();
            ASSERT_TRUE(after.SetIndexTo()) << when << after.errorDetail();
            std::vector<TagSpec> specs = after.mdxIndex()->specs();
            ASSERT_EQ(specs.size(), kTags.size()) << when;
            for (size_t i = 0; i < specs.size(); ++i) {
                EXPECT_EQ(specs[i].name, kTags[i].name) << when;
                EXPECT_EQ(specs[i].key, kTags[i].key) << when;
                EXPECT_EQ(specs[i].forExpr, kTags[i].forExpr) << when;
            }
        }
        std::vector<std::vector<uint8_t>> now = files();
        EXPECT_TRUE(std::find(states.begin(), states.end(), now) != states.end()) << when << ": a mixed state";
    }

    std::vector<std::vector<uint8_t>> files() { return {readFile(path("t.dbf")), readFile(path("t.mdx"))}; }

    void expectClean(const std::string& when) {
        Engine after;
        after.Select(1);
        ASSERT_TRUE(after.USE(path("t.dbf") + " EXCLUSIVE")) << when << after.errorDetail();
        ASSERT_TRUE(after.SetIndexTo()) << when << after.errorDetail();
        std::vector<std::string> problems = checkIndex(after);
        EXPECT_TRUE(problems.empty()) << when << ": " << problems.front();
    }

    void restore(const std::vector<std::vector<uint8_t>>& state) {
        writeFile(path("t.dbf"), state[0]);
        writeFile(path("t.mdx"), state[1]);
    }
};

TEST_F(CrashRebuild, KilledReindexLeavesOldOrNewIndex) {
    const auto before = files();
    // One run to completion gives the new state and the time the kills are
    // spread over.
    auto full = runChild(false, std::chrono::milliseconds(-1));
    expectClean("completed reindex");
    const auto rebuilt = files();
    for (int percent : {10, 50, 90}) {
        restore(before);
        runChild(false, full * percent / 100);
        expectState("reindex killed at " + std::to_string(percent) + "%", {before, rebuilt});
    }
}

TEST_F(CrashRebuild, KilledPackLeavesOldOrPackedTable) {
    const auto before = files();
    auto full = runChild(true, std::chrono::milliseconds(-1));
    expectClean("completed pack");
    const auto packed = files();
    ASSERT_NE(packed[0].size(), before[0].size());
    for (int percent : {10, 50, 90}) {
        restore(before);
        runChild(true, full * percent / 100);
        expectState("pack killed at " + std::to_string(percent) + "%", {before, packed});
    }
}

}  // namespace
}  // namespace engine::testing

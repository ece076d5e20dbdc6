// Another dBASE engine (TDbf of Free Pascal, built by the peers' install
// script as /tmp/tdbf_peer) walks every tag of our index in our order, within
// a time limit, after a build and after appends and rewrites. Skipped when
// the peer is not installed.
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/mdx_index.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

// The peer binary comes from the RAKTAR_TDBF_PEER environment variable when it is set, and from
// the fixed path otherwise; the test skips when nothing exists at the chosen path.
std::string peerPath() {
    const char* env = std::getenv("RAKTAR_TDBF_PEER");
    return env ? env : "/tmp/tdbf_peer";
}

class TdbfPeer : public EngineTest {
protected:
    // Tag name -> record numbers in the peer's order; empty on a hang.
    std::map<std::string, std::vector<uint32_t>> peerOrder() {
        std::string out = path("peer.txt");
        // The timeout ends a peer that loops after sixty seconds and gives a non-zero status;
        // stdout and stderr both go to peer.txt, which is read once whole for the failure message
        // and once line by line for the orders.
        std::string cmd = "timeout 60 " + peerPath() + " index " + path("t.dbf") + " >" + out + " 2>&1";
        int raw = std::system(cmd.c_str());
        std::vector<uint8_t> text = readFile(out);
        // The check does not stop the test, so whatever lines a failed or killed peer did print
        // are still parsed; only the first 500 bytes of its output go into the message.
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
            << "the peer failed or hung: " << std::string(text.begin(), text.begin() + std::min<size_t>(text.size(), 500));
        std::map<std::string, std::vector<uint32_t>> tags;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string word, name;
            words >> word >> name;
            // Only lines whose first word is "tag" count; the second word is the name with a
            // trailing colon, so "tag KOD: 3 1 2" gives tags["KOD"] = {3, 1, 2}.
            if (word != "tag") continue;
            name.pop_back();  // the colon
            std::vector<uint32_t>& order = tags[name];
            // Words that do not start with a digit are skipped, so labels printed between the
            // record numbers do not break the order.
            while (words >> word)
                if (std::isdigit(static_cast<unsigned char>(word[0]))) order.push_back(std::stoul(word));
        }
        return tags;
    }

    // Tag numbers for Set_Order_To start at 1, which is why expectSameOrder passes i + 1 for
    // tags[i]. The walk collects RecNo from GoTop until dEOF.
    std::vector<uint32_t> ourOrder(int tag) {
        e.Set_Order_To(tag);
        std::vector<uint32_t> order;
        for (e.GoTop(); !e.dEOF(); e.SKIP(1)) order.push_back(e.RecNo());
        return order;
    }

    void expectSameOrder(const char* when) {
        // The table is closed before the peer reads the files, then reopened EXCLUSIVE with its
        // index, so both walks see the same files.
        e.USE("");
        auto peer = peerOrder();
        e.Select(1);
        ASSERT_TRUE(e.USE(path("t.dbf") + " EXCLUSIVE"));
        ASSERT_TRUE(e.SetIndexTo());
        const auto& tags = e.mdxIndex()->tags;
        for (size_t i = 0; i < tags.size(); ++i) {
            const std::string& name = tags[i].slot.name;
            ASSERT_TRUE(peer.count(name)) << when << ": the peer did not walk " << name;
            std::vector<uint32_t> ours = ourOrder(static_cast<int>(i + 1));
            // No tag here has a FOR condition, so each walk must visit exactly RecCount records;
            // this catches a walk that loses or gains records before the orders are compared.
            EXPECT_EQ(ours.size(), e.RecCount()) << when;
            EXPECT_EQ(peer[name], ours) << when << ": tag " << name;
        }
    }

    void append(int i) {
        char kod[24];
        // For i = 1 this gives KOD "K0007919" and AR 37 / 4.0 - 300 = -290.75. AR stays between
        // -300 and 949.75. The date's year cycles over 30 values, its month over 12 and its day
        // over 1 to 28, so every date is valid.
        std::snprintf(kod, sizeof kod, "K%07d", (i * 7919) % 100000);
        e.ClearRecord();
        e.values().setText(1, kod);
        e.values().setNumber(2, (i * 37) % 5000 / 4.0 - 300);
        char date[16];
        std::snprintf(date, sizeof date, "%04d.%02d.%02d", 1990 + i % 30, 1 + i % 12, 1 + i % 28);
        e.values().setText(3, date);
        ASSERT_TRUE(e.Append()) << e.errorDetail();
    }
};

TEST_F(TdbfPeer, WalksEveryTagInOurOrder) {
    if (!std::filesystem::exists(peerPath())) GTEST_SKIP() << "TDbf peer not built (" << peerPath() << ")";
    createAndOpen("t.dbf", {{"KOD", 'C', 20, 0}, {"AR", 'N', 10, 2}, {"DAT", 'D', 8, 0}});
    for (int i = 0; i < 5000; ++i) append(i);
    ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false},
                             {"AR", "ar", "", false, false},
                             {"DATS", "dtos(dat)", "", false, false}}));
    e.setProductionIndexFlag(true);  // other engines open the index by this flag
    ASSERT_TRUE(e.SetIndexTo());
    expectSameOrder("built");
    for (int i = 5000; i < 7000; ++i) append(i);
    // k runs 1, 4, ..., 1999, which is 667 rewrites. Each rewrite moves the record's KOD and AR
    // keys, and DATS stays the same. The 2000 records appended just before go through index
    // maintenance rather than the build.
    for (uint32_t k = 1; k <= 2000; k += 3) {
        e.Go(k);
        e.values().setText(1, "A" + std::to_string(k));
        e.values().setNumber(2, -static_cast<double>(k));
        ASSERT_TRUE(e.Replace()) << e.errorDetail();
    }
    expectSameOrder("after appends and rewrites");
}

}  // namespace
}  // namespace engine::testing

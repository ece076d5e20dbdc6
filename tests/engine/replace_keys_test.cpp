// Rewriting a record keeps it findable: a key that does not change is not
// touched, and a changed key is stored so that a write cut off at any
// point leaves the record reachable through the key it carries on disk.
#include <cerrno>
#include <filesystem>
#include <map>

#include "engine/latin2.h"
#include "engine/mdx_check.h"
#include "engine/mdx_index.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

// Counts the writes to the table and its index; from the limit on, every
// write fails as on a machine that stopped there.
class CutOffIo : public PassThroughIo {
public:
    int limit = -1;  // -1: no limit
    int writes = 0;
    int open(const std::string& p, bool readOnly) override { return note(p, base().open(p, readOnly)); }
    int create(const std::string& p) override { return note(p, base().create(p)); }
    int64_t pwrite(int fd, const void* buf, size_t n, uint64_t offset) override {
        if (watched(fd)) {
            if (limit >= 0 && writes >= limit) return -EIO;
            ++writes;
        }
        return base().pwrite(fd, buf, n, offset);
    }
    int truncate(int fd, uint64_t size) override {
        if (watched(fd) && limit >= 0 && writes >= limit) return EIO;
        return base().truncate(fd, size);
    }

private:
    int note(const std::string& p, int fd) {
        if (fd >= 0) names_[fd] = p;
        return fd;
    }
    bool watched(int fd) const {
        auto it = names_.find(fd);
        return it != names_.end() && (endsWith(it->second, "t.dbf") || endsWith(it->second, "t.mdx"));
    }
    std::map<int, std::string> names_;
};

class ReplaceKeys : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createAndOpen("t.dbf", {{"KOD", 'C', 5, 0}, {"NEV", 'C', 10, 0}, {"DB", 'N', 5, 0}});
        for (int i = 1; i <= 40; ++i) {
            e.ClearRecord();
            e.values().setText(1, "K" + std::to_string(100 + i));
            e.values().setText(2, "nev" + std::to_string(i));
            e.values().setInteger(3, i);
            ASSERT_TRUE(e.Append());
        }
        ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}, {"NEV", "upper(nev)", "", false, false},
                                 {"DB", "db", "db>0", false, false}}))
            << e.errorDetail();
        e.setProductionIndexFlag(true);
        e.USE("");
        std::filesystem::copy_file(path("t.dbf"), path("orig.dbf"));
        std::filesystem::copy_file(path("t.mdx"), path("orig.mdx"));
    }
    void restore() {
        e.USE("");
        std::filesystem::copy_file(path("orig.dbf"), path("t.dbf"), std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(path("orig.mdx"), path("t.mdx"), std::filesystem::copy_options::overwrite_existing);
    }
    // Opens the table shared with its index, on record 7 and locked.
    void openOnRecord7() {
        e.Select(1);
        ASSERT_TRUE(e.USE(path("t.dbf"))) << e.errorDetail();
        ASSERT_TRUE(e.SetIndexTo()) << e.errorDetail();
        ASSERT_TRUE(e.Go(7));
        ASSERT_TRUE(e.RLock());
    }
};

TEST_F(ReplaceKeys, AnUnchangedKeyIsNotTouched) {
    CutOffIo io;
    openOnRecord7();
    io.writes = 0;
    e.values().setInteger(3, 77);  // only the DB tag's key changes
    ASSERT_TRUE(e.Replace()) << e.errorDetail();
    const int withOneKey = io.writes;
    io.writes = 0;
    e.values().setText(2, "nev7");  // no key changes at all
    ASSERT_TRUE(e.Replace()) << e.errorDetail();
    EXPECT_EQ(io.writes, 1) << "the record itself, no index node";
    EXPECT_GT(withOneKey, 1);
    e.USE("");
    e.USE(path("t.dbf"));
    e.SetIndexTo();
    EXPECT_TRUE(checkIndex(e).empty());
}

// Every prefix of the writes of a key-changing rewrite: the record carries
// its old or its new values, and the key it carries finds it in every tag.
TEST_F(ReplaceKeys, ACutOffRewriteLeavesTheRecordFindable) {
    int total = 0;
    {
        CutOffIo io;
        openOnRecord7();
        io.writes = 0;
        e.values().setText(1, "A0007");
        e.values().setText(2, "uj nev");
        e.values().setInteger(3, 0);  // leaves the DB tag (FOR db>0)
        ASSERT_TRUE(e.Replace()) << e.errorDetail();
        total = io.writes;
    }
    ASSERT_GT(total, 2);
    for (int cut = 0; cut <= total; ++cut) {
        SCOPED_TRACE("writes before the cut: " + std::to_string(cut));
        restore();
        {
            CutOffIo io;
            openOnRecord7();
            io.writes = 0;
            io.limit = cut;
            e.values().setText(1, "A0007");
            e.values().setText(2, "uj nev");
            e.values().setInteger(3, 0);
            e.Replace();
            e.USE("");
        }
        e.clearError();
        e.Select(1);
        ASSERT_TRUE(e.USE(path("t.dbf"))) << e.errorDetail();
        ASSERT_TRUE(e.SetIndexTo()) << e.errorDetail();
        ASSERT_TRUE(e.Go(7));
        const std::string kod = e.values().text(1);
        const std::string nev = e.values().text(2);
        ASSERT_TRUE(kod == "A0007" || kod == "K107 ") << kod;
        ASSERT_TRUE(e.Set_Order_To(1));
        ASSERT_TRUE(e.FindExact(kod));
        EXPECT_EQ(e.RecNo(), 7u) << "KOD";
        ASSERT_TRUE(e.Set_Order_To(2));
        ASSERT_TRUE(e.FindExact(UpperStr(nev)));
        EXPECT_EQ(e.RecNo(), 7u) << "NEV";
        e.Set_Order_To(0);
        // What a cut leaves over is a stale key check names, never a
        // missing one.
        for (const std::string& p : checkIndex(e))
            EXPECT_NE(p.find("extra key"), std::string::npos) << p;
    }
}

}  // namespace
}  // namespace engine::testing

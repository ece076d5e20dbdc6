/*
 * Tests the engine's MDX production index through the EngineTest fixture. Tables are created by
 * makeTable, filled through add(), indexed with MakeIndex and opened with SetIndexTo. The tests
 * then check the byte layout of a new file, seeks, walks in key order, and unique, descending and
 * FOR tags. They also check lock use on a shared index, node splits under many writes, pack and
 * zap, and the errors for missing or damaged files. After writes, expectConsistent runs checkIndex
 * to compare every tag with the records.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <random>
#include <set>

#include "engine/dbf_format.h"
#include "engine/latin2.h"
#include "engine/mdx_check.h"
#include "engine/mdx_format.h"
#include "engine/mdx_index.h"
#include "engine/file_io.h"
#include "engine/lock_offsets.h"
#include "engine_fixture.h"

namespace engine::testing {
using namespace std::string_literals;

namespace {

class Mdx : public EngineTest {
protected:
    // KOD C(5), NEV C(40), AR N(10,2), DAT D; indexed exclusively.
    void makeTable(const std::string& options = " EXCLUSIVE", const std::string& name = "t") {
        createAndOpen(name, {{"KOD", 'C', 5, 0}, {"NEV", 'C', 40, 0}, {"AR", 'N', 10, 2}, {"DAT", 'D', 8, 0}},
                      options);
    }
    // A table of its own per open mode, in the order of a KOD tag.
    void makeKodOrdered(const std::string& options) {
        // An empty options string means a shared open. The table name follows the mode, so both
        // modes in one test use separate files.
        makeTable(options, options.empty() ? "shared" : "exclusive");
        // Each MakeIndex entry reads as tag name, key expression, FOR condition (empty for none),
        // descending, unique, as the tests below use them.
        ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}}));
        ASSERT_TRUE(e.SetIndexTo());
    }
    void add(const std::string& kod, const std::string& nev = "", double ar = 0, const std::string& dat = "") {
        e.ClearRecord();
        e.values().setText(1, kod);
        e.values().setText(2, nev);
        e.values().setNumber(3, ar);
        e.values().setText(4, dat);
        // Checking shared() lets the same helper work in both modes: a shared table needs the
        // append lock held around Append, an exclusive one takes none.
        bool shared = e.cur().shared();
        if (shared) {
            ASSERT_TRUE(e.ALock());
        }
        ASSERT_TRUE(e.Append()) << e.errorDetail();
        if (shared) e.Unlock();
    }
    std::vector<uint32_t> order() {
        std::vector<uint32_t> seen;
        for (e.GoTop(); !e.dEOF(); e.SKIP(1)) seen.push_back(e.RecNo());
        return seen;
    }
    std::vector<std::string> kods() {
        std::vector<std::string> seen;
        // KOD is padded to its field width, so the padding is stripped to compare with plain
        // strings.
        for (e.GoTop(); !e.dEOF(); e.SKIP(1)) seen.push_back(RTrimStr(e.values().text(1)));
        return seen;
    }
    void expectConsistent() {
        std::vector<std::string> problems = checkIndex(e);
        // Only the first problem is printed; the empty check keeps front() from being called on an
        // empty list.
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    }
};

TEST_F(Mdx, FileLayoutByteForByte) {
    makeTable();
    e.setToday({2024, 3, 15});
    ASSERT_TRUE(e.MakeIndex({{"NEV", "upper(nev)", "", false, false},
                             {"DAT", "dat", "", false, false},
                             {"AR", "ar", "", true, false},
                             {"KOD", "kod", "", false, true}}));
    std::vector<uint8_t> b = readFile(path("t.mdx"));
    // At least the four 512-byte header blocks plus 2048 bytes per tag, so the fixed offsets read
    // below lie inside the file.
    ASSERT_GE(b.size(), 2048u + 4 * 2048);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[1], 124);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&b[4]), 2), "T\0"s.substr(0, 2));
    EXPECT_EQ(dbf::getU16(&b[20]), 2);
    EXPECT_EQ(dbf::getU16(&b[22]), 1024);
    EXPECT_EQ(b[24], 1);
    EXPECT_EQ(b[25], 48);
    EXPECT_EQ(b[26], 32);
    EXPECT_EQ(b[28], 4);
    EXPECT_EQ(dbf::getU32(&b[32]) * 512, b.size()) << "next free block is the end of the file";
    // Name tree: NEV is the root; DAT < NEV left, AR < DAT left of DAT, KOD < NEV then > DAT.
    auto slot = [&](int i) { return &b[512 + 32 * i]; };
    EXPECT_EQ(slot(0)[17], 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(slot(1) + 4)), "NEV");
    EXPECT_EQ(slot(1)[16], 2);
    EXPECT_EQ(slot(2)[16], 3);
    EXPECT_EQ(slot(2)[17], 4);
    EXPECT_EQ(slot(3)[18], 2);
    EXPECT_EQ(slot(4)[18], 2);
    EXPECT_EQ(slot(1)[19], 2);
    EXPECT_EQ(slot(1)[20], 'C');
    EXPECT_EQ(slot(3)[20], 'N');
    struct Want { int slot; uint8_t format; char type; int keyLen, maxKeys, dateFlag, itemLen, unique; };
    // The expected numbers follow two rules. Item length is key length + 4, rounded up to a
    // multiple of 4 (5 + 4 = 9 → 12). Keys per node is (1024 − 12) / item length (1012 / 44 = 23,
    // 1012 / 16 = 63). The numeric key is 12 bytes, the packed size.
    const Want wants[] = {{1, 0x10, 'C', 40, 23, 0, 44, 0}, {2, 0x10, 'D', 8, 84, 1, 12, 0},
                          {3, 0x18, 'N', 12, 63, 0, 16, 0}, {4, 0x50, 'C', 5, 84, 0, 12, 1}};
    for (const Want& w : wants) {
        // The first four bytes of a slot give the tag header's block, and times 512 give its file
        // offset.
        const uint8_t* a = &b[dbf::getU32(slot(w.slot)) * 512];
        EXPECT_EQ(a[8], w.format) << w.slot;
        EXPECT_EQ(a[9], w.type) << w.slot;
        EXPECT_EQ(dbf::getU16(a + 12), w.keyLen) << w.slot;
        EXPECT_EQ(dbf::getU16(a + 14), w.maxKeys) << w.slot;
        EXPECT_EQ(dbf::getU16(a + 16), w.dateFlag) << w.slot;
        EXPECT_EQ(dbf::getU16(a + 18), w.itemLen) << w.slot;
        EXPECT_EQ(a[23], w.unique) << w.slot;
        EXPECT_EQ(a[245], 0) << w.slot;
    }
    // The key expression is stored from byte 24 of the tag header and ends at a zero byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[dbf::getU32(slot(1)) * 512 + 24])), "upper(nev)");
}

TEST_F(Mdx, OrderFindAndFindExact) {
    makeTable();
    for (const char* k : {"DD", "ABC", "B", "ABX", "A"}) add(k);
    ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}}));
    ASSERT_TRUE(e.SetIndexTo());
    EXPECT_EQ(e.CurrentOrder(), 1);
    EXPECT_EQ(kods(), (std::vector<std::string>{"A", "ABC", "ABX", "B", "DD"}));
    // Find matches a key prefix: "AB" lands on the first key that starts with it, ABC. FindExact
    // then refuses "AB" as a whole key.
    EXPECT_TRUE(e.Find("AB"));
    EXPECT_EQ(e.values().text(1), "ABC  ");
    EXPECT_FALSE(e.FindExact("AB"));
    EXPECT_TRUE(e.FindExact("ABX"));
    // ABX was the fourth record added.
    EXPECT_EQ(e.RecNo(), 4u);
    ASSERT_TRUE(e.SKIP(1));
    EXPECT_EQ(e.values().text(1), "B    ") << "stepping continues in key order";
    // A failed Find leaves EOF at record 6, one past the five records, and SKIP(-1) from there
    // reaches the last key, DD.
    EXPECT_FALSE(e.Find("ZZ"));
    EXPECT_TRUE(e.dEOF());
    EXPECT_EQ(e.RecNo(), 6u);
    ASSERT_TRUE(e.SKIP(-1));
    EXPECT_EQ(e.values().text(1), "DD   ");
    // Order 0 is natural order: records go by number, and Find is refused with 254.
    ASSERT_TRUE(e.Set_Order_To(0));
    EXPECT_EQ(order(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(e.Find("A"));
    EXPECT_EQ(e.errorCode(), 254);
    EXPECT_EQ(e.errorDetail(), "Cannot use Find() with index order 0 (natural order) [Find]");
    // Only one tag exists, so order 2 is rejected with 220.
    EXPECT_FALSE(e.Set_Order_To(2));
    EXPECT_EQ(e.errorCode(), 220);
    EXPECT_EQ(e.errorDetail(),
              "Invalid Index Order Specified: SET_ORDER_TO. [Set_Order_To(2)] (DBF=" + path("t.dbf") + ")");
}

// A record another workarea appended is found through the shared index and
// read, not refused for a record count this workarea knew before; a key whose
// record cannot be read is a failed seek, never the previous record's values.
TEST_F(Mdx, FindExactReadsARecordAnotherWorkareaAppended) {
    makeTable();
    ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}}));
    // The exclusive table is closed so that both workareas below can open it shared.
    e.USE("");
    e.Select(1);
    ASSERT_TRUE(e.USE(path("t")));
    ASSERT_TRUE(e.SetIndexTo());
    add("A", "first");
    e.Select(2);
    ASSERT_TRUE(e.USE(path("t") + " ALIAS OTHER"));
    ASSERT_TRUE(e.SetIndexTo());
    // Workarea 2 has seen the file with one record.
    ASSERT_TRUE(e.FindExact("A"));
    e.Select(1);
    // The record is appended through workarea 1 after workarea 2 opened the table, so workarea 2
    // must read record 2 from the file.
    add("B", "second");
    e.Select(2);
    ASSERT_TRUE(e.FindExact("B")) << e.errorDetail();
    EXPECT_EQ(e.RecNo(), 2u);
    EXPECT_EQ(RTrimStr(e.values().text(2)), "second");

    // The key of a record the file no longer holds.
    e.Select(1);
    add("C", "third");
    // Cuts the .dbf at the start of record 3, so its key stays in the index while its bytes are
    // gone.
    ASSERT_EQ(::truncate(path("t.dbf").c_str(), static_cast<off_t>(e.cur().recordOffset(3))), 0);
    e.Select(2);
    // Record 2's values are loaded first, so the test can see that the failed seek below does not
    // leave them current.
    ASSERT_TRUE(e.FindExact("B"));
    EXPECT_FALSE(e.FindExact("C"));
    EXPECT_NE(e.errorCode(), 0);
    EXPECT_NE(RTrimStr(e.values().text(2)), "second");
}

TEST_F(Mdx, UniqueDescendingAndForTags) {
    makeTable();
    add("A", "x", 5);
    add("B", "x", -2);
    add("C", "y", 5);
    ASSERT_TRUE(e.MakeIndex({{"NEVU", "nev", "", false, true},
                             {"ARD", "ar", "", true, false},
                             {"POS", "kod", "ar > 0", false, false}}));
    ASSERT_TRUE(e.SetIndexTo());
    add("D", "y", 7);  // duplicate name: no key in the unique tag
    // Records 2 and 4 repeat the names x and y of records 1 and 3.
    EXPECT_EQ(order(), (std::vector<uint32_t>{1, 3})) << "one record per distinct name";
    ASSERT_TRUE(e.Set_Order_To(2));
    // Descending by ar: 7 (D), 5 (A), 5 (C), −2 (B); A comes before C because it has the lower
    // record number.
    EXPECT_EQ(kods(), (std::vector<std::string>{"D", "A", "C", "B"})) << "descending; equal keys by record";
    ASSERT_TRUE(e.Set_Order_To(3));
    EXPECT_EQ(kods(), (std::vector<std::string>{"A", "C", "D"})) << "B fails the FOR condition";
    // Record 2 (B, ar −2) has no key in POS. Since B sorts between A and C, SKIP(1) lands on C.
    ASSERT_TRUE(e.Go(2));
    ASSERT_TRUE(e.SKIP(1)) << "from a record outside the tag, stepping goes on from its place";
    EXPECT_EQ(e.values().text(1), "C    ");
    expectConsistent();
}

// A file layer that watches the index file: whether each write of its
// header blocks or of a tag header happens under the lock of byte 0.
class IndexLockWatch final : public PassThroughIo {
public:
    int locked = 0, unlocked = 0;  // header and tag header writes

    int open(const std::string& p, bool readOnly) override {
        int fd = base().open(p, readOnly);
        // Only the .mdx descriptor is remembered, so writes and locks on other files are never
        // counted.
        if (endsWith(p, ".mdx")) mdx_ = fd;
        return fd;
    }
    int64_t pwrite(int fd, const void* buf, size_t n, uint64_t offset) override {
        // The header is blocks 0-3; tag headers are written whole (1024
        // bytes) with the key expression at byte 24, nodes start with a
        // key count.
        if (fd == mdx_ && (offset < 2048 || isTagHeader(buf, n))) ++(held_ ? locked : unlocked);
        return base().pwrite(fd, buf, n, offset);
    }
    int lock(int fd, uint64_t start, uint64_t len) override {
        int rc = base().lock(fd, start, len);
        // Only a successful one-byte lock at kIndexLock on the index file counts as holding it.
        if (fd == mdx_ && start == locks::kIndexLock && len == 1 && rc == 0) held_ = true;
        return rc;
    }
    int unlock(int fd, uint64_t start, uint64_t len) override {
        if (fd == mdx_ && start == locks::kIndexLock && len == 1) held_ = false;
        return base().unlock(fd, start, len);
    }

private:
    // A tag header is recognised by its 1024-byte size and the key text "kod" at byte 24, which
    // fits the kod tags these tests create.
    static bool isTagHeader(const void* buf, size_t n) {
        return n == 1024 && std::memcmp(static_cast<const char*>(buf) + 24, "kod", 3) == 0;
    }
    int mdx_ = -1;
    bool held_ = false;
};

TEST_F(Mdx, ASharedIndexWritesItsHeadersUnderTheIndexFileLock) {
    makeTable();
    ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}}));
    e.USE("");
    {
        IndexLockWatch watch;
        e.Select(1);
        ASSERT_TRUE(e.USE(path("t")));
        ASSERT_TRUE(e.SetIndexTo());
        // Enough keys for leaf and root splits: new blocks move the next free
        // block of the header, a new root rewrites the tag header.
        for (int i = 0; i < 400; ++i) add(std::to_string(10000 + i));
        // More than two header or tag-header writes happened, and none of them without the lock.
        EXPECT_GT(watch.locked, 2);
        EXPECT_EQ(watch.unlocked, 0);
        e.USE("");
    }
    // A new watcher, counting from zero, for the exclusive open.
    IndexLockWatch watch;
    e.Select(1);
    ASSERT_TRUE(e.USE(path("t") + " EXCLUSIVE"));
    ASSERT_TRUE(e.SetIndexTo());
    for (int i = 0; i < 400; ++i) add(std::to_string(20000 + i));
    // An exclusive table may hold its node and header writes until it is
    // closed.
    expectConsistent();
    // The counts are read after closing, which is when an exclusive table may write what it held
    // back.
    e.USE("");
    EXPECT_EQ(watch.locked, 0) << "an exclusive table takes no locks";
    EXPECT_GT(watch.unlocked, 0);
}

TEST_F(Mdx, ManyWritesKeepTheTreeInOrder) {
    makeTable();
    ASSERT_TRUE(e.MakeIndex({{"NEV", "nev", "", false, false},
                             {"ARD", "ar", "", true, false},
                             {"DAT", "dtos(dat)", "", false, false}}));
    ASSERT_TRUE(e.SetIndexTo());
    std::mt19937 rng(42);
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) {
        std::string n = "n" + std::to_string(rng() % 700);  // many duplicates
        names.push_back(n);
        add(std::to_string(i), n, static_cast<double>(rng() % 2000) / 10 - 50,
            "2024.0" + std::to_string(1 + rng() % 9) + ".1" + std::to_string(rng() % 9));
    }
    expectConsistent();
    // Rewrite a third of the records with new keys.
    for (int i = 0; i < 1000; ++i) {
        uint32_t k = 1 + rng() % 3000;
        // Records are picked at random, so one may be rewritten twice; names[k - 1] keeps its
        // latest name so the list matches the table.
        ASSERT_TRUE(e.Go(k));
        e.values().setText(2, "m" + std::to_string(rng() % 50));
        e.values().setNumber(3, static_cast<double>(rng() % 100));
        ASSERT_TRUE(e.Replace()) << e.errorDetail();
        names[k - 1] = RTrimStr(e.values().text(2));
    }
    expectConsistent();
    // Sorting the tracked names gives the expected walk of tag 1, which keys on nev; with
    // duplicates only the names are comparable, not record numbers.
    std::sort(names.begin(), names.end());
    ASSERT_TRUE(e.Set_Order_To(1));
    std::vector<std::string> walked;
    for (e.GoTop(); !e.dEOF(); e.SKIP(1)) walked.push_back(RTrimStr(e.values().text(2)));
    EXPECT_EQ(walked, names);
    std::vector<std::string> backwards;
    // Walking from GoBottom with SKIP(-1) must visit the same names in reverse.
    for (e.GoBottom(); !e.dBOF(); e.SKIP(-1)) backwards.push_back(RTrimStr(e.values().text(2)));
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, names);
}

// After each append the cursor stands on the new record in the controlling
// order: its neighbours are the keys next to it, equal keys included, also
// when the append split a node.
TEST_F(Mdx, AnAppendedRecordStandsInItsPlaceInTheOrder) {
    for (const char* options : {" EXCLUSIVE", ""}) {
        SCOPED_TRACE(options);
        makeKodOrdered(options);
        // A fatal assertion inside makeKodOrdered only returns from that helper, so the test must
        // check and stop here.
        if (HasFatalFailure()) return;
        std::mt19937 rng(7);
        std::multiset<std::string> keys;
        for (int i = 0; i < 400; ++i) {
            // Only 60 distinct keys over 400 appends, so runs of equal keys build up and cross
            // node splits.
            std::string kod = std::to_string(10 + rng() % 60);  // many equal keys
            add(kod);
            const uint32_t recNo = e.RecNo();
            keys.insert(kod);
            // lower_bound finds the first equal key, the new record's place. Its neighbours are
            // the key before that position and the one after it, which may be an older equal key.
            auto at = keys.lower_bound(kod);  // equal keys go before the older ones
            ASSERT_EQ(RTrimStr(e.values().text(1)), kod);
            ASSERT_TRUE(e.SKIP(-1));
            if (at == keys.begin()) {
                EXPECT_TRUE(e.dBOF());
            } else {
                EXPECT_EQ(RTrimStr(e.values().text(1)), *std::prev(at)) << "append " << i;
            }
            // SKIP(-1) moved the cursor, so it goes back to the new record before stepping
            // forward.
            ASSERT_TRUE(e.Go(recNo));
            ASSERT_TRUE(e.SKIP(1));
            if (std::next(at) == keys.end()) {
                EXPECT_TRUE(e.dEOF());
            } else {
                EXPECT_EQ(RTrimStr(e.values().text(1)), *std::next(at)) << "append " << i;
            }
        }
        expectConsistent();
        // The table is closed before the loop opens the other mode's table.
        e.USE("");
    }
}

// A rewrite finds its record's old key among equal keys spread over several
// leaves (shared: every node written at once; exclusive: held back).
TEST_F(Mdx, RewritesFindTheirKeyAmongEqualKeysOverManyLeaves) {
    for (const char* options : {" EXCLUSIVE", ""}) {
        SCOPED_TRACE(options);
        makeKodOrdered(options);
        if (HasFatalFailure()) return;
        const uint32_t kRecords = 500;  // about six leaves of one key
        for (uint32_t i = 0; i < kRecords; ++i) add("same", std::to_string(i));
        std::mt19937 rng(11);
        for (int i = 0; i < 300; ++i) {
            const uint32_t recNo = 1 + rng() % kRecords;
            ASSERT_TRUE(e.Go(recNo));
            // An empty options string means a shared open, where each rewrite holds a record lock
            // around Replace.
            if (*options == 0) {
                ASSERT_TRUE(e.RLock());
            }
            e.values().setText(2, "rewritten " + std::to_string(i));
            if (i % 50 == 0) e.values().setText(1, "other");  // now and then the key changes too
            ASSERT_TRUE(e.Replace()) << e.errorDetail();
            if (*options == 0) e.Unlock();
        }
        expectConsistent();
        std::vector<uint32_t> seen = order();
        // The sorted record numbers must be exactly 1..500. A rewrite that missed its old key
        // among the equal keys would leave a duplicate or lose the record.
        std::sort(seen.begin(), seen.end());
        std::vector<uint32_t> all(kRecords);
        for (uint32_t i = 0; i < kRecords; ++i) all[i] = i + 1;
        EXPECT_EQ(seen, all) << "every record once in the tag";
        e.USE("");
    }
}

TEST_F(Mdx, AWhileConditionStopsAtTheFirstKeyOutOfScope) {
    makeTable();
    // Records 2, 4 and 5 hold A; record 1 holds B.
    for (const char* k : {"B", "A", "C", "A", "A"}) add(k);
    ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}}));
    ASSERT_TRUE(e.SetIndexTo());
    ASSERT_TRUE(e.Find("A"));
    ASSERT_TRUE(e.Set_While_To("kod == \"A    \""));
    int seen = 1;
    while (e.SKIP(1) && !e.dEOF()) ++seen;
    EXPECT_EQ(seen, 3);
    EXPECT_TRUE(e.dEOF());
    EXPECT_EQ(e.values().text(1), "B    ") << "the first record out of scope is current";
    ASSERT_TRUE(e.Set_While_To(""));
    // A filter, unlike the while condition, skips B and goes on to C.
    ASSERT_TRUE(e.Set_Filter_To(".NOT. (kod = \"B\")"));
    EXPECT_EQ(kods(), (std::vector<std::string>{"A", "A", "A", "C"}));
}

TEST_F(Mdx, EqualKeysGoBeforeExistingOnes) {
    makeTable();
    ASSERT_TRUE(e.MakeIndex({{"NEV", "nev", "", false, false}}));
    ASSERT_TRUE(e.SetIndexTo());
    add("1", "same");
    add("2", "same");
    add("3", "same");
    // Each new equal key goes before the older ones, so the walk shows the newest record first.
    EXPECT_EQ(order(), (std::vector<uint32_t>{3, 2, 1}));
    ASSERT_TRUE(e.Reindex());
    EXPECT_EQ(order(), (std::vector<uint32_t>{1, 2, 3})) << "a build orders equal keys by record number";
}

TEST_F(Mdx, PackAndZapRebuildTheTags) {
    makeTable();
    for (const char* k : {"E", "D", "C", "B", "A"}) add(k);
    ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}}));
    ASSERT_TRUE(e.SetIndexTo());
    for (const char* k : {"D", "B"}) {
        ASSERT_TRUE(e.Find(k));
        ASSERT_TRUE(e.DeleteRec());
    }
    // DeleteRec only marks D and B, so the walk still shows five keys.
    EXPECT_EQ(kods().size(), 5u) << "deleted records keep their keys";
    // Pack removes the marked records and rebuilds the tag, leaving A, C and E.
    ASSERT_TRUE(e.Pack());
    EXPECT_EQ(kods(), (std::vector<std::string>{"A", "C", "E"}));
    expectConsistent();
    ASSERT_TRUE(e.Zap());
    EXPECT_TRUE(kods().empty());
    // An append after Zap must go into the emptied tag.
    add("Z");
    EXPECT_EQ(kods(), (std::vector<std::string>{"Z"}));
    expectConsistent();
}

TEST_F(Mdx, OpeningFailures) {
    makeTable();
    add("A");
    // No index has been made yet, so opening the missing .mdx fails with 2 and its path.
    EXPECT_FALSE(e.SetIndexTo());
    EXPECT_EQ(e.errorCode(), 2);
    EXPECT_EQ(e.errorDetail(), "SetIndexTo(" + path("t.mdx") + ")");
    // A file of zeros exists but is no valid index, which gives 222.
    writeFile(path("t.mdx"), std::vector<uint8_t>(3000, 0));
    EXPECT_FALSE(e.SetIndexTo());
    EXPECT_EQ(e.errorCode(), 222);
    EXPECT_EQ(e.errorDetail(), "Unable to open index: " + path("t.mdx"));
    EXPECT_FALSE(e.Set_Order_To(1));
    EXPECT_EQ(e.errorCode(), 221);
    EXPECT_EQ(e.errorDetail(), "Index not open.. (DBF=" + path("t.dbf") + ") [Set_Order_To(1)]");
    // The key would be 5 + 3 × 40 = 125 characters long.
    EXPECT_FALSE(e.MakeIndex({{"X", "kod + nev + nev + nev", "", false, false}}));
    EXPECT_EQ(e.errorCode(), 266);
    // A FOR condition must be logical, and ar is numeric.
    EXPECT_FALSE(e.MakeIndex({{"X", "kod", "ar", false, false}}));
    EXPECT_EQ(e.errorDetail(), "Invalid FOR expression for X [AddIndexTag()]");
}

TEST_F(Mdx, DamagedNodesGiveErrorsNotCrashes) {
    makeTable();
    for (int i = 0; i < 200; ++i) add(std::to_string(i));
    ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}}));
    e.USE("");
    std::vector<uint8_t> good = readFile(path("t.mdx"));
    // The slot at 512 + 32 gives the KOD tag header's block, and its first four bytes give the
    // root node's block.
    uint32_t anchorBlock = dbf::getU32(&good[512 + 32]);
    uint32_t root = dbf::getU32(&good[anchorBlock * 512]);
    // Each case writes a changed copy of the good file, opens it and walks the tag until an error,
    // so damage must show up as a reported code.
    auto damaged = [&](auto change) {
        std::vector<uint8_t> b = good;
        change(b);
        writeFile(path("t.mdx"), b);
        e.Select(1);
        // Shared: an exclusive open rebuilds a damaged index instead.
        ASSERT_TRUE(e.USE(path("t")));
        e.SetIndexTo();
        for (e.GoTop(); !e.dEOF() && e.errorCode() == 0; e.SKIP(1)) {
        }
        e.USE("");
    };
    // Cleared before each case, so lastReported() reflects only that case.
    reported.clear();
    damaged([&](std::vector<uint8_t>& b) { dbf::putU32(&b[root * 512], 900); });  // key count
    EXPECT_EQ(lastReported(), 222);
    reported.clear();
    damaged([&](std::vector<uint8_t>& b) { dbf::putU32(&b[root * 512 + 8], 99999); });  // child past the end
    EXPECT_EQ(lastReported(), 222);
    reported.clear();
    // A child that points back at the root only has to give some nonzero error.
    damaged([&](std::vector<uint8_t>& b) { dbf::putU32(&b[root * 512 + 8], root); });  // a cycle
    EXPECT_NE(lastReported(), 0);
    reported.clear();
    damaged([&](std::vector<uint8_t>& b) { dbf::putU16(&b[anchorBlock * 512 + 12], 300); });  // key length
    EXPECT_EQ(lastReported(), 222);
}

TEST_F(Mdx, SortSpillsToATemporaryFileWhenMemoryIsShort) {
    makeTable();
    std::mt19937 rng(1);
    for (int i = 0; i < 2000; ++i) add(std::to_string(rng() % 100000));
    e.settings.indexSortMemory = 4096;  // about 450 items per run
    // Two tags on the same key, the second descending and unique, are both built through the
    // spilled sort.
    ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}, {"KODD", "kod", "", true, true}}));
    ASSERT_TRUE(e.SetIndexTo());
    expectConsistent();
    // The check is repeated with the unique descending tag in control.
    ASSERT_TRUE(e.Set_Order_To(2));
    expectConsistent();
}

}  // namespace
}  // namespace engine::testing

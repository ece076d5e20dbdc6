// Several processes on one data directory: locks, shared record counts, the
// semaphore file, and a stress run whose result must stay consistent.
#include <sys/stat.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <functional>
#include <random>

#include "engine/latin2.h"
#include "engine/mdx_check.h"
#include "engine/mdx_index.h"
#include "engine/semaphore.h"
#include "raktar_db_fixture.h"

namespace engine::testing {
namespace {

// A child process that runs body with its own engine and exits with its
// result; the parent talks to it through two pipes (one byte per step).
class Child {
public:
    explicit Child(std::function<int(Engine&, Child&)> body) {
        if (::pipe(toChild_) != 0 || ::pipe(toParent_) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            Engine engine;
            engine.setErrorHandler([](uint16_t, const std::string&) {});
            int rc = body(engine, *this);
            ::_exit(rc);
        }
    }
    // Parent side.
    void send() { ASSERT_EQ(::write(toChild_[1], "x", 1), 1); }
    void awaitChild() {
        char c;
        ASSERT_EQ(::read(toParent_[0], &c, 1), 1);
    }
    void kill() { ::kill(pid_, SIGKILL); }
    int join() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }
    // Child side.
    void signal() { (void)!::write(toParent_[1], "x", 1); }
    void wait() {
        char c;
        (void)!::read(toChild_[0], &c, 1);
    }

private:
    pid_t pid_ = -1;
    int toChild_[2]{}, toParent_[2]{};
};

class MultiProcess : public RaktarDb {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Semaphore::pauseMicros = 1000;
        ASSERT_TRUE(e.CreateDbf(path("t"), {{"KOD", 'C', 8, 0}, {"DB", 'N', 10, 0}}));
        e.Select(1);
        ASSERT_TRUE(e.USE(path("t") + " EXCLUSIVE"));
        for (int i = 1; i <= 10; ++i) appendTexts({"r" + std::to_string(i)});
        e.USE("");
    }
    void TearDown() override {
        Semaphore::pauseMicros = 10000;
        Semaphore::writerWaitSeconds = 100;
        EngineTest::TearDown();
    }
    void index() {
        e.Select(1);
        ASSERT_TRUE(e.USE(path("t") + " EXCLUSIVE"));
        ASSERT_TRUE(e.MakeIndex({{"KOD", "kod", "", false, false}, {"DB", "db", "", true, false}}));
        e.USE("");
    }
    std::vector<uint8_t> semaphore() { return readFile(path("t.@s@")); }
};

TEST_F(MultiProcess, ALockedRecordIsRefusedAtOnceItsNeighbourIsNot) {
    e.Select(1);
    ASSERT_TRUE(e.USE(path("t")));
    ASSERT_TRUE(e.Go(5));
    ASSERT_TRUE(e.RLock());
    const std::string table = path("t");
    Child child([table](Engine& c, Child&) {
        c.Select(1);
        if (!c.USE(table)) return 10;
        c.Go(5);
        if (c.RLock()) return 11;
        c.Go(6);
        if (!c.RLock()) return 12;
        if (c.ALock()) return 13;  // holds a record lock
        c.Unlock();
        return c.ALock() ? 0 : 14;
    });
    EXPECT_EQ(child.join(), 0);
    EXPECT_TRUE(e.ALock() == false) << "the record lock is still ours";
    e.Unlock();
    EXPECT_TRUE(e.ALock()) << "the child's append lock went with it";
}

TEST_F(MultiProcess, AppendsOfOneBecomeVisibleToTheOther) {
    e.Select(1);
    ASSERT_TRUE(e.USE(path("t")));
    EXPECT_EQ(e.RecCount(), 10u);
    const std::string table = path("t");
    Child child([table](Engine& c, Child&) {
        c.Select(1);
        if (!c.USE(table) || !c.ALock()) return 10;
        for (int i = 0; i < 3; ++i) {
            c.ClearRecord();
            if (!c.Append()) return 11;
        }
        c.Unlock();
        return 0;  // exits without closing: the header is not rewritten
    });
    ASSERT_EQ(child.join(), 0);
    EXPECT_EQ(e.RecCount(), 13u);
    ASSERT_TRUE(e.Go(13));
}

TEST_F(MultiProcess, TheSemaphoreCountsUsersAndGoesWithTheLast) {
    index();
    e.Select(1);
    ASSERT_TRUE(e.USE(path("t")));
    ASSERT_TRUE(e.SetIndexTo());
    ASSERT_EQ(semaphore().size(), 4u);
    EXPECT_EQ(semaphore()[0], 1);
    const std::string table = path("t");
    Child child([table](Engine& c, Child& self) {
        c.Select(1);
        if (!c.USE(table) || !c.SetIndexTo()) return 10;
        self.signal();
        self.wait();
        c.USE("");
        self.signal();
        return 0;
    });
    child.awaitChild();
    EXPECT_EQ(semaphore()[0], 2);
    child.send();
    child.awaitChild();
    EXPECT_EQ(semaphore()[0], 1);
    EXPECT_EQ(child.join(), 0);
    e.USE("");
    EXPECT_FALSE(FileExist(path("t.@s@")));
}

TEST_F(MultiProcess, ASemaphoreFromAnEarlierDayIsStartedAgain) {
    index();
    writeFile(path("t.@s@"), {7, 3, 9, 0});
    struct utimbuf yesterday {};
    yesterday.actime = yesterday.modtime = ::time(nullptr) - 2 * 24 * 3600;
    ASSERT_EQ(::utime(path("t.@s@").c_str(), &yesterday), 0);
    e.Select(1);
    ASSERT_TRUE(e.USE(path("t")));
    ASSERT_TRUE(e.SetIndexTo());
    EXPECT_EQ(semaphore(), (std::vector<uint8_t>{1, 0, 0, 0}));
}

// An exclusive open excludes every other open, in another process too; two
// shared opens share the table.
TEST_F(MultiProcess, ExclusiveAndSharedOpensAcrossProcesses) {
    struct Eset {
        const char *elso, *masodik;  // "" or " EXCLUSIVE"
        const char* hiba;            // the second open's text; "" : it opens
    } esetek[] = {
        {" EXCLUSIVE", "", "The table is opened exclusively by another workstation."},
        {"", " EXCLUSIVE", "The table is in use by another workstation, it cannot be opened exclusively."},
        {" EXCLUSIVE", " EXCLUSIVE", "The table is in use by another workstation, it cannot be opened exclusively."},
        {"", "", ""},
    };
    const std::string table = path("t");
    for (const Eset& c : esetek) {
        e.Select(1);
        ASSERT_TRUE(e.USE(table + c.elso));
        const std::string masodik = c.masodik, hiba = c.hiba;
        Child child([&](Engine& o, Child&) {
            o.Select(1);
            const bool opened = o.USE(table + masodik);
            if (hiba.empty()) return opened && o.RecCount() == 10 ? 0 : 10;
            if (opened) return 11;
            if (o.errorCode() != 32) return 12;
            return o.errorDetail() == "Failure to open " + table + ".dbf [USE/OpenDbf]\r\n" + hiba ? 0 : 13;
        });
        EXPECT_EQ(child.join(), 0) << c.elso << " then" << c.masodik;
        e.USE("");
    }
}

// Pack, Zap and MakeIndex reopen a shared table exclusively; while another
// process has it open they fail and change nothing.
TEST_F(MultiProcess, PackZapAndMakeIndexFailWhileAnotherProcessHasTheTableOpen) {
    e.Select(1);
    ASSERT_TRUE(e.USE(path("t")));
    ASSERT_TRUE(e.Go(2));
    ASSERT_TRUE(e.RLock());
    ASSERT_TRUE(e.DeleteRec());
    ASSERT_TRUE(e.Unlock());
    const std::string table = path("t");
    Child child([table](Engine& o, Child& self) {
        o.Select(1);
        if (!o.USE(table)) return 10;
        self.signal();
        self.wait();
        return 0;
    });
    child.awaitChild();
    const std::string refused =
        "Cannot open database exclusively, another workstation uses it: " + path("t.dbf") + " [";
    EXPECT_FALSE(e.Pack());
    EXPECT_EQ(e.errorCode(), 32);
    EXPECT_EQ(e.errorDetail(), refused + "Pack]");
    EXPECT_FALSE(e.Zap());
    EXPECT_EQ(e.errorDetail(), refused + "Zap]");
    EXPECT_FALSE(e.MakeIndex({{"KOD", "kod", "", false, false}}));
    EXPECT_EQ(e.errorDetail(), refused + "MakeIndex]");
    EXPECT_FALSE(std::filesystem::exists(path("t.mdx")));
    EXPECT_EQ(e.RecCount(), 10u) << "nothing packed or zapped";
    EXPECT_EQ(e.Peek(0, 2), "*");
    ASSERT_TRUE(e.Go(3));
    EXPECT_TRUE(e.RLock()) << "still a shared table with its locks";
    e.Unlock();
    child.send();
    EXPECT_EQ(child.join(), 0);

    EXPECT_TRUE(e.Pack()) << "alone with the table";
    EXPECT_EQ(e.RecCount(), 9u);
    Child later([table](Engine& o, Child&) {
        o.Select(1);
        return o.USE(table) ? 0 : 10;
    });
    EXPECT_EQ(later.join(), 0) << "shared again after the pack";
}

// Locks belong to the open file: closing another open of the same table in
// A file layer for a child process: once armed, the first write of the
// semaphore record that leaves a reader or writer mark (byte 1) is the last
// thing the child does before it tells the parent and waits to be killed.
class StallInsideTheIndex final : public PassThroughIo {
public:
    explicit StallInsideTheIndex(Child& child) : child_(child) {}
    bool armed = false;
    int open(const std::string& p, bool readOnly) override {
        int fd = base().open(p, readOnly);
        if (endsWith(p, ".@s@")) semaphore_ = fd;
        return fd;
    }
    int create(const std::string& p) override {
        int fd = base().create(p);
        if (endsWith(p, ".@s@")) semaphore_ = fd;
        return fd;
    }
    int64_t pwrite(int fd, const void* buf, size_t n, uint64_t offset) override {
        int64_t rc = base().pwrite(fd, buf, n, offset);
        if (armed && fd == semaphore_ && offset == 0 && n == 4 && static_cast<const uint8_t*>(buf)[1] != 0) {
            child_.signal();
            for (;;) ::pause();
        }
        return rc;
    }

private:
    Child& child_;
    int semaphore_ = -1;
};

// Appends one record with KOD under the append lock.
bool appendKod(Engine& e, const std::string& kod) {
    if (!e.ALock()) return false;
    e.ClearRecord();
    e.values().setText(1, kod);
    bool ok = e.Append();
    e.Unlock();
    return ok;
}

// A program killed inside the index (reading, or writing) leaves its marks
// in the semaphore file. While it runs, a writer waits for it; once it is
// gone, nothing waits for it, check says what it left, and the last user
// removes the file.
TEST_F(MultiProcess, ASemaphoreLeftByAKilledProgramBlocksNothing) {
    index();
    Semaphore::writerWaitSeconds = 1;
    const std::string table = path("t");
    for (const bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "killed while writing" : "killed while reading");
        e.Select(1);
        ASSERT_TRUE(e.USE(table));
        ASSERT_TRUE(e.SetIndexTo());
        Child child([table, writing](Engine& c, Child& self) {
            StallInsideTheIndex stall(self);
            c.Select(1);
            if (!c.USE(table) || !c.SetIndexTo()) return 10;
            stall.armed = true;
            if (writing) {
                appendKod(c, "child");
            } else {
                c.FindExact("r1");
            }
            return 11;
        });
        child.awaitChild();
        EXPECT_FALSE(appendKod(e, "early")) << "the child is inside the index";
        e.USE("");
        ASSERT_TRUE(FileExist(path("t.@s@"))) << "the child is still a user";
        child.kill();
        EXPECT_EQ(child.join(), 100);

        ToolRun check = tool("check " + t());
        EXPECT_EQ(check.status, 0) << check.err;
        EXPECT_NE(check.out.find("\"stale\":"), std::string::npos) << check.out;

        e.Select(1);
        ASSERT_TRUE(e.USE(table));
        ASSERT_TRUE(e.SetIndexTo());
        const std::string kod = writing ? "after-w" : "after-r";
        ASSERT_TRUE(appendKod(e, kod)) << e.errorDetail();
        ASSERT_TRUE(e.FindExact(kod));
        e.USE("");
        EXPECT_FALSE(FileExist(path("t.@s@"))) << "the last running user removes it";
        check = tool("check " + t());
        EXPECT_EQ(check.out, "{\"ok\":true}\n") << check.err;
    }
}

// this process keeps them.
TEST_F(MultiProcess, ClosingASecondOpenKeepsTheLocksOfTheFirst) {
    e.Select(1);
    ASSERT_TRUE(e.USE(path("t")));
    ASSERT_TRUE(e.Go(5));
    ASSERT_TRUE(e.RLock());
    e.Select(2);
    ASSERT_TRUE(e.USE(path("t") + " ALIAS MASIK"));
    ASSERT_TRUE(e.Go(5));
    EXPECT_FALSE(e.RLock()) << "two opens exclude each other like two workstations";
    e.USE("");
    const std::string table = path("t");
    Child child([table](Engine& o, Child&) {
        o.Select(1);
        if (!o.USE(table)) return 10;
        o.Go(5);
        if (o.RLock()) return 11;
        o.Go(6);
        return o.RLock() ? 0 : 12;
    });
    EXPECT_EQ(child.join(), 0) << "record 5 is still locked";
}

// Four processes append and rewrite records of one shared indexed table. Each
// rewrite adds one to DB under the record lock, read after locking, so at the
// end the sum of DB counts every rewrite and no write is lost.
TEST_F(MultiProcess, StressKeepsTableAndTagsConsistent) {
    index();
    const std::string table = path("t");
    const int kProcesses = 4, kOperations = 600;
    std::vector<std::unique_ptr<Child>> children;
    for (int p = 0; p < kProcesses; ++p) {
        const std::string countFile = path("count" + std::to_string(p));
        children.push_back(std::make_unique<Child>([table, p, countFile](Engine& c, Child&) {
            std::mt19937 rng(static_cast<unsigned>(p) * 7919u);
            c.Select(1);
            if (!c.USE(table) || !c.SetIndexTo()) return 10;
            int rewrites = 0;
            for (int op = 0; op < kOperations; ++op) {
                if (rng() % 3 == 0) {
                    while (!c.ALock()) ::usleep(200);
                    c.ClearRecord();
                    c.values().setText(1, "p" + std::to_string(p) + "-" + std::to_string(op));
                    if (!c.Append()) return 11;
                    c.Unlock();
                } else {
                    uint32_t k = 1 + rng() % c.RecCount();
                    if (!c.Go(k)) return 12;
                    while (!c.RLock()) ::usleep(200);
                    c.SKIP(0);  // read again under the lock
                    c.values().setInteger(2, c.values().integer(2) + 1);
                    if (!c.Replace()) return 13;
                    c.Unlock();
                    ++rewrites;
                }
                if (c.errorCode() != 0) return 14;
            }
            c.USE("");
            std::string n = std::to_string(rewrites);
            writeFile(countFile, std::vector<uint8_t>(n.begin(), n.end()));
            return 0;
        }));
    }
    int totalRewrites = 0;
    for (int p = 0; p < kProcesses; ++p) {
        ASSERT_EQ(children[static_cast<size_t>(p)]->join(), 0);
        std::vector<uint8_t> n = readFile(path("count" + std::to_string(p)));
        totalRewrites += std::stoi(std::string(n.begin(), n.end()));
    }
    e.Select(1);
    ASSERT_TRUE(e.USE(table + " EXCLUSIVE"));
    ASSERT_TRUE(e.SetIndexTo());
    std::vector<std::string> problems = checkIndex(e);
    EXPECT_TRUE(problems.empty()) << problems.front();
    int sum = 0;
    for (uint32_t k = 1; k <= e.RecCount(); ++k) {
        e.Go(k);
        sum += e.values().integer(2);
    }
    EXPECT_EQ(sum, totalRewrites);
    EXPECT_GT(e.RecCount(), 10u);
    e.USE("");
    EXPECT_FALSE(FileExist(path("t.@s@")));
}

}  // namespace
}  // namespace engine::testing

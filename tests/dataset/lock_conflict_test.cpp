// Two processes edit the same record: the second post is refused with the
// lock message, stays in edit state, and nothing of the first is lost.
#include <sys/wait.h>
#include <unistd.h>

#include "dataset_fixture.h"
#include "engine/latin2.h"
#include "platform/fields.h"

namespace dataset::testing {
namespace {

class LockConflict : public DatasetTest {};

TEST_F(LockConflict, ASecondPostOnALockedRecordFailsVisibly) {
    auto t = table("TzDbfugyfelek", "ugyfelek", {"kod, C, 5, 0", "nev, C, 20, 0"});
    t->Open();
    t->Append();
    t->FieldByName("KOD")->SetAsString("00001");
    t->FieldByName("NEV")->SetAsString("eredeti");
    t->Post();

    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const std::string file = path("ugyfelek.dbf").toStdString();
    pid_t pid = ::fork();
    if (pid == 0) {
        // The other workstation: locks record 1, writes its change, holds
        // the lock until told to let go.
        engine::Engine e;
        e.setErrorHandler([](uint16_t, const std::string&) {});
        e.Select(1);
        char c = 0;
        bool ok = e.USE(file) && e.Go(1) && e.RLock();
        if (ok) {
            e.values().setText(2, "masik gep");
            ok = e.Replace();
        }
        (void)!::write(toParent[1], ok ? "y" : "n", 1);
        (void)!::read(toChild[0], &c, 1);
        e.Unlock();
        ::_exit(ok ? 0 : 1);
    }
    char answer = 0;
    ASSERT_EQ(::read(toParent[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    t->Edit();
    t->FieldByName("NEV")->SetAsString("ez a gep");
    dialogs.ExpectMessage("Lock failed [Post]");
    EXPECT_THROW(t->Post(), platform::EAbort);
    EXPECT_EQ(t->State(), platform::dsEdit) << "the failed post keeps the edit";
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "ez a gep") << "with the user's values";
    {
        engine::Engine probe;
        probe.Select(1);
        ASSERT_TRUE(probe.USE(file));
        probe.RecCount();  // a shared table counts its records from the file size
        EXPECT_EQ(probe.Peek(2, 1), "masik gep           ") << "the other station's write is intact";
    }
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    t->Post();
    EXPECT_EQ(t->State(), platform::dsBrowse);
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "ez a gep");
}

}  // namespace
}  // namespace dataset::testing

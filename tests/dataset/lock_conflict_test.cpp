// Two processes edit the same record: the second post is refused with the
// lock message, stays in edit state, and nothing of the first is lost; the
// same through a grid over the real component.
#include <sys/wait.h>
#include <unistd.h>

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "dataset_fixture.h"
#include "engine/latin2.h"
#include "platform/data_source.h"
#include "platform/db_grid.h"
#include "platform/fields.h"
#include "platform/form.h"

namespace dataset::testing {
namespace {

class LockConflict : public DatasetTest {};

// The other workstation: a child process that locks record 1 of the file
// (writing nev into field 2 when given), and holds the lock until Release.
class OtherStation {
public:
    OtherStation(const std::string& file, const char* nev) {
        if (::pipe(toChild_) != 0 || ::pipe(toParent_) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ != 0) return;
        engine::Engine e;
        e.setErrorHandler([](uint16_t, const std::string&) {});
        e.Select(1);
        char c = 0;
        bool ok = e.USE(file) && e.Go(1) && e.RLock();
        if (ok && nev) {
            e.values().setText(2, nev);
            ok = e.Replace();
        }
        (void)!::write(toParent_[1], ok ? "y" : "n", 1);
        (void)!::read(toChild_[0], &c, 1);
        e.Unlock();
        ::_exit(ok ? 0 : 1);
    }
    // Whether the lock (and the write) succeeded.
    bool Locked() {
        char answer = 0;
        return ::read(toParent_[0], &answer, 1) == 1 && answer == 'y';
    }
    // Lets go of the lock; the child's exit status.
    int Release() {
        (void)!::write(toChild_[1], "x", 1);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }

private:
    pid_t pid_ = -1;
    int toChild_[2]{}, toParent_[2]{};
};

TEST_F(LockConflict, ASecondPostOnALockedRecordFailsVisibly) {
    auto t = table("TzDbfugyfelek", "ugyfelek", {"kod, C, 5, 0", "nev, C, 20, 0"});
    t->Open();
    t->Append();
    t->FieldByName("KOD")->SetAsString("00001");
    t->FieldByName("NEV")->SetAsString("eredeti");
    t->Post();

    const std::string file = path("ugyfelek.dbf").toStdString();
    OtherStation other(file, "masik gep");
    ASSERT_TRUE(other.Locked());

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
    EXPECT_EQ(other.Release(), 0);
    t->Post();
    EXPECT_EQ(t->State(), platform::dsBrowse);
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "ez a gep");
}

// The same through the grid, over the real component: one box, the row
// stays in edit with what was typed, and posts once the lock is free.
TEST_F(LockConflict, AGridOverALockedRecordKeepsTheTypedRowUntilItCanPost) {
    auto t = table("TzDbfugyfelek", "ugyfelek", {"kod, C, 5, 0", "nev, C, 20, 0"});
    t->Open();
    for (const char* kod : {"00001", "00002"}) {
        t->Append();
        t->FieldByName("KOD")->SetAsString(kod);
        t->FieldByName("NEV")->SetAsString("eredeti");
        t->Post();
    }
    t->First();
    platform::TDataSource source;  // outlives the grid
    platform::TForm form;
    source.SetDataSet(t.get());
    auto* grid = new platform::TDBGrid(&form, "DBGrid1");
    new QVBoxLayout(&form);
    form.layout()->addWidget(grid);
    grid->SetDataSource(&source);
    form.resize(400, 200);
    form.show();

    OtherStation other(path("ugyfelek.dbf").toStdString(), nullptr);
    ASSERT_TRUE(other.Locked());

    auto editor = [&] {
        return grid->InplaceEditor() ? static_cast<QWidget*>(grid->InplaceEditor()) : grid->View();
    };
    grid->SetSelectedIndex(1);
    for (QChar c : QStringLiteral("Zárt"))
        QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    dialogs.ExpectMessage("Lock failed [Post]");
    QTest::keyClick(editor(), Qt::Key_Down);
    dialogs.Verify();
    EXPECT_EQ(t->State(), platform::dsEdit) << "the row stays in edit";
    EXPECT_EQ(t->FieldByName("KOD")->AsString(), "00001");
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "Zárt");

    EXPECT_EQ(other.Release(), 0);
    QTest::keyClick(editor(), Qt::Key_Down);  // the lock is free now
    EXPECT_EQ(t->State(), platform::dsBrowse);
    EXPECT_EQ(t->FieldByName("KOD")->AsString(), "00002");
    t->First();
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "Zárt");
}

}  // namespace
}  // namespace dataset::testing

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

    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const std::string file = path("ugyfelek.dbf").toStdString();
    pid_t pid = ::fork();
    if (pid == 0) {
        engine::Engine e;
        e.setErrorHandler([](uint16_t, const std::string&) {});
        e.Select(1);
        char c = 0;
        const bool ok = e.USE(file) && e.Go(1) && e.RLock();
        (void)!::write(toParent[1], ok ? "y" : "n", 1);
        (void)!::read(toChild[0], &c, 1);
        e.Unlock();
        ::_exit(ok ? 0 : 1);
    }
    char answer = 0;
    ASSERT_EQ(::read(toParent[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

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

    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    QTest::keyClick(editor(), Qt::Key_Down);  // the lock is free now
    EXPECT_EQ(t->State(), platform::dsBrowse);
    EXPECT_EQ(t->FieldByName("KOD")->AsString(), "00002");
    t->First();
    EXPECT_EQ(t->FieldByName("NEV")->AsString(), "Zárt");
}

}  // namespace
}  // namespace dataset::testing

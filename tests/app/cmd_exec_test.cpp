// The shell command runner.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/CmdExecThread.h"

namespace app {
namespace {

// Before any Execute, Done is false and ReturnValue throws logic_error. An empty Command then
// finishes with 0.
TEST(CmdExec, EmptyCommandFinishesAtOnceWithZero) {
    TCmdExecComponent c;
    EXPECT_FALSE(c.Done());
    EXPECT_THROW(c.ReturnValue(), std::logic_error);
    bool completed = false;
    c.OnComplete = [&] { completed = true; };
    c.Execute();
    c.WaitDone();
    EXPECT_TRUE(c.Done());
    EXPECT_EQ(c.ReturnValue(), 0);
    // OnComplete is posted to the GUI thread, so it only runs once pending events are processed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(completed) << "completion is reported on the GUI thread";
}

TEST(CmdExec, ASecondExecuteWhileRunningIsRefused) {
    QTemporaryDir dir;
    const QString stop = dir.filePath("stop");
    TCmdExecComponent c;
    // Runs until the test lets it end, however slow the machine.
    c.Command = QStringLiteral("while [ ! -e '%1' ]; do sleep 0.01; done").arg(stop);
    c.Execute();
    EXPECT_FALSE(c.Done());
    c.Command = "true";
    // Execute while a command is running throws, and the running command goes on to finish
    // normally.
    EXPECT_THROW(c.Execute(), std::logic_error);
    QFile(stop).open(QIODevice::WriteOnly);
    c.WaitDone();
    EXPECT_EQ(c.ReturnValue(), 0);
    c.Command = "exit 3";
    c.Execute();
    c.WaitDone();
    EXPECT_EQ(c.ReturnValue(), 3) << "the shell's status";
}

TEST(CmdExec, BackgroundCommandsReturnAtOnce) {
    TCmdExecComponent c;
    // The trailing & sends sleep to the background, so the shell exits at once and WaitDone
    // returns well under the 2 seconds.
    c.Command = "sleep 2 &";
    QElapsedTimer timer;
    timer.start();
    c.Execute();
    c.WaitDone();
    EXPECT_LT(timer.elapsed(), 1500);
}

TEST(CmdExec, QuotingKeepsDataOutOfTheCommand) {
    EXPECT_EQ(ShellQuote("a b"), "'a b'");
    // An embedded quote becomes '\'', so the whole text stays a single word for the shell.
    EXPECT_EQ(ShellQuote("x'; rm -rf /; echo '"), "'x'\\''; rm -rf /; echo '\\'''");
    TCmdExecComponent c;
    // printf echoes the quoted argument, and test compares it with the same text written
    // literally. Exit 0 means $(...), backticks and quotes stayed plain text.
    c.Command = "test \"$(printf %s " + ShellQuote("$(echo hi); `x` 'q'") + ")\" = '$(echo hi); `x` '\\''q'\\'''";
    c.Execute();
    c.WaitDone();
    EXPECT_EQ(c.ReturnValue(), 0);
}

}  // namespace
}  // namespace app

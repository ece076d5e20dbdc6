// main() of the Qt test programs: GoogleTest inside a QApplication, on the
// offscreen platform unless the environment names another. A scripted
// dialog driver without expectations stays installed for the whole run, so
// a dialog that a test did not script fails that test instead of waiting
// for a user. The installed resource directories are switched off: a test
// sees only the pictures, sounds and scripts it puts into its working
// directory (or the directories it names itself), never the build tree's.
#include "gtest_dialogs.h"
#include "platform/resources.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::SetInstalledResourceDirs(QStringList{});
    ::testing::InitGoogleTest(&argc, argv);
    platform::testing::TGTestDialogs noDialogs;
    return RUN_ALL_TESTS();
}

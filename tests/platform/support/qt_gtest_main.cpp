// main() of the Qt test programs: GoogleTest inside a QApplication, on the
// offscreen platform unless the environment names another. A scripted
// dialog driver without expectations stays installed for the whole run, so
// a dialog that a test did not script fails that test instead of waiting
// for a user.
#include "gtest_dialogs.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    platform::testing::TGTestDialogs noDialogs;
    return RUN_ALL_TESTS();
}

// main() of the report tests: GoogleTest inside a QApplication on the
// offscreen platform. No test may open a real window modally or reach a
// real printer, so a strict dialog script (expecting nothing) and a system
// without printers are installed for the whole run; tests that expect a
// window or a message install a script of their own.
#include "report_fixtures.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    report::testing::Dialogs nothingExpected;
    report::testing::FakePrinters noPrinters;
    report::SetPrinters(&noPrinters);
    const int result = RUN_ALL_TESTS();
    report::SetPrinters(nullptr);
    return result;
}

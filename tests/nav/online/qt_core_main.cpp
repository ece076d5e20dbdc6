// main() of the online reporting tests: GoogleTest inside a
// QCoreApplication, whose event loop carries the stand-in service and the
// program's requests alike.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

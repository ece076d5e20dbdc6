// main() of the online reporting tests: GoogleTest inside a
// QCoreApplication, whose event loop carries the stand-in service and the
// program's requests alike.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

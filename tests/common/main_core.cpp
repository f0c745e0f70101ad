// GoogleTest main with a QCoreApplication, so timers, events and the
// executable's folder (which locates the resources) work as in the editor.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// GoogleTest main with a QCoreApplication, so timers, events and the
// executable's folder (which locates the resources) work as in the editor.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "model/ModelState.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The program model of the process: tests without an editor root of
    // their own reach it; a root made by a test attaches its own meanwhile.
    Model::StateScope state;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

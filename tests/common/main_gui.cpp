// GoogleTest main with a QApplication for widget tests (run offscreen).
#include <gtest/gtest.h>

#include <QApplication>

#include "model/ModelState.h"

int main(int argc, char** argv) {
    // Widget tests never need a screen; test discovery runs them without the
    // environment ctest gives the tests themselves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program model of the process: tests without an editor root of
    // their own reach it; a root made by a test attaches its own meanwhile.
    Model::StateScope state;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

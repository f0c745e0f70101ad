// GoogleTest main with a QApplication for widget tests (run offscreen).
#include <gtest/gtest.h>

#include <QApplication>

#include "files/FilesState.h"
#include "model/ModelState.h"
#include "protocol/ProtocolState.h"

int main(int argc, char** argv) {
    // Widget tests never need a screen; test discovery runs them without the
    // environment ctest gives the tests themselves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program model, the protocol's and the file code's state of the
    // process: tests without an editor root of their own reach them; a root
    // made by a test attaches its own meanwhile.
    Model::StateScope state;
    Protocol::StateScope protocol;
    Files::StateScope files;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

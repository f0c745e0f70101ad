// GoogleTest main with a QApplication for widget tests (run offscreen).
#include <gtest/gtest.h>

#include <QApplication>

#include "files/FilesState.h"
#include "model/ModelState.h"
#include "protocol/ProtocolState.h"

int main(int argc, char** argv) {
    // Widget tests never need a screen; test discovery runs them without the
    // environment ctest gives the tests themselves. The offscreen screen is
    // one of a desktop's size (1600x1000), which holds the editor's windows
    // at their own sizes (the platform's own is 800x800).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" R12_OFFSCREEN_SCREEN);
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

// GoogleTest main with a QCoreApplication, so timers, events and the
// executable's folder (which locates the resources) work as in the editor.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "files/FilesState.h"
#include "model/ModelState.h"
#include "protocol/ProtocolState.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The program model, the protocol's and the file code's state of the
    // process: tests without an editor root of their own reach them; a root
    // made by a test attaches its own meanwhile.
    Model::StateScope state;
    Protocol::StateScope protocol;
    Files::StateScope files;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

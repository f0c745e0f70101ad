// The platform's MIDI layer loaded from its module (the editor's way when MIDI
// starts): a layer from the module that is there; none, and the editor going
// on, when the folder has no module or a file that is not one.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>

#include "midi/PlatformMidiLoad.h"

namespace {

struct Case {
    const char* name;
    enum { Module, NoFile, NotALibrary } folder;
    bool layer;
};

TEST(PlatformMidiLoad, ALayerOnlyFromAModuleThatLoads) {
    // A client of the platform's MIDI, never a server started for it.
    qputenv("JACK_NO_START_SERVER", "1");
    qputenv("JACK_DEFAULT_SERVER", "r12-test-absent");
    const QFileInfo module(QStringLiteral(R12_PLATFORM_MIDI_FILE));
    for (const Case& c : {Case{"the module", Case::Module, true}, Case{"no module", Case::NoFile, false},
                          Case{"not a library", Case::NotALibrary, false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir empty;
        ASSERT_TRUE(empty.isValid());
        if (c.folder == Case::NotALibrary) {
            QFile file(empty.filePath(module.fileName()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a shared object");
        }
        const QString folder = c.folder == Case::Module ? module.absolutePath() : empty.path();
        const std::unique_ptr<MidiLayer> layer = LoadPlatformMidi(folder, QStringLiteral("R12LoadTest"));
        EXPECT_EQ(layer != nullptr, c.layer);
    }
}

TEST(PlatformMidiLoad, TheModuleHoldsNoSecondCopyOfTheEditorsState) {
    // The module brings the platform's layers only; a copy of the MIDI
    // service, its port handling or the core's state in it would be state
    // apart from the editor's own, unseen by it.
    QLibrary module(QStringLiteral(R12_PLATFORM_MIDI_FILE));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    EXPECT_NE(module.resolve("r12OpenPlatformMidi"), nullptr);
    for (const char* editorState : {"_ZN11MidiService7CurrentEv", "_ZN11MidiService8instanceEv", "_ZN4Core7CurrentEv",
                                    "_ZN15MIDI_OSX_Module19Initialize_MIDI_OSXESt10unique_ptrI9MidiLayerSt14default_deleteIS1_EE"}) {
        SCOPED_TRACE(editorState);
        EXPECT_EQ(module.resolve(editorState), nullptr);
    }
}

}  // namespace

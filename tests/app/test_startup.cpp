// Start-up and quit of the whole editor on an empty preferences folder, with
// an in-memory MIDI layer that has the instrument plugged in.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/App_Module.h"
#include "model/Declaration_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MemoryMidiLayer.h"
#include "app/Startup.h"

namespace {

MemoryMidiLayer* memoryLayer = nullptr;

// An in-memory layer with the instrument plugged in.
std::unique_ptr<MidiLayer> instrumentLayer() {
    auto layer = std::make_unique<MemoryMidiLayer>();
    layer->sources = {"Rodazed 12 MIDI 1"};
    layer->destinations = {"Rodazed 12 MIDI 1"};
    memoryLayer = layer.get();
    return layer;
}

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(prefs.isValid());
        App_Module::SetFolderPreference(prefs.path());
    }
    void TearDown() override { App_Module::SetFolderPreference({}); }
    QTemporaryDir prefs;
};

}  // namespace

TEST_F(StartUp, FirstStartGivesFullBanksAndQuitKeepsThem) {
    App::Event_Open(instrumentLayer());
    ASSERT_TRUE(Declaration_Module::EVL_EDIT);
    EXPECT_TRUE(Declaration_Module::EVL_EDIT->OK());
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QByteArray("Init Program"));
    for (int bank = 0; bank < 8; ++bank)
        for (int prog = 0; prog < 99; ++prog) {
            auto slot = Declaration_Module::Slot(bank, prog);
            ASSERT_TRUE(slot && slot->OK()) << bank << "/" << prog;
        }

    // A program the musician changed survives the quit.
    Declaration_Module::Slot(0, 5)->SetNameA("Kept Across Runs");
    App::QuitApp();
    EXPECT_EQ(QFile(prefs.filePath("vedav12.dat")).size(), 405876);
    EXPECT_EQ(QFile(prefs.filePath("vedav12fk.dat")).size(), 405530);
    EXPECT_EQ(App_Module::ReadSettingsLines("qordsiph12.ini").size(), 10);

    Declaration_Module::Slot(0, 5)->SetNameA("Something Else");
    App::Event_Open(instrumentLayer());
    EXPECT_EQ(Declaration_Module::Slot(0, 5)->trimName(), QByteArray("Kept Across Runs"));
    App::QuitApp();
}

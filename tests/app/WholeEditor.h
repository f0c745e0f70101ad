#pragma once
// The whole editor started for one test: real windows and boxes, the
// preferences in a folder of the test's own, and an in-memory MIDI layer
// with the instrument plugged in and connected both ways, as the port search
// connects it. The quit's saves and the shutdown follow the test.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "app/Startup.h"
#include "core/App_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MemoryMidiLayer.h"
#include "midi/MidiService.h"

class WholeEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(prefs.isValid());
        App_Module::SetFolderPreference(prefs.path());
        auto layer = std::make_unique<MemoryMidiLayer>();
        layer->sources = {"Rodazed 12 MIDI 1"};
        layer->destinations = {"Rodazed 12 MIDI 1"};
        memory = layer.get();
        App::Event_Open(std::move(layer));
        // MIDI starts, and the kept files come in, as after the first frame.
        App::FinishStart();
        // The instrument connected both ways, as the port search does.
        MidiService::instance().State().MIDI_IN_NUMBER = 0;
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
        MidiService::instance().State().MIDI_OUT_NUMBER = 0;
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    }
    void TearDown() override {
        App::QuitApp();
        App::Shutdown();
        App_Module::ForgetUnreadableStateFiles();
        App_Module::SetFolderPreference({});
    }

    QTemporaryDir prefs;
    MemoryMidiLayer* memory = nullptr;
};

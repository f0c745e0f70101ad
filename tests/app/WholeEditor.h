#pragma once
// The whole editor started for one test: real windows and boxes, the
// preferences in a folder of the test's own, and an in-memory MIDI layer
// with the instrument plugged in and connected both ways, as the port search
// connects it. The quit's saves and the shutdown follow the test.
#include <gtest/gtest.h>

#include <memory>

#include "EditorHarness.h"
#include "midi/MidiClient.h"
#include "midi/MemoryMidiLayer.h"
#include "midi/MidiService.h"
#include "model/R12Module.h"

class WholeEditor : public EditorTest {
protected:
    void SetUp() override {
        auto layer = std::make_unique<MemoryMidiLayer>();
        layer->sources = {"Rodazed 12 MIDI 1"};
        layer->destinations = {"Rodazed 12 MIDI 1"};
        memory = layer.get();
        // The start, and what it leaves for after the first frame: MIDI, the
        // kept files.
        EditorHarness::Builder builder;
        builder.WithWholeEditor(std::move(layer));
        ASSERT_NO_FATAL_FAILURE(Start(Prepare(builder)));
        // The instrument connected both ways, as the port search does.
        MidiService::instance().State().MIDI_IN_NUMBER = 0;
        MidiClient::ConnectInput();
        MidiService::instance().State().MIDI_OUT_NUMBER = 0;
        MidiClient::ConnectOutput();
    }

    // What a test adds to the start (a filled store, library programs).
    virtual EditorHarness::Builder& Prepare(EditorHarness::Builder& builder) { return builder; }

    MemoryMidiLayer* memory = nullptr;
};

// The instrument's playlists (their first entry: bank 1, program 2) arrive
// over playlists edited here and not sent (the first entry: bank 3, program
// 33); false when the edit could not be made.
inline bool DeliverPlaylistsOverAnEdit(MemoryMidiLayer& memory) {
    for (auto& list : R12Module::PLAY_LIST) list.InitializeMe();
    if (!R12Module::PLAY_LIST[0].ChangeBnPr(0, 3, 33)) return false;
    QByteArray data(320, '\0');
    data[0] = 0x01;
    data[1] = 0x02;
    memory.Deliver(MidiInput::Instrument, QByteArray::fromHex("F0012A5C") + data + char(0xF7));
    return true;
}

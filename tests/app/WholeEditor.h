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

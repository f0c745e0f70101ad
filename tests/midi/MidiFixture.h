#pragma once
// A started MIDI layer in memory, a stepped clock and a fresh preferences
// folder for every test.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/PreferencesFolder.h"
#include "midi/TouchSliderState.h"
#include "model/ModelAccess.h"
#include "model/ModelState.h"
#include "core/Declarations.h"
#include "midi/KeyPianoState.h"
#include "midi/MIDIIndicator.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/MemoryMidiLayer.h"
#include "MidiReset.h"
#include "midi/MidiService.h"
#include "midi/OnLineCheck.h"
#include "model/CurrentProgram.h"
#include "model/R12Module.h"
#include "core/ServiceTimer.h"
#include "core/Seams.h"
#include "QStringPrinter.h"
#include "app/R12Services.h"
#include "model/ProgramFields.h"

// The windows' side of the MIDI service, scripted by a test.
struct ScriptedSetupWindow : MidiHooks::SetupWindow {
    int ensured = 0, shown = 0, displays = 0;
    std::function<void()> display;  // what the device display does (nothing unless given)
    void Ensure() override { ++ensured; }
    void Show() override { ++shown; }
    void DisplayDevices() override {
        ++displays;
        if (display) display();
    }
};

inline QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

class MidiTest : public ::testing::Test {
protected:
    QTemporaryDir prefs;
    MemoryMidiLayer* layer = nullptr;  // owned by the MIDI service once started
    // The protocol joined to the MIDI layer, as in the editor.
    std::unique_ptr<R12Services> services;

    void SetUp() override {
        ManualClock::Enable(true);
        resetAll();
        PreferencesFolder::SetFolderPreference(prefs.path() + QLatin1Char('/'));
        services = std::make_unique<R12Services>();
    }
    void TearDown() override {
        services.reset();
        resetAll();
        ManualClock::Enable(false);
        PreferencesFolder::SetFolderPreference(QString());
    }

    static void resetAll() { ResetMidiState(); }

    // Starts MIDI with an in-memory layer holding these endpoints.
    MemoryMidiLayer& start(const QStringList& sources, const QStringList& destinations, bool open = true) {
        auto l = std::make_unique<MemoryMidiLayer>(open);
        l->sources = sources;
        l->destinations = destinations;
        layer = l.get();
        services->StartMidi(std::move(l));
        return *layer;
    }

    // Started, the instrument found by the port search (its input and output
    // connected), the keyboard on source 1, and nothing recorded yet.
    MemoryMidiLayer& connected() {
        start({"Rodazed 12:Rodazed 12 MIDI 1", "Keys:Keyboard"}, {"Rodazed 12:Rodazed 12 MIDI 1"});
        ManualClock::Advance(1000);
        services->Midi().State().MIDI_KBD_NUMBER = 1;
        MidiClient::ConnectKeyboard();
        settle();
        return *layer;
    }

    // Lets every pending timer run out, then forgets what was sent and lit.
    void settle() {
        ManualClock::Advance(2000);
        layer->sent.clear();
        MIDIIndicator::M_INDI().ResetForTests();
    }

    QList<QByteArray> sent() const {
        QList<QByteArray> out;
        for (const auto& s : layer->sent) out << s.bytes;
        return out;
    }

    static int lamps(MIDIIndicator::Lamp lamp) { return MIDIIndicator::M_INDI().Triggers(lamp); }

    // An edit buffer of 1024 zero bytes and a stored program in every slot of
    // banks 0-7 whose first byte tells its bank and slot.
    static void programStore() {
        R12Module::Load_R12_Parameters();
        Model::Current().Edit().Load(ProgramImage());
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 99; ++p) {
                ProgramImage image;
                image.SetByte(0, b);
                image.SetByte(1, p);
                ModelAccess::SetSlot(b, p, image);
            }
    }
    static int editByte(int pos) { return ModelAccess::EditedProgram()->Byte(pos); }
};

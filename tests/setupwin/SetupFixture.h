#pragma once
// MIDI started on the in-memory layer with a stepped clock and a fresh
// preferences folder, and a stand-in for the instrument's side of the probe:
// every request for the global parameters is sent as F0 01 2A 0E F7, and a
// global-parameter dump arriving from the instrument's input sets the on-line
// state (as the protocol's dispatcher does).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "core/PreferencesFolder.h"
#include "core/Declarations.h"
#include "midi/KeyPianoState.h"
#include "midi/MIDIIndicator.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/MemoryMidiLayer.h"
#include "MidiReset.h"
#include "midi/MidiService.h"
#include "midi/OnLineCheck.h"
#include "core/ServiceTimer.h"

namespace setupwin_test {

inline QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

inline const QByteArray GlobalRequest = hex("F0012A0EF7");
// Endpoint names: the instrument's port, a keyboard and another synthesizer.
inline const QString Instrument = QStringLiteral("Rodazed 12:Rodazed 12 MIDI 1");
inline const QString Keys = QStringLiteral("Keys:Keyboard");
inline const QString Synth = QStringLiteral("Synth:Port A");
// A global-parameter dump: 42 values.
inline QByteArray globalDump() { return hex("F0012A0F") + QByteArray(42, 0x01) + hex("F7"); }

class SetupTest : public ::testing::Test {
protected:
    QTemporaryDir prefs;
    MemoryMidiLayer* layer = nullptr;  // owned by the MIDI service once started
    // The MIDI layer's part of the composition root: the service (with its
    // lamps), attached as the root attaches its own.
    std::unique_ptr<MidiService> midi;
    std::unique_ptr<QObject> protocol;

    void SetUp() override {
        ManualClock::Enable(true);
        resetAll();
        midi = std::make_unique<MidiService>();
        MidiService::Attach(midi.get());
        PreferencesFolder::SetFolderPreference(prefs.path() + QLatin1Char('/'));
        // The protocol's part, as far as the window needs it: the probe asks for
        // the global parameters and their dump puts the instrument on line.
        protocol = std::make_unique<QObject>();
        QObject::connect(&MidiService::instance(), &MidiService::globalsRequested, protocol.get(),
                         [] { MidiAccess::Send_sysex(false, GlobalRequest); });
        QObject::connect(&MidiService::instance(), &MidiService::sysexReceived, protocol.get(), [](const QByteArray& m) {
            if (m.size() > 4 && static_cast<quint8>(m[3]) == 0x0F) {
                OnLineCheck::SetOnLine();
                if (MidiAccess::Win_MIDI_IO() == 1) MidiService::instance().Connection().SetOnLine();
            }
        });
    }
    void TearDown() override {
        protocol.reset();
        resetAll();
        MidiService::Attach(nullptr);
        midi.reset();
        ManualClock::Enable(false);
        PreferencesFolder::SetFolderPreference(QString());
    }

    virtual void resetAll() { ResetMidiState(); }

    // Starts MIDI with an in-memory layer holding these endpoints.
    MemoryMidiLayer& start(const QStringList& sources, const QStringList& destinations) {
        auto l = std::make_unique<MemoryMidiLayer>();
        l->sources = sources;
        l->destinations = destinations;
        layer = l.get();
        MidiClient::Start(std::move(l));
        return *layer;
    }

    // The instrument answers the global-parameter request (from the source
    // of that name).
    void answerFrom(const QString& source) {
        const int index = static_cast<int>(layer->sources.indexOf(source));
        ASSERT_GE(index, 0);
        layer->Play(index, globalDump());
    }

    int globalRequests() const {
        int n = 0;
        for (const auto& s : layer->sent)
            if (s.bytes == GlobalRequest) ++n;
        return n;
    }

    static const MidiConnection::StatusLine& status() { return MidiService::instance().Connection().Status(); }
};

}  // namespace setupwin_test

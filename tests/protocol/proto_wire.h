#pragma once
// The MIDI wire as the protocol tests see it: the editor's real MIDI layer
// over an in-memory port pair ("Rodazed 12" both ways), with the service
// clock stepped by hand. What the editor sends is read back message by
// message (a sysex message whole, each controller message on its own); what
// the instrument sends enters through the input port and the real sorter.
#include <QByteArray>
#include <QList>
#include <memory>

#include "app/R12Services.h"
#include "core/ServiceTimer.h"
#include "midi/MIDIIndicator.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/MemoryMidiLayer.h"
#include "midi/MidiService.h"
#include "midi/OnLineCheck.h"
#include "transfer/BankTransfer.h"

class Wire {
public:
    static inline const QString PortName = QStringLiteral("Rodazed 12 Port 1");

    // Starts MIDI through the composition root (which must outlive stop();
    // the harness gives the preferences folder).
    void start(R12Services& services) {
        ManualClock::Enable(true);
        auto layer = std::make_unique<MemoryMidiLayer>();
        layer->sources = {PortName};
        layer->destinations = {PortName};
        m_layer = layer.get();
        services.StartMidi(std::move(layer));
        MidiService::instance().SearchForIF.SetMode(ServiceTimer::Off);
        services.Midi().State().MIDI_OUT_NUMBER = 0;
        MidiClient::ConnectOutput();
        services.Midi().State().MIDI_IN_NUMBER = 0;
        MidiClient::ConnectInput();
        m_transfer = &services.Transfer();
        m_transfer->SetType(-1);
        services.Midi().OnLine().Reset();
        m_layer->sent.clear();
    }
    void stop() {
        m_layer = nullptr;
        m_transfer = nullptr;
        R12Services::ResetForTests();
        ManualClock::Enable(false);
    }

    QList<QByteArray> sent() const {
        QList<QByteArray> out;
        for (const auto& s : m_layer->sent) out << s.bytes;
        return out;
    }
    void clear() { m_layer->sent.clear(); }
    // Bytes from the instrument, as its port delivers them.
    void receive(const QByteArray& bytes) { m_layer->Deliver(MidiInput::Instrument, bytes); }
    MemoryMidiLayer& layer() { return *m_layer; }

    bool onLine() const { return OnLineCheck::ON_LINE(); }
    void setOnLine(bool on) {
        if (on)
            MidiService::instance().OnLine().Answered();
        else
            MidiService::instance().OnLine().Reset();
    }
    void setReceiveType(qint64 type) { m_transfer->SetType(type); }
    void setSetupWindowOpen(bool open) {
        if (open)
            MidiService::instance().Connection().SetupWindowOpened(MidiConnection::NotConnectedText());
        else
            MidiService::instance().Connection().SetupWindowClosed();
    }
    QString setupStatus() const { return MidiService::instance().Connection().Status().text; }
    void advance(qint64 ms) { ManualClock::Advance(ms); }

private:
    MemoryMidiLayer* m_layer = nullptr;
    BankTransfer* m_transfer = nullptr;
};

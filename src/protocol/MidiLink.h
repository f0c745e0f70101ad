#pragma once
// The few things the protocol needs of the MIDI layer, in one place: the
// sysex and NRPN senders, the on-line flag and test, the "MIDI Setup"
// window's status line and the bank transfer in progress.
//
// The protocol does not see the MIDI layer: the editor's composition root
// installs a Port that serves these over it. Without a port every send fails
// (false, and one warning in the log) and the rest does nothing.
#include <QByteArray>
#include <QString>

namespace MidiLink {

class Port {
public:
    virtual ~Port() = default;
    virtual bool SendSysex(const QByteArray& message) = 0;
    virtual bool SendNRPN(int parameter, int value) = 0;
    // A controller change / program change on the editor's MIDI channel.
    virtual bool SendCC(int controller, int value) = 0;
    virtual bool SendProgramChange(int program) = 0;
    // Clears the on-line flag and starts the top panel's 500 ms status timer.
    virtual void OnLineTest() = 0;
    // The instrument has answered.
    virtual void SetOnLine() = 0;
    virtual bool OnLine() const = 0;
    // The "MIDI Setup" window shows the instrument as connected, when it exists.
    virtual void SetupSetOnLine() = 0;
    // The set-up window's status label takes a text.
    virtual void SetupStatusText(const QString& text) = 0;
    // The bank transfer in progress (MIDI_Module::Receive_TYPE).
    virtual qint64 ReceiveType() const = 0;
};

// The port in use (not owned; nullptr removes it).
void SetPort(Port* port);
Port* CurrentPort();

bool SendSysex(const QByteArray& message);
bool SendNRPN(int parameter, int value);
bool SendCC(int controller, int value);
bool SendProgramChange(int program);
void OnLineTest();
void SetOnLine();
bool OnLine();
void SetupSetOnLine();
void SetupStatusText(const QString& text);
qint64 ReceiveType();

}  // namespace MidiLink

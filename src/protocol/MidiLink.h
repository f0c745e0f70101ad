#pragma once
// The few things the protocol needs of the MIDI layer, in one place: the
// sysex and NRPN senders, the on-line flag and test, the "MIDI Setup"
// window's status line, the bank transfer in progress, and the hooks through
// which the MIDI layer hands over each whole system-exclusive message and
// asks for dumps.
#include <QByteArray>
#include <QString>
#include <functional>

namespace MidiLink {

bool SendSysex(const QByteArray& message);
bool SendNRPN(int parameter, int value);
// Clears the on-line flag and starts the top panel's 500 ms status timer.
void OnLineTest();
// The instrument has answered.
void SetOnLine();
bool OnLine();
// The "MIDI Setup" window shows the instrument as connected, when it exists.
void SetupSetOnLine();
// The set-up window's status label takes a text.
void SetupStatusText(const QString& text);
// The bank transfer in progress (MIDI_Module::Receive_TYPE).
qint64 ReceiveType();
// Installs the receiver of every whole F0 ... F7 message from the instrument
// and the dump request the MIDI layer's probe uses (nullptr removes them).
void InstallSysexReceiver(std::function<void(const QByteArray&)> receiver);
void InstallDumpRequest(std::function<void(qint64 kind, qint64 bank, qint64 program)> request);

}  // namespace MidiLink

#include "protocol/MidiLink.h"

#include "midi/MIDI_Module.h"
#include "midi/MidiService.h"
#include "midi/On_line_module.h"

namespace MidiLink {

bool SendSysex(const QByteArray& message) { return MIDI_Module::Send_sysex(true, message); }
bool SendNRPN(int parameter, int value) { return MIDI_Module::Send_NRPN(parameter, value); }
void OnLineTest() { On_line_module::OnLine_test(); }
void SetOnLine() { On_line_module::ON_LINE = true; }
bool OnLine() { return On_line_module::ON_LINE; }

void SetupSetOnLine() {
    if (MIDI_Module::Win_MIDI_IO == 1) MidiService::instance().SetOnLine();
}

void SetupStatusText(const QString& text) { MidiService::instance().SetStatusText(text); }

qint64 ReceiveType() { return MIDI_Module::Receive_TYPE; }

void InstallSysexReceiver(std::function<void(const QByteArray&)> receiver) {
    MIDI_Module::SysexReceiver = std::move(receiver);
}

void InstallDumpRequest(std::function<void(qint64, qint64, qint64)> request) {
    MIDI_Module::DumpRequest = std::move(request);
}

}  // namespace MidiLink

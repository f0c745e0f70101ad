#include "app/R12Services.h"

#include "midi/MIDI_Module.h"
#include "midi/MidiService.h"
#include "midi/On_line_module.h"
#include "model/Program_Module.h"
#include "protocol/BankTransfer.h"
#include "protocol/MidiLink.h"
#include "protocol/ReceivedChanges.h"
#include "protocol/SysexProtocol.h"
#include "protocol/VOD_MIDI_Module.h"

// The protocol's MIDI link over the MIDI layer.
class R12Services::Link : public MidiLink::Port {
public:
    bool SendSysex(const QByteArray& message) override { return MIDI_Module::Send_sysex(true, message); }
    bool SendNRPN(int parameter, int value) override { return MIDI_Module::Send_NRPN(parameter, value); }
    void OnLineTest() override { On_line_module::OnLine_test(); }
    void SetOnLine() override { On_line_module::ON_LINE = true; }
    bool OnLine() const override { return On_line_module::ON_LINE; }
    void SetupSetOnLine() override {
        if (MIDI_Module::Win_MIDI_IO == 1) MidiService::instance().SetOnLine();
    }
    void SetupStatusText(const QString& text) override { MidiService::instance().SetStatusText(text); }
    qint64 ReceiveType() const override { return MIDI_Module::Receive_TYPE; }
};

R12Services::R12Services() : m_link(std::make_unique<Link>()), m_transfer(std::make_unique<BankTransfer>()) {
    MidiLink::SetPort(m_link.get());
    SysexProtocol::Install();
    MidiService& midi = MidiService::instance();
    connect(&midi, &MidiService::sysexReceived, this, [](const QByteArray& m) { VOD_MIDI_Module::MIDIExclRec(m); });
    connect(&midi, &MidiService::parameterChangesReceived, this, &ReceivedChanges::ApplyParameterChanges);
    connect(&midi, &MidiService::bankSelected, this, &ReceivedChanges::SetBank);
    connect(&midi, &MidiService::programChanged, this, &ReceivedChanges::SetProgram);
    connect(&midi, &MidiService::programChoiceReceived, this, &ReceivedChanges::ApplyProgramChoice);
    connect(&midi, &MidiService::globalsRequested, this,
            [] { VOD_MIDI_Module::Dump_Request(14, Program_Module::Cur_SBn, Program_Module::Cur_SPr); });
    connect(&midi, &MidiService::userMessage, this, &R12Services::userMessage);
}

R12Services::~R12Services() {
    disconnect(&MidiService::instance(), nullptr, this, nullptr);
    SysexProtocol::Uninstall();
    if (MidiLink::CurrentPort() == m_link.get()) MidiLink::SetPort(nullptr);
}

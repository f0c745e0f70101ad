#include "protocol/BankSelection.h"

#include <utility>

#include "model/ModelState.h"
#include "core/R12Sysex.h"
#include "model/BankNames.h"
#include "model/ModelAccess.h"
#include "model/CurrentProgram.h"
#include "model/R12Module.h"
#include "protocol/MidiLink.h"
#include "protocol/ProtocolService.h"
#include "protocol/SysexExchange.h"
#include "protocol/ProgramSends.h"

namespace BankSelection {

namespace {
constexpr int BankSelectController = 32;
}  // namespace

bool SelectBankProgram(qint64 bank, qint64 program, bool send) {
    if (!R12Sysex::ValidSlot(bank, program)) return false;
    CurrentProgram::Bank() = bank;
    CurrentProgram::Program() = program;
    Model::State& state = Model::Current();
    if (const ProgramImage* stored = state.Store().Image(bank, program)) state.Edit().Load(*stored);
    if (ProtocolService* service = ProtocolService::Current()) emit service->programSelected(int(bank), int(program));
    if (!send) return true;
    // The order matters: the instrument takes the bank with the next program
    // change, and answers the request from the program it then holds.
    bool sent = MidiLink::SendCC(BankSelectController, int(bank));
    sent = MidiLink::SendProgramChange(int(program)) && sent;
    sent = SysexExchange::Dump_Request(SysexExchange::ProgramRequest, bank, program) && sent;
    return sent;
}

void Change_List_View_Mode(qint64 mode) {
    BankNames::SetViewMode(mode);
    if (ProtocolService* service = ProtocolService::Current()) emit service->viewModeChanged(mode);
}

void UpdateProgramBanks(qint64 bank) {
    if (!R12Sysex::ValidBank(bank)) return;
    if (ProtocolService* service = ProtocolService::Current()) emit service->bankChanged(int(bank));
}

}  // namespace BankSelection

namespace ProgramSends {

bool Send_PlayLists() {
    const QByteArray message = MakePlayListSysex();
    const quint64 mark = MidiLink::Taken();
    if (message.size() != R12Sysex::PlaylistDumpSize || !SysexExchange::SendSysex(message)) return false;
    // Once the dump has left, the instrument holds them: a dump it sends
    // back replaces them unasked, and one held back meanwhile is stale
    // (unless they changed again since).
    MidiLink::WhenOut(mark, [message](const SendOutcome& outcome) {
        if (!outcome.Left()) return NotSentText(QStringLiteral("The playlists were not sent"), outcome);
        if (!Model::Attached() || MakePlayListSysex() != message) return QString();
        for (Playlist& list : R12Module::PLAY_LIST) list.MarkSent();
        if (ProtocolService* service = ProtocolService::Current()) service->TakeHeldPlayLists();
        return QString();
    });
    return true;
}

}  // namespace ProgramSends

#include "protocol/ProgramDumps.h"
#include "protocol/ProtocolService.h"

#include <QDebug>

#include "model/ModelAccess.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"
#include "model/CurrentProgram.h"
#include "protocol/ProtocolSeams.h"
#include "protocol/ProtocolState.h"
#include "protocol/SysexExchange.h"
#include "core/R12Sysex.h"
#include "core/SevenInEight.h"

namespace ProgramDumps {

using namespace CurrentProgram;

namespace {
constexpr int ShortDumpLimit = 15;

void updateBank(int bank) {
    if (ProtocolService* service = ProtocolService::Current()) emit service->bankChanged(int(bank));
}

// The bank reception that takes program dumps while Receiving() is set;
// one warning per missing stretch.
Protocol::BankReception* reception() {
    Protocol::State& state = Protocol::Current();
    Protocol::BankReception* r = state.Reception;
    if (!r && !state.DumpDropWarned)
        qWarning() << "a bank transfer is on but nothing receives it - program dump dropped";
    state.DumpDropWarned = !r;
    return r;
}
}  // namespace

void Take(const QByteArray& message) {
    const int length = message.size();
    if (length <= ShortDumpLimit) {
        ModelAccess::ShowMessage(QStringLiteral("PROGRAM EDIT BUFFER DUMP len:( ") + QString::number(length) +
                                        QStringLiteral(") ") + SysexExchange::Display_Excl(message));
        return;
    }
    const bool programDump = length == R12Sysex::ProgramDumpSize;
    if (!programDump && length != R12Sysex::EditBufferDumpSize) return;

    const int b = programDump ? static_cast<quint8>(message[R12Sysex::DumpBankAt]) : 0;
    const int p = programDump ? static_cast<quint8>(message[R12Sysex::DumpProgramAt]) : 0;
    const bool slotOK = programDump && R12Sysex::ValidSlot(b, p);

    if (Receiving()) {
        // Only a program dump addressed to a slot of the banks being received
        // belongs to the transfer; an edit-buffer dump or any other address
        // changes nothing.
        if (!slotOK) return;
        Protocol::BankReception* r = reception();
        if (!r || !r->Takes(b, p)) return;
        // Unpacked straight into its slot.
        if (!Model::Current().Store().Write(b, p, [&](char* into) { return R12Sysex::UnpackDumpInto(message, into); }))
            return;
        r->Received(b, p);
        return;
    }

    Model::State& state = Model::Current();
    ProgramImage image;
    if (!R12Sysex::UnpackDumpInto(message, image.Data())) return;
    if (slotOK) {
        state.Current().Bank = b;
        state.Current().Program = p;
    }
    if (slotOK) {
        state.Store().Put(b, p, image);
        updateBank(b);
    }
    EditBuffer& edit = state.Edit();
    if (!programDump && edit.Unsent()) {
        // The program on screen holds changes the instrument has not
        // received: its edit buffer does not replace them unasked (the
        // program on screen goes to it once it is on line). A program dump
        // answers the user's own choice of a program and is shown.
        qInfo() << "the instrument's edit buffer was not shown: the program on screen holds changes it has not received";
    } else {
        edit.Load(image);
        edit.MarkReceived();
    }
    if (!programDump) SysexExchange::DeliverEditBuffer(image);
}

}  // namespace ProgramDumps

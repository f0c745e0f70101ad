#include "protocol/Sound_Dump.h"
#include "protocol/ProtocolService.h"

#include <QDebug>

#include "model/Declaration_Module.h"
#include "protocol/BankTransfer.h"
#include "model/Program_Module.h"
#include "protocol/ProtocolSeams.h"
#include "model/QOR_PROGRAM.h"
#include "protocol/VOD_MIDI_Module.h"
#include "core/R12Sysex.h"
#include "core/VOD_Zip.h"

namespace Program_Module {

namespace {
constexpr int ShortDumpLimit = 15;

// The store's slot takes a copy of the image: the program object in the slot
// keeps its identity (lists that show it see the new program); an empty slot
// gets a new object.
void storeInSlot(int bank, int prog, const QByteArray& image) {
    auto& slot = Declaration_Module::R12_PROG[bank][prog];
    if (slot)
        slot->SetData(image);  // shared until either side changes
    else {
        QOR_PROGRAM p;
        p.SetData(image);
        Declaration_Module::SetSlot(bank, prog, p);
    }
}

void updateBank(int bank) {
    if (ProtocolService* service = ProtocolService::Current()) emit service->bankChanged(int(bank));
}

// The bank transfer that takes program dumps while Receive_ON is set; one
// warning per missing stretch.
BankTransfer* transfer() {
    static bool warned = false;
    BankTransfer* t = BankTransfer::Current();
    if (!t && !warned) qWarning() << "a bank transfer is on but nothing receives it - program dump dropped";
    warned = !t;
    return t;
}
}  // namespace

void Sound_Dump(const QByteArray& message) {
    const int length = message.size();
    if (length <= ShortDumpLimit) {
        Declaration_Module::ShowMessage(QStringLiteral("PROGRAM EDIT BUFFER DUMP len:( ") + QString::number(length) +
                                        QStringLiteral(") ") + VOD_MIDI_Module::Display_Excl(message));
        return;
    }
    const bool programDump = length == R12Sysex::ProgramDumpSize;
    if (!programDump && length != R12Sysex::EditBufferDumpSize) return;

    const QByteArray image = VOD_Zip::UnPackData(message);
    if (image.size() != QOR_PROGRAM::Size) return;

    const int b = programDump ? static_cast<quint8>(message[R12Sysex::DumpBankAt]) : 0;
    const int p = programDump ? static_cast<quint8>(message[R12Sysex::DumpProgramAt]) : 0;
    const bool slotOK = programDump && R12Sysex::ValidSlot(b, p);

    if (Receive_ON) {
        // Only a program dump addressed to a slot of the banks being received
        // belongs to the transfer; an edit-buffer dump or any other address
        // changes nothing.
        if (!slotOK) return;
        BankTransfer* t = transfer();
        if (!t || !t->Takes(b)) return;
        storeInSlot(b, p, image);
        t->Received(b, p);
        return;
    }

    const Declaration_Module::ProgramRef edit = Declaration_Module::EVL_EDIT;
    if (!edit) return;
    if (slotOK) {
        Cur_SBn = b;
        Cur_SPr = p;
    }
    edit->SetData(image);
    if (slotOK) {
        storeInSlot(b, p, image);
        updateBank(b);
    }
    edit->Display_Sound();
    if (!programDump) VOD_MIDI_Module::DeliverEditBuffer(*edit);
}

}  // namespace Program_Module

#include "protocol/Sound_Dump.h"
#include "protocol/ProtocolService.h"

#include "model/Declaration_Module.h"
#include "protocol/MidiLink.h"
#include "model/Program_Module.h"
#include "protocol/ProtocolSeams.h"
#include "model/QOR_PROGRAM.h"
#include "protocol/VOD_MIDI_Module.h"
#include "core/VOD_Zip.h"
#include "protocol/ZZZZZ_Dumps.h"

namespace Program_Module {

namespace {
constexpr int ShortDumpLimit = 15;

// The store's slot takes a copy of the image: the program object in the slot
// keeps its identity (lists that show it see the new program); an empty slot
// gets a new object.
void storeInSlot(int bank, int prog, const QByteArray& image) {
    auto& slot = Declaration_Module::R12_PROG[bank][prog];
    QByteArray copy(image.constData(), image.size());  // a block of its own
    if (slot)
        slot->SetData(copy);
    else {
        QOR_PROGRAM p;
        p.SetData(copy);
        Declaration_Module::SetSlot(bank, prog, p);
    }
}

void updateBank(int bank) {
    if (ProtocolService* service = ProtocolService::Current()) emit service->bankChanged(int(bank));
}

// One program of a bank transfer has arrived: show the progress and ask for
// the next one, move on to the next bank, or end.
void advanceTransfer(int b, int p) {
    ProtocolSeams::ReceiveWindow* w = ProtocolSeams::Receiver;
    if (w) w->SetProgress(p + 1);
    const qint64 type = MidiLink::ReceiveType();
    auto status = [w](const QString& text) {
        if (w) w->SetStatus(text);
    };
    auto request = [w](int bank, int prog) {
        if (w) w->Fire_Req(5, bank, prog);
    };
    auto finish = [w, b](const QString& text) {
        if (w) w->SetStatus(text);
        updateBank(b);
        if (w) w->Close();
    };
    const QString num = QString::number(p + 1);
    if (type >= 1 && type <= 4) {
        if (p < 98) {
            status(QStringLiteral("Receiving Programs U") + QString::number(b + 1) + QStringLiteral(" : ") + num);
            request(b, p + 1);
        } else {
            finish(QStringLiteral("Bank U") + QString::number(type) + QStringLiteral(" Received."));
        }
    } else if (type >= 5 && type <= 8) {
        if (p < 98) {
            status(QStringLiteral("Receiving Programs F") + QString::number(b - 3) + QStringLiteral(" : ") + num);
            request(b, p + 1);
        } else {
            finish(QStringLiteral("Bank F") + QString::number(type - 4) + QStringLiteral(" Received."));
        }
    } else if (type == 10) {
        if (p < 98) {
            status(QStringLiteral("Receiving Programs U") + QString::number(b + 1) + QStringLiteral(" : ") + num);
            request(b, p + 1);
        } else if (b < 3) {
            status(QStringLiteral("Receiving Bank U") + QString::number(b + 1) + QStringLiteral(" Program: ") + num);
            request(b + 1, 0);
        } else {
            finish(QStringLiteral(" Bank Received."));
        }
    }
}
}  // namespace

void Sound_Dump(const QByteArray& message) {
    const int length = message.size();
    if (length <= ShortDumpLimit) {
        Declaration_Module::ShowMessage(QStringLiteral("PROGRAM EDIT BUFFER DUMP len:( ") + QString::number(length) +
                                        QStringLiteral(") ") + VOD_MIDI_Module::Display_Excl(message));
        return;
    }
    const bool programDump = length == VOD_Zip::ProgramDumpSize;
    if (!programDump && length != VOD_Zip::EditBufferDumpSize) return;

    const QByteArray image = VOD_Zip::UnPackData(message);
    if (image.size() != QOR_PROGRAM::Size) return;

    const int b = programDump ? static_cast<quint8>(message[4]) : 0;
    const int p = programDump ? static_cast<quint8>(message[5]) : 0;
    const bool slotOK = programDump && ZZZZZ::ValidSlot(b, p);

    if (Receive_ON) {
        // Only a program dump addressed to an instrument slot belongs to the
        // transfer; an edit-buffer dump or a bad address changes nothing.
        if (!slotOK) return;
        storeInSlot(b, p, image);
        advanceTransfer(b, p);
        return;
    }

    const Declaration_Module::ProgramRef edit = Declaration_Module::EVL_EDIT;
    if (!edit) return;
    if (slotOK) {
        Cur_SBn = b;
        Cur_SPr = p;
    }
    edit->SetData(QByteArray(image.constData(), image.size()));
    if (slotOK) {
        storeInSlot(b, p, image);
        updateBank(b);
    }
    edit->Display_Sound();
    if (!programDump) VOD_MIDI_Module::DeliverEditBuffer(*edit);
}

}  // namespace Program_Module

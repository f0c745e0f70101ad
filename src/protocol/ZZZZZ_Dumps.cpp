/*
 * Builds the program, edit-buffer and playlist dumps, and sends the first two. The two program
 * builders return an empty message for input they refuse, and the senders stop on it before they
 * touch any state. A dump to be sent is also kept in MIDIOutXBuffer and leaves through
 * VOD_MIDI_Module::SendSysex.
 */
#include "protocol/ZZZZZ_Dumps.h"
#include "protocol/ProtocolService.h"

#include "model/Declaration_Module.h"
#include "core/Declarations.h"
#include "protocol/ProtocolSeams.h"
#include "model/QOR_PROGRAM.h"
#include "model/R12Module.h"
#include "protocol/VOD_MIDI_Module.h"
#include "core/VOD_Zip.h"

namespace ZZZZZ {

QByteArray Format_QOR_PROGRAM(const QOR_PROGRAM& program, qint64 bank, qint64 slot) {
    if (!program.OK() || !ValidSlot(bank, slot)) return {};
    const QByteArray packed = VOD_Zip::PackData(program.Data());
    // A packed block of another length would give a dump of the wrong size; a whole one makes 3 +
    // 1 + 2 + 1171 + 1 = 1178 bytes.
    if (packed.size() != VOD_Zip::PackedSize) return {};
    QByteArray m = Declarations::QHEAD;
    m.reserve(VOD_Zip::ProgramDumpSize);
    m.append(char(0x02));
    m.append(char(bank));
    m.append(char(slot));
    m.append(packed);
    m.append(char(0xF7));
    return m;
}

QByteArray Format_QOR_PROGRAM_Edit(const QOR_PROGRAM& program) {
    if (!program.OK()) return {};
    const QByteArray packed = VOD_Zip::PackData(program.Data());
    if (packed.size() != VOD_Zip::PackedSize) return {};
    QByteArray m = Declarations::QHEAD;
    m.reserve(VOD_Zip::EditBufferDumpSize);
    m.append(char(0x03));
    m.append(packed);
    m.append(char(0xF7));
    return m;
}

bool PUSHpr(const QOR_PROGRAM& program, qint64 bank, qint64 slot) {
    if (!program.OK() || !ValidSlot(bank, slot)) return false;
    return Declaration_Module::SetSlot(bank, slot, program);
}

bool Send_Write_Program(const QOR_PROGRAM& program, qint64 bank, qint64 slot, bool update) {
    const QByteArray dump = Format_QOR_PROGRAM(program, bank, slot);
    if (dump.isEmpty()) return false;
    Declaration_Module::MIDIOutXBuffer = dump;
    PUSHpr(program, bank, slot);
    if (ProtocolService* service = ProtocolService::Current(); update && service) emit service->bankChanged(int(bank));
    return VOD_MIDI_Module::SendSysex(dump);
}

bool Send_Edit_Program(const QOR_PROGRAM& program, bool show) {
    const QByteArray dump = Format_QOR_PROGRAM_Edit(program);
    if (dump.isEmpty()) return false;
    Declaration_Module::MIDIOutXBuffer = dump;
    if (show) {
        const Declaration_Module::ProgramRef edit = Declaration_Module::EVL_EDIT;
        if (edit) {
            // The program passed in may be the edit buffer itself, which then only needs to be
            // shown.
            if (edit.get() != &program) edit->CopyFrom(program);
            edit->Display_Sound();
        }
    }
    return VOD_MIDI_Module::SendSysex(dump);
}

QByteArray MakePlayListSysex() {
    QByteArray m = QByteArray::fromHex("F0012A5C");
    // The lists follow one another, each entry as a bank byte and a program byte: 320 bytes for
    // four lists, so 40 entries each. PlyList_Dump expects these pairs from offset 4.
    for (const PlayListClass& list : R12Module::PLAY_LIST)
        for (int i = 0; i < PlayListClass::Entries; ++i) {
            m.append(char(list.BankAt(i)));
            m.append(char(list.ProgramAt(i)));
        }
    m.append(char(0xF7));
    return m;
}

}  // namespace ZZZZZ

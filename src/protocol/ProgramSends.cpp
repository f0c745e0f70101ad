/*
 * Builds the outgoing program, edit-buffer and playlist dumps, and keeps the editor's own state in
 * step with what became of them. A send only hands the dump to the MIDI layer; the store slot or
 * the edit buffer's mark is settled later, in a callback that learns whether the dump left. A dump
 * that is refused at once gets no callback, so the send function deals with that case itself.
 */
#include "protocol/ProgramSends.h"
#include "model/ModelState.h"
#include "protocol/ProtocolService.h"

#include "model/ModelAccess.h"
#include "model/EditBuffer.h"
#include "protocol/MidiLink.h"
#include "protocol/ProtocolSeams.h"
#include "model/ProgramImage.h"
#include "model/R12Module.h"
#include "protocol/SysexExchange.h"
#include "core/R12Sysex.h"

namespace ProgramSends {

QByteArray BuildProgramDump(const ProgramImage& program, qint64 bank, qint64 slot) {
    return R12Sysex::BuildProgramDump(program.Bytes(), bank, slot);
}

QByteArray BuildEditBufferDump(const ProgramImage& program) { return R12Sysex::BuildEditBufferDump(program.Bytes()); }

bool StoreProgram(const ProgramImage& program, qint64 bank, qint64 slot) {
    if (!R12Sysex::ValidSlot(bank, slot)) return false;
    return ModelAccess::SetSlot(bank, slot, program);
}

QString NotSentText(const QString& what, const SendOutcome& outcome) {
    return what + QStringLiteral(": ") + outcome.why + QLatin1Char('.');
}

bool Send_Write_Program(const ProgramImage& program, qint64 bank, qint64 slot, bool update) {
    const QByteArray dump = BuildProgramDump(program, bank, slot);
    if (dump.isEmpty()) return false;
    // The store shows what the instrument holds: a dump enters it once it
    // has left the editor, and only then.
    const quint64 mark = MidiLink::Taken();
    if (!SysexExchange::SendSysex(dump)) return false;
    // The callback can run after this function has returned, so it holds its own copy of the
    // program. The slot therefore gets the program as it was sent, even if the caller's has been
    // edited since.
    MidiLink::WhenOut(mark, [program, bank, slot, update](const SendOutcome& outcome) {
        if (!outcome.Left())
            return NotSentText(QStringLiteral("%1 \"%2\" not written")
                                   .arg(ModelAccess::FormatPrg(bank, slot), QString::fromLatin1(program.TrimmedName())),
                               outcome);
        // The model may have been detached while the dump was waiting; then there is no store to
        // write to.
        if (!Model::Attached()) return QString();
        StoreProgram(program, bank, slot);
        if (ProtocolService* service = ProtocolService::Current(); update && service)
            emit service->bankChanged(int(bank));
        return QString();
    });
    return true;
}

namespace {
// Whether the instrument's edit buffer holds the edit buffer's program: it
// was sent, left, and the instrument answers.
void markEdit(const ProgramImage& program, bool received) {
    Model::State* state = Model::Attached();
    // The outcome counts only while the edit buffer still equals the program sent. If a parameter
    // was changed in the meantime, the outcome says nothing about the present contents, and the
    // mark stays as it is.
    if (!state || !state->Edit().Ready() || state->Edit().Program() != program) return;
    if (received && MidiLink::Reachable())
        state->Edit().MarkReceived();
    else
        state->Edit().MarkUnsent();
}
}  // namespace

bool Send_Edit_Program(const ProgramImage& program, bool show, std::function<void(bool left)> then) {
    const QByteArray dump = BuildEditBufferDump(program);
    if (dump.isEmpty()) return false;
    Model::State* state = Model::Attached();
    // Loading comes before the send so that markEdit finds this program in the edit buffer,
    // whether the dump is taken or refused.
    if (show && state) state->Edit().Load(program);
    const quint64 mark = MidiLink::Taken();
    const bool sent = SysexExchange::SendSysex(dump);
    if (sent)
        MidiLink::WhenOut(mark, [program, then = std::move(then)](const SendOutcome& outcome) {
            // The mark is set before the caller's function runs, so that function already sees the
            // new state.
            markEdit(program, outcome.Left());
            if (then) then(outcome.Left());
            if (outcome.Left()) return QString();
            return NotSentText(QStringLiteral("\"%1\" not sent to the instrument's edit buffer")
                                   .arg(QString::fromLatin1(program.TrimmedName())),
                               outcome);
        });
    else
        markEdit(program, false);
    return sent;
}

bool Send_Unsent_Edit() {
    Model::State* state = Model::Attached();
    if (!state || !state->Edit().Ready() || !state->Edit().Unsent()) return false;
    // The program is already the edit buffer's, so it is not loaded again.
    return Send_Edit_Program(state->Edit().Program(), false);
}

QString SentWord(bool sent) { return sent ? QStringLiteral("Sent: ") : QStringLiteral("Not sent: "); }

// Bank and program bytes alternate, list after list. Four playlists filling 320 bytes make 40
// pairs each, so entry 3 of the second list starts at byte 80 + 6 = 86 of the data.
QByteArray MakePlayListSysex() {
    QByteArray entries;
    entries.reserve(R12Sysex::PlaylistDataSize);
    for (const Playlist& list : R12Module::PLAY_LIST)
        for (int i = 0; i < Playlist::Entries; ++i) {
            entries.append(char(list.BankAt(i)));
            entries.append(char(list.ProgramAt(i)));
        }
    return R12Sysex::Frame(R12Sysex::Command::PlaylistDump, entries);
}

}  // namespace ProgramSends

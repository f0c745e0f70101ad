/*
 * Handles both directions of the system-exclusive traffic. Requests are built and sent, and those
 * made for a tool also set a waiting mark and start the watchdog. Received messages enter at
 * MIDIExclRec, which checks the frame and passes them on by command. An edit buffer that arrives
 * goes through DeliverEditBuffer to the tools still marked as waiting; if none comes,
 * WatchdogRanOut clears the marks and tells the user. The marks live in the attached protocol
 * state, the timer in its service.
 */
#include "protocol/SysexExchange.h"
#include "core/Seams.h"
#include "protocol/ProtocolService.h"

#include <QDebug>

#include <exception>

#include "model/ModelAccess.h"
#include "core/Declarations.h"
#include "core/R12Sysex.h"
#include "protocol/MidiLink.h"
#include "protocol/GlobalDumps.h"
#include "protocol/ProtocolSeams.h"
#include "model/R12Module.h"
#include "core/ServiceTimer.h"
#include "protocol/ProtocolState.h"
#include "protocol/ProgramDumps.h"

namespace SysexExchange {

// These return references into the attached state, so a write through them sets the mark itself.
// With no state attached they throw NoStateError.
bool& WaitingForCopy() { return Protocol::Current().WriteAdd.ToCopy; }
bool& WaitingForPhantom() { return Protocol::Current().WriteAdd.ToPhantom; }
bool& WaitingForWrite() { return Protocol::Current().WriteAdd.ToWrite; }

namespace {
using R12Sysex::Command;
// loadPlayLists hands the dump's data to the playlists as one block, so the two sizes must agree.
static_assert(Playlist::BlockSize == R12Sysex::PlaylistDataSize);

// The mark is set before the request goes out, so an answer finds it. The watchdog is started even
// if the send failed: a request that never left then ends in WatchdogRanOut too, instead of
// leaving its mark set.
void toolRequest(bool& mark) {
    mark = true;
    Dump_Request(EditBufferRequest, 0, 0);
    Watchdog().SetMode(ServiceTimer::Single);
}
}  // namespace

// --- requests -----------------------------------------------------------------

QByteArray BuildRequest(qint64 kind, qint64 bank, qint64 program) {
    // Bank and program matter for a program request only. An unknown kind gives an empty message,
    // which the callers take as nothing to send.
    switch (kind) {
    case ProgramRequest: return R12Sysex::BuildRequest(Command::ProgramRequest, bank, program);
    case EditBufferRequest: return R12Sysex::BuildRequest(Command::EditBufferRequest);
    case GlobalRequest: return R12Sysex::BuildRequest(Command::GlobalRequest);
    case PlaylistRequest: return R12Sysex::BuildRequest(Command::PlaylistRequest);
    default: return {};
    }
}

bool Dump_Request(qint64 kind, qint64 bank, qint64 program) {
    // With a service, its installed output and status are used. Without one, the lines below keep
    // the same order over MidiLink: build, on-line test, send.
    if (ProtocolService* service = ProtocolService::Current()) return service->RequestDump(kind, bank, program);
    const QByteArray m = BuildRequest(kind, bank, program);
    if (m.isEmpty()) return false;
    if (kind == EditBufferRequest || kind == GlobalRequest) MidiLink::OnLineTest();
    return SendSysex(m);
}

bool SendSysex(const QByteArray& message) {
    // The size is tested first because front() and back() need at least one byte, and a start and
    // an end byte need two.
    if (message.size() < 2 || quint8(message.front()) != R12Sysex::Start || quint8(message.back()) != R12Sysex::End ||
        !R12Sysex::SevenBit(message))
        return false;
    return MidiLink::SendSysex(message);
}

// --- tool requests and their watchdog -----------------------------------------

void RequestForCopy() { toolRequest(WaitingForCopy()); }
void RequestForPhantom() { toolRequest(WaitingForPhantom()); }
void RequestForWrite() { toolRequest(WaitingForWrite()); }

ServiceTimer& Watchdog() {
    ProtocolService* service = ProtocolService::Current();
    // Ends the program rather than returning a fallback, as there is no timer to refer to. Tool
    // requests and DeliverEditBuffer therefore need an installed service.
    if (!service) qFatal("the protocol's watchdog was used before the editor's services were created");
    return service->Watchdog;
}

namespace {
// The root's tools that asked for the edit buffer; told once when none.
ProtocolSeams::EditBufferTools* editBufferTools() {
    ProtocolService* service = ProtocolService::Current();
    return Seams::Use(service ? service->EditBufferTools() : nullptr, "edit-buffer tools");
}
}  // namespace

// One edit-buffer dump answers every request still waiting, in the order copy, phantom, write.
void DeliverEditBuffer(const ProgramImage& program) {
    // Each mark is cleared before its tool runs, so a tool may ask again.
    if (WaitingForCopy()) {
        WaitingForCopy() = false;
        if (auto* tools = editBufferTools()) tools->ToCopy(program);
    }
    if (WaitingForPhantom()) {
        WaitingForPhantom() = false;
        if (auto* tools = editBufferTools()) tools->ToPhantom(program);
    }
    if (WaitingForWrite()) {
        WaitingForWrite() = false;
        if (auto* tools = editBufferTools()) tools->ToWrite(program);
    }
    // The marks are read afresh here: a tool that asked again during its call has set its mark
    // anew, and its watchdog must keep running.
    if (!WaitingForCopy() && !WaitingForPhantom() && !WaitingForWrite()) Watchdog().SetMode(ServiceTimer::Off);
}

void WatchdogRanOut() {
    Watchdog().SetMode(ServiceTimer::Off);
    // The marks are read into locals and cleared before any box is shown, so a request made while
    // a box is open keeps its own mark.
    const bool write = WaitingForWrite();
    const bool store = WaitingForCopy() || WaitingForPhantom();
    WaitingForCopy() = WaitingForPhantom() = WaitingForWrite() = false;
    // One box for the copy and phantom requests, one for the write request:
    // two when both are still waiting.
    if (store) ModelAccess::ShowMessage(CheckConnectionText);
    if (!write) return;
    ModelAccess::ShowMessage(CheckConnectionText);
    // Comes after the box, so the user has seen the message before the write-program window opens.
    if (ProtocolService* service = ProtocolService::Current()) emit service->writeRequestUnanswered();
}

// --- received messages --------------------------------------------------------

namespace {
// Asks the limit before composing the line, and adds the count of lines held back when there is
// one. Without a service there is no limit and each failure is logged. Only the first six bytes
// are shown, to keep a long dump out of the log.
void logNotApplied(const QByteArray& message, const char* why) {
    ProtocolService* service = ProtocolService::Current();
    if (service && !service->ReceiveLog().Allow()) return;
    const quint64 held = service ? service->ReceiveLog().Held() : 0;
    qWarning().noquote() << "received message" << Display_Excl(message.left(6)) << "... of" << message.size()
                         << "bytes not applied:" << why
                         << (held ? QStringLiteral("(and %1 more not logged)").arg(held) : QString());
}
}  // namespace

void MIDIExclRec(const QByteArray& message) {
    // Held for the whole handling, so changes made to the model by any branch count as loading.
    const Declarations::LoadingHold hold;
    try {
        const int n = message.size();
        // The length test must stay first; an empty message has no front or back to read.
        if (n < R12Sysex::ShortestMessage || quint8(message.front()) != R12Sysex::Start ||
            quint8(message.back()) != R12Sysex::End)
            return;
        // Tested before IsOurs, because device answers take their own path and may come from a
        // device that check would turn away.
        if (R12Sysex::IsDeviceAnswerFrame(message)) {
            DeviceInq(message);
            return;
        }
        // The instrument's own messages only: another device on the same port
        // must not reach the edit buffer, the store or the playlists.
        if (!R12Sysex::IsOurs(message)) return;
        switch (Command(*R12Sysex::CommandOf(message))) {
        case Command::ProgramDump:
            ProgramDumps::Take(message);
            break;
        case Command::EditBufferDump:
            ProgramDumps::Take(message);
            // Set after Take, so a dump that throws there does not mark the instrument on line.
            MidiLink::SetOnLine();
            break;
        case Command::GlobalDump:
            // Here the on-line mark and the signal come first: the instrument has answered even if
            // storing its globals then fails.
            MidiLink::SetOnLine();
            if (ProtocolService* service = ProtocolService::Current()) emit service->globalsAnswered();
            GlobalDumps::Main_Dump(message);
            break;
        case Command::PlaylistDump:
            PlyList_Dump(message);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // A received message that cannot be applied is dropped, never
        // silently; the editor keeps running and the hold puts LoadingNow back.
        logNotApplied(message, e.what());
    } catch (...) {
        logNotApplied(message, "unknown error");
    }
}

QString KeyboardText(int mainVersionByte, int voiceMinor, int voiceMajor) {
    // The main version packs two numbers into one byte: 0x12 is 18, and 18 / 16 = 1 with remainder
    // 2 gives 1.2. The voice version arrives as two separate values, minor before major in the
    // parameters.
    return QStringLiteral(" VOD - Rodazed 12 Kbd- Main Software version: ") + QString::number(mainVersionByte / 16) +
           QLatin1Char('.') + QString::number(mainVersionByte % 16) + QStringLiteral(" Voice Software version: ") +
           QString::number(voiceMajor) + QLatin1Char('.') + QString::number(voiceMinor);
}

void DeviceInq(const QByteArray& message) {
    const std::optional<R12Sysex::DeviceAnswer> answer = R12Sysex::ReadDeviceAnswer(message);
    if (!answer) return;
    auto status = [](const QString& text) {
        if (ProtocolService* service = ProtocolService::Current()) emit service->deviceAnswered(text);
    };
    switch (answer->family) {
    case R12Sysex::KeyboardFamily: {
        const QString text = KeyboardText(answer->mainVersion, answer->voiceMinor, answer->voiceMajor);
        MidiLink::SetOnLine();
        status(text);
        break;
    }
    // A module is refused with a box, yet it did answer, so it still counts as on line. An unknown
    // family, below, changes only the status text.
    case R12Sysex::ModuleFamily:
        ModelAccess::ShowMessage(ModuleRefusalText);
        MidiLink::SetOnLine();
        status(ModuleRefusalText);
        break;
    default:
        status(DeviceUnknownText);
        break;
    }
}

namespace {
bool isPlayListDump(const QByteArray& message) {
    // The size is compared first, so the empty array of a service that holds nothing fails here
    // too.
    return message.size() == R12Sysex::PlaylistDumpSize && R12Sysex::IsOurs(message) &&
           R12Sysex::CommandOf(message) == quint8(R12Sysex::Command::PlaylistDump);
}

void loadPlayLists(const QByteArray& message) {
    const QByteArray block = R12Sysex::PlaylistData(message).toByteArray();
    // Each playlist gets the whole block and its own index to find its part. The signal follows
    // the loop, so listeners redraw once, with all lists replaced.
    for (int n = 0; n < R12Sysex::PlaylistCount; ++n) R12Module::PLAY_LIST[n].LoadFromSysex(n, block);
    if (ProtocolService* service = ProtocolService::Current()) emit service->playListChanged();
}
}  // namespace

bool PlayListsUnsent() {
    for (const Playlist& list : R12Module::PLAY_LIST)
        if (list.Unsent()) return true;
    return false;
}

bool PlyList_Dump(const QByteArray& message) {
    // Header, length and end byte checked before anything is taken; an entry
    // outside the store is cleared by the playlist itself, as on a file load.
    if (!isPlayListDump(message)) return false;
    // Edits not sent yet are not overwritten unasked; the question does not
    // wait on the road of received MIDI.
    if (PlayListsUnsent()) {
        ProtocolService* service = ProtocolService::Current();
        // True here means held for the user's answer, not loaded yet.
        if (service && service->HoldPlayLists(message)) return true;
        qWarning() << "received playlists not applied: the playlists hold edits not sent";
        return false;
    }
    loadPlayLists(message);
    return true;
}

void ReplacePlayLists(bool replace) {
    ProtocolService* service = ProtocolService::Current();
    // Taken out before the answer is looked at: a refusal drops the dump as well, and the next one
    // to arrive raises a new question.
    const QByteArray held = service ? service->TakeHeldPlayLists() : QByteArray();
    if (replace && isPlayListDump(held)) loadPlayLists(held);
}

QString Display_Excl(const QByteArray& bytes) {
    QStringList parts;
    parts.reserve(bytes.size());
    // The cast keeps bytes from 0x80 up from turning negative. Values are not padded, so the bytes
    // F0 0A 07 read "F0 A 7".
    for (char c : bytes) parts << QString::number(static_cast<quint8>(c), 16).toUpper();
    return parts.join(QLatin1Char(' '));
}

}  // namespace SysexExchange

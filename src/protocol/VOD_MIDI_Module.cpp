/*
 * Builds and sends the editor's dump requests and dispatches the system-exclusive messages that
 * come in. Requests leave through SendSysex, which checks a message before MidiLink gets it. A
 * tool request sets a mark, asks for the edit buffer and starts the timer; then either
 * DeliverEditBuffer hands the program to the marked tools or TimerED_Action gives up, and both
 * clear the marks. Incoming messages enter at MIDIExclRec, which picks a handler by the command
 * byte.
 */
#include "protocol/VOD_MIDI_Module.h"
#include "core/Seams.h"
#include "protocol/ProtocolService.h"

#include <exception>

#include "model/Declaration_Module.h"
#include "core/Declarations.h"
#include "protocol/MidiLink.h"
#include "protocol/ProtocolSeams.h"
#include "model/QOR_PROGRAM.h"
#include "model/R12Module.h"
#include "core/ServiceTimer.h"
#include "protocol/Sound_Dump.h"
#include "protocol/ZZZZZ_Dumps.h"

namespace VOD_MIDI_Module {

// Several marks can stand at once: a single delivered edit buffer, or a single timeout, then
// settles all of them.
bool WRITE_ADD_toCOPY = false;
bool WRITE_ADD_toPHAN = false;
bool WRITE_ADD_toWRITE = false;

namespace {
constexpr int PlaylistDumpSize = 325;
constexpr int DeviceAnswerMin = 13;
constexpr int ShortestMessage = 5;

quint8 at(const QByteArray& b, int i) { return static_cast<quint8>(b[i]); }

// GONOT is set for the handling of one message and false afterwards, also
// when a handler throws.
struct GonotHold {
    GonotHold() { Declarations::GONOT = true; }
    ~GonotHold() { Declarations::GONOT = false; }
    GonotHold(const GonotHold&) = delete;
    GonotHold& operator=(const GonotHold&) = delete;
};

// The timer is started even when the request could not be sent, so the mark of a failed request is
// still cleared by TimerED_Action.
void toolRequest(bool& mark) {
    mark = true;
    Dump_Request(EditBufferRequest, 0, 0);
    TimerED().SetMode(ServiceTimer::Single);
}
}  // namespace

// --- requests -----------------------------------------------------------------

QByteArray BuildRequest(qint64 kind, qint64 bank, qint64 program) {
    QByteArray m = Declarations::QHEAD;
    switch (kind) {
    case ProgramRequest:
        // A request for bank 3, program 10 becomes F0 01 2A 05 03 0A F7; the slot check also keeps
        // both bytes below 80 hex, as SendSysex demands.
        if (!ZZZZZ::ValidSlot(bank, program)) return {};
        m.append(char(0x05));
        m.append(char(bank));
        m.append(char(program));
        break;
    case EditBufferRequest:
        m.append(char(0x06));
        break;
    case GlobalRequest:
        m.append(char(0x0E));
        break;
    case PlaylistRequest:
        m.append(char(0x5D));
        break;
    default:
        return {};
    }
    m.append(char(0xF7));
    return m;
}

bool Dump_Request(qint64 kind, qint64 bank, qint64 program) {
    const QByteArray m = BuildRequest(kind, bank, program);
    if (m.isEmpty()) return false;
    if (kind == EditBufferRequest || kind == GlobalRequest) MidiLink::OnLineTest();
    Declaration_Module::MIDIOutXBuffer = m;
    return SendSysex(m);
}

bool SendSysex(const QByteArray& message) {
    if (message.size() < 2 || at(message, 0) != 0xF0 || at(message, message.size() - 1) != 0xF7) return false;
    // A byte with its top bit set is a MIDI status byte and would break off the message at the
    // receiver; the loop leaves out the two framing bytes.
    for (int i = 1; i + 1 < message.size(); ++i)
        if (at(message, i) >= 0x80) return false;
    return MidiLink::SendSysex(message);
}

// --- tool requests and their watchdog -----------------------------------------

void req_DUMP_toCOPY() { toolRequest(WRITE_ADD_toCOPY); }
void req_DUMP_toPHAN() { toolRequest(WRITE_ADD_toPHAN); }
void req_DUMP_toWRITE() { toolRequest(WRITE_ADD_toWRITE); }

ServiceTimer& TimerED() {
    ProtocolService* service = ProtocolService::Current();
    // qFatal ends the program, so callers need no check of the reference. Code that may run
    // without a service, such as ResetForTests, asks ProtocolService::Current itself.
    if (!service) qFatal("the protocol's watchdog was used before the editor's services were created");
    return service->TimerED;
}

void DeliverEditBuffer(const QOR_PROGRAM& program) {
    // Each mark is cleared before its tool runs, so a tool may ask again.
    if (WRITE_ADD_toCOPY) {
        WRITE_ADD_toCOPY = false;
        if (auto* tools = Seams::Use(ProtocolSeams::Tools, "edit-buffer tools")) tools->ToCopy(program);
    }
    if (WRITE_ADD_toPHAN) {
        WRITE_ADD_toPHAN = false;
        if (auto* tools = Seams::Use(ProtocolSeams::Tools, "edit-buffer tools")) tools->ToPhantom(program);
    }
    if (WRITE_ADD_toWRITE) {
        WRITE_ADD_toWRITE = false;
        if (auto* tools = Seams::Use(ProtocolSeams::Tools, "edit-buffer tools")) tools->ToWrite(program);
    }
    // A tool that asked again has set its mark anew, and the watchdog must then keep running for
    // it.
    if (!WRITE_ADD_toCOPY && !WRITE_ADD_toPHAN && !WRITE_ADD_toWRITE) TimerED().SetMode(ServiceTimer::Off);
}

void TimerED_Action() {
    TimerED().SetMode(ServiceTimer::Off);
    // The marks are read and cleared before the message is shown, so a request made from then on
    // keeps its mark. Several pending tools share one message.
    const bool write = WRITE_ADD_toWRITE;
    const bool pending = WRITE_ADD_toCOPY || WRITE_ADD_toPHAN || write;
    WRITE_ADD_toCOPY = WRITE_ADD_toPHAN = WRITE_ADD_toWRITE = false;
    if (!pending) return;
    Declaration_Module::ShowMessage(CheckConnectionText);
    if (!write) return;
    if (auto* tools = Seams::Use(ProtocolSeams::Tools, "edit-buffer tools")) tools->OpenWriteWindow();
}

// --- received messages --------------------------------------------------------

void MIDIExclRec(const QByteArray& message) {
    GonotHold hold;
    try {
        const int n = message.size();
        // Five bytes are F0, two more bytes, the command at index 3 and F7, so the header reads
        // below stay inside the message.
        if (n < ShortestMessage || at(message, 0) != 0xF0 || at(message, n - 1) != 0xF7) return;
        const quint8 command = at(message, 3);
        if (command == 0x06 && at(message, 1) == 0x7E) {
            DeviceInq(message);
            return;
        }
        // The instrument's own messages only: another device on the same port
        // must not reach the edit buffer, the store or the playlists.
        if (at(message, 1) != 0x01 || at(message, 2) != 0x2A) return;
        switch (command) {
        case 0x02:
            Program_Module::Sound_Dump(message);
            break;
        case 0x03:
            Program_Module::Sound_Dump(message);
            MidiLink::SetOnLine();
            break;
        case 0x0F:
            MidiLink::SetOnLine();
            MidiLink::SetupSetOnLine();
            if (ProtocolService* service = Seams::Use(ProtocolService::Current(), "protocol service"))
                service->GlobalDump(message);
            break;
        case 0x5C:
            PlyList_Dump(message);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        // A received message that cannot be applied is dropped; the editor
        // keeps running and GONOT is cleared by the hold.
    }
}

QString KeyboardText(int mainVersionByte, int voiceMinor, int voiceMajor) {
    // The main version packs both numbers into one byte: 15 hex is 21, and 21 / 16 = 1 with
    // remainder 5 gives "1.5". The voice version comes as two separate bytes, minor first.
    return QStringLiteral(" VOD - Rodazed 12 Kbd- Main Software version: ") + QString::number(mainVersionByte / 16) +
           QLatin1Char('.') + QString::number(mainVersionByte % 16) + QStringLiteral(" Voice Software version: ") +
           QString::number(voiceMajor) + QLatin1Char('.') + QString::number(voiceMinor);
}

void DeviceInq(const QByteArray& message) {
    // Index 12 is the highest byte read below, hence the minimum of 13.
    if (message.size() < DeviceAnswerMin) return;
    auto status = [](const QString& text) { MidiLink::SetupStatusText(text); };
    switch (at(message, 6)) {
    case 0x2A: {
        const QString text = KeyboardText(at(message, 10), at(message, 11), at(message, 12));
        MidiLink::SetOnLine();
        status(text);
        break;
    }
    case 0x2B:
        Declaration_Module::ShowMessage(ModuleRefusalText);
        MidiLink::SetOnLine();
        status(ModuleRefusalText);
        break;
    default:
        status(DeviceUnknownText);
        break;
    }
}

bool PlyList_Dump(const QByteArray& message) {
    if (message.size() != PlaylistDumpSize) return false;
    const QByteArray block = message.mid(4, PlayListClass::BlockSize);
    // The whole block is checked before the first list is loaded, so one bad pair leaves all four
    // playlists as they were.
    for (int i = 0; i < PlayListClass::BlockSize; i += 2)
        if (!ZZZZZ::ValidSlot(at(block, i), at(block, i + 1))) return false;
    for (int n = 0; n < 4; ++n) R12Module::PLAY_LIST[n].LoadFromSysex(n, block);
    if (ProtocolService* service = ProtocolService::Current()) emit service->playListChanged();
    return true;
}

QString Display_Excl(const QByteArray& bytes) {
    QStringList parts;
    parts.reserve(bytes.size());
    // The cast keeps F0 at 240; where char is signed it would otherwise be -16 and not print as
    // "F0".
    for (char c : bytes) parts << QString::number(static_cast<quint8>(c), 16).toUpper();
    return parts.join(QLatin1Char(' '));
}

void ResetForTests() {
    WRITE_ADD_toCOPY = WRITE_ADD_toPHAN = WRITE_ADD_toWRITE = false;
    if (ProtocolService* service = ProtocolService::Current()) service->TimerED.SetMode(ServiceTimer::Off);
}

}  // namespace VOD_MIDI_Module

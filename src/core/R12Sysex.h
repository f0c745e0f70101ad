#pragma once
// The instrument's system-exclusive messages, in one place: the header bytes,
// the commands, the sizes, the bank and slot limits, the 7-in-8 packing of a
// program image, and the builders, validators and readers of every message
// the editor sends or takes. Pure functions on bytes: no state, no store, no
// MIDI. Everything that takes outside bytes checks their length first and
// answers with an empty result or false rather than read outside them.
//
//   program dump       F0 01 2A 02 bank program <1171 packed> F7   1178 bytes
//   edit-buffer dump   F0 01 2A 03 <1171 packed> F7                 1176 bytes
//   program request    F0 01 2A 05 bank program F7                     7 bytes
//   edit-buffer req.   F0 01 2A 06 F7                                  5 bytes
//   global request     F0 01 2A 0E F7                                  5 bytes
//   global dump        F0 01 2A 0F <42 values> F7                     47 bytes
//   playlist dump      F0 01 2A 5C <4 x 40 x (bank, program)> F7     325 bytes
//   playlist request   F0 01 2A 5D F7                                  5 bytes
//   device answer      F0 7E dev 06 02 01 family 00 00 00 main voiceMinor voiceMajor .. F7
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

namespace R12Sysex {

// --- framing ------------------------------------------------------------------
constexpr quint8 Start = 0xF0;
constexpr quint8 End = 0xF7;
constexpr quint8 Maker = 0x01;
constexpr quint8 Device = 0x2A;
constexpr char HeaderBytes[] = {char(Start), char(Maker), char(Device)};
constexpr int HeaderSize = 3;
constexpr int CommandAt = 3;
// The shortest message of the instrument: header, command, F7.
constexpr int ShortestMessage = 5;

enum class Command : quint8 {
    ProgramDump = 0x02,
    EditBufferDump = 0x03,
    ProgramRequest = 0x05,
    EditBufferRequest = 0x06,
    GlobalRequest = 0x0E,
    GlobalDump = 0x0F,
    PlaylistDump = 0x5C,
    PlaylistRequest = 0x5D,
};

// --- banks and slots ------------------------------------------------------------
// Banks 0-3 are the user banks, 4-7 the factory banks; each holds programs 0-98.
constexpr int BankCount = 8;
constexpr int MaxBank = BankCount - 1;
constexpr int ProgramsPerBank = 99;
constexpr int MaxProgram = ProgramsPerBank - 1;
constexpr int BanksPerSet = 4;
constexpr int FirstUserBank = 0;
constexpr int FirstFactoryBank = FirstUserBank + BanksPerSet;

constexpr bool ValidBank(qint64 bank) { return bank >= 0 && bank <= MaxBank; }
constexpr bool ValidProgram(qint64 program) { return program >= 0 && program <= MaxProgram; }
constexpr bool ValidSlot(qint64 bank, qint64 program) { return ValidBank(bank) && ValidProgram(program); }

// --- sizes ----------------------------------------------------------------------
constexpr int ImageSize = 1024;
constexpr int PackedSize = 1171;  // 146 groups of 1 + 7 bytes, then 1 + 2
constexpr int ProgramDumpSize = HeaderSize + 3 + PackedSize + 1;     // 1178
constexpr int EditBufferDumpSize = HeaderSize + 1 + PackedSize + 1;  // 1176
constexpr int DumpBankAt = 4;
constexpr int DumpProgramAt = 5;
constexpr int ProgramDataAt = 6;
constexpr int EditBufferDataAt = 4;
constexpr int RequestSize = HeaderSize + 2;             // 5
constexpr int ProgramRequestSize = RequestSize + 2;     // 7
constexpr int PlaylistCount = 4;
constexpr int PlaylistEntries = 40;
constexpr int PlaylistDataSize = PlaylistCount * PlaylistEntries * 2;  // 320
constexpr int PlaylistDataAt = 4;
constexpr int PlaylistDumpSize = PlaylistDataAt + PlaylistDataSize + 1;  // 325
constexpr int GlobalCount = 42;
constexpr int GlobalDataAt = 4;
constexpr int GlobalDumpSize = GlobalDataAt + GlobalCount + 1;  // 47

// The universal device-inquiry answer.
constexpr quint8 Universal = 0x7E;
constexpr quint8 InquiryAnswer = 0x06;
constexpr int DeviceAnswerMin = 13;
constexpr quint8 KeyboardFamily = 0x2A;
constexpr quint8 ModuleFamily = 0x2B;

// A file holding more messages than this is no file of the instrument or the
// editor (all four user banks and the playlists are 397): it is refused.
constexpr qsizetype MaxMessagesPerFile = 4096;

// --- packing ---------------------------------------------------------------------
// 1024 image bytes into 1171 packed bytes: groups of seven bytes, each sent as
// one byte gathering their top bits (bit k for byte k) and the seven bytes with
// the top bit cleared; the last group holds two bytes.
void Pack(const char* image, char* packed) noexcept;
// The reverse; the top bit of every packed byte is ignored.
void Unpack(const char* packed, char* image) noexcept;
// The 1171-byte packed block of a 1024-byte image; empty for any other length.
QByteArray PackImage(QByteArrayView image);
// The 1024-byte image of a whole dump of 1176 or 1178 bytes; empty for any
// other length. Only the length decides: the header is not looked at.
QByteArray UnpackDump(QByteArrayView message);
// The same into 1024 bytes at image; false, writing nothing, for another length.
bool UnpackDumpInto(QByteArrayView message, char* image) noexcept;
// A program dump of 1178 bytes whose data nobody looked at yet (see
// CutMessagesByFrame) unpacked into 1024 bytes at image, its bytes checked
// on the way: true when every byte between F0 and F7 holds seven bits
// (SevenBit). The image is written either way; another length writes
// nothing and gives false.
bool UnpackProgramDumpChecked(QByteArrayView message, char* image) noexcept;

// --- builders --------------------------------------------------------------------
// F0 01 2A <command> <body> F7, the body as it is.
QByteArray Frame(Command command, QByteArrayView body = {});
// Empty unless the image is 1024 bytes (and, for a program dump, the slot is
// bank 0-7, program 0-98).
QByteArray BuildProgramDump(QByteArrayView image, qint64 bank, qint64 program);
QByteArray BuildEditBufferDump(QByteArrayView image);
// A request: ProgramRequest (bank and program must be a valid slot),
// EditBufferRequest, GlobalRequest or PlaylistRequest; empty for anything else.
QByteArray BuildRequest(Command kind, qint64 bank = 0, qint64 program = 0);
// The playlist dump of 320 bytes in dump order (per entry its bank, then its
// program); empty unless every entry names a valid slot.
QByteArray BuildPlaylistDump(QByteArrayView entries);

// --- validators and readers ---------------------------------------------------------
// True when every byte strictly between first and last is below 80 hex.
bool SevenBit(QByteArrayView message) noexcept;
// F0 01 2A, at least 5 bytes, ending in F7 (the data bytes are not looked at).
bool IsOurs(QByteArrayView message) noexcept;
// Byte 3 of a message of at least 4 bytes; none otherwise.
std::optional<quint8> CommandOf(QByteArrayView message) noexcept;
// A whole program dump: 1178 bytes, F0 01 2A 02, seven-bit data, F7; with
// checkAddress its bank must be 0-7 and its program 0-98.
bool IsProgramDump(QByteArrayView message, bool checkAddress) noexcept;
// A whole edit-buffer dump: 1176 bytes, F0 01 2A 03, seven-bit data, F7.
bool IsEditBufferDump(QByteArrayView message) noexcept;
// A whole playlist dump: 325 bytes, F0 01 2A 5C, 160 valid slots, F7.
bool IsPlaylistDump(QByteArrayView message) noexcept;
// A whole global dump: 47 bytes, F0 01 2A 0F, seven-bit values, F7.
bool IsGlobalDump(QByteArrayView message) noexcept;
// True when 320 bytes in dump order all name valid slots.
bool PlaylistEntriesValid(QByteArrayView entries) noexcept;
// The 320 entry bytes of a 325-byte message (header not looked at); empty
// for another length.
QByteArrayView PlaylistData(QByteArrayView message) noexcept;
// The values a global dump of any length carries: the bytes from offset 4 up
// to, not including, the closing F7, at most GlobalCount of them. None when
// the message does not start F0 01 2A 0F, does not end with F7 or carries a
// byte of 80 hex or more.
std::optional<QByteArrayView> GlobalValuesCarried(QByteArrayView message) noexcept;

struct DeviceAnswer {
    quint8 family = 0;
    int mainVersion = 0;  // byte 10: major * 16 + minor
    int voiceMinor = 0;   // byte 11
    int voiceMajor = 0;   // byte 12
};
// F0 7E .. 06: a universal device-inquiry answer of any length.
bool IsDeviceAnswerFrame(QByteArrayView message) noexcept;
// The fields of an answer of at least 13 bytes; none for a shorter one.
std::optional<DeviceAnswer> ReadDeviceAnswer(QByteArrayView message) noexcept;

// --- files of messages ------------------------------------------------------------
// The messages of a byte string, each from an F0 to the first F7 after it,
// in order, as views into data (nothing is copied). Bytes outside such spans
// are skipped; a final F0 without F7 gives none. When data holds more than
// limit messages, out is left empty and the result is false.
bool CutMessages(QByteArrayView data, QList<QByteArrayView>& out, qsizetype limit = MaxMessagesPerFile);
// The same, and programDumps gets for each message whether it is a whole
// program dump (IsProgramDump(m, false)): the cut looks at those bytes anyway,
// so a caller need not look again.
bool CutMessages(QByteArrayView data, QList<QByteArrayView>& out, QList<bool>& programDumps,
                 qsizetype limit = MaxMessagesPerFile);
// The cut for files of program dumps, sparing a pass over their bytes: a
// message that starts F0 01 2A 02 and has F7 as its 1178th byte is taken,
// and marked in framedDumps, as a program dump without a look at the bytes
// between. When every marked message holds seven-bit data, out and the
// marks are exactly those of CutMessages; the caller checks them on its own
// pass (UnpackProgramDumpChecked) and cuts again with CutMessages when one
// fails. More than limit messages: the same refusal as CutMessages (the
// exact cut never finds fewer).
bool CutMessagesByFrame(QByteArrayView data, QList<QByteArrayView>& out, QList<bool>& framedDumps,
                        qsizetype limit = MaxMessagesPerFile);

}  // namespace R12Sysex

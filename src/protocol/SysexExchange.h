#pragma once
// Dump requests, the requests made on behalf of tools with their watchdog,
// and the dispatcher of every system-exclusive message the instrument sends.
#include <QByteArray>
#include <QString>

class ProgramImage;
class ServiceTimer;

namespace SysexExchange {

// --- requests ---------------------------------------------------------------
enum RequestKind : int {
    ProgramRequest = 5,     // F0 01 2A 05 bank program F7
    EditBufferRequest = 6,  // F0 01 2A 06 F7
    GlobalRequest = 14,     // F0 01 2A 0E F7
    PlaylistRequest = 93,   // F0 01 2A 5D F7
};

// The request message of a kind; empty for an unknown kind and, for kind 5,
// for a bank outside 0-7 or a program outside 0-98.
QByteArray BuildRequest(qint64 kind, qint64 bank, qint64 program);

// Sends the request of a kind (bank and program count for kind 5 only). Kinds
// 6 and 14 first start the on-line test.
// An unknown kind or an out-of-range address sends nothing and returns false.
bool Dump_Request(qint64 kind, qint64 bank, qint64 program);

// Every message the protocol sends goes through here: it must run from F0 to
// F7 with no byte of 80 hex or above between them, else it is refused (false).
bool SendSysex(const QByteArray& message);

// --- the edit buffer asked for on behalf of a tool --------------------------
// Pending marks: an edit-buffer request went out for the library clipboard
// (COPY), a phantom bank (PHAN) or the write-program action (WRITE): the
// marks of the protocol's state (throw Protocol::NoStateError without one).
bool& WaitingForCopy();
bool& WaitingForPhantom();
bool& WaitingForWrite();

// Sets the tool's mark, requests the edit buffer and starts the watchdog
// Watchdog (1000 ms, single shot).
void RequestForCopy();
void RequestForPhantom();
void RequestForWrite();

// Called with the edit buffer once a received edit-buffer dump has been
// stored and shown: each pending tool gets the program and its mark is
// cleared; the watchdog stops when no mark is left.
void DeliverEditBuffer(const ProgramImage& program);

// The watchdog of the tool requests (single shot, 1000 ms; it runs on the MIDI
// layer's service clock, which tests step by hand) and its action: for a mark
// still pending it shows "Check connection." (and for WRITE then tells
// ProtocolService::writeRequestUnanswered); every mark is cleared.
ServiceTimer& Watchdog();
void WatchdogRanOut();
constexpr int WatchdogMs = 1000;

// --- received messages ------------------------------------------------------
// Dispatches one whole received message F0 ... F7 (LoadingNow held meanwhile, and
// back to its earlier value afterwards, whatever happens):
//   F0 7E .. 06 ..  (13 bytes or more)  device-inquiry answer -> DeviceInq
//   F0 01 2A 02 / 03                     program / edit-buffer dump -> ProgramDumps::Take
//                                        (03 then sets ON_LINE)
//   F0 01 2A 0F                          global-parameter dump: ON_LINE,
//                                        globalsAnswered, then MainDump
//   F0 01 2A 5C (exactly 325 bytes)      playlist dump -> PlyList_Dump
// Messages of fewer than 5 bytes, other devices' messages and anything else
// change nothing.
void MIDIExclRec(const QByteArray& message);

// Reads a device-inquiry answer (13 bytes or more; shorter ones are ignored):
// ON_LINE for the instrument's families, and the status text for the set-up
// window in ProtocolService::deviceAnswered.
void DeviceInq(const QByteArray& message);
// Reads a 325-byte playlist dump into the four playlists and redraws the
// playlist panel. A dump of another length, or one naming a bank above 7 or a
// program above 98, changes nothing (false). While a playlist holds edits not
// sent, the dump is held and the user asked first
// (ProtocolService::HoldPlayLists); with nobody to ask ours stay (false).
bool PlyList_Dump(const QByteArray& message);
// The answer to that question: true loads the held dump, false lets it go
// (the playlists edited here stay). Nothing when no dump is held.
void ReplacePlayLists(bool replace);
// True while a playlist holds edits not sent.
bool PlayListsUnsent();
// "F0 1 2A 3 F7": upper-case hexadecimal, no leading zeros, single blanks.
QString Display_Excl(const QByteArray& bytes);

inline constexpr QLatin1StringView CheckConnectionText{"Check connection."};
inline constexpr QLatin1StringView ModuleRefusalText{"This version of the editor will not work with Rodazed 12 module!"};
inline constexpr QLatin1StringView DeviceUnknownText{"Connected - Device Unknown"};
// " VOD - Rodazed 12 Kbd- Main Software version: 1.5 Voice Software version: 1.4"
QString KeyboardText(int mainVersionByte, int voiceMinor, int voiceMajor);

}  // namespace SysexExchange

#pragma once
// The program dump (02) and the edit-buffer dump (03) the editor sends, and
// the writing of a program into a bank slot of the instrument and the store.
//
// A program is packed into a dump only for an instrument slot (bank 0-7,
// program 0-98): any other slot builds an empty message and sends nothing.
#include <QByteArray>
#include <QString>
#include <functional>

#include "core/MidiOut.h"

class ProgramImage;

namespace ProgramSends {

// F0 01 2A 02 bank slot <1171 packed bytes> F7 (1178 bytes); empty for a
// slot outside the instrument.
QByteArray BuildProgramDump(const ProgramImage& program, qint64 bank, qint64 slot);
// F0 01 2A 03 <1171 packed bytes> F7 (1176 bytes).
QByteArray BuildEditBufferDump(const ProgramImage& program);

// Writes the program to a bank slot: the dump is sent; once it has left the
// editor (MidiLink::WhenOut), a copy of the program goes into the store's
// slot and with update the bank's lists are redrawn. A dump given up stores
// nothing, and the user is told which program and where ("U1 P 3 "SIM
// EDIT" not written: the MIDI system took nothing for 8 seconds."). Returns
// false, storing nothing, when the MIDI layer did not take the dump or for
// a slot outside banks 0-7 / programs 0-98.
bool Send_Write_Program(const ProgramImage& program, qint64 bank, qint64 slot, bool update);

// Sends the program to the instrument's edit buffer; with show it first
// becomes the editor's edit buffer and is shown (nothing is sent back as
// NRPN). True once the MIDI layer took its dump. When the program is the
// edit buffer's, the edit buffer learns whether the instrument now holds it:
// received once the dump has left while the instrument is on line
// (MidiLink::Reachable), else unsent (EditBuffer::Unsent): not taken, given
// up, or off line. `then` hears whether the dump left (not when it was not
// taken); one given up is told by its name ("SIM EDIT" not sent to the
// instrument's edit buffer: ...).
bool Send_Edit_Program(const ProgramImage& program, bool show, std::function<void(bool left)> then = {});
// The instrument is on line again: when the edit buffer holds changes it has
// not received, the program on screen goes to the instrument's edit buffer
// (Send_Edit_Program). True when the MIDI layer took that dump; nothing
// without unsent changes (false).
bool Send_Unsent_Edit();
inline constexpr QLatin1StringView UnsentEditSentText{"The program on screen was sent to the instrument."};
// The start of a status line about such a send: "Sent: " when the dump left,
// "Not sent: " when it did not.
QString SentWord(bool sent);
// What the user is told of a send given up: what was not sent, then why
// ("U1 P 3 "SIM EDIT" not written: the MIDI port has gone.").
QString NotSentText(const QString& what, const SendOutcome& outcome);

// The playlist dump of the editor's four playlists as they stand: F0 01 2A
// 5C, 320 bytes, F7 (325 bytes).
QByteArray MakePlayListSysex();

// Puts a copy of the program into the store's slot (bank 0-7, program
// 0-98); false, changing nothing, otherwise.
bool StoreProgram(const ProgramImage& program, qint64 bank, qint64 slot);

}  // namespace ProgramSends

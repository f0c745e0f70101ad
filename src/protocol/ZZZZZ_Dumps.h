#pragma once
// The program dump (02) and the edit-buffer dump (03) the editor sends, and
// the writing of a program into a bank slot of the instrument and the store.
//
// Only a valid program (a 1024-byte image) is ever packed into a dump, and
// only to an instrument slot (bank 0-7, program 0-98): anything else builds
// an empty message and sends nothing.
#include <QByteArray>
#include <QString>

class QOR_PROGRAM;

namespace ZZZZZ {

// F0 01 2A 02 bank slot <1171 packed bytes> F7 (1178 bytes); empty for a
// program that is not a valid image or a slot outside the instrument.
QByteArray Format_QOR_PROGRAM(const QOR_PROGRAM& program, qint64 bank, qint64 slot);
// F0 01 2A 03 <1171 packed bytes> F7 (1176 bytes); empty for an invalid program.
QByteArray Format_QOR_PROGRAM_Edit(const QOR_PROGRAM& program);

// Writes the program to a bank slot: the dump is sent; once it left, a copy of the program goes into the store's slot and
// with update the bank's lists are redrawn. Returns false, storing nothing,
// when the dump could not leave, for a slot outside banks 0-7 / programs
// 0-98 or an invalid program.
bool Send_Write_Program(const QOR_PROGRAM& program, qint64 bank, qint64 slot, bool update);

// Sends the program to the instrument's edit buffer; with show it first
// becomes the editor's edit buffer and is shown (nothing is sent back as
// NRPN). True once its dump left; false, doing nothing, for an invalid
// program.
bool Send_Edit_Program(const QOR_PROGRAM& program, bool show);
// The start of a status line about such a send: "Sent: " when the dump left,
// "Not sent: " when it did not.
QString SentWord(bool sent);

// Puts a new program object holding a copy of the program into the store's
// slot (bank 0-7, program 0-98); false, changing nothing, otherwise.
// The playlist dump of the editor's four playlists as they stand: F0 01 2A
// 5C, 320 bytes, F7 (325 bytes).
QByteArray MakePlayListSysex();

bool PUSHpr(const QOR_PROGRAM& program, qint64 bank, qint64 slot);

}  // namespace ZZZZZ

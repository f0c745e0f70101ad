#pragma once
// The banks kept between runs and the loaders of program, sysex, all-data
// and snapshot files.
//
// The program store's user banks 0-3 and the four playlists live in the user
// data file "vedav12.dat", the factory banks 4-7 in the factory data file
// "vedav12fk.dat", both in the preferences folder; they are read once at
// start-up (PreLoad_Falstory, then PreLoad_App) and written once at quit
// (PreSave_App, then PreSave_Factory). A file that is missing, short or
// damaged gives way to the factory set of the resources, so that every slot
// of banks 0-7 holds a valid program after start-up; a damaged file is kept
// under a backup name ("vedav12.dat.bad") before anything replaces it.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "core/R12Sysex.h"

namespace VOD_FileL_Module {

// The path of the file chosen in the last open or save dialog; the bank
// loader shows it as the name of the file whose banks it stages.
extern QString FILEMANFileName;
// The title of the next dialog of Files_Module.
extern QString FILEMANDialogTitle;
// The messages of the last SortSysexFile, first message first: views into
// the bytes it was given, which the module keeps until the next
// SortSysexFile (or ResetForTests). Copy a message that must live longer.
extern QList<QByteArrayView> SysexCol;

// Messages of this module.
inline const QString NoProgramsMessage = QStringLiteral("No Rodazed 12 Programs Data found in this file!");
inline const QString TooManyMessagesMessage =
    QStringLiteral("This file holds more than %1 system-exclusive messages, far more than any file of the "
                   "Rodazed 12 or of this editor. Nothing was loaded.")
        .arg(R12Sysex::MaxMessagesPerFile);

// --- sections and messages ------------------------------------------------------

// The bytes strictly between the first open marker and the first close marker
// that begins at byte offset 14 or later; empty when there is none.
QByteArray GET_DATA_FROM_FILE(const QByteArray& openMarker, const QByteArray& closeMarker, const QByteArray& data);
// Cuts the data into its F0 ... F7 messages, keeps them in SysexCol and
// returns their number. Data holding more than R12Sysex::MaxMessagesPerFile
// messages is no file of the instrument: SysexCol is left empty and the
// result is -1.
qint64 SortSysexFile(const QByteArray& data);

// --- user and factory data files --------------------------------------------------

// Fills programs 0-98 of store bank 0-7 from 99 x 1024 raw bytes and redraws
// the bank's lists. A slot whose program object something else still holds (a
// list) gets a new program, which leaves that object as it was; one only the
// store holds takes the bytes in place. A slot whose record is missing from
// the data gets the initial program instead. True when all 99 came from the
// data; a bank outside 0-7 changes nothing.
bool Load_Synth_Bank_Data(int bank, QByteArrayView data);
// The factory sets of the resources ("R12 All Banks Data.p_12" and
// "R12banksCat"), whole; empty when missing.
QByteArray R12_Factory_AllBanks();
QByteArray R12_Factory_All_1C();

// The bank sections of banks 0-3 and 4-7, 405,504 bytes; empty when any
// program of those banks does not hold exactly 1024 bytes.
QByteArray FormatTulvo();
QByteArray FormatFactory();
// The user data file image (405,876 bytes; also the all-data file) and the
// factory data file image (405,530 bytes); empty when a bank is incomplete.
QByteArray Save_Synth_All_Banks();
QByteArray Save_Synth_Factory_Banks();

// Restore user banks 0-3 with the playlists, and factory banks 4-7, from the
// content of their data file (empty when missing). Return true when the
// file's own banks were loaded, false when the factory set stands in.
bool PreLoad_App(const QByteArray& content);
bool PreLoad_Falstory(const QByteArray& content);
// Write the data files. A file is written only when every program of its
// banks is complete; a failed write keeps the old file and tells the user.
bool PreSave_App();
bool PreSave_Factory();
// The name a damaged data file is kept under: the file name and ".bad".
QString BackupName(const QString& fileName);

// --- sysex, program, bank and snapshot files ---------------------------------------

// One program into the edit buffer and to the instrument: a file of exactly
// 1024 bytes is the image itself; otherwise its first F0 ... F7 message must
// be a whole edit-buffer (1176) or program (1178) dump of the instrument.
// True when a program was loaded.
bool Load_Program_Single_File(const QByteArray& content);
// Hands the four banks of an all-data file to the bank loader; true when the
// bank section was whole.
bool Load_Synth_All(const QByteArray& content);
// Hands the program dumps of a sysex file to the bank loader. Dumps whose
// bank or program byte is out of range are skipped (the user is told how
// many); with no usable dump at all the user is told NoProgramsMessage, and
// a file of more than R12Sysex::MaxMessagesPerFile messages is refused with
// TooManyMessagesMessage.
bool LoadSysexFileToBanks(const QByteArray& content);
// Sounds the system beep; loads nothing.
void LoadSysexFileToLibrary(const QByteArray& content);
// The program dumps of user banks 0-3 followed by the playlist dump
// (466,813 bytes); empty when a program of those banks is incomplete.
QByteArray SaveAllBanksasSysexFile();
// Appends the programs of a snapshot (or library) file to the snapshot list;
// false when the file holds no section.
bool Load_Snap_File(const QByteArray& content);
// Shows the OS-update window modally.
void OSUPDATER();

// Module state back to its start (tests).
void ResetForTests();

}  // namespace VOD_FileL_Module

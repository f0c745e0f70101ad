#pragma once
// The banks kept between runs and the loaders of program, sysex, all-data
// and snapshot files.
//
// The program store's user banks 0-3 and the four playlists live in the user
// data file "vedav12.dat", the factory banks 4-7 in the factory data file
// "vedav12fk.dat", both in the preferences folder; they are read once at
// start-up (LoadFactoryData, then LoadUserData) and written once at quit
// (SaveUserData, then SaveFactoryData). A file that is missing, short or
// damaged gives way to the factory set of the resources, so that every slot
// of banks 0-7 holds a valid program after start-up; a damaged file is kept
// under a backup name ("vedav12.dat.bad") before anything replaces it.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "core/R12Sysex.h"

namespace KeptDataFiles {

// The path of the file chosen in the last open or save dialog; the bank
// loader shows it as the name of the file whose banks it stages.
QString& FILEMANFileName();
// The title of the next dialog of DialogFiles.
QString& FILEMANDialogTitle();
// The messages of the last SortSysexFile, first message first: views into
// the bytes it was given, which the file state keeps until the next
// SortSysexFile (or its reset). Copy a message that must live longer.
// All three are the file state's (throw Files::NoStateError without one).
const QList<QByteArrayView>& SysexCol();
// True when message k of SysexCol is a whole program dump (what
// R12Sysex::IsProgramDump(message, false) answers), as the cut saw it.
bool SysexIsDump(qsizetype k);

// Messages of this module.
inline constexpr QLatin1StringView NoProgramsMessage{"No Rodazed 12 Programs Data found in this file!"};
inline constexpr QLatin1StringView NoReceiverMessage{"Nothing was loaded: no window of the editor is open to take the data of this file."};

// What became of the data handed to a loader.
enum class LoadResult {
    Loaded,        // handed to the window that takes it
    NothingFound,  // a file of the kind, but without a program in it
    Refused,       // not a file of the kind asked for (size, sections, messages)
    NoReceiver,    // good data, but no window is there to take it
};
// Tells the user of a result that holds nothing (NoProgramsMessage) or found
// no window to take it (NoReceiverMessage); returns the result. A refused
// file is told by the caller, in the words of the kind of file it asked for.
LoadResult Told(LoadResult result);
inline QString TooManyMessagesMessage() {
    return QStringLiteral("This file holds more than %1 system-exclusive messages, far more than any file of the "
                          "Rodazed 12 or of this editor. Nothing was loaded.")
        .arg(R12Sysex::MaxMessagesPerFile);
}

// --- sections and messages ------------------------------------------------------

// The bytes strictly between the first open marker and the first close marker
// that begins at byte offset 14 or later; empty when there is none.
QByteArray SectionBetween(const QByteArray& openMarker, const QByteArray& closeMarker, const QByteArray& data);
// Cuts the data into its F0 ... F7 messages, keeps them in SysexCol and
// returns their number. Data holding more than R12Sysex::MaxMessagesPerFile
// messages is no file of the instrument: SysexCol is left empty and the
// result is -1.
qint64 SortSysexFile(const QByteArray& data);
// Forgets the messages of the last SortSysexFile and lets go of the bytes
// they point into. Called before a new file is read, so a file is not held
// while the next one is read into fresh memory beside it.
void DropSysexFile();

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
QByteArray UserBanksSection();
QByteArray FactoryBanksSection();
// The user data file image (405,876 bytes; also the all-data file) and the
// factory data file image (405,530 bytes); empty when a bank is incomplete.
QByteArray Save_Synth_All_Banks();
QByteArray Save_Synth_Factory_Banks();

// Restore user banks 0-3 with the playlists, and factory banks 4-7, from the
// content of their data file (empty when missing). Return true when the
// file's own banks were loaded, false when the factory set stands in.
// readError is the reader's reason when the file is there but could not be
// read: the factory set stands in, the user is told, and the file is kept
// as it is (never written over at quit).
bool LoadUserData(const QByteArray& content, const QString& readError = {});
bool LoadFactoryData(const QByteArray& content, const QString& readError = {});
// Write the data files. A file is written only when every program of its
// banks is complete and it is not held (it could be read at start-up, and a
// damaged one was kept); a failed write keeps the old file and tells the
// user with the system's reason, or, when why is given, puts the text there
// instead (the quit gathers every failure into one box).
bool SaveUserData(QString* why = nullptr);
bool SaveFactoryData(QString* why = nullptr);

// --- sysex, program, bank and snapshot files ---------------------------------------

// One program into the edit buffer and to the instrument: a file of exactly
// 1024 bytes is the image itself; otherwise its first F0 ... F7 message must
// be a whole edit-buffer (1176) or program (1178) dump of the instrument.
// True when a program was loaded.
bool Load_Program_Single_File(const QByteArray& content);
// Hands the four banks of an all-data file to the bank loader: Refused
// unless the bank section is whole; NoReceiver (told) without a bank loader.
LoadResult Load_Synth_All(const QByteArray& content);
// Hands the program dumps of a sysex file to the bank loader. Dumps whose
// bank or program byte is out of range are skipped (the user is told how
// many); with no usable dump at all: NothingFound, told as NoProgramsMessage.
// NoReceiver (told) without a bank loader. A file of more than
// R12Sysex::MaxMessagesPerFile messages is Refused with TooManyMessagesMessage.
LoadResult LoadSysexFileToBanks(const QByteArray& content);
// Sounds the system beep; loads nothing.
void LoadSysexFileToLibrary(const QByteArray& content);
// The program dumps of user banks 0-3 followed by the playlist dump
// (466,813 bytes); empty when a program of those banks is incomplete.
QByteArray SaveAllBanksasSysexFile();
// Appends the programs of a snapshot (or library) file to the snapshot list:
// Refused when the file holds no section, NothingFound (told) when the
// section holds no whole program, NoReceiver (told) without a snapshot list.
LoadResult Load_Snap_File(const QByteArray& content);
// Shows the OS-update window modally.
void OpenOsUpdate();

}  // namespace KeptDataFiles

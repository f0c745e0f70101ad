#pragma once
// The editor's own program files, each read and written whole through the
// open and save dialogs:
//   single program ".r12p" (or ".syx"): one edit-buffer dump, 1176 bytes
//   program bank ".r12b" (or ".syx"): 99 program dumps, 116,622 bytes
//   all user data ".p_12": the user data file's 405,876 bytes
//   snapshot list ".r12l": "Vedav12 Libr>", 1024 bytes a snapshot, "<Vedav12 Libr"
// A refused file changes nothing and the user is told why; a failed write
// keeps the old file and the user is told.
#include <QByteArray>
#include <QList>
#include <QString>

#include "core/WholeFiles.h"

struct FileType;

namespace ProgramFiles {

// The path chosen in the last dialog of File_Load_As or File_Save_As; empty
// while a dialog is open and after a cancelled one (the file state's;
// throws Files::NoStateError without one).
QString& FILEMAN_FileName();

inline constexpr QLatin1StringView BankNotCompleteMessage{"Program Bank not complete!"};
inline constexpr QLatin1StringView NothingToSaveMessage{"Nothing to save."};
inline constexpr QLatin1StringView NotProgramFileMessage{"This file holds no Rodazed 12 program."};
inline constexpr QLatin1StringView NotBankFileMessage{"This file is not a Rodazed 12 program bank (99 programs)."};
inline constexpr QLatin1StringView NotAllDataFileMessage{"This file is not a Rodazed 12 all banks data file."};
inline constexpr QLatin1StringView NotSnapFileMessage{"This file holds no Rodazed 12 program library."};
inline constexpr QLatin1StringView ProgramNotCompleteMessage{"The program is not complete; nothing was saved."};

// The open dialog; the whole chosen file, empty when cancelled, empty,
// larger than maxSize or unreadable (the user is told when an existing file
// can't be read).
QByteArray File_Load_As(const QString& title, const QList<FileType>& types, const QString& suggestedName,
                        qint64 maxSize = WholeFiles::MaxFileSize);
// The save dialog, then the data written whole to the chosen file. True when
// written; false when cancelled or when the write failed (the user is told,
// any old file stays as it was).
bool File_Save_As(const QByteArray& data, const QString& title, const QList<FileType>& types, const QString& suggestedName);

// Each Save_ returns true once the file is written. Each Load_ returns true
// only when the file's data was handed to what takes it; for anything else
// (a cancelled dialog excepted) the user is told why nothing was loaded. A
// bank file must be exactly 99 messages, every one a whole program dump.
bool Save_Single_Program_As(const QByteArray& data, const QString& name);
bool Load_RAM_Program_As(const QString& unused = {}, qint64 unused2 = 0, qint64 unused3 = 0);
bool Save_Single_Bank_As(qint64 bank, const QString& name);
bool Load_Single_Bank_As(qint64 destinationBank, const QString& unused = {});
bool Save_All_Data_As();
bool Load_All_Data_As();
bool Save_Snap_Shots(const QString& name);
bool Load_Snap_Shots(const QString& unused = {});

// A suggested file name: each "/", "\", "|", ".", ",", ":", ";" and every
// control character becomes a blank, then blanks are trimmed at both ends.
QString checkFileName(const QString& text);

// Writes a file chosen in a dialog; on failure tells the user and keeps the
// old file. Shared with DialogFiles.
bool WriteChosenFile(const QString& path, const QByteArray& data);
// What the user is told when a chosen file could not be written (error: the
// system's reason).
QString NotSavedText(const QString& path, const QString& error);

}  // namespace ProgramFiles

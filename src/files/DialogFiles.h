#pragma once
// Loading and saving by kind: one call per file kind that shows the open or
// save dialog of the kind and hands the bytes on.
//
//   kind 6   all user data ".p_12" (through ProgramFiles)
//   kind 15  raw sysex ".syx": load target 98 stages the file's program dumps
//            in the bank loader, 99 goes to the library, any other target
//            keeps the bytes in FILEMANData; save writes all user banks and
//            the playlists as one sysex file
//   kind 151 save only: the caller's bytes as a ".syx" file
//   kind 16  arpeggiator templates ".r12a"
#include <QByteArray>
#include <QString>

struct FileType;

namespace DialogFiles {

// The bytes of the file loaded last, or the bytes about to be saved, and the
// default extension of the current dialog's kind (".syx", ".r12a"): the
// file state's (throw Files::NoStateError without one).
QByteArray& FILEMANData();
QString& DefExt();

void F_LOAD(qint64 kind, const QString& name, qint64 target, qint64 unused = 0);
// True once the bytes were written (a cancelled dialog leaves
// KeptDataFiles::FILEMANFileName empty; a failed write was told).
bool F_SAVE(qint64 kind, const QString& name, qint64 unused = 0, const QByteArray& data = {});

// Mode 1: the open dialog of the kind, the chosen file into FILEMANData.
// Mode 2: the save dialog of the kind, FILEMANData written to the chosen
// path. True when a file was loaded or written.
bool SetFileDial(qint64 kind, qint64 mode, const QString& name);
// Shows the open (1) or save (2) dialog of one file type and records the
// chosen path in KeptDataFiles::FILEMANFileName; a saved name gets DefExt
// unless it ends in a known extension. True when a file was chosen.
bool ShowMeOpen(qint64 mode, const FileType& type, const QString& name);
// The whole file; empty when missing, empty, unreadable or oversized.
QByteArray Load_File(const QString& path);
// True when the text is one of the editor's extensions (letter case ignored).
bool CheckExtensions(const QString& tail);

}  // namespace DialogFiles

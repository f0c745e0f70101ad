#pragma once
// Whole files read and written byte for byte, the three-button message box
// and the pop-up menu of texts.
//
// Every write goes to a temporary file in the target's folder that replaces
// the old file only once it has been written completely (QSaveFile): a failed
// or interrupted write leaves the old file as it was.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace WholeFiles {

// Files larger than this are refused by the readers: no file of the editor
// comes anywhere near it, and reading one whole would only waste memory.
constexpr qint64 MaxFileSize = 64LL * 1024 * 1024;

// The whole content of the file. Empty for a missing, empty, unreadable or
// oversized file; *error then says why (empty for a missing or empty file).
QByteArray Read(const QString& path, QString* error = nullptr);
// Writes the data as the whole file (temporary file, then rename). False, with
// the reason in *error, when the file can't be written; the old file is then
// unchanged. The folder must exist.
bool Write(const QString& path, const QByteArray& data, QString* error = nullptr);

}  // namespace WholeFiles

namespace ZZZZZ {

// The whole content of the file at the full native path; empty when it is
// missing, empty or can't be read.
QByteArray Open_File(const QString& path);
// Writes the data as the whole content of the file at the full native path;
// true once it is there. False when the file can't be written (no folder, no
// permission), and then any file already there is kept unchanged.
bool Save_Settings(const QString& path, const QByteArray& data);

// The message box: shows the message with the buttons asked for ("&Cancel",
// "&OK", "&NO"), waits for one and returns its index (0 Cancel, 1 OK, 2 NO),
// which is also left in Declaration_Module::OKSelect. With no button asked
// for, OK is shown, so the box can always be closed.
qint64 MOKBox(const QString& message, bool showCancel, bool showOK, bool showNO);

}  // namespace ZZZZZ

namespace Program_Module {

// Pops up a menu of the items at screen position (x, y): "-" is a separator,
// an empty entry shows nothing but keeps its index. Returns the index of the
// chosen entry, or -1 when the menu is dismissed.
qint64 PopMenu(const QStringList& items, qint64 x, qint64 y);

}  // namespace Program_Module

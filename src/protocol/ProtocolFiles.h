#pragma once
// The file helpers of the protocol (whole files through core/WholeFiles),
// the three-button message box and the pop-up menu of texts.
//
// Every write goes to a temporary file in the target's folder that replaces
// the old file only once it has been written completely (QSaveFile): a failed
// or interrupted write leaves the old file as it was.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ProtocolFiles {

// The whole content of the file at the full native path; empty when it is
// missing, empty or can't be read.
QByteArray Open_File(const QString& path);
// Writes the data as the whole content of the file at the full native path;
// true once it is there. False when the file can't be written (no folder, no
// permission), and then any file already there is kept unchanged.
bool Save_Settings(const QString& path, const QByteArray& data);

// The message box: shows the message with the buttons asked for ("&Cancel",
// "&OK", "&NO"), waits for one and returns its index (0 Cancel, 1 OK, 2 NO).
// With no button asked
// for, OK is shown, so the box can always be closed.
qint64 MOKBox(const QString& message, bool showCancel, bool showOK, bool showNO);

}  // namespace ProtocolFiles

namespace PopupMenus {

// Pops up a menu of the items at screen position (x, y): "-" is a separator,
// an empty entry shows nothing but keeps its index. Returns the index of the
// chosen entry, or -1 when the menu is dismissed.
qint64 PopMenu(const QStringList& items, qint64 x, qint64 y);

}  // namespace PopupMenus

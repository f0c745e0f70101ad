/*
 * Turns clicks, menu choices and buttons into changes of the snapshot list, sends to the editor,
 * and clipboard or window calls. Most commands work on m_current, a bare row number that is
 * checked against the list before use. Sending goes through send(); sendTold() adds the status,
 * which may arrive later through a callback. SnapshotHook is separate: a reader asks for room,
 * fills it, then has the images added.
 */
#include "phantom/SnapCommands.h"

#include <QPointer>
#include <algorithm>

#include "core/Seams.h"
#include "model/ProgramClipboard.h"
#include "model/ProgramImage.h"
#include "phantom/SnapShots.h"
#include "toolwin/ToolWindows.h"
#include "protocol/ProgramSends.h"

// The caller writes its images into the returned buffer and then calls AddSnapShots. The pointer
// holds until the next call of either method; a negative count asks for no room.
char* SnapshotHook::SnapShotRoom(qsizetype images) {
    m_room.resize(std::max<qsizetype>(images, 0) * ProgramImage::Size);
    return m_room.data();
}
// Takes at most what the room holds: with room for 3 images, a count of 5 still reads 3, and a
// count of 2 leaves the third unread. A block that ProgramImage::From rejects is skipped and the
// following ones are still added.
void SnapshotHook::AddSnapShots(qsizetype images) {
    const QByteArrayView room(m_room.constData(), std::min(std::max<qsizetype>(images, 0) * ProgramImage::Size, m_room.size()));
    for (qsizetype at = 0; at + ProgramImage::Size <= room.size(); at += ProgramImage::Size)
        if (const auto image = ProgramImage::From(room.sliced(at, ProgramImage::Size))) m_snaps.Add(*image);
    // Drops the buffer, so a second call without new room adds nothing.
    m_room = QByteArray();
}
QList<QByteArray> SnapshotHook::SnapShotImages() const { return m_snaps.Images(); }

SnapCommands::SnapCommands(SnapShots& snaps, Parts parts, QObject* parent)
    : QObject(parent), m_snaps(snaps), m_parts(std::move(parts)) {}

bool SnapCommands::send(const ProgramImage& program, std::function<void(bool left)> then) const {
    return m_parts.sendToEdit && m_parts.sendToEdit(program, std::move(then));
}

// The answer can come after this object is gone, hence the QPointer, and the name is copied
// beforehand so the callback needs no program. A refused send is reported here at once.
void SnapCommands::sendTold(const ProgramImage& program, bool timed) {
    const QString name = QString::fromLatin1(program.Name());
    const QPointer<SnapCommands> self(this);
    const auto told = [self, name, timed](bool left) {
        if (self) emit self->status(ProgramSends::SentWord(left) + name, timed);
    };
    if (!send(program, told)) emit status(ProgramSends::SentWord(false) + name, timed);
}

bool SnapCommands::HasCurrent() const { return m_current >= 0 && m_current < m_snaps.Count(); }

// The order matters: a busy or rowless click leaves m_current alone, while a contextual click sets
// it first, so the context menu is about the row clicked, and then returns false.
bool SnapCommands::Click(int row, int column, bool contextual, bool busy) {
    if (busy || row < 0 || row >= m_snaps.Count()) return false;
    m_current = row;
    if (contextual || !m_snaps.Valid(row)) return false;
    if (column == SnapShots::CategoryColumn) {
        Popup::PopupMenu* popups = Seams::Use(m_parts.popups, "pop-up menus");
        const qint64 category = popups ? Popup::ChooseCategory(*popups) : -1;
        // A negative category means that none was chosen; the row keeps its own.
        if (category >= 0) m_snaps.SetCategory(row, int(category));
    } else if (column == SnapShots::SendColumn) {
        sendTold(*m_snaps.At(row), true);
    }
    // Reached by every plain click on a valid row, whichever column it hit and even if the
    // category menu was dismissed.
    if (m_parts.silence) m_parts.silence();
    return true;
}

// Rows count from 0 but labels from 001: with m_current 4 and a program named Piano the first item
// reads "Copy 005 Piano". Without a valid current snapshot the items carry no label.
Popup::MenuItem SnapCommands::ContextMenu() const {
    QString label;
    if (HasCurrent() && m_snaps.Valid(m_current))
        label = QStringLiteral(" %1 ").arg(m_current + 1, 3, 10, QLatin1Char('0')) +
                QString::fromLatin1(m_snaps.At(m_current)->Name());
    Popup::MenuItem menu;
    menu.Append(QStringLiteral("Copy") + label, CopyTag);
    const QString range = m_parts.clipboard.RangeString(true);
    menu.Append(range.isEmpty() ? QStringLiteral("Paste") : QStringLiteral("Paste ") + range, PasteTag);
    menu.Append(QStringLiteral("Rename") + label, RenameTag);
    return menu;
}

// True is returned only for a rename the caller has to do itself, because the snapshot is valid
// but there is no rename window.
bool SnapCommands::RunContext(qint64 tag, const QList<int>& selected) {
    const bool valid = HasCurrent() && m_snaps.Valid(m_current);
    switch (tag) {
    case CopyTag: {
        if (!valid) return false;
        QList<ProgramImage> programs;
        // Copies in the order of the selected rows and leaves out those without a valid program.
        // The current row decides whether copying happens, not what is copied.
        for (int row : selected)
            if (const auto p = m_snaps.At(row)) programs.append(*p);
        m_parts.clipboard.Set(std::move(programs));
        return false;
    }
    case PasteTag:
        for (const ProgramImage& image : m_parts.clipboard.Programs()) m_snaps.Add(image);
        return false;
    case RenameTag: {
        // The rename window, for the current snapshot.
        if (!valid || !m_parts.windows.Exists(Tool::Rename)) return valid;
        ToolRequest request;
        request.kind = RenameKind::Snapshot;
        request.bank = 0;
        request.program = m_current;
        request.subject = m_snaps.At(m_current);
        m_parts.windows.OpenFor(Tool::Rename, request);
        return false;
    }
    default: return false;
    }
}

bool SnapCommands::ContextMenuAt(QPoint screen, const QList<int>& selected) {
    // Parts holds a reference to the pointer, so menus installed or removed later are seen here at
    // each call.
    Popup::PopupMenu* popups = m_parts.popups;
    if (!popups) return false;
    Popup::PopupPlace where;
    where.Screen = screen;
    const std::optional<qint64> tag = popups->PopUp(ContextMenu(), where);
    return tag && RunContext(*tag, selected);
}

// The selected row becomes the current one before its validity is checked, so the selection is
// followed even when nothing is sent.
void SnapCommands::SendButton(int selectedRow) {
    if (!HasCurrent() || selectedRow < 0 || selectedRow >= m_snaps.Count()) return;
    m_current = selectedRow;
    if (!m_snaps.Valid(m_current)) return;
    sendTold(*m_snaps.At(m_current), false);
}

bool SnapCommands::EditButton(int selectedRow) {
    if (!m_snaps.Valid(selectedRow)) return false;
    // Sent without a callback, so no status line follows from here.
    send(*m_snaps.At(selectedRow));
    m_parts.windows.Open(Tool::MainWindow);
    return true;
}

Popup::MenuItem SnapCommands::FileMenu() const {
    Popup::MenuItem menu;
    menu.Append(QStringLiteral("Save Programs"), SaveTag);
    menu.Append(QStringLiteral("Load Programs"), LoadTag);
    menu.Children.append(Popup::MenuItem{QStringLiteral("-"), 0, true, {}, true, false});
    menu.Append(QStringLiteral("Clear the list"), ClearTag);
    return menu;
}

void SnapCommands::FileCommand(qint64 tag) {
    switch (tag) {
    case SaveTag:
        if (m_parts.saveFile) m_parts.saveFile();
        break;
    case LoadTag:
        if (m_parts.loadFile) m_parts.loadFile();
        break;
    case ClearTag:
        m_snaps.Clear();
        // The old row number would name a different snapshot once new ones are added, so it is
        // forgotten with the list.
        m_current = -1;
        break;
    default: break;
    }
}

void SnapCommands::FileButton() {
    Popup::PopupMenu* popups = m_parts.popups;
    if (!popups) return;
    if (const std::optional<qint64> tag = popups->PopUp(FileMenu(), {})) FileCommand(*tag);
}

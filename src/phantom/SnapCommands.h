#pragma once
// The commands of the "Snapshots" window over the snapshots
// (phantom/SnapShots.h): the clicks in the grid, its context menu, the Send,
// Edit and File buttons, with the pop-up menus the root hands in. No widget;
// they run and are tested without a display. SnapshotHook lets the file code reach the snapshots (the
// snapshot file's reader and writer).
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

#include "core/CoreState.h"
#include "model/PopupMenus.h"
#include "protocol/FileServices.h"

class ProgramClipboard;
class ProgramImage;
class SnapShots;
class ToolWindows;

class SnapshotHook final : public FileHooks::SnapshotList {
public:
    explicit SnapshotHook(SnapShots& snaps) : m_snaps(snaps) {}
    char* SnapShotRoom(qsizetype images) override;
    void AddSnapShots(qsizetype images) override;
    QList<QByteArray> SnapShotImages() const override;

private:
    SnapShots& m_snaps;
    QByteArray m_room;
};

class SnapCommands : public QObject {
    Q_OBJECT
public:
    enum ContextTag { CopyTag = 1, PasteTag = 2, RenameTag = 3 };
    enum FileTag { SaveTag = 1, LoadTag = 2, ClearTag = 3 };

    // What the commands reach beyond the snapshots, wired by the composition
    // root: the program clipboard the lists share; the tool windows (the
    // rename window, the main window); silence sends all notes off on the 16
    // channels; sendToEdit makes a program the editor's edit buffer, shown,
    // and sends it to the instrument's (false when it was not sent), its
    // function then running once the dump has left the editor (true) or was
    // given up (false);
    // saveFile and loadFile run the snapshot file's save and load; popups
    // are the pop-up menus as installed now (none: every menu is
    // dismissed); loading is the flag that is on while the editor applies
    // values itself.
    struct Parts {
        ProgramClipboard& clipboard;
        ToolWindows& windows;
        std::function<void()> silence;
        std::function<bool(const ProgramImage&, std::function<void(bool left)> then)> sendToEdit;
        std::function<void()> saveFile;
        std::function<void()> loadFile;
        Popup::PopupMenu* const& popups;
        const Core::State::Loading& loading;
    };
    SnapCommands(SnapShots& snaps, Parts parts, QObject* parent = nullptr);

    // The editor applies values itself: the grid ignores its clicks.
    bool Busy() const { return m_parts.loading.On; }

    // The current snapshot (-1 none): set by clicks and the selection.
    int Current() const { return m_current; }
    void SetCurrent(int row) { m_current = row; }
    bool HasCurrent() const;

    // A click in a cell (row, column). False when the grid is to do nothing
    // of its own (a click while the editor applies values, on no row, or a
    // contextual one).
    bool Click(int row, int column, bool contextual, bool busy);
    // The context menu for the current snapshot and the clipboard of now.
    Popup::MenuItem ContextMenu() const;
    // Runs a context item; selected: the selected rows. RenameTag on a valid
    // snapshot opens the rename window for it; where there is none, true:
    // the window then edits its name cell.
    bool RunContext(qint64 tag, const QList<int>& selected);
    // The context menu popped up at a point of the screen and its chosen
    // item run (RunContext).
    bool ContextMenuAt(QPoint screen, const QList<int>& selected);
    // The Send button: the selected row's snapshot to the instrument's edit
    // buffer; the status stays.
    void SendButton(int selectedRow);
    // The Edit button: true when the snapshot went into the edit buffer
    // (the window then hides and the main window comes to the front).
    bool EditButton(int selectedRow);
    // The File button's menu items.
    void FileCommand(qint64 tag);
    Popup::MenuItem FileMenu() const;
    // The File button: its menu popped up and the chosen item run.
    void FileButton();

signals:
    // A status line; timed: it empties a second later.
    void status(const QString& text, bool timed);

private:
    bool send(const ProgramImage& program, std::function<void(bool left)> then = {}) const;
    // Sends the program; the status says "Sent: " and its name once the dump
    // has left, "Not sent: " when it was not taken or was given up.
    void sendTold(const ProgramImage& program, bool timed);

    SnapShots& m_snaps;
    Parts m_parts;
    int m_current = -1;
};

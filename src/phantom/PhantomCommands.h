#pragma once
// The commands of the "Phantom Banks" window over the phantom banks
// (phantom/PhantomBanks.h): the file, edit and MIDI menus, the panel's buttons
// and the program list's clicks and row menu. They ask and tell the user
// through the file services (protocol/FileServices.h), so they run and are
// tested without a display. Nothing here is a widget.
#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/CoreState.h"
#include "phantom/PhantomBanks.h"

class FileDialogService;
class MessageBoxService;
struct FileType;
class ProgramStore;
namespace Popup {
class PopupMenu;
}

namespace PhantomClick {
// What a click in a cell of the program list does.
enum class Action {
    Pass,        // nothing of its own; the list selects as usual
    Swallow,     // nothing at all, not even a selection (a row without a name)
    SelectOnly,  // the number column: the list selects
    Program,     // the name column: the list selects (Ctrl and Shift extend),
                 // and its first selected row is the selected program
    Category,    // the category column: the category menu
    Send,        // the send column: the program to the instrument's edit buffer
};
enum Column { NumberColumn, NameColumn, CategoryColumn, SendColumn };
// busy: the editor is applying values itself (PhantomCommands::Busy).
Action Of(int row, int column, bool contextual, bool busy, int rows, bool nameEmpty);
}  // namespace PhantomClick

class PhantomCommands : public QObject {
    Q_OBJECT
public:
    // What the commands reach beyond the banks, wired by the composition
    // root: the instrument's program store; silence sends all notes off on
    // the 16 channels; factory gives the factory set's data; topKids copies
    // of the top offspring in the order kept; writeBank hands 99 programs to
    // the paced "Transmit" window for instrument bank 0-7, unstarted (false
    // when nothing was handed over); showEditor shows the voice editor's
    // first page in the main window, brought to the front; sendToEdit makes
    // a program the editor's edit buffer, shown, and sends it to the
    // instrument's (false when it was not sent), its function then running
    // once the dump has left the editor (true) or was given up (false).
    // popups and box are the
    // pop-up menus and the message box as installed now (none: every menu
    // is dismissed, every question answered Cancel); loading is the flag
    // that is on while the editor applies values itself.
    struct Parts {
        ProgramStore& store;
        std::function<void()> silence;
        std::function<QByteArray()> factory;
        std::function<std::vector<ProgramImage>()> topKids;
        std::function<bool(std::span<const std::optional<ProgramImage>> bank, int destination)> writeBank;
        std::function<void()> showEditor;
        std::function<bool(const ProgramImage&, std::function<void(bool left)> then)> sendToEdit;
        // The instrument asked for its edit buffer, which then goes to the
        // shown phantom bank, or to the write-program window.
        std::function<void()> askEditBufferForBank;
        std::function<void()> askEditBufferForWrite;
        Popup::PopupMenu* const& popups;
        MessageBoxService* const& box;
        const Core::State::Loading& loading;
        // The file dialogs as installed now (none: every dialog is
        // cancelled), and the save of an exported bank through its dialog
        // (none: nothing is saved).
        FileDialogService* const& dialogs;
        std::function<bool(const QByteArray& data, const QString& title, const QList<FileType>& types,
                           const QString& suggested)>
            saveAs;
    };
    PhantomCommands(PhantomBanks& banks, Parts parts, QObject* parent = nullptr);
    ~PhantomCommands() override;

    PhantomBanks& Banks() { return m_banks; }
    // The editor applies values itself: the lists ignore their events.
    bool Busy() const { return m_parts.loading.On; }

    // --- File menu -----------------------------------------------------------
    void NewCollection();
    void LoadCollection();
    void SaveCollection();
    void LoadBankFromFile();
    void LoadFromProgramBank(int bank);  // 0-7
    void LoadTopOffspring();
    void ExportBank(int bank);           // 0-7
    // The suggested name of an export to bank 0-7 (with the factory list's
    // selected row while the factory banks are shown, else -1).
    QString ExportName(int bank, int factoryRow) const;

    // --- Edit menu -----------------------------------------------------------
    void RemoveBank();
    void AddInitializedBank();
    void AddCurrentProgram();   // asks the instrument for its edit buffer
    void WriteProgram();        // the same for the write-program dialog
    // The edit buffer the instrument sent for "Add Current Program": taken
    // into the selected slot after a question when it would replace a
    // program (asked once the reception is over, never during it).
    void TakeCurrent(const ProgramImage& program);

    // --- MIDI menu -----------------------------------------------------------
    // The shown bank, copied now into staging bank 0-7, handed to the
    // "Transmit" window for instrument bank 0-7 (the user starts it). False
    // when nothing was handed over (no whole shown bank, no window).
    bool DumpBank(int bank);

    // --- the panel and its program list ----------------------------------------
    void ShowFactory(int factoryBank);   // 0-3; -1 nothing
    void SendAndEdit();                   // the "EDIT" button
    void SendRow(int slot);               // the send cell
    void ChangeCategory();                // the category cell of the selected row
    void ProgramMenu(std::optional<QPoint> screen);
    void Click(int row, int column, bool contextual, bool busy);

signals:
    // A line for the panel's status ("Sent: ..."; the dump's progress).
    void status(const QString& text);

private:
    void tell(const QString& text) const;
    // The message box's answer (0 Cancel without a box).
    int ask(const QString& question) const;
    bool send(const ProgramImage& program, std::function<void(bool left)> then = {}) const;
    // Sends the program; the status says "Sent: " and its name once the dump
    // has left, "Not sent: " when it was not taken or was given up.
    void sendTold(const ProgramImage& program, const QString& name);
    bool add(QByteArrayView image, const QByteArray& name);
    // The path chosen in the open or save dialog (empty: none).
    QString openPath(const QString& title, const QList<FileType>& types) const;
    QString savePath(const QString& title, const QList<FileType>& types) const;
    // Writes a chosen file whole; on failure tells why and keeps the old one.
    bool write(const QString& path, const QByteArray& data) const;

    PhantomBanks& m_banks;
    Parts m_parts;
    int m_factoryRow = -1;      // the factory list's row shown last
    bool m_factoryTold = false;  // missing factory data is told once
};

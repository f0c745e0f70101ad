#pragma once
// "Program Bank Manager": one bank of the store on the left (PrgGrid), the
// library's current category on the right (LibGrid), the 26 category boxes
// between them, the arrows that move programs between bank and library, the
// eight bank buttons and the bank and library buttons along the top, and
// its menu bar bound by item name. One window, made on first use; its close
// box only hides it. Activation shows the current program again without
// sending anything (and its bank first when a program of another bank was
// chosen meanwhile, in the search window or the browser pane); typed keys
// play notes (the start's filter) and count as handled.
//
// The window is the frame of five parts, each of one role: the bank beside
// the library (BankManagerBank), the bank grid's row menu and the writes into
// a bank (BankManagerRows), the library grid with its buttons
// (BankManagerLibrary), the category boxes (BankManagerCategories) and the
// menu's commands (BankManagerMenu). It lays them out, follows the model for
// them and tells them of its activation.
#include <QFont>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/CoreState.h"
#include "menus/MenuBars.h"
#include "menus/MenuHandlers.h"
#include "model/CategoryNames.h"
#include "model/ProgramImage.h"
#include "protocol/SendQueue.h"

class ArrowButton;
class BankWriteQueue;
class CategoryBox;
class CommandService;
class EditBuffer;
class FileDialogService;
class CaptionedLedToggle;
class ProgramLibrary;
class MessageBoxService;
class ModelEvents;
class ProgramStore;
class DragBroker;
class BankGrid;
class LibraryGrid;
class QLabel;
class QLineEdit;
class CommandButton;
class ToolWindows;
namespace BankNames {
struct ListView;
}
namespace Popup {
class PopupMenu;
}
namespace Model {
struct Selection;
}
namespace ModelSenders {
class ProgramSenders;
}

class BankManagerBank;
class BankManagerCategories;
class BankManagerLibrary;
class BankManagerMenu;
class BankManagerRows;

class BankManagerWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int Boxes = 26;
    static constexpr int GridTop = 70;
    static constexpr QRgb Ground = 0x282828;

    // The run's objects the window works on (the root's; they outlive it).
    struct Parts {
        ProgramLibrary& library;
        ProgramStore& store;
        EditBuffer& edit;
        // The current bank and program.
        Model::Selection& current;
        DragBroker& drags;
        // Where library programs written into a bank are confirmed and sent.
        BankWriteQueue& bankWrites;
        // The lists follow its viewModeChanged.
        ModelEvents& events;
        // The program lists' view mode (the grids take its row height).
        const BankNames::ListView& view;
        // The category names the bank grid's rows show.
        const CategoryLabels& categories;
        // The installed pop-up menus, message boxes, file dialogs and
        // program senders (none: no menu, the message to the log, no
        // dialog, nothing written).
        Popup::PopupMenu* const& popups;
        MessageBoxService* const& messages;
        FileDialogService* const& dialogs;
        ModelSenders::ProgramSenders* const& senders;
        // The flag that holds back what a change of row would send.
        Core::State::Loading& loading;
    };

    // What the window starts through the root: the "Transmit" window for a
    // bank (0-7) staged from the store, waiting for Start.
    struct Links {
        std::function<void(qint64 bank)> transmitBank;
        // The program at (bank, program) becomes the current program and is
        // selected on the instrument.
        std::function<void(qint64 bank, qint64 program)> selectProgram;
        // A bank file into a bank (0-7) after the open dialog; a bank into a
        // file after the save dialog proposing a name (true once written).
        std::function<void(qint64 bank)> loadBank;
        std::function<bool(qint64 bank, const QString& name)> saveBank;
        // Every program list switches to a view mode (0-2).
        std::function<void(qint64 mode)> viewMode;
        // Shows the "Send" window for a queue of program writes (false: none).
        std::function<bool(Sends::SendQueue)> sendQueue;
        // Opens the on-line help page in the web browser.
        std::function<void()> helpOnLine;
        // The file commands the main window's bar has too, the items that
        // open a window and the Bank menu's "Rename", the program command
        // (none: unbound).
        std::optional<std::reference_wrapper<CommandService>> commands;
        // Copies of the generator's top offspring, in order (none: no top
        // offspring).
        std::function<std::vector<ProgramImage>()> topKids;
    };

    BankManagerWindow(const Parts& parts, ToolWindows& tools, Links links = {}, QWidget* parent = nullptr);
    ~BankManagerWindow() override;

    // --- its parts ----------------------------------------------------------
    BankManagerBank& Bank() const { return *m_bank; }
    BankManagerRows& Rows() const { return *m_rows; }
    BankManagerLibrary& Library() const { return *m_library; }
    BankManagerCategories& Categories() const { return *m_categories; }

    // --- controls ---------------------------------------------------------
    BankGrid* PrgGrid() const;
    LibraryGrid* LibGrid() const;
    CategoryBox* CatBox(int i) const;
    CommandButton* ButB(int i) const;
    // A top-row button by its name ("but_Bank_LOAD", "PushEdL", ...).
    CommandButton* Button(const QString& name) const;
    ArrowButton* ArrowToLib() const { return m_toLib; }
    ArrowButton* ArrowToBank() const { return m_toBank; }
    CaptionedLedToggle* AutoBLD() const;
    CaptionedLedToggle* AutoLAA() const;
    QLabel* CurCLab() const;
    QLabel* NotifyT() const;
    QLineEdit* CatText() const;
    const Menus::MenuHandlers& Handlers() const;
    // The window's own menu bar.
    Menus::BankManagerMenuBar& Bar() { return *m_bar; }

    // Grid heights to the window's height.
    void ResizeMe();

    // --- what the parts share ------------------------------------------------
    // The application's font at a size in pixels.
    static QFont SystemFont(int pixels, bool bold = false);
    // A button of the top rows and a captioned switch, on the window's ground.
    static CommandButton* TopButton(QWidget* ground, const QString& name, const QString& caption, QRect at,
                                    const QString& tip = {});
    static CaptionedLedToggle* Switch(QWidget* ground, const QString& caption, QRect at, const QString& tip);
    // What the parts put to the user, through the installed services:
    // A question with OK, NO and Cancel: 1 OK, 2 NO, 0 Cancel (and 0 without
    // message boxes).
    static int Ask(const Parts& parts, const QString& question);
    static void Tell(const Parts& parts, const QString& text);
    // A pop-up of the non-empty texts at a point of the screen: the index
    // chosen, none when nothing was.
    static std::optional<int> PopUpTexts(const Parts& parts, const QStringList& texts, QPoint screen);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The arrows between bank and library, the places of everything, the
    // events of the grids the window watches; then what of the model the
    // window follows for its parts.
    void buildArrows(QWidget* ground);
    void layOut();
    void watchGrids();
    void followTheModel();
    // The grids take the row height of the view mode.
    void viewModeChanged();
    void activated();

    Parts m_parts;
    Links m_links;
    std::unique_ptr<Menus::BankManagerMenuBar> m_bar;
    // The parts go before the widgets they made (the window's children), so
    // that no widget's last signals reach a part.
    std::unique_ptr<BankManagerBank> m_bank;
    std::unique_ptr<BankManagerLibrary> m_library;
    std::unique_ptr<BankManagerCategories> m_categories;
    std::unique_ptr<BankManagerRows> m_rows;
    std::unique_ptr<BankManagerMenu> m_menu;
    ArrowButton* m_toLib = nullptr;
    ArrowButton* m_toBank = nullptr;
};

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
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/CoreState.h"
#include "library/LibraryCommands.h"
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
class QMimeData;
class CommandButton;
class ToolWindows;
enum class Tool;
namespace BankNames {
struct ListView;
}
namespace Declaration_Module {
class PopupMenu;
}
namespace Model {
struct Selection;
}
namespace ModuleNew {
class ProgramSenders;
}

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
        Declaration_Module::PopupMenu* const& popups;
        MessageBoxService* const& messages;
        FileDialogService* const& dialogs;
        ModuleNew::ProgramSenders* const& senders;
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
        // The file commands the main window's bar has too and the items that
        // open a window (none: unbound).
        std::optional<std::reference_wrapper<CommandService>> commands;
        // Copies of the generator's top offspring, in order (none: no top
        // offspring).
        std::function<std::vector<ProgramImage>()> topKids;
    };

    BankManagerWindow(const Parts& parts, ToolWindows& tools, Links links = {}, QWidget* parent = nullptr);
    ~BankManagerWindow() override;

    // --- controls ---------------------------------------------------------
    BankGrid* PrgGrid() const { return m_prg; }
    LibraryGrid* LibGrid() const { return m_lib; }
    CategoryBox* CatBox(int i) const { return i >= 0 && i < Boxes ? m_boxes[size_t(i)] : nullptr; }
    CommandButton* ButB(int i) const { return i >= 0 && i < 8 ? m_banks[size_t(i)] : nullptr; }
    // A top-row button by its name ("but_Bank_LOAD", "PushEdL", ...).
    CommandButton* Button(const QString& name) const;
    ArrowButton* ArrowToLib() const { return m_toLib; }
    ArrowButton* ArrowToBank() const { return m_toBank; }
    CaptionedLedToggle* AutoBLD() const { return m_autoB; }
    CaptionedLedToggle* AutoLAA() const { return m_autoL; }
    QLabel* CurCLab() const { return m_curLab; }
    QLabel* NotifyT() const { return m_notify; }
    QLineEdit* CatText() const { return m_catText; }
    const Menus::MenuHandlers& Handlers() const { return m_handlers; }
    // The window's own menu bar.
    Menus::BankManagerMenuBar& Bar() { return *m_bar; }

    // --- the bank -----------------------------------------------------------
    // The current bank in the grid; the bank menu items and button tips name it.
    void DISPLAY_BANK();
    // A bank button: the bank (0-7) becomes current and is shown.
    void ChooseBank(qint64 bank);
    // The selected bank programs into the library: one into its own
    // category; several after "Sort programs into corresponding library
    // categories?" (OK: each its own, NO: category 0, Cancel: none).
    void Add_FromBankToLib();
    // "Load From ... Bank Data": all 99 programs of the current bank into the
    // library after "Sort bank programs into corresponding library
    // categories?" (OK: each its own category, NO: category 0); the bank
    // stays as it is. False when cancelled or nothing was added.
    bool fun_Add_BankToLib();
    // The top offspring appended to the current category, or "Nothing to paste!".
    void CopyFromTopToLib();
    // After the New Bank question's answer (0 Cancel, 1 OK, 2 NO): true to go
    // on. OK goes on only once the bank was saved.
    bool Bank_Warning(int answer);
    // "New Bank": the question, Bank_Warning, then every program of the
    // current bank the initial program (stored only; nothing is sent).
    void NewBank();
    // The edit buttons: the program to the edit buffer, the window hides and
    // the voice editor is shown.
    void PushEdB();
    void PushEdL();
    // "Edit Program From Lib": the selected library program to the edit
    // buffer, the window hides and the main window shows the view it has.
    void EditProgramFromLib();
    // A factory set of the resources (0 the first release, else the
    // categorised set) into banks F-1 to F-4 of the store, nothing sent. Only
    // from a section of four whole banks (the first four taken); else the
    // banks stay and the user is told. True when loaded.
    bool ProgLib_Load_Factory_Presets(int set);
    // "Save" of a bank (0-7) as a bank file, the dialog proposing
    // "Cindral Bank " and the bank's short name ("Cindral Bank F-5" for 4).
    bool ProgLib_Save_Bank(qint64 bank);

    // --- writes into a bank of the instrument, through the "Send" window --------
    // Each builds its queue and hands it to the "Send" window, which asks
    // (texts A and B) and stores each program once its dump left; false
    // when nothing was queued. Banks 0-7 and programs 0-98 only: places
    // outside are dropped, a range is cut at 98.
    bool EXE_Initialize_Programs_In_Bank(qint64 bank, const QString& a, const QString& b, const QList<qint64>& programs);
    // The library clipboard into programs first..last of the current bank.
    bool EXE_PasteToProgramBank(qint64 first, qint64 last, const QString& a, const QString& b);
    // Items of a library category into programs first..last of the current bank.
    bool EXE_WriteProgramsFromLib(qint64 first, qint64 last, qint64 cat, const QString& a, const QString& b,
                                  const QList<qint64>& items);
    // The arrow to the bank: the selected library programs from the selected
    // bank row on.
    bool fun_WriteProgramsFromLib();
    // "Paste": the clipboard from the selected bank row on (nothing without one).
    bool Bank_Paste();
    // The row menu's "Initialize: ": the initial program into every selected
    // bank row, after the "Send" window's question.
    bool EXE_InitializeInBank();
    // "Initialize": the current program becomes the initial program, stored
    // and written to the instrument at once with one program dump; the
    // selection plays no part. False when it could not be written.
    bool Bank_Initialize();
    // The bank grid's row menu, entries 0-8 (empty: no item): 0 copy, 1
    // paste, 2 rename (one row), 3 initialise; all empty without a selection.
    QStringList BankMenuTexts() const;
    void RunBankMenu(int entry);
    // A contextual click on the bank grid (at a point of its viewport): with
    // rows selected, the first of them is made the current program unless it
    // is, then the row menu over the selection is shown and its choice run.
    void PopUpBankRows(QPoint at);
    // The selected bank programs replace the library clipboard's (copies;
    // without a selection it is emptied).
    void EXE_CopyFromBank();
    // "Rename" of the selected bank program in its window, the row made the
    // current program first.
    void EXE_RenameProgram();

    // --- the categories ------------------------------------------------------
    // The current category's name shown and every box redrawn whose name,
    // count or selection changed (the grid follows the library by itself).
    void DISPLAY_CATS();
    // A category name as it is stored: printable characters only, at most
    // 20 bytes cut at a whole character; none when shorter than 2 bytes or
    // holding a library file's header ("CATEGORY" and two digits).
    static std::optional<QString> CategoryName(const QString& typed);
    // Stores the name of a category (0-25) when CategoryName takes it.
    bool RenameCategory(const QString& name, qint64 cat);
    qint64 CatToChange = 0;
    void CatText_Show();
    void CatText_Hide();
    // The box pop-up's entries 0-8 (empty: no item): 1 paste, 2 clear,
    // 6 rename, 7 reset the name.
    QStringList CatMenuTexts(qint64 cat) const;
    void RunCatMenu(qint64 cat, int entry);
    // A click on a box's name / anywhere on a box.
    void CatBox_MouseDown_Name(qint64 cat);
    void CatBox_MouseDown_NUM(qint64 cat);
    // The move target of the hidden move arrow.
    qint64 Cur_MoveTo = 0;

    // --- drags, through the drag broker ----------------------------
    // A drag of the selected bank rows from row on: the broker's answer
    // (true: it holds them and the drag may start).
    bool PrgGrid_DragRow(int row);
    // Something dropped on a category box (0-25): library programs move
    // there (one moved program is followed), others are appended as copies.
    // Anything that is not one of our drags is ignored.
    void CatBox_DropObject(qint64 cat, const QMimeData* item);

    // Grid heights to the window's height.
    void ResizeMe();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // The parts of the window: the top row's buttons, the two switches and
    // the arrows, the category boxes with their labels and name field; then
    // their places, and what of the model the window follows.
    void buildButtons(QWidget* ground);
    void buildChecksAndArrows(QWidget* ground);
    void buildCategories(QWidget* ground);
    void layOut();
    void followTheModel();
    // The menu bar bound by item name (BankManagerMenu.cpp).
    void bindMenu();
    void bindFileAndBank();
    void bindLibrarian();
    void bindTheRest();
    void addItem(const char* name, std::function<void()> run);
    // The grids take the row height of the view mode.
    void viewModeChanged();
    void activated();
    void bankRowChosen(qint64 bank, qint64 program);
    // The current library row to the edit buffer and the window hidden;
    // false, doing nothing, without one.
    bool editLibraryRow();
    void popUpBox(qint64 cat, int x, int y);
    // A pop-up of the non-empty texts at a point of the screen: the index
    // chosen, none when nothing was.
    std::optional<int> popUpTexts(const QStringList& texts, QPoint screen) const;
    void startBankDrag(int row);
    // A drag over / dropped on the bank grid; false for drags not ours.
    bool bankGridDrag(QEvent* event);
    int ask(const QString& question) const;
    void tell(const QString& text) const;
    // Copies of bank programs into the library after the sort question.
    bool addBankPrograms(const QList<qint64>& rows, const QString& question);
    bool send(Sends::SendQueue queue);
    // "Write/Replace Program(s): " and the places' question.
    std::pair<QString, QString> writeTexts(qint64 first, qint64 last) const;
    QString countText(qint64 cat) const;

    Parts m_parts;
    ProgramLibrary& m_library;
    LibraryCommands m_files{m_library, m_parts.messages, m_parts.dialogs};
    ToolWindows& m_tools;
    Links m_links;
    std::unique_ptr<Menus::BankManagerMenuBar> m_bar;
    Menus::MenuHandlers m_handlers;
    BankGrid* m_prg = nullptr;
    qint64 m_shownBank = -1;  // the bank the grid shows (DISPLAY_BANK)
    LibraryGrid* m_lib = nullptr;
    std::array<CategoryBox*, Boxes> m_boxes{};
    std::array<CommandButton*, 8> m_banks{};
    QList<CommandButton*> m_buttons;
    ArrowButton* m_toLib = nullptr;
    ArrowButton* m_toBank = nullptr;
    CaptionedLedToggle* m_autoB = nullptr;
    CaptionedLedToggle* m_autoL = nullptr;
    QLabel* m_curLab = nullptr;
    QLabel* m_notify = nullptr;
    QLineEdit* m_catText = nullptr;
};

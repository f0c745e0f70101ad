/*
 * Runs the window that shows one bank beside one library category and moves programs between them
 * by buttons, menus and drags. build() makes the controls and followTheModel() ties them to the
 * model's signals. The bank and category on show are kept in the shared state and the library, not
 * here, so the DISPLAY methods read them anew and redraw. Rows selected from code are set under a
 * GonotHold, which keeps bankRowChosen from acting as if the user had clicked. Drags in both
 * directions pass through the state's one broker, and a category name being typed is committed by
 * CatText_Hide from several places.
 */
#include "library/P_BANK.h"

#include <QCloseEvent>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QStringEncoder>

#include "controls/ArrowButton.h"
#include "controls/CatBox_Class.h"
#include "controls/LedCheckClass.h"
#include "controls/QorBut.h"
#include "core/Declarations.h"
#include "files/File_Manager.h"
#include "files/Files_Module.h"
#include "files/VOD_FileL_Module.h"
#include "library/BankGrid.h"
#include "library/LibraryCommands.h"
#include "library/LibraryGrid.h"
#include "menus/QtMenuBar.h"
#include "model/BankNames.h"
#include "model/CategoryNames.h"
#include "model/Declaration_Module.h"
#include "model/DragBroker.h"
#include "model/Library_Class.h"
#include "model/ModelEvents.h"
#include "model/ModelState.h"
#include "model/ProgramRows.h"
#include "protocol/BankSelection.h"
#include "protocol/FileServices.h"
#include "protocol/ToolWindows.h"

namespace {
// Sizes are in pixels, not points, because the texts are fitted into controls placed at fixed
// pixel positions.
QFont systemFont(int pixels, bool bold = false) {
    QFont f = QGuiApplication::font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The drawn area of the window: its ground and "Banks:" over the bank buttons.
class GroundArea : public QWidget {
public:
    using QWidget::QWidget;
    // The point is the text's baseline, so the word stands just above the bank buttons, whose top
    // is at 42.
    QPoint banksAt{6, 36};

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), QColor(P_BANK::Ground));
        g.setFont(systemFont(12));
        g.setPen(QColor(0xEB, 0xEB, 0xEB));
        g.drawText(banksAt, QStringLiteral("Banks:"));
    }
};

constexpr QLatin1StringView SortProgramsQuestion{"Sort programs into corresponding library categories?"};
constexpr QLatin1StringView NothingToPaste{"Nothing to paste!"};
}  // namespace

P_BANK::P_BANK(Model::State& state, ToolWindows& tools, Links links, QWidget* parent)
    : QMainWindow(parent),
      m_state(state),
      m_library(state.Library()),
      m_tools(tools),
      m_links(std::move(links)),
      m_bar(Menus::MenuBar::Make<Menus::Menu_Bank>()) {
    setWindowTitle(QStringLiteral("Program Bank Manager"));
    setMinimumSize(400, 200);
    setMaximumSize(32000, 32000);
    // Typed keys reach the window (notes), not a control.
    setFocusPolicy(Qt::StrongFocus);
    // build() must come first: the display calls below use the grids, boxes and named buttons it
    // makes, and a resize of the window also ends in ResizeMe, which needs both grids.
    build();
    bindMenu();
    resize(1025, 760);
    m_bar->ShowInstrumentName();
    DISPLAY_BANK();
    DISPLAY_CATS();
    ResizeMe();
}

P_BANK::~P_BANK() {
    // The Qt menus follow the bar's items: they go before the bar does.
    delete menuBar();
}

void P_BANK::build() {
    auto* ground = new GroundArea(this);
    setCentralWidget(ground);
    QWidget* w = ground;

    m_lib = new ListBox_ProgLib_Class(m_state, m_tools, w);
    m_lib->setObjectName(QStringLiteral("LibGrid"));
    m_lib->SetRowHeight(m_state.Run.RowsHeight);
    m_prg = new ListBox_Prog_Class(w);
    m_prg->setObjectName(QStringLiteral("PrgGrid"));
    m_prg->Event_Open();
    m_prg->setGeometry(6, GridTop, 353, 670);
    connect(m_prg, &StoreListView::ACTION, this, &P_BANK::bankRowChosen);
    // The row menu opens at the mouse; a double-click renames.
    connect(m_prg, &ListBox_Prog_Class::PopUp, this, &P_BANK::PopUpBankRows);
    connect(m_prg, &QAbstractItemView::doubleClicked, this, &P_BANK::EXE_RenameProgram);
    // Rows leave and arrive through the drag broker.
    connect(m_prg, &StoreListView::DragRow, this, &P_BANK::startBankDrag);
    m_prg->setAcceptDrops(true);
    m_prg->viewport()->setAcceptDrops(true);
    // A list view receives drag and drop events at its viewport, so the filter has to sit there
    // for eventFilter to see them.
    m_prg->viewport()->installEventFilter(this);
    buildButtons(w);
    buildChecksAndArrows(w);
    buildCategories(w);
    // The positions are set only after all the controls exist, since layOut moves the arrows, the
    // boxes and the library grid together.
    layOut();
    followTheModel();
}

void P_BANK::buildButtons(QWidget* w) {
    // Each button gets an object name and joins m_buttons; Button() finds it again by that name,
    // so a name changed here must be changed in layOut and DISPLAY_BANK too.
    auto button = [this, w](const QString& name, const QString& caption, QRect at, const QString& tip) {
        auto* b = new QorBut(w);
        b->setObjectName(name);
        b->setBounds(at.x(), at.y(), at.width(), at.height());
        b->SetMe(QString(), 9999, 202);
        b->SetCaption(caption);
        if (!tip.isEmpty()) b->setToolTip(tip);
        m_buttons << b;
        return b;
    };
    for (int i = 0; i < 8; ++i) {
        // Two groups of four, 44 pixels apart: buttons 0-3 start at 6, 50, 94 and 138, buttons 4-7
        // at 187, 231, 275 and 319. The last ends at 359, the right edge of the bank grid.
        const int left = i < 4 ? 6 + 44 * i : 187 + 44 * (i - 4);
        QorBut* b = button(QStringLiteral("ButB%1").arg(i), NewLibrary_Module::Bank_Name_Buttons(i),
                           QRect(left, 42, 40, 18), {});
        m_banks[size_t(i)] = b;
        connect(b, &QorBut::Changed, this, [this, i] { ChooseBank(i); });
    }
    // Asks for the bank at the moment of the click. A number taken while the buttons are built
    // would stay at the bank shown first.
    auto bank = [this] { return m_state.Current().Bank; };
    connect(button("but_Bank_LOAD", "Load", {6, 3, 60, 18}, {}), &QorBut::Changed, this,
            [bank] { File_Manager::Load_Single_Bank_As(bank()); });
    connect(button("but_Bank_SAVE", "Save", {70, 3, 60, 18}, {}), &QorBut::Changed, this,
            [this, bank] { ProgLib_Save_Bank(bank()); });
    connect(button("but_Bank_REC", "Receive", {134, 3, 60, 18}, {}), &QorBut::Changed, this, [this, bank] {
        ToolRequest request;
        // The receive window counts banks from 1, so bank 0 is asked for as kind 1.
        request.kind = bank() + 1;
        m_tools.OpenFor(Tool::ReceiveWindow, request);
    });
    connect(button("but_Bank_TRAN", "Transmit", {198, 3, 60, 18}, {}), &QorBut::Changed, this, [this, bank] {
        if (m_links.transmitBank) m_links.transmitBank(bank());
    });
    connect(button("but_Lib_LOAD", "Load", {738, 3, 56, 18}, "Load Library File"), &QorBut::Changed, this,
            [this] { LibraryCommands::Load_LibraryPrg_As(m_library); });
    // The x of 0 is only a placeholder; layOut centres the button over the category boxes.
    QorBut* addCur = button("but_Lib_AddCur", "Add Current Program", {0, 3, 140, 18}, "Add current program to Library");
    connect(addCur, &QorBut::Changed, this, [this] {
        // Without a ready edit buffer there is no program to add, and the click does nothing.
        if (!m_state.Edit().Ready()) return;
        const qint64 cat = m_library.CurrentCat();
        if (m_library.AddItem(m_state.Edit().Program().Data(), cat) == Library_Class::Added::Full)
            FileServices::Tell(QStringLiteral("The library is full."));
    });
    connect(button("but_Lib_NEW", "New", {677, 3, 56, 18}, "New Library"), &QorBut::Changed, this,
            [this] { LibraryCommands::fun_New_Library(m_library); });
    connect(button("PushEdL", "Edit", {919, 3, 56, 18}, "Edit Program from Library"), &QorBut::Changed, this,
            &P_BANK::PushEdL);
    connect(button("PushEdB", "Edit", {299, 3, 60, 18}, "Edit Program from the Bank"), &QorBut::Changed, this,
            &P_BANK::PushEdB);
    connect(button("but_Lib_SAVE", "Save", {799, 3, 56, 18}, "Save Library File"), &QorBut::Changed, this,
            [this] { LibraryCommands::file_Save_Library_As(m_library); });
    connect(button("but_Lib_IMPORT", "Import", {859, 3, 56, 18}, "Import/Add programs from files"),
            &QorBut::Changed, this, [this] { LibraryCommands::Load_LibraryPrg_Import_As(m_library); });
}

void P_BANK::buildChecksAndArrows(QWidget* w) {
    auto led = [w](const QString& caption, QRect at, const QString& tip) {
        auto* l = new LedCheckClassLb(w);
        l->setGeometry(at);
        l->Caption = caption;
        l->tSize = 10;
        l->setToolTip(tip);
        // Opened last, once the place, the caption and the text size are set.
        l->Event_Open();
        return l;
    };
    m_autoB = led(QStringLiteral("Use Loaded Data"), {122, 24, 130, 16},
                  QStringLiteral("If enabled, selected programs in the bank will be automatically sent to the edit "
                                 "buffer instead of changing programs in the bank."));
    m_autoL = led(QStringLiteral("Auto Audition"), {689, 26, 116, 16},
                  QStringLiteral("If enabled, selected library programs will be sent to automatically to the edit "
                                 "buffer."));
    // The grid is told of each click. The "Use Loaded Data" check needs no connection, as
    // bankRowChosen reads its Value when a row is chosen.
    connect(m_autoL, &LedCheckClass::Clicked, this, [this] { m_lib->SetAutoAudition(m_autoL->Value); });

    m_toLib = new ArrowButton(1, w);
    m_toBank = new ArrowButton(0, w);
    connect(m_toLib, &ArrowButton::Action, this, [this] {
        if (m_prg->Asserted()) Add_FromBankToLib();
    });
    // Library programs into the bank go through the "Send" window.
    connect(m_toBank, &ArrowButton::Action, this, &P_BANK::fun_WriteProgramsFromLib);
}

void P_BANK::buildCategories(QWidget* w) {
    m_curLab = new QLabel(QStringLiteral("-"), w);
    m_curLab->setFont(systemFont(16, true));
    m_curLab->setAlignment(Qt::AlignCenter);
    m_curLab->setStyleSheet(QStringLiteral("color: white;"));
    for (int i = 0; i < Boxes; ++i) {
        auto* box = new CatBox_Class(i, w);
        box->resize(CatBox_Class::Width, 20);
        // The box is given functions to ask, not values to keep. A new label, count or current
        // category therefore needs no more than an update() of the box, which is all DISPLAY_CATS
        // does.
        box->SetQuestions({[this, i] { return m_library.CatLabel(i); }, [this, i] { return countText(i); },
                           [this] { return m_library.CurrentCat(); }, [] { return QColor(Ground); }});
        connect(box, &CatBox_Class::MouseDown_Name, this, [this, i] { CatBox_MouseDown_Name(i); });
        connect(box, &CatBox_Class::MouseDown_NUM, this, [this, i] { CatBox_MouseDown_NUM(i); });
        connect(box, &CatBox_Class::PopUp_Name, this, [this, i](int x, int y) { popUpBox(i, x, y); });
        box->SetDragTypes({drag_Class_Prg::MimeType});
        connect(box, &CatBox_Class::DropObject, this,
                [this, i](const QMimeData* item, Qt::DropAction) { CatBox_DropObject(i, item); });
        connect(box, &CatBox_Class::Notify, this,
                [this, i](const QString& text) { m_notify->setText(text + m_library.CatLabel(i)); });
        m_boxes[size_t(i)] = box;
    }
    m_notify = new QLabel(QStringLiteral("-"), w);
    m_notify->setGeometry(485, 40, 172, 14);
    m_notify->setFont(systemFont(10));
    m_notify->setStyleSheet(QStringLiteral("color: white;"));
    m_notify->installEventFilter(this);
    // One text field serves all the boxes. It waits hidden above the window's top edge until
    // CatText_Show lays it over the box being renamed.
    m_catText = new QLineEdit(w);
    m_catText->setFont(systemFont(11));
    m_catText->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: black; border: 1px solid #808080; }"));
    m_catText->setGeometry(584, -36, 80, 22);
    m_catText->hide();
    connect(m_catText, &QLineEdit::returnPressed, this, &P_BANK::CatText_Hide);
    // The pointer entering either grid commits a name being typed.
    m_prg->installEventFilter(this);
    m_lib->installEventFilter(this);
}

void P_BANK::layOut() {
    // The layout: the category column beside the bank grid, the library
    // grid beside the boxes.
    const int left = 6 + 353;
    m_toLib->setGeometry(left + 16, 87, 34, 141);
    m_toBank->setGeometry(left + 16, 245, 34, 141);
    // With left at 359 the boxes start at x = 425, past the arrows, which cover 375 to 408. Boxes
    // are 20 high and 23 apart, leaving 3 pixels between them.
    const int x = left + 34 + 32;
    for (int i = 0; i < Boxes; ++i) m_boxes[size_t(i)]->move(x, GridTop + 23 * i);
    Button("but_Lib_AddCur")->setBounds(int((CatBox_Class::Width - 40 - 140) / 2.0) + x, 3, 140, 18);
    m_lib->setGeometry(CatBox_Class::Width + x + 16, GridTop, 307, 670);
    m_curLab->setGeometry(CatBox_Class::Width + x + 16, 44, 354, 20);
}

void P_BANK::followTheModel() {
    connect(&m_library, &Library_Class::currentChanged, this, &P_BANK::DISPLAY_CATS);
    // Items of one category came or went: its count, and the grid's height
    // when it is the one shown.
    connect(&m_library, &Library_Class::categoryChanged, this, [this](int cat) {
        // Only the count at the right of the box is redrawn. The check is needed because the
        // signal's category is used as an index into m_boxes.
        if (cat >= 0 && cat < Boxes) m_boxes[size_t(cat)]->update(QRect(CatBox_Class::NameWidth, 0, 40, 20));
        if (cat == m_library.CurrentCat()) ResizeMe();
    });
    // The bank's rows show category names too.
    connect(&m_library, &Library_Class::namesChanged, this, [this] {
        DISPLAY_CATS();
        m_prg->viewport()->update();
    });
    connect(&m_state.Events(), &ModelEvents::viewModeChanged, this, &P_BANK::viewModeChanged);
    connect(&m_state.Store(), &ProgramStore::bankChanged, this, [this](int b) {
        // A change in a bank that is not on show needs no redraw; Populate_Bank fetches it when
        // that bank is chosen.
        if (b == m_state.Current().Bank) m_prg->RefreshMe();
    });
}

// Gives null for a name no button has, and callers use the result directly, so they may pass only
// names given out in buildButtons.
QorBut* P_BANK::Button(const QString& name) const {
    for (QorBut* b : m_buttons)
        if (b->objectName() == name) return b;
    return nullptr;
}

QString P_BANK::countText(qint64 cat) const {
    const qint64 n = m_library.getCatSize(cat);
    return n == 0 ? QStringLiteral("-") : QStringLiteral("(%1)").arg(n);
}

// --- the bank ------------------------------------------------------------------

void P_BANK::DISPLAY_BANK() {
    const qint64 bank = m_state.Current().Bank;
    const QString n = NewLibrary_Module::Bank_Name_Long(bank);
    // The rows go in before the index is set, so that the current program's row belongs to the
    // bank now shown.
    m_prg->Populate_Bank(bank);
    // Setting the index can report a chosen row. While this hold lives bankRowChosen returns at
    // once, so redrawing a bank does not select or send a program.
    const Declarations::GonotHold quiet;
    m_prg->setListindex(int(m_state.Current().Program));
    m_bar->ShowBank(int(bank));
    Button("but_Bank_LOAD")->setToolTip(QStringLiteral("Load Bank"));
    Button("but_Bank_SAVE")->setToolTip(QStringLiteral("Save ") + n + QStringLiteral(" Bank"));
    Button("but_Bank_REC")->setToolTip(QStringLiteral("Receive ") + n + QStringLiteral(" Bank"));
    Button("but_Bank_TRAN")->setToolTip(QStringLiteral("Send ") + n + QStringLiteral(" Bank to ") +
                                        NewLibrary_Module::SYNTH_NAME);
}

// Numbers outside 0-7 are ignored. The current program number is left as it is, so going from bank
// 1, program 5 to bank 3 marks program 5 there.
void P_BANK::ChooseBank(qint64 bank) {
    if (bank < 0 || bank > 7) return;
    m_state.Current().Bank = bank;
    DISPLAY_BANK();
}

void P_BANK::bankRowChosen(qint64 bank, qint64 program) {
    if (Declarations::GONOT) return;
    // With the check on, the program is copied to the edit buffer and sent from there, and the
    // current bank and program stay unchanged. With it off, the choice goes on to
    // SelectBankProgram.
    if (m_autoB->Value) {
        // "Use Loaded Data": the stored program to the edit buffer, nothing selected.
        if (const std::optional<QOR_PROGRAM> p = m_state.Store().Program(bank, program)) {
            m_state.Edit().Load(*p);
            m_state.Edit().Send();
        }
        return;
    }
    NewLibrary_Module::SelectBankProgram(bank, program, true);
}

// Gives the number of the answer, or 0 when there is no message service. The callers go on only
// for 1 and 2, so 0 works as a cancel.
int P_BANK::ask(const QString& question) const {
    MessageBoxService* boxes = FileServices::Messages();
    return boxes ? boxes->ask(question, true, true, true) : 0;
}

void P_BANK::Add_FromBankToLib() {
    const QList<qint64> rows = m_prg->get_Selected();
    const qint64 bank = m_state.Current().Bank;
    if (rows.isEmpty() || bank < 0 || bank > 7) return;
    ProgramStore& store = m_state.Store();
    // A single program goes straight to its own category, which is then shown. Several programs
    // raise the question of sorting first, in addBankPrograms.
    if (rows.size() == 1) {
        std::optional<QOR_PROGRAM> p = store.Program(bank, rows.front());
        if (!p || !p->OK()) return;
        // The byte is read before RepairCat can change it; comparing the two afterwards tells
        // whether the bank needs writing at all.
        const int stored = p->Byte(QOR_PROGRAM::CategoryByte);
        const int cat = p->RepairCat();
        // A category byte above 25 is repaired in the bank as well.
        if (stored != cat) store.Put(bank, rows.front(), *p);
        if (m_library.AddItem(p->Data(), cat) != Library_Class::Added::Added) return;
        m_library.SetCurrentCat(cat);
        return;
    }
    addBankPrograms(rows, SortProgramsQuestion);
}

// Adds the whole bank, programs 0 to 98, whatever is selected in the grid.
bool P_BANK::fun_Add_BankToLib() {
    QList<qint64> rows;
    for (qint64 p = 0; p <= 98; ++p) rows << p;
    return addBankPrograms(rows, QStringLiteral("Sort bank programs into corresponding library categories?"));
}

// Works in two passes: the programs are first collected by category, then added. The room is
// checked for the total in between, so a library that is too full takes none of them instead of a
// part. False means that nothing was added.
bool P_BANK::addBankPrograms(const QList<qint64>& rows, const QString& question) {
    const qint64 bank = m_state.Current().Bank;
    if (bank < 0 || bank > 7) return false;
    const int answer = ask(question);
    if (answer != 1 && answer != 2) return false;
    const ProgramStore& store = m_state.Store();
    QList<QByteArray> byCat[Library_Class::ListedCategories];
    for (qint64 row : rows) {
        const std::optional<QOR_PROGRAM> p = store.Program(bank, row);
        if (!p || !p->OK()) continue;
        // Answer 1 sorts by each program's own category, answer 2 puts them all into category 0.
        // Within a category the programs keep the order of the rows.
        byCat[answer == 1 ? p->Cat() : 0].append(p->Data());
    }
    qint64 total = 0;
    for (const QList<QByteArray>& l : byCat) total += l.size();
    if (total == 0) return false;
    if (!m_library.HasRoomFor(total)) {
        FileServices::Tell(QStringLiteral("The library is full."));
        return false;
    }
    for (int c = 0; c < Library_Class::ListedCategories; ++c)
        if (!byCat[c].isEmpty()) m_library.AddItems(byCat[c], c);
    DISPLAY_CATS();
    return true;
}

bool P_BANK::ProgLib_Save_Bank(qint64 bank) {
    if (bank < 0 || bank > 7) return false;
    return File_Manager::Save_Single_Bank_As(bank, QStringLiteral("Cindral Bank ") + NewLibrary_Module::Bank_Name_Short(bank));
}

void P_BANK::CopyFromTopToLib() {
    // The link may be unset; that counts as having no programs and ends in the same message as an
    // empty list.
    const std::vector<ProgramImage> top = m_links.topKids ? m_links.topKids() : std::vector<ProgramImage>{};
    if (top.empty()) {
        FileServices::Tell(NothingToPaste);
        return;
    }
    std::vector<QByteArray> images;
    for (const ProgramImage& image : top) images.push_back(image.Bytes().toByteArray());
    const qint64 cat = m_library.CurrentCat();
    // Only a result of 0 is taken as a full library; with any other count the window is redrawn
    // and opened.
    if (m_library.AddItems(images, cat) == 0 && !images.empty()) {
        FileServices::Tell(QStringLiteral("The library is full."));
        return;
    }
    DISPLAY_CATS();
    m_tools.Open(Tool::BankManager);
}

// Tells whether the bank may be overwritten: 1 saves first and depends on that save, 2 goes on
// without saving, and anything else, a cancel included, stops.
bool P_BANK::Bank_Warning(int answer) {
    switch (answer) {
    case 1: {
        const qint64 bank = m_state.Current().Bank;
        // Going on only once the bank is in its file: a cancelled or failed
        // save keeps the bank.
        return File_Manager::Save_Single_Bank_As(bank, NewLibrary_Module::Bank_Name_Long(bank));
    }
    case 2: return true;
    default: return false;
    }
}

void P_BANK::NewBank() {
    const qint64 bank = m_state.Current().Bank;
    if (bank < 0 || bank > 7) return;
    const int answer = ask(QStringLiteral("Would you like to save changes to the  ") + NewLibrary_Module::SYNTH_NAME +
                           QStringLiteral("  Bank?"));
    // The steps run from harmless to final: ask, save if wanted, check the initial program, and
    // only then fill the bank. A stop at any of them leaves the store untouched.
    if (!Bank_Warning(answer)) return;
    QOR_PROGRAM initial;
    initial.INITIALIZE();
    if (!initial.OK()) {
        FileServices::Tell(QStringLiteral("The initial program is missing; the bank was kept."));
        return;
    }
    // FillBank takes the bank as one block, here the same initial program 99 times end to end.
    QByteArray image;
    image.reserve(99 * QOR_PROGRAM::Size);
    for (int i = 0; i < 99; ++i) image.append(initial.Data());
    m_state.Store().FillBank(bank, image);
    DISPLAY_BANK();
}

// Edits the current program of the state, not the row last clicked: with "Use Loaded Data" on, a
// click leaves the current program alone. The edit buffer is loaded and sent before the editor
// opens, so the editor finds the program there.
void P_BANK::PushEdB() {
    const qint64 bank = m_state.Current().Bank, program = m_state.Current().Program;
    const std::optional<QOR_PROGRAM> p = m_state.Store().Program(bank, program);
    if (!p || !p->OK()) return;
    m_state.Edit().Load(*p);
    m_state.Edit().Send();
    hide();
    m_tools.Open(Tool::VoiceEditor);
}

bool P_BANK::editLibraryRow() {
    const int row = m_lib->currentIndex().row();
    // The view may have no current row (-1), and the row is held against the category's present
    // size before it is sent. False leaves the window open, and the callers then open no other.
    if (row < 0 || row >= m_library.getCatSize(m_library.CurrentCat())) return false;
    m_lib->SEND(row);
    hide();
    return true;
}

void P_BANK::PushEdL() {
    if (editLibraryRow()) m_tools.Open(Tool::VoiceEditor);
}

void P_BANK::EditProgramFromLib() {
    if (editLibraryRow()) m_tools.Open(Tool::MainWindow);
}

// Replaces banks 4 to 7 with a factory set: set 0 is one source, any other number the second.
// False means the banks were kept.
bool P_BANK::ProgLib_Load_Factory_Presets(int set) {
    const QString name = set == 0 ? QStringLiteral("R12banksCat") : QStringLiteral("R12 All Banks Data.p_12");
    const QByteArray data = set == 0 ? VOD_FileL_Module::R12_Factory_All_1C() : VOD_FileL_Module::R12_Factory_AllBanks();
    const QByteArray section =
        VOD_FileL_Module::GET_DATA_FROM_FILE(QByteArrayLiteral("Vedav12 Data>"), QByteArrayLiteral("<Vedav12 Data"), data);
    constexpr qsizetype BankBytes = 99 * QOR_PROGRAM::Size;
    // Checked before the first bank is loaded, so a short section changes nothing instead of
    // replacing only some of the four. Bytes beyond the fourth bank are ignored.
    if (section.size() < 4 * BankBytes) {
        FileServices::Tell(QStringLiteral("The factory set \"%1\" is missing or incomplete; the factory banks were "
                                          "kept.")
                               .arg(name));
        return false;
    }
    for (int i = 0; i < 4; ++i)
        VOD_FileL_Module::Load_Synth_Bank_Data(4 + i, QByteArrayView(section).sliced(i * BankBytes, BankBytes));
    if (m_state.Current().Bank >= 4) m_prg->RefreshMe();
    return true;
}

// --- the categories ------------------------------------------------------------

void P_BANK::DISPLAY_CATS() {
    m_curLab->setText(m_library.CatLabel(m_library.CurrentCat()));
    for (CatBox_Class* box : m_boxes) box->update();
    // The category may have changed, and with it the number of rows the library grid's height is
    // made from.
    ResizeMe();
}

// Turns typed text into a name the library can hold, or gives none. Unprintable characters go
// first, then the text is cut by its UTF-8 length, and the checks run on what is left, since that
// is what gets stored.
std::optional<QString> P_BANK::CategoryName(const QString& typed) {
    QString name;
    for (const QChar c : typed)
        if (c.isPrint()) name += c;
    // At most 20 bytes, cut before the character that would cross byte 20.
    QString cut;
    int bytes = 0;
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype n = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString one = name.mid(i, n);
        const int size = int(one.toUtf8().size());
        // Nineteen plain letters followed by "é" come to 19 + 2 = 21 bytes, so the "é" is left out
        // whole and the name ends at byte 19.
        if (bytes + size > Library_Class::NameLength) break;
        cut += one;
        bytes += size;
        i += n;
    }
    // The minimum counts bytes too: a single "A" is refused, a single "é" passes.
    if (bytes < 2) return std::nullopt;
    // A header inside a name would cut the names at the next load.
    const QRegularExpression header(QStringLiteral("CATEGORY\\d\\d"), QRegularExpression::CaseInsensitiveOption);
    if (cut.contains(header)) return std::nullopt;
    return cut;
}

// A refused name changes nothing and gives false. The bank is redrawn along with the boxes because
// its rows show category names.
bool P_BANK::RenameCategory(const QString& name, qint64 cat) {
    if (cat < 0 || cat >= Boxes) return false;
    const std::optional<QString> stored = CategoryName(name);
    if (!stored) return false;
    m_library.SetCatLabel(cat, *stored);
    m_boxes[size_t(cat)]->refreshMe();
    DISPLAY_BANK();
    DISPLAY_CATS();
    return true;
}

void P_BANK::CatText_Show() {
    // Category 0 cannot be renamed by typing, so the field does not open for it.
    if (CatToChange < 1 || CatToChange >= Boxes) return;
    const CatBox_Class* box = m_boxes[size_t(CatToChange)];
    m_catText->setText(m_library.CatLabel(CatToChange));
    m_catText->setGeometry(box->x(), box->y(), CatBox_Class::NameWidth, box->height());
    m_catText->selectAll();
    m_catText->show();
    m_catText->raise();
    m_catText->setFocus();
}

void P_BANK::CatText_Hide() {
    // This is called on many occasions, from Return to the pointer entering a grid, so it must do
    // nothing when no name is being typed. A text that CategoryName refuses is dropped and the old
    // label stays.
    if (!m_catText->isVisible()) return;
    // Hidden first: the redisplay may move the focus, which comes back here.
    m_catText->hide();
    RenameCategory(m_catText->text(), CatToChange);
}

// The position in the list is the entry number RunCatMenu acts on; a text left empty is an entry
// not offered. Pasting needs a filled clipboard, clearing a filled category, and the reset a name
// that differs from the default in more than case.
QStringList P_BANK::CatMenuTexts(qint64 cat) const {
    QStringList texts(9);
    const QString name = m_library.CatLabel(cat);
    if (m_library.Clip().Count() > 0) texts[1] = QStringLiteral("Paste: ") + m_library.Clip().Copy_RangeString(true);
    if (m_library.getCatSize(cat) > 0) texts[2] = QStringLiteral("Clear ") + name + QStringLiteral(" Category");
    texts[6] = QStringLiteral("Rename -") + name + QStringLiteral("- Category");
    const QString def = NewLibrary_Module::Default_Category(int(cat));
    if (name.compare(def, Qt::CaseInsensitive) != 0)
        texts[7] = QStringLiteral("Reset Category Name to -") + def + QStringLiteral("-");
    return texts;
}

void P_BANK::RunCatMenu(qint64 cat, int entry) {
    if (cat < 0 || cat >= Boxes) return;
    switch (entry) {
    case 1: {
        const QList<QByteArray> blocks = m_library.Clip().Blocks();
        if (blocks.isEmpty()) return;
        // The paste counts as failed only when no block went in.
        if (m_library.AddItems(blocks, cat) == 0) {
            FileServices::Tell(QStringLiteral("The library is full."));
            return;
        }
        // A single pasted program is followed to its category; a paste of several leaves the shown
        // category as it is.
        if (blocks.size() == 1) m_library.SetCurrentCat(cat);
        DISPLAY_CATS();
        break;
    }
    case 2:
        m_library.ClearCat(cat);
        DISPLAY_CATS();
        break;
    case 6:
        // The menu offers the entry for category 0 too, but choosing it there has no effect.
        if (cat == 0) return;
        CatToChange = cat;
        CatText_Show();
        break;
    case 7: RenameCategory(NewLibrary_Module::Default_Category(int(cat)), cat); break;
    default: break;
    }
}

std::optional<int> P_BANK::popUpTexts(const QStringList& texts, QPoint screen) const {
    Declaration_Module::MenuItem menu;
    // Each entry carries its position in texts, not its place in the menu. With an empty clipboard
    // and a filled category under its default name only 2 and 6 appear, and choosing the second
    // line still gives 6.
    for (int i = 0; i < texts.size(); ++i)
        if (!texts[i].isEmpty()) menu.Append(texts[i], i);
    // An empty menu, no popup service and a menu closed without a choice all give none, so the
    // caller runs nothing.
    if (menu.Children.isEmpty() || !m_state.Popups) return std::nullopt;
    Declaration_Module::PopupPlace where;
    where.Screen = screen;
    const std::optional<qint64> chosen = m_state.Popups->PopUp(menu, where);
    return chosen ? std::optional<int>(int(*chosen)) : std::nullopt;
}

void P_BANK::popUpBox(qint64 cat, int x, int y) {
    const QPoint at = m_boxes[size_t(cat)]->mapToGlobal(QPoint(x, y));
    if (const std::optional<int> chosen = popUpTexts(CatMenuTexts(cat), at)) RunCatMenu(cat, *chosen);
}

void P_BANK::CatBox_MouseDown_Name(qint64 cat) {
    if (!m_lib->isEnabled()) return;
    // A name being typed for another category is committed before the switch. A click on the
    // category being renamed leaves its field open.
    if (m_catText->isVisible() && CatToChange != cat) CatText_Hide();
    m_library.SetCurrentCat(cat);
    m_lib->scrollToTop();
    DISPLAY_CATS();
}

void P_BANK::CatBox_MouseDown_NUM(qint64 cat) {
    if (!m_lib->isEnabled()) return;
    CatText_Hide();
    Cur_MoveTo = cat;
}

// --- drags ---------------------------------------------------------------------

bool P_BANK::PrgGrid_DragRow(int row) {
    QList<qint64> rows = m_prg->get_Selected();
    // A drag that starts on a row outside the selection takes that row alone; one that starts
    // inside takes the whole selection.
    if (row >= 0 && !rows.contains(row)) rows = {row};
    return m_state.DragP().drag_row_PRG(drag_Class_Prg::TagBank, m_state.Current().Bank, rows, row);
}

void P_BANK::startBankDrag(int row) {
    // The broker must have accepted the rows first, because the drag's data and picture are both
    // made from what it holds.
    if (!PrgGrid_DragRow(row)) return;
    drag_Class_Prg& broker = m_state.DragP();
    auto* drag = new QDrag(m_prg);
    drag->setMimeData(broker.DragItem());
    drag->setPixmap(QPixmap::fromImage(DragPicture(broker.Held())));
    // exec returns when the drag is over, so the broker keeps its rows through the drop and is
    // emptied only afterwards.
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    // Dropped or not, the broker holds nothing afterwards.
    broker.DragEnded();
}

// Serves enter, move and drop alike, whose event classes all derive from QDropEvent. A drag
// without the broker's tag gives false and is left to the default handling.
bool P_BANK::bankGridDrag(QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (drag_Class_Prg::TagOf(drop->mimeData()).isEmpty()) return false;
    const QModelIndex at = m_prg->indexAt(drop->position().toPoint());
    // -1 stands for a place that is not on a row, such as the space below the last one.
    const qint64 row = at.isValid() ? at.row() : -1;
    drag_Class_Prg& broker = m_state.DragP();
    const qint64 bank = m_state.Current().Bank;
    broker.Source_B(drag_Class_Prg::TagBank, bank, row);
    if (event->type() == QEvent::Drop) broker.drop_toBanks(bank, drag_Class_Prg::TagBank, row);
    // Enter and move have to be accepted as well, or Qt would not deliver the drop.
    drop->acceptProposedAction();
    return true;
}

void P_BANK::CatBox_DropObject(qint64 cat, const QMimeData* item) {
    if (cat < 0 || cat >= Boxes || drag_Class_Prg::TagOf(item).isEmpty()) return;
    drag_Class_Prg& broker = m_state.DragP();
    // Worked out before the drop, while the broker still describes the drag. One library program
    // moved to another category takes the view along; several programs, or any from the bank, do
    // not.
    const bool followed = broker.Tag() == drag_Class_Prg::TagLib && broker.DRAG_COUNT() == 1 && broker.exBn_A() != cat;
    broker.drop_toLibCat(cat);
    if (followed) m_library.SetCurrentCat(cat);
    DISPLAY_CATS();
}

// --- the window ----------------------------------------------------------------

void P_BANK::ResizeMe() {
    QWidget* ground = centralWidget();
    const int h = ground ? ground->height() : height();
    m_prg->resize(m_prg->width(), std::max(1, h - GridTop - 20));
    const qint64 rows = m_library.getCatSize(m_library.CurrentCat());
    // The library grid is only as high as its rows: five rows of 20 pixels give 104. An empty
    // category gives 4, and a long one stops at the bottom margin the bank grid also keeps.
    const qint64 fit = rows * m_lib->RowHeight() + 4;
    m_lib->resize(m_lib->width(), int(std::max<qint64>(1, std::min<qint64>(fit, h - GridTop - 20))));
}

void P_BANK::activated() {
    m_prg->setEnabled(true);
    m_lib->setEnabled(true);
    // The current program shown again; nothing is sent.
    const Declarations::GonotHold quiet;
    m_prg->setListindex(int(m_state.Current().Program));
    setFocus();
}

void P_BANK::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            activated();
        } else {
            // The typed name is committed before the grids are disabled. While the library grid is
            // disabled the category boxes ignore clicks as well, until activated() enables both
            // again.
            CatText_Hide();
            m_prg->setEnabled(false);
            m_lib->setEnabled(false);
        }
    }
    QMainWindow::changeEvent(event);
}

void P_BANK::closeEvent(QCloseEvent* event) {
    // The close box hides the window with everything in it; quitting closes it.
    if (!QCoreApplication::closingDown()) {
        event->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(event);
}

void P_BANK::keyPressEvent(QKeyEvent* event) {
    // Every key that reaches the window counts as handled (the computer
    // keyboard plays it through the start's filter).
    event->accept();
}

void P_BANK::viewModeChanged() {
    m_prg->SetRowHeight(m_state.Run.RowsHeight);
    m_lib->SetRowHeight(m_state.Run.RowsHeight);
    // New row heights change the height the library grid needs; DISPLAY_CATS ends in ResizeMe,
    // which works it out again.
    DISPLAY_CATS();
}

void P_BANK::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ResizeMe();
}

bool P_BANK::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // An event bankGridDrag does not take falls through to the base class, so foreign drags are
    // not swallowed here.
    if (watched == m_prg->viewport() && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop))
        return bankGridDrag(event) || QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::Enter && (watched == m_notify || watched == m_prg || watched == m_lib)) CatText_Hide();
    return QMainWindow::eventFilter(watched, event);
}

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

#include "controls/ComputerKeys.h"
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
#include "model/ModelState.h"
#include "model/ProgramRows.h"
#include "protocol/BankSelection.h"
#include "protocol/BankStaging.h"
#include "protocol/FileServices.h"
#include "protocol/ToolWindows.h"

namespace {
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

const QString SortProgramsQuestion = QStringLiteral("Sort programs into corresponding library categories?");
const QString NothingToPaste = QStringLiteral("Nothing to paste!");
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
    connect(m_prg, &List_Box_Class::ACTION, this, &P_BANK::bankRowChosen);
    // The row menu opens at the mouse.
    connect(m_prg, &List_Box_Class::Pop_Menu, this, [this](qint64, qint64, int, int) {
        const QStringList texts = BankMenuTexts();
        Declaration_Module::MenuItem menu;
        for (int i = 0; i < texts.size(); ++i)
            if (!texts[i].isEmpty()) menu.Append(texts[i], i);
        if (menu.Children.isEmpty() || !m_state.Popups) return;
        if (const std::optional<qint64> chosen = m_state.Popups->PopUp(menu, {})) RunBankMenu(int(*chosen));
    });
    // Rows leave and arrive through the drag broker.
    connect(m_prg, &List_Box_Class::DragRow, this, &P_BANK::startBankDrag);
    m_prg->setAcceptDrops(true);
    m_prg->viewport()->setAcceptDrops(true);
    m_prg->viewport()->installEventFilter(this);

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
        const int left = i < 4 ? 6 + 44 * i : 187 + 44 * (i - 4);
        QorBut* b = button(QStringLiteral("ButB%1").arg(i), NewLibrary_Module::Bank_Name_Buttons(i),
                           QRect(left, 42, 40, 18), {});
        m_banks[size_t(i)] = b;
        connect(b, &QorBut::Changed, this, [this, i] { ChooseBank(i); });
    }
    auto bank = [this] { return m_state.Current().Bank; };
    connect(button("but_Bank_LOAD", "Load", {6, 3, 60, 18}, {}), &QorBut::Changed, this,
            [bank] { File_Manager::Load_Single_Bank_As(bank()); });
    connect(button("but_Bank_SAVE", "Save", {70, 3, 60, 18}, {}), &QorBut::Changed, this,
            [this, bank] { ProgLib_Save_Bank(bank()); });
    connect(button("but_Bank_REC", "Receive", {134, 3, 60, 18}, {}), &QorBut::Changed, this, [this, bank] {
        ToolRequest request;
        request.kind = bank() + 1;
        m_tools.OpenFor(Tool::ReceiveWindow, request);
    });
    connect(button("but_Bank_TRAN", "Transmit", {198, 3, 60, 18}, {}), &QorBut::Changed, this, [this, bank] {
        if (m_links.transmitBank) m_links.transmitBank(bank());
    });
    connect(button("but_Lib_LOAD", "Load", {738, 3, 56, 18}, "Load Library File"), &QorBut::Changed, this,
            [this] { LibraryCommands::Load_LibraryPrg_As(m_library); });
    QorBut* addCur = button("but_Lib_AddCur", "Add Current Program", {0, 3, 140, 18}, "Add current program to Library");
    connect(addCur, &QorBut::Changed, this, [this] {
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
            &QorBut::Changed, this, [this] { LibraryCommands::Load_LibraryPrg_As(m_library); });

    auto led = [w](const QString& caption, QRect at, const QString& tip) {
        auto* l = new LedCheckClassLb(w);
        l->setGeometry(at);
        l->Caption = caption;
        l->tSize = 10;
        l->setToolTip(tip);
        l->Event_Open();
        return l;
    };
    m_autoB = led(QStringLiteral("Use Loaded Data"), {122, 24, 130, 16},
                  QStringLiteral("If enabled, selected programs in the bank will be automatically sent to the edit "
                                 "buffer instead of changing programs in the bank."));
    m_autoL = led(QStringLiteral("Auto Audition"), {689, 26, 116, 16},
                  QStringLiteral("If enabled, selected library programs will be sent to automatically to the edit "
                                 "buffer."));
    connect(m_autoL, &LedCheckClass::Clicked, this, [this] { m_lib->SetAutoAudition(m_autoL->Value); });

    m_toLib = new ArrowButton(1, w);
    m_toBank = new ArrowButton(0, w);
    connect(m_toLib, &ArrowButton::Action, this, [this] {
        if (m_prg->Asserted()) Add_FromBankToLib();
    });
    // Library programs into the bank go through the "Send" window.
    connect(m_toBank, &ArrowButton::Action, this, &P_BANK::fun_WriteProgramsFromLib);

    m_curLab = new QLabel(QStringLiteral("-"), w);
    m_curLab->setFont(systemFont(16, true));
    m_curLab->setAlignment(Qt::AlignCenter);
    m_curLab->setStyleSheet(QStringLiteral("color: white;"));
    for (int i = 0; i < Boxes; ++i) {
        auto* box = new CatBox_Class(i, w);
        box->resize(CatBox_Class::Width, 20);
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
    m_catText = new QLineEdit(w);
    m_catText->setFont(systemFont(11));
    m_catText->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: black; border: 1px solid #808080; }"));
    m_catText->setGeometry(584, -36, 80, 22);
    m_catText->hide();
    connect(m_catText, &QLineEdit::returnPressed, this, &P_BANK::CatText_Hide);
    // The pointer entering either grid commits a name being typed.
    m_prg->installEventFilter(this);
    m_lib->installEventFilter(this);

    // The layout: the category column beside the bank grid, the library
    // grid beside the boxes.
    const int left = 6 + 353;
    m_toLib->setGeometry(left + 16, 87, 34, 141);
    m_toBank->setGeometry(left + 16, 245, 34, 141);
    const int x = left + 34 + 32;
    for (int i = 0; i < Boxes; ++i) m_boxes[size_t(i)]->move(x, GridTop + 23 * i);
    addCur->setBounds(int((CatBox_Class::Width - 40 - 140) / 2.0) + x, 3, 140, 18);
    m_lib->setGeometry(CatBox_Class::Width + x + 16, GridTop, 307, 670);
    m_curLab->setGeometry(CatBox_Class::Width + x + 16, 44, 354, 20);

    connect(&m_library, &Library_Class::currentChanged, this, &P_BANK::DISPLAY_CATS);
    // Items of one category came or went: its count, and the grid's height
    // when it is the one shown.
    connect(&m_library, &Library_Class::categoryChanged, this, [this](int cat) {
        if (cat >= 0 && cat < Boxes) m_boxes[size_t(cat)]->update(QRect(CatBox_Class::NameWidth, 0, 40, 20));
        if (cat == m_library.CurrentCat()) ResizeMe();
    });
    connect(&m_library, &Library_Class::namesChanged, this, &P_BANK::DISPLAY_CATS);
    connect(&m_state.Store(), &ProgramStore::bankChanged, this, [this](int b) {
        if (b == m_state.Current().Bank) m_prg->RefreshMe();
    });
}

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
    m_prg->Populate_Bank(bank);
    const Declarations::GonotHold quiet;
    m_prg->setListindex(int(m_state.Current().Program));
    m_bar->ShowBank(int(bank));
    Button("but_Bank_LOAD")->setToolTip(QStringLiteral("Load Bank"));
    Button("but_Bank_SAVE")->setToolTip(QStringLiteral("Save ") + n + QStringLiteral(" Bank"));
    Button("but_Bank_REC")->setToolTip(QStringLiteral("Receive ") + n + QStringLiteral(" Bank"));
    Button("but_Bank_TRAN")->setToolTip(QStringLiteral("Send ") + n + QStringLiteral(" Bank to ") +
                                        NewLibrary_Module::SYNTH_NAME);
}

void P_BANK::ChooseBank(qint64 bank) {
    if (bank < 0 || bank > 7) return;
    m_state.Current().Bank = bank;
    DISPLAY_BANK();
}

void P_BANK::bankRowChosen(qint64 bank, qint64 program) {
    if (Declarations::GONOT) return;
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

int P_BANK::ask(const QString& question) const {
    MessageBoxService* boxes = FileServices::Messages();
    return boxes ? boxes->ask(question, true, true, true) : 0;
}

void P_BANK::Add_FromBankToLib() {
    const QList<qint64> rows = m_prg->get_Selected();
    const qint64 bank = m_state.Current().Bank;
    if (rows.isEmpty() || bank < 0 || bank > 7) return;
    ProgramStore& store = m_state.Store();
    if (rows.size() == 1) {
        std::optional<QOR_PROGRAM> p = store.Program(bank, rows.front());
        if (!p || !p->OK()) return;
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

bool P_BANK::fun_Add_BankToLib() {
    QList<qint64> rows;
    for (qint64 p = 0; p <= 98; ++p) rows << p;
    return addBankPrograms(rows, QStringLiteral("Sort bank programs into corresponding library categories?"));
}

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
    Offspring& kids = m_state.Kids();
    if (kids.TopCount() == 0) {
        FileServices::Tell(NothingToPaste);
        return;
    }
    std::vector<QByteArray> images;
    for (int i = 0; i < kids.TopCount(); ++i)
        if (const ProgramImage* image = kids.Top(i)) images.push_back(image->Bytes().toByteArray());
    const qint64 cat = m_library.CurrentCat();
    if (m_library.AddItems(images, cat) == 0 && !images.empty()) {
        FileServices::Tell(QStringLiteral("The library is full."));
        return;
    }
    DISPLAY_CATS();
    m_tools.Open(Tool::BankManager);
}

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
    if (!Bank_Warning(answer)) return;
    QOR_PROGRAM initial;
    initial.INITIALIZE();
    if (!initial.OK()) {
        FileServices::Tell(QStringLiteral("The initial program is missing; the bank was kept."));
        return;
    }
    QByteArray image;
    image.reserve(99 * QOR_PROGRAM::Size);
    for (int i = 0; i < 99; ++i) image.append(initial.Data());
    m_state.Store().FillBank(bank, image);
    DISPLAY_BANK();
}

void P_BANK::PushEdB() {
    const qint64 bank = m_state.Current().Bank, program = m_state.Current().Program;
    const std::optional<QOR_PROGRAM> p = m_state.Store().Program(bank, program);
    if (!p || !p->OK()) return;
    m_state.Edit().Load(*p);
    m_state.Edit().Send();
    hide();
    m_tools.Open(Tool::VoiceEditor);
}

void P_BANK::PushEdL() {
    const int row = m_lib->currentIndex().row();
    if (row < 0 || row >= m_library.getCatSize(m_library.CurrentCat())) return;
    m_lib->SEND(row);
    hide();
    m_tools.Open(Tool::VoiceEditor);
}

bool P_BANK::ProgLib_Load_Factory_Presets(int set) {
    const QString name = set == 0 ? QStringLiteral("R12banksCat") : QStringLiteral("R12 All Banks Data.p_12");
    const QByteArray data = set == 0 ? VOD_FileL_Module::R12_Factory_All_1C() : VOD_FileL_Module::R12_Factory_AllBanks();
    const QByteArray section =
        VOD_FileL_Module::GET_DATA_FROM_FILE(QByteArrayLiteral("Vedav12 Data>"), QByteArrayLiteral("<Vedav12 Data"), data);
    constexpr qsizetype BankBytes = 99 * QOR_PROGRAM::Size;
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

// --- writes into a bank -----------------------------------------------------------

namespace {
bool validBank(qint64 bank) { return bank >= 0 && bank <= 7; }
}  // namespace

bool P_BANK::send(Transfer::SendQueue queue) {
    if (queue.Empty() || !m_links.sendQueue) return false;
    return m_links.sendQueue(std::move(queue));
}

std::pair<QString, QString> P_BANK::writeTexts(qint64 first, qint64 last) const {
    const qint64 bank = m_state.Current().Bank;
    if (first == last) {
        const std::optional<QOR_PROGRAM> p = m_state.Store().Program(bank, first);
        const QString name = p && p->OK() ? QString::fromLatin1(p->Name().trimmed()) : QString();
        return {QStringLiteral("Write/Replace Program: "),
                NewLibrary_Module::Format_BankProg(bank, first) + QStringLiteral(" ") + name +
                    QStringLiteral(" in the Bank?")};
    }
    return {QStringLiteral("Write/Replace Programs: "), NewLibrary_Module::Format_BankProg(bank, first) +
                                                            QStringLiteral("  . . . ") +
                                                            NewLibrary_Module::Format_BankProg(bank, last) +
                                                            QStringLiteral(" in the Bank?")};
}

QStringList P_BANK::BankMenuTexts() const {
    QStringList texts(9);
    const QList<qint64> rows = m_prg->get_Selected();
    if (rows.isEmpty()) return texts;
    const qint64 bank = m_state.Current().Bank;
    if (rows.size() > 1) {
        const QString range = Transfer::String_ProgramRange(m_state.Store(), bank, rows.front(), bank, rows.back());
        texts[0] = QStringLiteral("Copy: ") + range;
        texts[3] = QStringLiteral("Initialize: ") + range;
        return texts;
    }
    std::optional<QOR_PROGRAM> p = m_state.Store().Program(bank, rows.front());
    const QString name = p && p->OK() ? QString::fromLatin1(p->NameCL()) : QString();
    const QString label = NewLibrary_Module::Format_BankProg(bank, rows.front()) + QStringLiteral("  ") + name;
    texts[0] = QStringLiteral("Copy: ") + label;
    if (m_library.Clip().Count() > 0) texts[1] = QStringLiteral("Paste: ") + m_library.Clip().Copy_RangeString(true);
    texts[2] = QStringLiteral("Rename: ") + label;
    texts[3] = QStringLiteral("Initialize: ") + label;
    return texts;
}

void P_BANK::RunBankMenu(int entry) {
    switch (entry) {
    case 0: EXE_CopyFromBank(); break;
    case 1: Bank_Paste(); break;
    case 2: EXE_RenameProgram(); break;
    case 3: Bank_Initialize(); break;
    default: break;
    }
}

void P_BANK::EXE_CopyFromBank() {
    std::vector<ProgramImage> copies;
    for (qint64 row : m_prg->get_Selected())
        if (const ProgramImage* image = m_state.Store().Image(m_state.Current().Bank, row)) copies.push_back(*image);
    if (!copies.empty()) m_library.Clip().Replace(copies);
}

void P_BANK::EXE_RenameProgram() {
    const QList<qint64> rows = m_prg->get_Selected();
    if (rows.isEmpty() || !m_tools.Exists(Tool::Rename)) return;
    const qint64 bank = m_state.Current().Bank;
    if (rows.front() != m_state.Current().Program) bankRowChosen(bank, rows.front());
    std::optional<QOR_PROGRAM> p = m_state.Store().Program(bank, rows.front());
    if (!p) return;
    ToolRequest request;
    request.bank = bank;
    request.program = rows.front();
    request.subject = std::move(p);
    m_tools.OpenFor(Tool::Rename, request);
}

bool P_BANK::EXE_Initialize_Programs_In_Bank(qint64 bank, const QString& a, const QString& b,
                                             const QList<qint64>& programs) {
    if (!validBank(bank)) return false;
    QList<qint64> places;
    for (qint64 p : programs)
        if (p >= 0 && p <= 98) places << p;
    if (places.isEmpty()) return false;
    QOR_PROGRAM initial;
    initial.INITIALIZE();
    if (!initial.OK()) {
        FileServices::Tell(QStringLiteral("The initial program is missing; nothing was written."));
        return false;
    }
    return send(Transfer::SendJobs::Initialize_Programs_In_Bank(bank, initial, places, a, b));
}

bool P_BANK::EXE_PasteToProgramBank(qint64 first, qint64 last, const QString& a, const QString& b) {
    const qint64 bank = m_state.Current().Bank;
    last = std::min<qint64>(last, 98);
    if (!validBank(bank) || first < 0 || first > last) return false;
    std::vector<QOR_PROGRAM> clip;
    for (const QByteArray& block : m_library.Clip().Blocks()) {
        QOR_PROGRAM p;
        p.SetData(block);
        clip.push_back(std::move(p));
    }
    if (clip.empty()) return false;
    return send(Transfer::SendJobs::PasteToProgramBank(bank, first, last, clip, a, b));
}

bool P_BANK::EXE_WriteProgramsFromLib(qint64 first, qint64 last, qint64 cat, const QString& a, const QString& b,
                                      const QList<qint64>& items) {
    const qint64 bank = m_state.Current().Bank;
    last = std::min<qint64>(last, 98);
    if (!validBank(bank) || first < 0 || first > last || items.isEmpty()) return false;
    return send(Transfer::SendJobs::WriteProgramsFromLib(
        bank, first, last, [this, cat](qint64 item) { return m_library.getItem(item, cat); }, items, a, b));
}

bool P_BANK::fun_WriteProgramsFromLib() {
    const QList<qint64> items = m_lib->get_Selected();
    const int first = m_prg->currentRow();
    if (items.isEmpty() || first < 0) return false;
    const qint64 last = std::min<qint64>(first + items.size() - 1, 98);
    const auto [a, b] = writeTexts(first, last);
    return EXE_WriteProgramsFromLib(first, last, m_library.CurrentCat(), a, b, items);
}

bool P_BANK::Bank_Paste() {
    const qint64 count = m_library.Clip().Count();
    if (count == 0) return false;
    const QList<qint64> rows = m_prg->get_Selected();
    const qint64 first = rows.isEmpty() ? m_state.Current().Program : rows.front();
    const qint64 last = std::min<qint64>(first + count - 1, 98);
    const auto [a, b] = writeTexts(first, last);
    return EXE_PasteToProgramBank(first, last, a, b);
}

bool P_BANK::Bank_Initialize() {
    const QList<qint64> rows = m_prg->get_Selected();
    if (rows.isEmpty()) return false;
    const auto [a, b] = writeTexts(rows.front(), rows.back());
    return EXE_Initialize_Programs_In_Bank(m_state.Current().Bank, a, b, rows);
}

// --- the categories ------------------------------------------------------------

void P_BANK::DISPLAY_CATS() {
    m_curLab->setText(m_library.CatLabel(m_library.CurrentCat()));
    for (CatBox_Class* box : m_boxes) box->Redisplay();
    ResizeMe();
}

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
        if (bytes + size > Library_Class::NameLength) break;
        cut += one;
        bytes += size;
        i += n;
    }
    if (bytes < 2) return std::nullopt;
    // A header inside a name would cut the names at the next load.
    static const QRegularExpression header(QStringLiteral("CATEGORY\\d\\d"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (cut.contains(header)) return std::nullopt;
    return cut;
}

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
    if (!m_catText->isVisible()) return;
    // Hidden first: the redisplay may move the focus, which comes back here.
    m_catText->hide();
    RenameCategory(m_catText->text(), CatToChange);
}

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
        if (m_library.AddItems(blocks, cat) == 0) {
            FileServices::Tell(QStringLiteral("The library is full."));
            return;
        }
        if (blocks.size() == 1) m_library.SetCurrentCat(cat);
        DISPLAY_CATS();
        break;
    }
    case 2:
        m_library.ClearCat(cat);
        DISPLAY_CATS();
        break;
    case 6:
        if (cat == 0) return;
        CatToChange = cat;
        CatText_Show();
        break;
    case 7: RenameCategory(NewLibrary_Module::Default_Category(int(cat)), cat); break;
    default: break;
    }
}

void P_BANK::popUpBox(qint64 cat, int x, int y) {
    const QStringList texts = CatMenuTexts(cat);
    Declaration_Module::MenuItem menu;
    for (int i = 0; i < texts.size(); ++i)
        if (!texts[i].isEmpty()) menu.Append(texts[i], i);
    if (!m_state.Popups) return;
    Declaration_Module::PopupPlace where;
    where.Screen = m_boxes[size_t(cat)]->mapToGlobal(QPoint(x, y));
    if (const std::optional<qint64> chosen = m_state.Popups->PopUp(menu, where)) RunCatMenu(cat, int(*chosen));
}

void P_BANK::CatBox_MouseDown_Name(qint64 cat) {
    if (!m_lib->isEnabled()) return;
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
    if (row >= 0 && !rows.contains(row)) rows = {row};
    return m_state.DragP().drag_row_PRG(drag_Class_Prg::TagBank, m_state.Current().Bank, rows, row);
}

void P_BANK::startBankDrag(int row) {
    if (!PrgGrid_DragRow(row)) return;
    drag_Class_Prg& broker = m_state.DragP();
    auto* drag = new QDrag(m_prg);
    drag->setMimeData(broker.DragItem());
    drag->setPixmap(QPixmap::fromImage(get_DragPicture(broker)));
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    // Dropped or not, the broker holds nothing afterwards.
    broker.DragEnded();
}

bool P_BANK::bankGridDrag(QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (drag_Class_Prg::TagOf(drop->mimeData()).isEmpty()) return false;
    const QModelIndex at = m_prg->indexAt(drop->position().toPoint());
    const qint64 row = at.isValid() ? at.row() : -1;
    drag_Class_Prg& broker = m_state.DragP();
    const qint64 bank = m_state.Current().Bank;
    broker.Source_B(drag_Class_Prg::TagBank, bank, row);
    if (event->type() == QEvent::Drop) broker.drop_toBanks(bank, drag_Class_Prg::TagBank, row);
    drop->acceptProposedAction();
    return true;
}

void P_BANK::CatBox_DropObject(qint64 cat, const QMimeData* item) {
    if (cat < 0 || cat >= Boxes || drag_Class_Prg::TagOf(item).isEmpty()) return;
    drag_Class_Prg& broker = m_state.DragP();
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
    if (!event->isAutoRepeat()) if (const QString key = ComputerKeys::Pressed(*event); !key.isEmpty()) emit computerKey(key);
    event->accept();
}

void P_BANK::keyReleaseEvent(QKeyEvent* event) {
    if (const QString key = ComputerKeys::Released(*event); !key.isEmpty()) emit computerKeyReleased(key);
    event->accept();
}

void P_BANK::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ResizeMe();
}

bool P_BANK::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == m_prg->viewport() && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop))
        return bankGridDrag(event) || QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::Enter && (watched == m_notify || watched == m_prg || watched == m_lib)) CatText_Hide();
    return QMainWindow::eventFilter(watched, event);
}

// --- the menu bar ---------------------------------------------------------------

void P_BANK::bindMenu() {
    Menus::MenuHandlers& h = m_handlers;
    auto add = [&h](const char* name, std::function<void()> run) {
        h.Add(QString::fromLatin1(name), [run = std::move(run)] {
            run();
            return true;
        });
    };
    auto open = [this, &add](const char* name, Tool tool) {
        if (m_tools.Exists(tool)) add(name, [this, tool] { m_tools.Open(tool); });
    };
    auto bank = [this] { return m_state.Current().Bank; };
    add("File_LoadAll", [] { File_Manager::Load_All_Data_As(); });
    add("File_SaveAll", [] { File_Manager::Save_All_Data_As(); });
    add("File_LoadSysexFile", [] { Files_Module::F_LOAD(15, QString(), 98, 0); });
    add("File_SaveAllBanksasSysexFile", [] { Files_Module::F_SAVE(15, QString(), 98, {}); });
    add("LibrarianLoadSysexFile", [] { Files_Module::F_LOAD(15, QString(), 99, 0); });
    add("Librarian_LoadSingleProgram", [] { File_Manager::Load_RAM_Program_As(QString(), 0, 0); });
    open("File_ProgramBanks", Tool::BanksView);
    open("File_PhantomProgramBanks", Tool::PhantomBanks);
    add("File_Quit", [this] { hide(); });
    add("Bank_Copy", [this] { EXE_CopyFromBank(); });
    if (m_tools.Exists(Tool::Rename)) add("Bank_Rename", [this] { EXE_RenameProgram(); });
    add("Bank_EditProgramFromBank", [this, bank] {
        if (const std::optional<QOR_PROGRAM> p = m_state.Store().Program(bank(), m_state.Current().Program)) {
            m_state.Edit().Load(*p);
            m_state.Edit().Send();
        }
    });
    add("Bank_NewBank", [this] { NewBank(); });
    add("LoadFactoryPresetsRodazed121stRelease", [this] { ProgLib_Load_Factory_Presets(0); });
    add("LoadFactoryPresetsRodazed12FactorySetCategorized", [this] { ProgLib_Load_Factory_Presets(1); });
    if (m_links.sendQueue) {
        add("Bank_Paste", [this] { Bank_Paste(); });
        add("Bank_Initialize", [this] { Bank_Initialize(); });
    }
    add("Bank_LoadUserBank", [bank] { File_Manager::Load_Single_Bank_As(bank()); });
    add("Bank_SaveUserBank", [this, bank] { ProgLib_Save_Bank(bank()); });
    open("Bank_Search", Tool::LibrarySearch);
    add("Librarian_Copy", [this] { m_lib->fun_CopyProgramsFromLib(); });
    add("Librarian_Paste", [this] { m_lib->fun_Add_FromCopyToLib(m_library.CurrentCat()); });
    add("Librarian_Cut", [this] {
        m_lib->fun_CopyProgramsFromLib();
        m_lib->fun_DeleteSelected();
    });
    add("Librarian_Delete", [this] { m_lib->fun_DeleteSelected(); });
    add("Librarian_EditProgramFromLib", [this] { PushEdL(); });
    add("Librarian_New", [this] { LibraryCommands::fun_New_Library(m_library); });
    add("Librarian_ClearCategory", [this] { m_library.ClearCat(m_library.CurrentCat()); });
    add("Librarian_LoadFile", [this] { LibraryCommands::Load_LibraryPrg_As(m_library); });
    add("Librarian_Save", [this] { LibraryCommands::file_Save_Library_As(m_library); });
    add("Librarian_AddTopOffspring", [this] { CopyFromTopToLib(); });
    add("Librarian_LoadFromUserBank", [this] { fun_Add_BankToLib(); });
    if (m_tools.Exists(Tool::Rename)) add("Librarian_Rename", [this] { m_lib->RenameItem(); });
    open("MIDI_MidiSetup", Tool::MidiSetup);
    open("MIDI_GlobalSettings", Tool::GlobalView);
    if (m_tools.Exists(Tool::ReceiveWindow))
        add("MIDI_ReceiveUserBank", [this, bank] {
            ToolRequest request;
            request.kind = bank() + 1;
            m_tools.OpenFor(Tool::ReceiveWindow, request);
        });
    if (m_links.transmitBank) add("MIDI_TransmitUserBank", [this, bank] { m_links.transmitBank(bank()); });
    open("Generator_Genetics", Tool::GeneticsView);
    open("Generator_Morpher", Tool::MorpherView);
    const std::pair<const char*, qint64> views[] = {{"ViewExpanded", 0}, {"ViewNameOnly", 1}, {"ViewNamesandCategory", 2}};
    for (const auto& [name, mode] : views)
        add(name, [this, mode] {
            NewLibrary_Module::Change_List_View_Mode(mode);
            m_prg->Change_View(mode);
            m_lib->SetRowHeight(m_state.Run.RowsHeight);
            ResizeMe();
        });
    open("Options_Piano", Tool::VPiano);
    open("Options_XYPad", Tool::XYPad);
    open("Help_About", Tool::About);
    open("Help_OSUpdate", Tool::OsUpdate);
    if (m_links.helpOnLine) add("Help_HelpOnLine", m_links.helpOnLine);
    setMenuBar(Menus::MakeQMenuBar(*m_bar, m_handlers, this));
}

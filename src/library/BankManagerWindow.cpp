#include "library/BankManagerWindow.h"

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
#include "controls/CategoryBox.h"
#include "controls/LedToggle.h"
#include "controls/CommandButton.h"
#include "core/Declarations.h"
#include "files/Files_Module.h"
#include "library/BankGrid.h"
#include "library/LibraryCommands.h"
#include "library/LibraryGrid.h"
#include "menus/QtMenuBar.h"
#include "model/BankNames.h"
#include "model/CategoryNames.h"
#include "model/Declaration_Module.h"
#include "library/DragBroker.h"
#include "library/ProgramLibrary.h"
#include "model/ModelEvents.h"
#include "controls/ProgramRows.h"
#include "model/ProgramStore.h"
#include "model/EditBuffer.h"
#include "model/Selection.h"
#include "protocol/BankSelection.h"
#include "protocol/FileServices.h"
#include "toolwin/ToolWindows.h"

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
        g.fillRect(rect(), QColor(BankManagerWindow::Ground));
        g.setFont(systemFont(12));
        g.setPen(QColor(0xEB, 0xEB, 0xEB));
        g.drawText(banksAt, QStringLiteral("Banks:"));
    }
};

}  // namespace

BankManagerWindow::BankManagerWindow(const Parts& parts, ToolWindows& tools, Links links, QWidget* parent)
    : QMainWindow(parent),
      m_parts(parts),
      m_library(parts.library),
      m_tools(tools),
      m_links(std::move(links)),
      m_bar(Menus::MenuBar::Make<Menus::BankManagerMenuBar>()) {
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

BankManagerWindow::~BankManagerWindow() {
    // The Qt menus follow the bar's items: they go before the bar does.
    delete menuBar();
}

void BankManagerWindow::build() {
    auto* ground = new GroundArea(this);
    setCentralWidget(ground);
    QWidget* w = ground;

    m_lib = new LibraryGrid({m_library, m_parts.store, m_parts.edit, m_parts.drags, m_parts.bankWrites,
                                       m_parts.loading},
                                      m_tools, w);
    m_lib->setObjectName(QStringLiteral("LibGrid"));
    m_lib->SetRowHeight(m_parts.view.RowHeight());
    // Files dropped on the library grid go into the library.
    connect(m_lib, &LibraryGrid::FilesDropped, this, [this](const QStringList& paths) {
        for (const QString& path : paths) m_files.Drop_File_toLib(path);
    });
    m_prg = new BankGrid(m_parts.store, m_parts.view, m_parts.categories, w);
    m_prg->setObjectName(QStringLiteral("PrgGrid"));
    m_prg->Event_Open();
    m_prg->setGeometry(6, GridTop, 353, 670);
    connect(m_prg, &StoreListView::ACTION, this, &BankManagerWindow::bankRowChosen);
    // The row menu opens at the mouse; a double-click renames.
    connect(m_prg, &BankGrid::PopUp, this, &BankManagerWindow::PopUpBankRows);
    connect(m_prg, &QAbstractItemView::doubleClicked, this, &BankManagerWindow::EXE_RenameProgram);
    // Rows leave and arrive through the drag broker.
    connect(m_prg, &StoreListView::DragRow, this, &BankManagerWindow::startBankDrag);
    m_prg->setAcceptDrops(true);
    m_prg->viewport()->setAcceptDrops(true);
    m_prg->viewport()->installEventFilter(this);
    buildButtons(w);
    buildChecksAndArrows(w);
    buildCategories(w);
    layOut();
    followTheModel();
}

void BankManagerWindow::buildButtons(QWidget* w) {
    auto button = [this, w](const QString& name, const QString& caption, QRect at, const QString& tip) {
        auto* b = new CommandButton(w);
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
        CommandButton* b = button(QStringLiteral("ButB%1").arg(i), NewLibrary_Module::Bank_Name_Buttons(i),
                                  QRect(left, 42, 40, 18), {});
        m_banks[size_t(i)] = b;
        connect(b, &CommandButton::Changed, this, [this, i] { ChooseBank(i); });
    }
    auto bank = [this] { return m_parts.current.Bank; };
    connect(button("but_Bank_LOAD", "Load", {6, 3, 60, 18}, {}), &CommandButton::Changed, this,
            [this, bank] {
                if (m_links.loadBank) m_links.loadBank(bank());
            });
    connect(button("but_Bank_SAVE", "Save", {70, 3, 60, 18}, {}), &CommandButton::Changed, this,
            [this, bank] { ProgLib_Save_Bank(bank()); });
    connect(button("but_Bank_REC", "Receive", {134, 3, 60, 18}, {}), &CommandButton::Changed, this, [this, bank] {
        ToolRequest request;
        request.kind = bank() + 1;
        m_tools.OpenFor(Tool::ReceiveWindow, request);
    });
    connect(button("but_Bank_TRAN", "Transmit", {198, 3, 60, 18}, {}), &CommandButton::Changed, this, [this, bank] {
        if (m_links.transmitBank) m_links.transmitBank(bank());
    });
    connect(button("but_Lib_LOAD", "Load", {738, 3, 56, 18}, "Load Library File"), &CommandButton::Changed, this,
            [this] { m_files.Load_LibraryPrg_As(); });
    CommandButton* addCur = button("but_Lib_AddCur", "Add Current Program", {0, 3, 140, 18}, "Add current program to Library");
    connect(addCur, &CommandButton::Changed, this, [this] {
        if (!m_parts.edit.Ready()) return;
        const qint64 cat = m_library.CurrentCat();
        if (m_library.AddItem(m_parts.edit.Program().Bytes(), cat) == ProgramLibrary::Added::Full)
            tell(QStringLiteral("The library is full."));
    });
    connect(button("but_Lib_NEW", "New", {677, 3, 56, 18}, "New Library"), &CommandButton::Changed, this,
            [this] { m_files.fun_New_Library(); });
    connect(button("PushEdL", "Edit", {919, 3, 56, 18}, "Edit Program from Library"), &CommandButton::Changed, this,
            &BankManagerWindow::PushEdL);
    connect(button("PushEdB", "Edit", {299, 3, 60, 18}, "Edit Program from the Bank"), &CommandButton::Changed, this,
            &BankManagerWindow::PushEdB);
    connect(button("but_Lib_SAVE", "Save", {799, 3, 56, 18}, "Save Library File"), &CommandButton::Changed, this,
            [this] { m_files.file_Save_Library_As(); });
    connect(button("but_Lib_IMPORT", "Import", {859, 3, 56, 18}, "Import/Add programs from files"),
            &CommandButton::Changed, this, [this] { m_files.Load_LibraryPrg_Import_As(); });
}

void BankManagerWindow::buildChecksAndArrows(QWidget* w) {
    auto led = [w](const QString& caption, QRect at, const QString& tip) {
        auto* l = new CaptionedLedToggle(w);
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
    connect(m_autoL, &LedToggle::Clicked, this, [this] { m_lib->SetAutoAudition(m_autoL->Value); });

    m_toLib = new ArrowButton(1, w);
    m_toBank = new ArrowButton(0, w);
    connect(m_toLib, &ArrowButton::Action, this, [this] {
        if (m_prg->Asserted()) Add_FromBankToLib();
    });
    // Library programs into the bank go through the "Send" window.
    connect(m_toBank, &ArrowButton::Action, this, &BankManagerWindow::fun_WriteProgramsFromLib);
}

void BankManagerWindow::buildCategories(QWidget* w) {
    m_curLab = new QLabel(QStringLiteral("-"), w);
    m_curLab->setFont(systemFont(16, true));
    m_curLab->setAlignment(Qt::AlignCenter);
    m_curLab->setStyleSheet(QStringLiteral("color: white;"));
    for (int i = 0; i < Boxes; ++i) {
        auto* box = new CategoryBox(i, w);
        box->resize(CategoryBox::Width, 20);
        box->SetQuestions({[this, i] { return m_library.CatLabel(i); }, [this, i] { return countText(i); },
                           [this] { return m_library.CurrentCat(); }, [] { return QColor(Ground); }});
        connect(box, &CategoryBox::MouseDown_Name, this, [this, i] { CatBox_MouseDown_Name(i); });
        connect(box, &CategoryBox::MouseDown_NUM, this, [this, i] { CatBox_MouseDown_NUM(i); });
        connect(box, &CategoryBox::PopUp_Name, this, [this, i](int x, int y) { popUpBox(i, x, y); });
        box->SetDragTypes({DragBroker::MimeType});
        connect(box, &CategoryBox::DropObject, this,
                [this, i](const QMimeData* item, Qt::DropAction) { CatBox_DropObject(i, item); });
        connect(box, &CategoryBox::Notify, this,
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
    connect(m_catText, &QLineEdit::returnPressed, this, &BankManagerWindow::CatText_Hide);
    // The pointer entering either grid commits a name being typed.
    m_prg->installEventFilter(this);
    m_lib->installEventFilter(this);
}

void BankManagerWindow::layOut() {
    // The layout: the category column beside the bank grid, the library
    // grid beside the boxes.
    const int left = 6 + 353;
    m_toLib->setGeometry(left + 16, 87, 34, 141);
    m_toBank->setGeometry(left + 16, 245, 34, 141);
    const int x = left + 34 + 32;
    for (int i = 0; i < Boxes; ++i) m_boxes[size_t(i)]->move(x, GridTop + 23 * i);
    Button("but_Lib_AddCur")->setBounds(int((CategoryBox::Width - 40 - 140) / 2.0) + x, 3, 140, 18);
    m_lib->setGeometry(CategoryBox::Width + x + 16, GridTop, 307, 670);
    m_curLab->setGeometry(CategoryBox::Width + x + 16, 44, 354, 20);
}

void BankManagerWindow::followTheModel() {
    connect(&m_library, &ProgramLibrary::currentChanged, this, &BankManagerWindow::DISPLAY_CATS);
    // Items of one category came or went: its count, and the grid's height
    // when it is the one shown.
    connect(&m_library, &ProgramLibrary::categoryChanged, this, [this](int cat) {
        if (cat >= 0 && cat < Boxes) m_boxes[size_t(cat)]->update(QRect(CategoryBox::NameWidth, 0, 40, 20));
        if (cat == m_library.CurrentCat()) ResizeMe();
    });
    // The bank's rows show category names too.
    connect(&m_library, &ProgramLibrary::namesChanged, this, [this] {
        DISPLAY_CATS();
        m_prg->viewport()->update();
    });
    connect(&m_parts.events, &ModelEvents::viewModeChanged, this, &BankManagerWindow::viewModeChanged);
    connect(&m_parts.store, &ProgramStore::bankChanged, this, [this](int b) {
        if (b == m_parts.current.Bank) m_prg->RefreshMe();
    });
}

CommandButton* BankManagerWindow::Button(const QString& name) const {
    for (CommandButton* b : m_buttons)
        if (b->objectName() == name) return b;
    return nullptr;
}

QString BankManagerWindow::countText(qint64 cat) const {
    const qint64 n = m_library.getCatSize(cat);
    return n == 0 ? QStringLiteral("-") : QStringLiteral("(%1)").arg(n);
}

// --- the window ----------------------------------------------------------------

void BankManagerWindow::ResizeMe() {
    QWidget* ground = centralWidget();
    const int h = ground ? ground->height() : height();
    m_prg->resize(m_prg->width(), std::max(1, h - GridTop - 20));
    const qint64 rows = m_library.getCatSize(m_library.CurrentCat());
    const qint64 fit = rows * m_lib->RowHeight() + 4;
    m_lib->resize(m_lib->width(), int(std::max<qint64>(1, std::min<qint64>(fit, h - GridTop - 20))));
}

void BankManagerWindow::activated() {
    m_prg->setEnabled(true);
    m_lib->setEnabled(true);
    // The current program shown again; nothing is sent. A program chosen
    // meanwhile in another bank (the search window, the browser pane) brings
    // its bank into the grid, so that the row marked is that program.
    if (m_shownBank != m_parts.current.Bank) {
        DISPLAY_BANK();
    } else {
        const Declarations::GonotHold quiet(m_parts.loading);
        m_prg->setListindex(int(m_parts.current.Program));
    }
    setFocus();
}

void BankManagerWindow::changeEvent(QEvent* event) {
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

void BankManagerWindow::closeEvent(QCloseEvent* event) {
    // The close box hides the window with everything in it; quitting closes it.
    if (!QCoreApplication::closingDown()) {
        event->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(event);
}

void BankManagerWindow::keyPressEvent(QKeyEvent* event) {
    // Every key that reaches the window counts as handled (the computer
    // keyboard plays it through the start's filter).
    event->accept();
}

void BankManagerWindow::viewModeChanged() {
    m_prg->SetRowHeight(m_parts.view.RowHeight());
    m_lib->SetRowHeight(m_parts.view.RowHeight());
    DISPLAY_CATS();
}

void BankManagerWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ResizeMe();
}

bool BankManagerWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == m_prg->viewport() && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop))
        return bankGridDrag(event) || QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::Enter && (watched == m_notify || watched == m_prg || watched == m_lib)) CatText_Hide();
    return QMainWindow::eventFilter(watched, event);
}

/*
 * Assembles the window from its parts on one painted ground, places their controls and wires the
 * signals that keep them in step. Construction order matters: the parts come first, then the
 * arrows, the geometry and the connections, and the menu last because it works on finished parts.
 * Afterwards the model's signals redraw the grids and category boxes, and ResizeMe fits both grid
 * heights whenever the window, the shown category or its contents change. Activation enables the
 * grids and takes the keyboard focus; losing it ends a name being typed and disables them.
 */
#include "library/BankManagerWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>

#include "controls/ArrowButton.h"
#include "controls/CategoryBox.h"
#include "controls/CommandButton.h"
#include "controls/LedToggle.h"
#include "core/Declarations.h"
#include "library/BankGrid.h"
#include "library/BankManagerBank.h"
#include "library/BankManagerCategories.h"
#include "library/BankManagerLibrary.h"
#include "library/BankManagerMenu.h"
#include "library/BankManagerRows.h"
#include "library/LibraryGrid.h"
#include "library/ProgramLibrary.h"
#include "menus/QtMenuBar.h"
#include "model/BankNames.h"
#include "model/PopupMenus.h"
#include "model/ModelEvents.h"
#include "model/ProgramStore.h"
#include "model/Selection.h"
#include "protocol/FileServices.h"

namespace {
// The drawn area of the window: its ground and "Banks:" over the bank buttons.
class GroundArea : public QWidget {
public:
    using QWidget::QWidget;
    // The left end of the text's baseline, as drawText takes a point, so the letters stand above y
    // 36.
    QPoint banksAt{6, 36};

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        // QColor built from a QRgb ignores the alpha byte, so Ground paints opaque although its
        // top byte is zero.
        g.fillRect(rect(), QColor(BankManagerWindow::Ground));
        g.setFont(BankManagerWindow::SystemFont(12));
        g.setPen(QColor(0xEB, 0xEB, 0xEB));
        g.drawText(banksAt, QStringLiteral("Banks:"));
    }
};

}  // namespace

// The parts are given m_parts and m_links, the window's own copies, and not the arguments:
// BankManagerRows keeps references to both, and an argument may be a temporary that is gone after
// construction.
BankManagerWindow::BankManagerWindow(const Parts& parts, ToolWindows& tools, Links links, QWidget* parent)
    : QMainWindow(parent),
      m_parts(parts),
      m_links(std::move(links)),
      m_bar(Menus::MenuBar::Make<Menus::BankManagerMenuBar>()) {
    setWindowTitle(QStringLiteral("Program Bank Manager"));
    setMinimumSize(400, 200);
    setMaximumSize(32000, 32000);
    // Typed keys reach the window (notes), not a control; the window takes
    // the focus at its activation and by a click, not by the Tab key, which
    // steps over the grids, each showing its focus.
    setFocusPolicy(Qt::ClickFocus);
    auto* ground = new GroundArea(this);
    setCentralWidget(ground);
    // The bank and library come first because the later parts take their objects: LibGrid() goes
    // through m_library, and the rows need *m_bank as well. Moving either one down would
    // dereference an empty pointer.
    m_bank = std::make_unique<BankManagerBank>(m_parts, tools, m_links, *m_bar, ground);
    m_library = std::make_unique<BankManagerLibrary>(m_parts, tools, m_links, ground);
    m_categories = std::make_unique<BankManagerCategories>(m_parts, *LibGrid(), ground);
    m_rows = std::make_unique<BankManagerRows>(m_parts, tools, m_links, *m_bank, *LibGrid());
    buildArrows(ground);
    layOut();
    watchGrids();
    followTheModel();
    // Made after the three parts it targets, and before the Qt menu bar, which is built from its
    // handlers.
    m_menu = std::make_unique<BankManagerMenu>(m_parts, tools, m_links,
                                               BankManagerMenu::Targets{*m_bank, *m_rows, *m_library});
    setMenuBar(Menus::MakeQMenuBar(*m_bar, m_menu->Handlers(), this));
    resize(1025, 760);
    m_bar->ShowInstrumentName();
    m_bank->DISPLAY_BANK();
    m_categories->DISPLAY_CATS();
    ResizeMe();
}

BankManagerWindow::~BankManagerWindow() {
    // The Qt menus follow the bar's items: they go before the bar does.
    delete menuBar();
}

// The parts are the receivers of both connections, so these end when the parts are destroyed. That
// happens before the arrows go, which are children of the ground.
void BankManagerWindow::buildArrows(QWidget* ground) {
    m_toLib = new ArrowButton(1, ground);
    m_toBank = new ArrowButton(0, ground);
    connect(m_toLib, &ArrowButton::Action, m_bank.get(), [this] {
        if (PrgGrid()->Asserted()) m_bank->Add_FromBankToLib();
    });
    // Library programs into the bank go through the "Send" window.
    connect(m_toBank, &ArrowButton::Action, m_rows.get(), &BankManagerRows::fun_WriteProgramsFromLib);
}

void BankManagerWindow::layOut() {
    // The layout: the category column beside the bank grid, the library
    // grid beside the boxes.
    const int left = 6 + 353;
    // With left at 359 the arrows span x 375 to 409, and the category boxes start at x 425. Box i
    // sits at y 70 + 23 * i, so the last one, 25, is at 645.
    m_toLib->setGeometry(left + 16, 87, 34, 141);
    m_toBank->setGeometry(left + 16, 245, 34, 141);
    const int x = left + 34 + 32;
    for (int i = 0; i < Boxes; ++i) CatBox(i)->move(x, GridTop + 23 * i);
    // Centred over the box width less 40 pixels, the strip at the right where a box shows its
    // count. The button is looked up by name and used unchecked, so a part must have made it under
    // exactly this name before layOut runs.
    Button("but_Lib_AddCur")->setBounds(int((CategoryBox::Width - 40 - 140) / 2.0) + x, 3, 140, 18);
    // The height of 670 is provisional: ResizeMe replaces it with one that follows the number of
    // rows, while position and width stay.
    LibGrid()->setGeometry(CategoryBox::Width + x + 16, GridTop, 307, 670);
    CurCLab()->setGeometry(CategoryBox::Width + x + 16, 44, 354, 20);
}

void BankManagerWindow::watchGrids() {
    // Drags over the bank grid go to the bank; the pointer entering either
    // grid or the notice commits a name being typed.
    PrgGrid()->viewport()->installEventFilter(this);
    // These are watched for the pointer's entry only. The bank grid is watched twice, as itself
    // and through its viewport, and eventFilter tells the two apart by the watched object.
    for (QWidget* watched : {static_cast<QWidget*>(NotifyT()), static_cast<QWidget*>(PrgGrid()),
                             static_cast<QWidget*>(LibGrid())})
        watched->installEventFilter(this);
}

// Changes made in one part reach the others only through these connections, since the parts mostly
// don't know each other. The window or a part is the receiver, so nothing is called after that
// object is gone.
void BankManagerWindow::followTheModel() {
    ProgramLibrary& library = m_parts.library;
    BankManagerCategories* categories = m_categories.get();
    connect(categories, &BankManagerCategories::shown, this, &BankManagerWindow::ResizeMe);
    connect(categories, &BankManagerCategories::renamed, m_bank.get(), &BankManagerBank::DISPLAY_BANK);
    connect(m_bank.get(), &BankManagerBank::categoriesChanged, categories, &BankManagerCategories::DISPLAY_CATS);
    connect(m_library.get(), &BankManagerLibrary::categoriesChanged, categories, &BankManagerCategories::DISPLAY_CATS);
    connect(&library, &ProgramLibrary::currentChanged, categories, &BankManagerCategories::DISPLAY_CATS);
    // Items of one category came or went: its count, and the grid's height
    // when it is the one shown.
    connect(&library, &ProgramLibrary::categoryChanged, this, [this, &library](int cat) {
        // A category outside 0-25 has no box to repaint, but it is still compared with the current
        // one below. Only the count's strip is redrawn, not the name.
        if (cat >= 0 && cat < Boxes) CatBox(cat)->update(QRect(CategoryBox::NameWidth, 0, 40, 20));
        if (cat == library.CurrentCat()) ResizeMe();
    });
    // The bank's rows show category names too.
    connect(&library, &ProgramLibrary::namesChanged, this, [this] {
        m_categories->DISPLAY_CATS();
        PrgGrid()->viewport()->update();
    });
    connect(&m_parts.events, &ModelEvents::viewModeChanged, this, &BankManagerWindow::viewModeChanged);
    connect(&m_parts.store, &ProgramStore::bankChanged, this, [this](int b) {
        // A bank that is not the current one needs no redraw here: its rows are not on view.
        if (b == m_parts.current.Bank) PrgGrid()->RefreshMe();
    });
}

// --- controls -------------------------------------------------------------------

BankGrid* BankManagerWindow::PrgGrid() const { return m_bank->Grid(); }
LibraryGrid* BankManagerWindow::LibGrid() const { return m_library->Grid(); }
CategoryBox* BankManagerWindow::CatBox(int i) const { return m_categories->Box(i); }
CommandButton* BankManagerWindow::ButB(int i) const { return m_bank->BankButton(i); }
CaptionedLedToggle* BankManagerWindow::AutoBLD() const { return m_bank->UseLoadedData(); }
CaptionedLedToggle* BankManagerWindow::AutoLAA() const { return m_library->AutoAudition(); }
QLabel* BankManagerWindow::CurCLab() const { return m_categories->CurrentLabel(); }
QLabel* BankManagerWindow::NotifyT() const { return m_categories->Notice(); }
QLineEdit* BankManagerWindow::CatText() const { return m_categories->NameField(); }
const Menus::MenuHandlers& BankManagerWindow::Handlers() const { return m_menu->Handlers(); }

// Finds only buttons placed directly on the ground, by the object name TopButton gave them; null
// when there is none of that name.
CommandButton* BankManagerWindow::Button(const QString& name) const {
    return centralWidget()->findChild<CommandButton*>(name, Qt::FindDirectChildrenOnly);
}

// --- what the parts share ------------------------------------------------------

QFont BankManagerWindow::SystemFont(int pixels, bool bold) {
    // Starts from the application's font, so the family follows the platform; the pixel size
    // replaces whatever point size it had.
    QFont f = QGuiApplication::font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

CommandButton* BankManagerWindow::TopButton(QWidget* ground, const QString& name, const QString& caption, QRect at,
                                            const QString& tip) {
    auto* b = new CommandButton(ground);
    // This name is the key by which Button() finds the control later, so renaming one here means
    // renaming it at its callers too.
    b->setObjectName(name);
    b->setBounds(at.x(), at.y(), at.width(), at.height());
    b->SetMe(QString(), 9999, 202);
    b->SetCaption(caption);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

CaptionedLedToggle* BankManagerWindow::Switch(QWidget* ground, const QString& caption, QRect at, const QString& tip) {
    auto* l = new CaptionedLedToggle(ground);
    l->setGeometry(at);
    l->Caption = caption;
    l->tSize = 10;
    l->setToolTip(tip);
    l->Prepare();
    return l;
}

int BankManagerWindow::Ask(const Parts& parts, const QString& question) {
    // Parts holds a reference to the pointer, so it is read at each call and a service installed
    // after the window was made is still found. Without one the answer is 0, the same as Cancel.
    MessageBoxService* boxes = parts.messages;
    return boxes ? boxes->ask(question, true, true, true) : 0;
}

void BankManagerWindow::Tell(const Parts& parts, const QString& text) { FileServices::Tell(parts.messages, text); }

// Each item carries its index in texts, so leaving out the empty ones doesn't shift the others:
// "Copy", "", "Rename" gives two items that answer 0 and 2. With no text to show, no pop-up
// service or no choice the result is empty.
std::optional<int> BankManagerWindow::PopUpTexts(const Parts& parts, const QStringList& texts, QPoint screen) {
    Popup::MenuItem menu;
    for (int i = 0; i < texts.size(); ++i)
        if (!texts[i].isEmpty()) menu.Append(texts[i], i);
    if (menu.Children.isEmpty() || !parts.popups) return std::nullopt;
    Popup::PopupPlace where;
    where.Screen = screen;
    const std::optional<qint64> chosen = parts.popups->PopUp(menu, where);
    return chosen ? std::optional<int>(int(*chosen)) : std::nullopt;
}

// --- the window ----------------------------------------------------------------

void BankManagerWindow::ResizeMe() {
    // The room for a grid is the ground's height less GridTop and a 20 pixel margin: 700 gives
    // 610. The bank grid takes all of it, the library grid only what its rows need plus 4, so ten
    // rows of 16 give 164. The lower limit of 1 keeps a very low window from asking for a negative
    // height, and the product stays in 64 bits until it has been cut to the room.
    QWidget* ground = centralWidget();
    const int h = ground ? ground->height() : height();
    BankGrid* bank = PrgGrid();
    LibraryGrid* lib = LibGrid();
    bank->resize(bank->width(), std::max(1, h - GridTop - 20));
    const qint64 rows = m_parts.library.getCatSize(m_parts.library.CurrentCat());
    const qint64 fit = rows * lib->RowHeight() + 4;
    lib->resize(lib->width(), int(std::max<qint64>(1, std::min<qint64>(fit, h - GridTop - 20))));
}

// Undoes the disabling done in changeEvent. The focus goes to the window itself at the end, so
// that typed keys arrive in keyPressEvent and not in a grid.
void BankManagerWindow::activated() {
    PrgGrid()->setEnabled(true);
    LibGrid()->setEnabled(true);
    m_bank->ShowCurrentAgain();
    setFocus();
}

void BankManagerWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            activated();
        } else {
            // A name still being typed is finished before the grids are disabled, as the user may
            // not come back to the field.
            m_categories->CatText_Hide();
            PrgGrid()->setEnabled(false);
            LibGrid()->setEnabled(false);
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

// The row heights are set before the categories are shown again: their shown signal runs ResizeMe,
// which multiplies the library grid's row height and must find the new one.
void BankManagerWindow::viewModeChanged() {
    PrgGrid()->SetRowHeight(m_parts.view.RowHeight());
    LibGrid()->SetRowHeight(m_parts.view.RowHeight());
    m_categories->DISPLAY_CATS();
}

// m_library is made after m_bank, so testing it alone covers both grids ResizeMe works on.
void BankManagerWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Before the parts are made (the first resize of the frame) there are no grids yet.
    if (m_library) ResizeMe();
}

// A drag event is consumed only when the bank's GridDrag accepts it; otherwise it takes the normal
// way. The pointer's entry is merely noticed and passed on, so the grids still receive it.
bool BankManagerWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == PrgGrid()->viewport() && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop))
        return m_bank->GridDrag(event) || QMainWindow::eventFilter(watched, event);
    if (type == QEvent::Enter && (watched == NotifyT() || watched == PrgGrid() || watched == LibGrid()))
        m_categories->CatText_Hide();
    return QMainWindow::eventFilter(watched, event);
}

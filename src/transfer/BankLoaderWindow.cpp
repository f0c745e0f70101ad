/*
 * Lets the user pair a staged bank with an instrument bank and hands the transfer to
 * Transfer::Transfers. ShowLoad resets the window and lists a load; button_Source and
 * button_Destination record the pair in source_Bank and destin_Bank, which PushSend_Action passes
 * to Send_Bank. Send_All instead works out the staged banks from the source buttons that are
 * showing. The program table has one row per slot of the source bank, so the context menu uses a
 * selected row directly as the slot number.
 */
#include "transfer/BankLoaderWindow.h"

#include <QContextMenuEvent>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "controls/DefaultButton.h"
#include "controls/DisplayTableView.h"
#include "core/Fonts.h"
#include "menus/MenuBars.h"
#include "menus/MenuHandlers.h"
#include "menus/QtMenuBar.h"
#include "transfer/BankLook.h"
#include "transfer/BankStaging.h"
#include "transfer/ProgramMenu.h"

namespace {
// PushL, NoP and PushA have eight entries each and are indexed up to this bound, so it must not
// exceed eight.
constexpr int Banks = Transfer::StagingBanks::FileBanks;
constexpr int Width = 710;
constexpr int Height = 348;

QLabel* label(QWidget* parent, const QString& text, const QRect& place, Qt::Alignment align = Qt::AlignLeft) {
    auto* l = new QLabel(text, parent);
    l->setFont(Fonts::System(11));
    l->setGeometry(place);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QPushButton* button(QWidget* parent, const QString& text, const QRect& place, bool bevel) {
    QPushButton* b = bevel ? new BankButton(text, parent) : new QPushButton(text, parent);
    b->setFont(Fonts::System(11));
    b->setGeometry(place);
    return b;
}
}  // namespace

BankLoaderWindow::BankLoaderWindow(Transfer::Transfers& transfers, Transfer::BankWindowParts parts, FileLoads loads, QWidget* parent)
    : QMainWindow(parent),
      m_bar(Menus::MenuBar::Make<Menus::BankLoaderMenuBar>()),
      m_body(new QWidget),
      m_transfers(transfers),
      m_parts(std::move(parts)),
      m_rows(0, 3) {
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    // close() therefore also destroys the window; no pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bank Loader"));
    setCentralWidget(m_body);
    m_body->setMinimumSize(Width, Height);

    Menus::MenuHandlers h;
    // An empty function is allowed: its menu item does nothing and still returns true.
    const auto add = [&h](const char* name, std::function<void()> run) {
        h.Add(QString::fromLatin1(name), [run = std::move(run)] {
            if (run) run();
            return true;
        });
    };
    add("FileLoadSysexFile", std::move(loads.sysex));
    add("FileLoadProgramBank", std::move(loads.programBank));
    add("FileLoadAllData", std::move(loads.allData));
    add("FileClose", [this] { close(); });
    setMenuBar(Menus::MakeQMenuBar(*m_bar, h, this));
    resize(Width, Height + menuBar()->sizeHint().height());
    QWidget* const body = m_body;

    StatC = label(body, QStringLiteral("-"), {11, 8, 655, 16});
    label(body, QStringLiteral("Data:"), {11, 36, 75, 16});
    label(body, QStringLiteral("Contents:"), {145, 36, 117, 16});
    label(body, QStringLiteral("Load to:"), {511, 36, 75, 16});
    // Row i sits at y = 60 + 24 * i, so the eighth (i = 7) is at 228. The click handlers capture i
    // by value because the loop variable is gone when they run.
    for (int i = 0; i < Banks; ++i) {
        const QString caption = Transfer::get_BankDest_Format_Ext(i);
        PushL[size_t(i)] = button(body, caption, {11, 60 + 24 * i, 80, 18}, true);
        NoP[size_t(i)] = label(body, QStringLiteral("0"), {100, 60 + 24 * i, 35, 18}, Qt::AlignHCenter);
        PushA[size_t(i)] = button(body, caption, {511, 60 + 24 * i, 80, 18}, true);
        connect(PushL[size_t(i)], &QPushButton::clicked, this, [this, i] { button_Source(i); });
        connect(PushA[size_t(i)], &QPushButton::clicked, this, [this, i] { button_Destination(i); });
    }
    ContList = new QTreeWidget(body);
    ContList->setGeometry(140, 59, 346, 245);
    ContList->setColumnCount(3);
    ContList->setHeaderHidden(true);
    ContList->setRootIsDecorated(false);
    ContList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ContList->setFont(Fonts::Face(QStringLiteral("Arial"), 12));
    QPalette black = ContList->palette();
    black.setColor(QPalette::Base, Qt::black);
    black.setColor(QPalette::HighlightedText, Qt::black);
    ContList->setPalette(black);

    LDbank = new DisplayTableView(body);
    LDbank->setGeometry(145, 56, 350, 249);
    LDbank->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rows.setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Program"), QStringLiteral("Category")});
    LDbank->setModel(&m_rows);
    connect(LDbank, &DisplayTableView::OpenMe, this, [this] { LDbank->SetColumnWidths({70, 160, 150}); });
    // Context-menu events of a scrolling view go to its viewport, so the filter sits there and not
    // on the view.
    LDbank->viewport()->installEventFilter(this);
    LDbank->hide();

    PushSend = button(body, QStringLiteral("SEND"), {617, 60, 80, 18}, false);
    PushSend->hide();
    PushAll = button(body, QStringLiteral("Send to Oridinal Locations"), {392, 312, 200, 24}, false);
    ButClose = button(body, QStringLiteral("Done"), {617, 312, 80, 24}, false);
    DefaultButton::Make(*ButClose);
    connect(PushSend, &QPushButton::clicked, this, &BankLoaderWindow::PushSend_Action);
    connect(PushAll, &QPushButton::clicked, this, &BankLoaderWindow::Send_All);
    connect(ButClose, &QPushButton::clicked, this, &QWidget::close);
    // Installed after the widgets are made, because a resize of the body leads to ResizeMe, which
    // uses ButClose, PushAll and LDbank.
    m_body->installEventFilter(this);
}

// The source buttons are hidden as well as unchecked, since Send_All and ListedBank take a hidden
// one as a bank that isn't staged.
void BankLoaderWindow::reset_ALL() {
    LDbank->hide();
    source_Bank = destin_Bank = -1;
    for (int i = 0; i < Banks; ++i) {
        PushL[size_t(i)]->hide();
        PushL[size_t(i)]->setChecked(false);
        PushA[size_t(i)]->setChecked(false);
        NoP[size_t(i)]->hide();
    }
    m_rows.removeRows(0, m_rows.rowCount());
    ContList->clear();
}

// Resets first, so an empty load leaves just its title over a cleared window. Each number in
// load.banks must name a staged bank from 0 to 7: it indexes the button arrays and its bank is
// dereferenced directly.
void BankLoaderWindow::ShowLoad(const Transfer::StagedLoad& load) {
    StatC->setText(load.title);
    reset_ALL();
    if (load.banks.isEmpty()) return;
    PushAll->show();
    ContList->setColumnWidth(0, 10);
    ContList->setColumnWidth(1, 100);
    for (int i = 0; i < 2; ++i) ContList->addTopLevelItem(new QTreeWidgetItem);
    const QColor colours[] = {QColor(181, 139, 15), QColor(10, 210, 245), QColor(96, 152, 215)};
    for (qint64 k : load.banks) {
        const Transfer::StagedBank* bank = m_transfers.Staging().Wy_Bank(k);
        auto* row = new QTreeWidgetItem(
            QStringList{QString(), QStringLiteral("Bank: ") + Transfer::BankNameShort(k),
                        QString::number(bank->NumberOfProg) + QStringLiteral("  programs.")});
        for (int c = 0; c < 3; ++c) row->setForeground(c, colours[c]);
        ContList->addTopLevelItem(row);
        PushL[size_t(k)]->show();
        NoP[size_t(k)]->show();
        NoP[size_t(k)]->setText(QString::number(bank->NumberOfProg));
    }
    ContList->show();
    // A load that names a destination is preselected, unless it holds images of several banks. The
    // source is set first because button_Source clears the destination. For destination 3, bank 0
    // becomes the source and SEND moves to y = 60 + 24 * 3 = 132.
    if (load.destination >= 0 && (!load.images || load.banks.size() == 1)) {
        button_Source(0);
        button_Destination(load.destination);
    }
    if (load.images && load.banks.size() == 1) PushAll->hide();
}

// Adds a row for every slot, even an empty one, so that row and slot numbers stay equal; staged()
// relies on this.
void BankLoaderWindow::display_Content(qint64 bank) {
    ContList->hide();
    LDbank->hide();
    m_rows.removeRows(0, m_rows.rowCount());
    const Transfer::StagedBank* staged = m_transfers.Staging().Wy_Bank(bank);
    for (int i = 0; i < Transfer::StagedBank::Programs; ++i) {
        const Transfer::StagedProgram* p = staged ? &staged->PRG[size_t(i)] : nullptr;
        const bool ok = p && p->OK();
        m_rows.appendRow({new QStandardItem(ok ? staged->get_Prog_Format(i) : QString()),
                          new QStandardItem(ok ? QString::fromUtf8(p->Name()) : QString()),
                          new QStandardItem(ok ? CategoryNames::Label(m_parts.categoryLabels, p->Cat()) : EmptyRow)});
    }
    BankLook::ShowProgramList(*LDbank);
}

// Makes bank the only checked source. A click has already toggled the latching button when this
// runs, so the loop also switches the chosen source back on after a second click. The destination
// is dropped and must be chosen anew for each source.
void BankLoaderWindow::button_Source(qint64 bank) {
    if (bank < 0 || bank >= Banks) return;
    for (int i = 0; i < Banks; ++i) PushL[size_t(i)]->setChecked(i == bank);
    source_Bank = bank;
    if (destin_Bank >= 0) PushA[size_t(destin_Bank)]->setChecked(false);
    destin_Bank = -1;
    display_Content(bank);
}

void BankLoaderWindow::button_Destination(qint64 bank) {
    if (bank < 0 || bank >= Banks) return;
    for (int i = 0; i < Banks; ++i) PushA[size_t(i)]->setChecked(i == bank);
    destin_Bank = bank;
    PushSend->move(PushSend->x(), PushA[size_t(bank)]->y());
    PushSend->show();
}

// SEND stays visible when reset_ALL or button_Source clears a choice, so both are checked here.
void BankLoaderWindow::PushSend_Action() {
    if (source_Bank < 0) return m_parts.tell(QStringLiteral("Please select source."));
    if (destin_Bank < 0) return m_parts.tell(QStringLiteral("Please select destination."));
    Send_Bank(source_Bank, destin_Bank);
}

void BankLoaderWindow::Send_Bank(qint64 source, qint64 destination) {
    // The Transmit window redraws the destination's lists when it closed.
    m_transfers.ShowAndSend(Transfer::BankRuns::Send_Bank(m_transfers.Staging(), source, destination, true));
}

// The same list serves as sources and destinations: with buttons 0 and 2 showing, bank 0 goes to 0
// and bank 2 to 2. isHidden() is used because, unlike isVisible(), it doesn't depend on the window
// being on screen.
void BankLoaderWindow::Send_All() {
    QList<qint64> banks;
    for (int i = 0; i < Banks; ++i)
        if (!PushL[size_t(i)]->isHidden()) banks << i;
    if (banks.isEmpty()) return;
    m_transfers.ShowAndSend(Transfer::BankRuns::Send_Selected(m_transfers.Staging(), banks, banks, true));
}

// Members are destroyed before the base class deletes the child widgets, so otherwise m_bar would
// go while the Qt bar still existed.
BankLoaderWindow::~BankLoaderWindow() {
    // The Qt bar goes before the menu bar it shows.
    delete menuBar();
}

// Done keeps 90 from the right edge and 36 from the bottom, and moves first because PushAll takes
// its y. The table ends 40 above the bottom: a body height of 348 gives it 348 - 56 - 40 = 252.
void BankLoaderWindow::ResizeMe() {
    ButClose->move(m_body->width() - 90, m_body->height() - 36);
    PushAll->move(PushAll->x(), ButClose->y());
    LDbank->resize(LDbank->width(), m_body->height() - LDbank->y() - 40);
}

// Goes by the buttons, not by source_Bank. button_Source leaves at most one checked, so the search
// order doesn't change the result.
qint64 BankLoaderWindow::ListedBank() const {
    for (int i = Banks - 1; i >= 0; --i)
        if (PushL[size_t(i)]->isChecked() && !PushL[size_t(i)]->isHidden()) return i;
    return -1;
}

QList<int> BankLoaderWindow::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& i : LDbank->selectionModel()->selectedRows()) rows << i.row();
    // The selection model promises no order; sorting puts the programs in slot order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::optional<ProgramImage> BankLoaderWindow::staged(qint64 bank, int slot) const {
    const Transfer::StagedBank* b = m_transfers.Staging().Wy_Bank(bank);
    if (!b || slot < 0 || slot >= Transfer::StagedBank::Programs) return std::nullopt;
    return b->PRG[size_t(slot)].Program();
}

// Rows without a program offer nothing of theirs.
QStringList BankLoaderWindow::ContextItems() const {
    if (!LDbank->isEnabled()) return {};
    const qint64 bank = ListedBank();
    return ProgramMenu::Items(bank, selectedRows(), [this, bank](int r) { return staged(bank, r); },
                              [](const ProgramImage& p) { return p.Name(); });
}

// Reads the bank and the selection afresh, so they must still be those ContextItems built the menu
// from for item to fit.
void BankLoaderWindow::ContextChosen(int item) {
    const qint64 bank = ListedBank();
    ProgramMenu::Chosen(item, selectedRows(), [this, bank](int r) { return staged(bank, r); },
                        m_parts.clipboard, m_parts.senders);
}

// A resize is only observed and goes on to the base class; for a context click, the result of Pop
// decides whether the viewport still gets the event.
bool BankLoaderWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_body && event->type() == QEvent::Resize) ResizeMe();
    if (watched == LDbank->viewport() && event->type() == QEvent::ContextMenu)
        return ProgramMenu::Pop(this, event, ContextItems(), [this](int item) { ContextChosen(item); });
    return QMainWindow::eventFilter(watched, event);
}

void BankLoaderWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window; every other key counts as handled (the
    // computer keyboard plays it through the start's filter).
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    event->accept();
}

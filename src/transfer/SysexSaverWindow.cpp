/*
 * Shows eight bank buttons and a program list, and writes the pressed banks as one block of sysex
 * bytes. A click on a button ends in display_Content, which copies that bank's programs into
 * m_held and fills one list row for each; the context menu works on those copies, so m_rows,
 * m_listed and m_held have to change together. Saving takes another path: it reads which buttons
 * are checked and builds the bytes from the store itself, whatever the list shows.
 */
#include "transfer/SysexSaverWindow.h"

#include <QContextMenuEvent>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "controls/ComputerKeys.h"
#include "controls/DefaultButton.h"
#include "controls/DisplayTableView.h"
#include "controls/ScrollingBody.h"
#include "controls/WindowForward.h"
#include "core/Fonts.h"
#include "menus/MenuBars.h"
#include "menus/MenuHandlers.h"
#include "menus/QtMenuBar.h"
#include "model/BankNames.h"
#include "model/ModelAccess.h"
#include "model/ProgramStore.h"
#include "transfer/BankLook.h"
#include "transfer/BankStaging.h"
#include "transfer/ProgramMenu.h"

namespace {
// Has to equal the length of PushL, and SavedPrograms that of m_held: the loops index both arrays
// without a check.
constexpr int SavedBanks = 8;
constexpr int SavedPrograms = 99;
}  // namespace

SysexSaverWindow::SysexSaverWindow(const ProgramStore& store, Transfer::BankWindowParts parts, Save save, QWidget* parent)
    : QMainWindow(parent),
      m_bar(Menus::MenuBar::Make<Menus::SysexSaverMenuBar>()),
      m_store(store),
      m_parts(std::move(parts)),
      m_save(std::move(save)),
      m_rows(0, 3) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Save As SysEx File"));
    Menus::MenuHandlers h;
    h.Add(QStringLiteral("FileQuit"), [this] {
        close();
        return true;
    });
    setMenuBar(Menus::MakeQMenuBar(*m_bar, h, this));
    // On a screen too short for it, the body scrolls.
    auto* body = new QWidget;
    // The children sit at fixed places with no layout, so the size is given by hand. The lowest
    // one, the save button, ends at 653 + 24 = 677.
    body->setMinimumSize(500, 680);
    setCentralWidget(new ScrollingBody(body, this));
    resize(526, 680 + menuBar()->sizeHint().height());
    auto label = [body](const QString& text, const QRect& place) {
        auto* l = new QLabel(text, body);
        l->setFont(Fonts::System(11));
        l->setGeometry(place);
    };
    label(QStringLiteral("-"), {11, 3, 655, 14});
    label(QStringLiteral("Include in SysEx File:"), {10, 19, 125, 16});
    label(QStringLiteral("Contents:"), {145, 19, 117, 16});
    for (int i = 0; i < SavedBanks; ++i) {
        auto* b = new BankButton(QStringLiteral("Bank ") + BankNames::Bank_Name_Buttons(i), body);
        b->setFont(Fonts::System(10));
        // Rows are 19 apart, with 2 more from the fifth button on: i = 3 lies at 39 + 57 = 96, i =
        // 4 at 39 + 76 + 2 = 117, which sets the two groups of four apart.
        b->setGeometry(11, 39 + 19 * i + (i >= 4 ? 2 : 0), 80, 17);
        // clicked comes after the button has changed its checked state, and display_Content relies
        // on that to tell a press from a release.
        connect(b, &QPushButton::clicked, this, [this, i] { button_Source(i); });
        PushL[size_t(i)] = b;
    }
    LDbank = new DisplayTableView(body);
    LDbank->setGeometry(145, 38, 350, 608);
    LDbank->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rows.setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Program"), QStringLiteral("Category")});
    LDbank->setModel(&m_rows);
    connect(LDbank, &DisplayTableView::OpenMe, this, [this] { LDbank->SetColumnWidths({70, 160, 150}); });
    // A scroll area gets its context menu events through the viewport, so the filter sits there
    // and not on the view.
    LDbank->viewport()->installEventFilter(this);
    // Home is the window's, which does nothing with it, also while the list
    // has the focus.
    ComputerKeys::KeepFromLists(*this, {Qt::Key_Home});
    ButClose = new QPushButton(QStringLiteral("Save Selected Banks"), body);
    ButClose->setFont(Fonts::System(11));
    ButClose->setGeometry(352, 653, 143, 24);
    DefaultButton::Make(*ButClose);
    connect(ButClose, &QPushButton::clicked, this, &SysexSaverWindow::ButClose_Action);
    reset_ALL();
}

// Members die before the base class deletes the child widgets, so without the delete here the Qt
// bar would outlive m_bar.
SysexSaverWindow::~SysexSaverWindow() {
    // The Qt bar goes before the menu bar it shows.
    delete menuBar();
}

void SysexSaverWindow::ShowMe() {
    reset_ALL();
    WindowForward::Bring(*this);
}

// Back to no bank pressed and nothing listed. m_held keeps its old copies, but without rows there
// is no selection that leads to them.
void SysexSaverWindow::reset_ALL() {
    LDbank->hide();
    m_listed = -1;
    for (QPushButton* b : PushL) {
        b->show();
        b->setChecked(false);
    }
    m_rows.removeRows(0, m_rows.rowCount());
}

// Counts upwards, so the banks come out ascending whatever order they were pressed in.
QList<qint64> SysexSaverWindow::Chosen() const {
    QList<qint64> banks;
    for (int i = 0; i < SavedBanks; ++i)
        if (PushL[size_t(i)]->isChecked()) banks << i;
    return banks;
}

void SysexSaverWindow::button_Source(qint64 bank) { display_Content(bank); }

// Lists the bank clicked last, while others may stay pressed. With banks 2 and 5 pressed the list
// shows 5; a click that releases 2 then empties and hides the list, although 5 is still to be
// saved.
void SysexSaverWindow::display_Content(qint64 bank) {
    m_rows.removeRows(0, m_rows.rowCount());
    LDbank->hide();
    m_listed = -1;
    if (bank < 0 || bank >= SavedBanks || !PushL[size_t(bank)]->isChecked()) return;
    m_listed = bank;
    const ProgramStore& store = m_store;
    for (int p = 0; p < SavedPrograms; ++p) {
        // The reference names the slot of m_held just written. An empty program still gets a row
        // with its number, so row r is always program r, which held() depends on.
        const std::optional<ProgramImage>& program = m_held[size_t(p)] = store.Copy(bank, p);
        m_rows.appendRow({new QStandardItem(ModelAccess::FormatPrg(bank, p)),
                          new QStandardItem(program ? QString::fromUtf8(program->Name()) : QString()),
                          new QStandardItem(program ? CategoryNames::Label(m_parts.categoryLabels, program->Cat()) : QString())});
    }
    BankLook::ShowProgramList(*LDbank);
}

void SysexSaverWindow::ButClose_Action() {
    const QList<qint64> banks = Chosen();
    if (banks.isEmpty()) {
        m_parts.tell(NoBanksText);
        close();
        return;
    }
    bool chosen = false;
    // Two answers are needed to tell the outcomes apart: false with chosen false is a cancelled
    // dialog and closes the window, false with chosen true is a failed write and keeps it open.
    const bool written = m_save(Transfer::BanksAsSysex(m_store, banks), chosen);
    if (!written && chosen) return;  // the file layer told why; the banks stay pressed
    close();
}

// The selection model promises no row order, hence the sort: the programs are handled in list
// order, not in the order they were clicked.
QList<int> SysexSaverWindow::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& i : LDbank->selectionModel()->selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The menu acts on the bank the list shows.
std::optional<ProgramImage> SysexSaverWindow::held(int row) const {
    // A row out of range gives the same answer as an empty program, so callers have one case to
    // handle.
    if (row < 0 || row >= int(m_held.size())) return std::nullopt;
    return m_held[size_t(row)];
}

QStringList SysexSaverWindow::ContextItems() const {
    return ProgramMenu::Items(m_listed, selectedRows(), [this](int r) { return held(r); },
                              [](const ProgramImage& p) { return p.TrimmedName(); });
}

void SysexSaverWindow::ContextChosen(int item) {
    // The programs come from the copies made when the bank was listed, so what is copied or sent
    // matches the list even if the store has changed since.
    ProgramMenu::Chosen(item, selectedRows(), [this](int r) { return held(r); }, m_parts.clipboard, m_parts.senders);
}

bool SysexSaverWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LDbank->viewport() && event->type() == QEvent::ContextMenu)
        return ProgramMenu::Pop(this, event, ContextItems(), [this](int item) { ContextChosen(item); });
    return QMainWindow::eventFilter(watched, event);
}

void SysexSaverWindow::keyPressEvent(QKeyEvent* event) {
    // Every key counts as handled; Escape closes the window, Home does
    // nothing (the computer keyboard plays the others through the start's
    // filter).
    event->accept();
    if (event->key() == Qt::Key_Escape) close();
}

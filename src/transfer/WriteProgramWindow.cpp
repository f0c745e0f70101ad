/*
 * Runs the dialog that puts the edit buffer, under a typed name and a chosen category, into a slot
 * of a user bank. Activation fills the name, category and bank; the bank then drives the slot
 * list, and bank and selection changes both end in enableOK. The combo's indexes serve as bank
 * numbers and the list's rows as slot numbers, so both have to be filled in order. oks_Action
 * reads them back, together with the name field and categX.
 */
#include "transfer/WriteProgramWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>

#include "controls/DefaultButton.h"
#include "controls/DisplayTableView.h"
#include "core/Fonts.h"
#include "core/R12Sysex.h"
#include "model/ModelAccess.h"
#include "model/EditBuffer.h"
#include "model/Selection.h"
#include "model/ModelEvents.h"
#include "model/ModelSenders.h"
#include "model/ProgramStore.h"
#include "protocol/SysexExchange.h"
#include "transfer/TransferLook.h"
#include "model/ProgramFields.h"

using namespace TransferLook;

namespace {
// Bank numbers count from 0 here: index 0 of the combo reads "BANK U1", index 3 "BANK U4".
constexpr int UserBanks = 4;
}

WriteProgramWindow::WriteProgramWindow(const Transfer::ProgramWindowParts& parts, QWidget* parent)
    : QWidget(parent), m_parts(parts), m_rows(0, 3) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // close() also deletes the window, so it has to be created with new, and a pointer kept to it
    // dangles after Cancel or OK.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Write Program to Rodazed 12"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(Width, DesignHeight);
    // Minimum and maximum width are the same, so only the height can be dragged; resizeEvent lays
    // out for that alone.
    setMaximumSize(Width, 32000);
    resize(Width, DesignHeight);

    const QFont helvetica = Helvetica(12);
    Label1 = Label(this, QStringLiteral("Destination:"), helvetica, {20, 10, 67, 15});
    Combo2 = new QComboBox(this);
    Combo2->setGeometry(20, 32, 86, 24);
    Combo2->setFont(helvetica);
    Combo2->setToolTip(QStringLiteral("Select destination sound bank"));
    // The first item added makes index 0 current. The change signal is connected further down, so
    // the list isn't filled before it exists.
    for (int b = 1; b <= UserBanks; ++b) Combo2->addItem(QStringLiteral("BANK U%1").arg(b));
    Label3 = Label(this, QStringLiteral("New Name:"), helvetica, {120, 37, 70, 16});
    sper = new QLineEdit(this);
    sper->setGeometry(238, 35, 159, 22);
    QFont nameFont = Helvetica(14);
    sper->setFont(nameFont);
    sper->setToolTip(QStringLiteral("Enter new patch name here"));
    sper->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(254, 228, 84); color: black; }"));
    Categ11 = Label(this, QStringLiteral("Program Category:"), helvetica, {20, 66, 115, 22});
    QFont bold = helvetica;
    bold.setBold(true);
    Categ = Label(this, QStringLiteral("Category"), bold, {155, 66, 155, 22});
    // The design's dark blue is for a light look; on a dark one the label
    // keeps the look's own colour.
    if (palette().color(QPalette::Window).lightness() >= 128) {
        QPalette p = Categ->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 64));
        Categ->setPalette(p);
    }
    BankCombo = new DisplayTableView(this);
    BankCombo->setGeometry(20, ListTop, 368, 180);
    BankCombo->setHeaderHidden(true);
    BankCombo->setSelectionMode(QAbstractItemView::SingleSelection);
    BankCombo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BankCombo->setModel(&m_rows);
    connect(BankCombo, &DisplayTableView::OpenMe, this, [this] {
        BankCombo->SetColumnWidths({60, 170});
        BankCombo->header()->setStretchLastSection(true);
    });
    scl = Button(this, QStringLiteral("Cancel"), {402, 210, 85, 22}, 12);
    scl->setFont(Fonts::Face(QStringLiteral("Arial"), 12));
    oks = Button(this, QStringLiteral("OK"), {402, 244, 86, 22}, 12);
    oks->setFont(Fonts::Face(QStringLiteral("Arial"), 12));
    DefaultButton::Make(*oks);
    setTabOrder(oks, scl);
    setTabOrder(scl, Combo2);
    setTabOrder(Combo2, sper);
    setTabOrder(sper, BankCombo);

    connect(Combo2, &QComboBox::currentIndexChanged, this, &WriteProgramWindow::Combo2_Change);
    // Has to follow setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(BankCombo->selectionModel(), &QItemSelectionModel::selectionChanged, this, &WriteProgramWindow::enableOK);
    connect(oks, &QPushButton::clicked, this, &WriteProgramWindow::oks_Action);
    connect(scl, &QPushButton::clicked, this, &QWidget::close);
    // A QLabel has no clicked signal, so eventFilter catches the presses on both labels.
    for (QLabel* l : {Categ, Categ11}) l->installEventFilter(this);

    TransferLook::Centre(*this);
}

bool WriteProgramWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Event_Activate();
    return QWidget::event(event);
}

// Nothing here waits for the instrument's answer: the fields show the edit buffer as it stands
// right after the request. When it isn't ready, name and category stay as they were and only the
// slot list is refilled.
void WriteProgramWindow::Event_Activate() {
    if (m_parts.requestEditBuffer) m_parts.requestEditBuffer();
    if (m_parts.edit.Ready()) {
        const ProgramImage& edit = m_parts.edit.Program();
        sper->setText(QString::fromUtf8(edit.Name()));
        SetCategory(edit.Cat(), CategoryNames::Label(m_parts.categoryLabels, edit.Cat()));
    }
    // A factory bank has no row: the first user bank, at the current number.
    const qint64 bank = m_parts.selection.Bank;
    // Bank 2 gives row 2, "BANK U3"; bank 4 or -1 gives row 0.
    const int row = bank >= 0 && bank < UserBanks ? int(bank) : 0;
    // setCurrentIndex signals only a real change, so an unchanged row needs the direct call;
    // either way the list is refilled once.
    if (Combo2->currentIndex() != row)
        Combo2->setCurrentIndex(row);  // refills the list
    else
        Combo2_Change();
    // The name is typed first: over the one filled in.
    sper->setFocus();
    sper->selectAll();
}

void WriteProgramWindow::Combo2_Change() {
    const int bank = Combo2->currentIndex();
    m_rows.removeRows(0, m_rows.rowCount());
    if (bank < 0) return enableOK();
    const ProgramStore& store = m_parts.store;
    for (int i = 0; i < R12Sysex::ProgramsPerBank; ++i) {
        // A slot without an image still gets its row, with an empty name, so that row numbers stay
        // equal to slot numbers and the slot can be chosen.
        const ProgramImage* p = store.Image(bank, i);
        QList<QStandardItem*> row{new QStandardItem(ModelAccess::FormatPrg(bank, i)),
                                  new QStandardItem(p ? QString::fromUtf8(p->Name()) : QString()), new QStandardItem};
        m_rows.appendRow(row);
    }
    // Every refill selects the current program's number again, so a row picked by hand is lost
    // when the bank changes.
    const qint64 slot = m_parts.selection.Program;
    if (slot >= 0 && slot < R12Sysex::ProgramsPerBank) {
        const QModelIndex at = m_rows.index(int(slot), 0);
        BankCombo->selectionModel()->select(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        BankCombo->scrollTo(at);
    }
    // Needed even without a selection: a program number out of range selects no row, and OK must
    // then be disabled.
    enableOK();
}

int WriteProgramWindow::chosenSlot() const { return BankCombo->FirstSelectedRow(); }

void WriteProgramWindow::enableOK() {
    const int bank = Combo2->currentIndex();
    const int slot = chosenSlot();
    oks->setEnabled(bank >= 0 && bank < UserBanks && slot >= 0 && slot < R12Sysex::ProgramsPerBank);
}

// A category outside 0 to MaxCategory becomes 0, and the name passed with it is dropped for the
// label of category 0. For -1, categX is 0, the comparison fails and categoryLabels[0] is shown.
void WriteProgramWindow::SetCategory(qint64 category, const QString& name) {
    categX = category >= 0 && category <= ProgramFields::MaxCategory ? category : 0;
    Categ->setText(category == categX ? name : m_parts.categoryLabels[0]);
}

void WriteProgramWindow::oks_Action() {
    const int bank = Combo2->currentIndex();
    const int slot = chosenSlot();
    // The same ranges as in enableOK, tested again because this method is public and can be called
    // without the button.
    if (bank < 0 || bank >= UserBanks || slot < 0 || slot >= R12Sysex::ProgramsPerBank) return;
    // The name and category go on a copy, which becomes the edit buffer once
    // its dump was taken.
    if (!m_parts.edit.Ready()) return;
    ProgramImage written = m_parts.edit.Program();
    ProgramFields named(written);
    named.SetNameA(sper->text().toUtf8());
    named.SetCat(int(categX));
    if (!m_parts.senders.WriteProgram(written, bank, slot, true)) {
        m_parts.events.Tell(SysexExchange::CheckConnectionText);
        return;
    }
    m_parts.edit.Load(written);
    close();
}

// At the design height of 290 the list gets 290 - 94 - 20 = 176 and the buttons stand at 210 and
// 244, as constructed. The constructor's resize comes before the window is shown, so its event is
// delivered later, when the children exist.
void WriteProgramWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = height() - ListTop - 20;
    if (h <= 20) return;
    BankCombo->resize(BankCombo->width(), h);
    scl->move(scl->x(), height() - 80);
    oks->move(oks->x(), height() - 46);
}

bool WriteProgramWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Categ || watched == Categ11) && event->type() == QEvent::MouseButtonPress) {
        if (const auto chosen = Transfer::ChosenCategory(m_parts)) SetCategory(chosen->first, chosen->second);
        // The press goes on to the label as usual. A pop-up left without a choice keeps the
        // category as it was.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

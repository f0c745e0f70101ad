/*
 * Lays out a panel where two bank lists share one place, one visible at a time, above the program
 * list of the bank shown. The store reached through the commands holds the selection: the lists'
 * handlers and toBanks write it there, and fromBanks copies it back into the views. m_syncing is
 * set while code moves a selection, so that the handlers do not send it back as if the user had
 * clicked. SwitchPhan changes between the two bank lists and ends in ResizeMe, which fits the
 * program list to the panel's height.
 */
#include "phantom/PhantomPanel.h"

#include <QItemSelectionModel>
#include <QPainter>

#include "controls/CommandButton.h"
#include "model/ModelAccess.h"
#include "phantom/PhantomBanks.h"
#include "phantom/PhantomCommands.h"
#include "phantom/PhantomDrags.h"
#include "phantom/PhantomLists.h"
#include "phantom/PhantomViews.h"

namespace {
constexpr int ListLeft = 10;
constexpr int ListWidth = 445;
constexpr int LabelBTop = 50;
constexpr int LabelHeight = 20;
constexpr int Row = 22;
constexpr int BankListHeight = 4 * Row + 2;
// The bank list is 4 * 22 + 2 = 90 high, so this is 50 + 20 + 90 + 20; the last 20 hold the
// programs label, whose top is therefore 160.
constexpr int ProgramTop = LabelBTop + LabelHeight + BankListHeight + LabelHeight;  // 180

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h, int px, QRgb colour,
              const QString& family = {}) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    // Without a family the label keeps its own font and only the pixel size changes.
    QFont f = family.isEmpty() ? l->font() : QFont(family);
    f.setPixelSize(px);
    l->setFont(f);
    QPalette p = l->palette();
    // QColor ignores the alpha of a QRgb, so colours given as 0xF7F7F7 are still opaque.
    p.setColor(QPalette::WindowText, QColor(colour));
    l->setPalette(p);
    return l;
}
}  // namespace

PhantomPanel::PhantomPanel(PhantomCommands& commands, const CategoryLabels& categories, QWidget* parent,
                           ProgramDrags* drags)
    : QWidget(parent),
      m_commands(commands),
      m_drags(drags ? std::make_unique<PhantomDrags>(commands.Banks(), *drags) : nullptr) {
    PhantomBanks& banks = commands.Banks();
    // The widget is still hidden, so Qt holds the resize event back until it is shown; resizeEvent
    // does not run before the lists exist.
    resize(465, 476);
    const char* captions[3] = {"PHANTOM BANKS", "FACTORY BANKS", "EDIT"};
    const QRect places[3] = {{8, 3, 100, 18}, {112, 3, 100, 18}, {414, 3, 41, 18}};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = new CommandButton(this);
        m_buttons[i]->setBounds(places[i].x(), places[i].y(), places[i].width(), places[i].height());
        m_buttons[i]->SetMe(QString(), CommandButton::RaiseChanged, 202);
        m_buttons[i]->SetCaption(QString::fromLatin1(captions[i]));
    }
    m_buttons[2]->setToolTip(QStringLiteral("Edit Current Program"));
    connect(m_buttons[0], &CommandButton::Changed, this, [this] { SwitchPhan(true); });
    connect(m_buttons[1], &CommandButton::Changed, this, [this] { SwitchPhan(false); });
    connect(m_buttons[2], &CommandButton::Changed, this, [this] { m_commands.SendAndEdit(); });

    m_stat = label(this, QStringLiteral("-"), 10, 25, 445, 16, 11, 0xFFFFFF);
    m_labelB = label(this, QStringLiteral("Banks:"), 10, LabelBTop, 106, LabelHeight, 12, 0xF7F7F7,
                     QStringLiteral("Helvetica"));
    m_labelP = label(this, QStringLiteral("Programs:"), 10, 160, 106, LabelHeight, 12, 0xF7F7F7,
                     QStringLiteral("Helvetica"));

    // The models connect to the store in their constructors, before the panel does below. Qt calls
    // slots in the order they were connected, so a model has its new rows before fromBanks makes
    // indexes into it; keep this order.
    m_bankModel = new PhantomBankList(banks, this);
    m_progModel = new PhantomProgramList(banks, categories, this);
    QStringList names;
    // The rows 0 to 3 show the names of banks 4 to 7, while ShowFactory is given the row itself.
    for (int i = 0; i < 4; ++i) names << ModelAccess::FormatBank(4 + i);
    m_factoryNames.setStringList(names);

    m_bankList = new PhantomBankView(this);
    m_bankList->setModel(m_bankModel);
    m_facList = new PhantomBankView(this);
    m_facList->setModel(&m_factoryNames);
    m_facList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view gets a null pointer when the panel was made without a drag broker.
    m_progList = new PhantomProgramView(this, m_drags.get());
    m_progList->setModel(m_progModel);

    m_statTimer.setSingleShot(true);
    m_statTimer.setInterval(1000);
    connect(&m_statTimer, &QTimer::timeout, m_stat, [this] { m_stat->clear(); });
    connect(&commands, &PhantomCommands::status, this, &PhantomPanel::showStatus);

    // The lists' selections and the banks' selection follow each other.
    connect(m_bankList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_syncing) return;
        const QModelIndexList rows = m_bankList->selectionModel()->selectedRows();
        // A cleared selection goes to the store as bank -1.
        m_commands.Banks().SelectBank(rows.isEmpty() ? -1 : rows.first().row());
    });
    connect(m_facList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_syncing || m_commands.Busy()) return;
        const QModelIndexList rows = m_facList->selectionModel()->selectedRows();
        // An empty selection is passed over, so clearing the list leaves the shown bank as it is.
        if (!rows.isEmpty()) m_commands.ShowFactory(rows.first().row());
    });
    connect(m_progList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &PhantomPanel::toBanks);
    connect(&banks, &PhantomBanks::selectionChanged, this, &PhantomPanel::fromBanks);
    connect(&banks, &PhantomBanks::shownReset, this, &PhantomPanel::fromBanks);
    connect(&banks, &PhantomBanks::banksReset, this, &PhantomPanel::fromBanks);
    connect(&banks, &PhantomBanks::bankAdded, this, [this](int bank) {
        fromBanks();
        m_bankList->scrollTo(m_bankModel->index(bank));
    });
    connect(m_progList, &PhantomProgramView::cellPressed, this, [this](int row, int column, bool contextual, QPoint at) {
        if (contextual) {
            m_commands.ProgramMenu(at);
            return;
        }
        m_commands.Click(row, column, false, m_commands.Busy());
    });

    // Comes last because it uses both bank lists, the program list and their selection models.
    SwitchPhan(true);
}

// Defined here because the unique_ptr needs the complete PhantomDrags type to delete it, and this
// file includes its header.
PhantomPanel::~PhantomPanel() = default;

void PhantomPanel::ShowCategoryNames() { m_progModel->CategoryNamesChanged(); }

// An index out of range is clamped: -1 gives button 0 and 7 gives button 2.
CommandButton& PhantomPanel::Button(int i) { return *m_buttons[qBound(0, i, 2)]; }

void PhantomPanel::fromBanks() {
    const PhantomBanks& banks = m_commands.Banks();
    m_syncing = true;
    QItemSelectionModel* b = m_bankList->selectionModel();
    if (banks.SelectedBank() >= 0)
        b->setCurrentIndex(m_bankModel->index(banks.SelectedBank()), QItemSelectionModel::ClearAndSelect);
    else
        b->clearSelection();
    QItemSelection programs;
    // Each slot becomes a range of its own, since the selected slots may have gaps, such as 2 and
    // 5.
    for (int s : banks.SelectedSlots()) programs.select(m_progModel->index(s), m_progModel->index(s));
    QItemSelectionModel* p = m_progList->selectionModel();
    // One call replaces the whole selection; with no selected slots it just clears it.
    p->select(programs, QItemSelectionModel::ClearAndSelect);
    if (banks.SelectedProgram() >= 0) {
        // NoUpdate moves the current row without touching the selection just set, which may span
        // several rows.
        p->setCurrentIndex(m_progModel->index(banks.SelectedProgram()), QItemSelectionModel::NoUpdate);
        m_progList->scrollTo(m_progModel->index(banks.SelectedProgram()));
    }
    m_syncing = false;
}

void PhantomPanel::toBanks() {
    if (m_syncing) return;
    QList<int> rows;
    for (const QModelIndex& i : m_progList->selectionModel()->selectedRows()) rows << i.row();
    // Keeps the handlers that test the flag from answering while the store takes over the rows.
    m_syncing = true;
    m_commands.Banks().SelectSlots(rows);
    m_syncing = false;
}

void PhantomPanel::SwitchPhan(bool active) {
    PhantomBanks& banks = m_commands.Banks();
    banks.SetActive(active);
    const int top = LabelBTop + LabelHeight;
    m_bankList->setVisible(active);
    m_facList->setVisible(!active);
    (active ? m_bankList : m_facList)->setGeometry(ListLeft, top, ListWidth, BankListHeight);
    if (active) {
        banks.Repopulate();
    } else {
        // The handler is silenced and ShowFactory called directly: if row 0 was already selected
        // no selectionChanged would come, and otherwise the bank would be asked for twice.
        m_syncing = true;
        m_facList->selectionModel()->setCurrentIndex(m_factoryNames.index(0), QItemSelectionModel::ClearAndSelect);
        m_syncing = false;
        m_commands.ShowFactory(0);
    }
    fromBanks();
    m_progList->show();
    emit switched(active);
    // Runs after show() because it has the last word: a panel too low for one row hides the
    // program list again.
    ResizeMe();
}

// Gives a height of whole rows plus 2: a panel of 476 leaves 476 - 180 - 6 = 290, which is 13 rows
// and so 288. Less than one row of room, or a negative rest, gives 0.
int PhantomPanel::ProgramListHeight(int panelHeight) {
    const int rows = (panelHeight - ProgramTop - 6) / Row;
    return rows > 0 ? rows * Row + 2 : 0;
}

void PhantomPanel::ResizeMe() {
    m_labelP->move(10, LabelBTop + LabelHeight + BankListHeight);
    const int h = ProgramListHeight(height());
    m_progList->setGeometry(ListLeft, ProgramTop, ListWidth, h);
    m_progList->setVisible(h > 0);
}

void PhantomPanel::showStatus(const QString& text) {
    // Starting a running timer begins its interval again, so a new text stays for a full second
    // even when it follows another closely.
    m_statTimer.start();
    m_stat->setText(text);
}

void PhantomPanel::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x0B0B0B));
}

void PhantomPanel::resizeEvent(QResizeEvent*) { ResizeMe(); }

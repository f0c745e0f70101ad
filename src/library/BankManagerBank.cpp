// The bank manager's bank: the bank shown, its programs into the library, a
// new bank, the edit button, the factory presets and the drags of the grid.
#include "library/BankManagerBank.h"

#include <QDrag>
#include <QDropEvent>

#include "controls/CommandButton.h"
#include "controls/LedToggle.h"
#include "controls/ProgramRows.h"
#include "core/Declarations.h"
#include "files/KeptDataFiles.h"
#include "library/BankGrid.h"
#include "library/DragBroker.h"
#include "library/ProgramLibrary.h"
#include "model/BankNames.h"
#include "model/EditBuffer.h"
#include "model/InitProgram.h"
#include "model/ProgramStore.h"
#include "model/Selection.h"
#include "toolwin/ToolWindows.h"

namespace {
constexpr QLatin1StringView SortProgramsQuestion{"Sort programs into corresponding library categories?"};
}  // namespace

// The grid and the buttons are children of ground, not of this object. DISPLAY_BANK looks the
// buttons up through the grid's parent, so both have to stay on the same ground.
BankManagerBank::BankManagerBank(const Parts& parts, ToolWindows& tools, const Links& links,
                                 Menus::BankManagerMenuBar& bar, QWidget* ground)
    : m_parts(parts), m_tools(tools), m_links(links), m_bar(bar) {
    m_prg = new BankGrid(m_parts.store, m_parts.view, m_parts.categories, ground);
    m_prg->setObjectName(QStringLiteral("PrgGrid"));
    m_prg->Prepare();
    m_prg->setGeometry(6, BankManagerWindow::GridTop, 353, 670);
    connect(m_prg, &StoreListView::ACTION, this, &BankManagerBank::RowChosen);
    // Rows leave and arrive through the drag broker.
    connect(m_prg, &StoreListView::DragRow, this, &BankManagerBank::startDrag);
    m_prg->setAcceptDrops(true);
    // Inside a scroll area the mouse is over the viewport, so that has to accept drops as well as
    // the grid itself.
    m_prg->viewport()->setAcceptDrops(true);
    buildButtons(ground);
    m_autoB = BankManagerWindow::Switch(ground, QStringLiteral("Use Loaded Data"), {122, 24, 130, 16},
                                        QStringLiteral("If enabled, selected programs in the bank will be "
                                                       "automatically sent to the edit buffer instead of changing "
                                                       "programs in the bank."));
}

void BankManagerBank::buildButtons(QWidget* ground) {
    auto button = [ground](const QString& name, const QString& caption, QRect at, const QString& tip = {}) {
        return BankManagerWindow::TopButton(ground, name, caption, at, tip);
    };
    for (int i = 0; i < 8; ++i) {
        // Two groups of four, 44 pixels apart: buttons 0-3 start at 6, 50, 94 and 138, buttons 4-7
        // at 187, 231, 275 and 319. The gap between the groups is 9 pixels instead of 4.
        const int left = i < 4 ? 6 + 44 * i : 187 + 44 * (i - 4);
        CommandButton* b = button(QStringLiteral("ButB%1").arg(i), BankNames::Bank_Name_Buttons(i),
                                  QRect(left, 42, 40, 18));
        m_banks[size_t(i)] = b;
        // The index is captured by value, because the loop variable is gone by the time a button
        // is pressed.
        connect(b, &CommandButton::Changed, this, [this, i] { ChooseBank(i); });
    }
    // Read at the press, not when the buttons are built, so Load, Save and Transmit act on the
    // bank current at that moment.
    auto bank = [this] { return m_parts.current.Bank; };
    connect(button("but_Bank_LOAD", "Load", {6, 3, 60, 18}), &CommandButton::Changed, this, [this, bank] {
        // A link may be unset; the press then does nothing.
        if (m_links.loadBank) m_links.loadBank(bank());
    });
    connect(button("but_Bank_SAVE", "Save", {70, 3, 60, 18}), &CommandButton::Changed, this,
            [this, bank] { ProgLib_Save_Bank(bank()); });
    connect(button("but_Bank_REC", "Receive", {134, 3, 60, 18}), &CommandButton::Changed, this,
            &BankManagerBank::ReceiveBank);
    connect(button("but_Bank_TRAN", "Transmit", {198, 3, 60, 18}), &CommandButton::Changed, this,
            [this, bank] {
                if (m_links.transmitBank) m_links.transmitBank(bank());
            });
    connect(button("PushEdB", "Edit", {299, 3, 60, 18}, "Edit Program from the Bank"), &CommandButton::Changed, this,
            &BankManagerBank::PushEdB);
}

// --- the bank ------------------------------------------------------------------

void BankManagerBank::DISPLAY_BANK() {
    const qint64 bank = m_parts.current.Bank;
    const QString n = BankNames::Bank_Name_Long(bank);
    m_prg->Populate_Bank(bank);
    // Remembered so that ShowCurrentAgain can tell whether the grid needs refilling.
    m_shownBank = bank;
    // RowChosen returns while loading is on, so marking the current row below neither selects a
    // program nor fills the edit buffer. The hold lasts to the end of the method.
    const Declarations::LoadingHold quiet(m_parts.loading);
    m_prg->setListindex(int(m_parts.current.Program));
    m_bar.ShowBank(int(bank));
    QWidget* ground = m_prg->parentWidget();
    auto tip = [ground](const char* name, const QString& text) {
        // The names passed in must match those given in buildButtons, and the buttons must be
        // direct children of ground, or the lookup finds nothing.
        ground->findChild<CommandButton*>(QLatin1StringView(name), Qt::FindDirectChildrenOnly)->setToolTip(text);
    };
    tip("but_Bank_LOAD", QStringLiteral("Load Bank"));
    tip("but_Bank_SAVE", QStringLiteral("Save ") + n + QStringLiteral(" Bank"));
    tip("but_Bank_REC", QStringLiteral("Receive ") + n + QStringLiteral(" Bank"));
    tip("but_Bank_TRAN", QStringLiteral("Send ") + n + QStringLiteral(" Bank to ") + BankNames::SYNTH_NAME);
}

void BankManagerBank::ShowCurrentAgain() {
    if (m_shownBank != m_parts.current.Bank) {
        DISPLAY_BANK();
        return;
    }
    // The right bank is already in the grid, so only the marked row moves, again without RowChosen
    // acting on it.
    const Declarations::LoadingHold quiet(m_parts.loading);
    m_prg->setListindex(int(m_parts.current.Program));
}

// Only the bank changes, the program number stays: with program 12 current in bank 0, choosing
// bank 3 marks row 12 there. selectProgram is not called.
void BankManagerBank::ChooseBank(qint64 bank) {
    if (bank < 0 || bank > 7) return;
    m_parts.current.Bank = bank;
    DISPLAY_BANK();
}

// The "Use Loaded Data" switch decides between two separate paths. With it on, an empty slot is
// passed over and the current bank and program stay as they are; with it off, the choice goes out
// through the selectProgram link.
void BankManagerBank::RowChosen(qint64 bank, qint64 program) {
    if (m_parts.loading.On) return;
    if (m_autoB->Value) {
        // "Use Loaded Data": the stored program to the edit buffer, nothing selected.
        if (const ProgramImage* p = m_parts.store.Image(bank, program)) {
            // Load has to come before Send, which would otherwise pass on what the buffer held
            // before.
            m_parts.edit.Load(*p);
            m_parts.edit.Send();
        }
        return;
    }
    if (m_links.selectProgram) m_links.selectProgram(bank, program);
}

// A single row goes into its own category without a question. Several rows go through
// addBankPrograms, which asks first and checks the room for all of them together.
void BankManagerBank::Add_FromBankToLib() {
    const QList<qint64> rows = m_prg->get_Selected();
    const qint64 bank = m_parts.current.Bank;
    if (rows.isEmpty() || bank < 0 || bank > 7) return;
    ProgramStore& store = m_parts.store;
    if (rows.size() == 1) {
        std::optional<ProgramImage> p = store.Copy(bank, rows.front());
        if (!p) return;
        const int cat = p->Cat();
        // A category byte above 25 (read as 0) is repaired in the bank as well.
        if (p->Byte(ProgramLibrary::CategoryAt) != cat) {
            p->SetByte(ProgramLibrary::CategoryAt, cat);
            // Stored before the add, so the repaired byte stays in the bank even when the library
            // turns out to be full.
            store.Put(bank, rows.front(), *p);
        }
        if (m_parts.library.AddItem(p->Bytes(), cat) != ProgramLibrary::Added::Added) return;
        m_parts.library.SetCurrentCat(cat);
        return;
    }
    addBankPrograms(rows, SortProgramsQuestion);
}

bool BankManagerBank::fun_Add_BankToLib() {
    QList<qint64> rows;
    // Rows 0 to 98 are the bank's 99 slots; empty ones are passed over in addBankPrograms.
    for (qint64 p = 0; p <= 98; ++p) rows << p;
    return addBankPrograms(rows, QStringLiteral("Sort bank programs into corresponding library categories?"));
}

// Collects first and writes last: programs are put into one list per category, the room is checked
// for their total, and only then are they added. A library without enough room thus takes none of
// them rather than the first few.
bool BankManagerBank::addBankPrograms(const QList<qint64>& rows, const QString& question) {
    const qint64 bank = m_parts.current.Bank;
    if (bank < 0 || bank > 7) return false;
    const int answer = BankManagerWindow::Ask(m_parts, question);
    // 1 sorts by category, 2 puts everything into category 0, any other answer gives up.
    if (answer != 1 && answer != 2) return false;
    const ProgramStore& store = m_parts.store;
    QList<QByteArray> byCat[ProgramLibrary::ListedCategories];
    for (qint64 row : rows) {
        const ProgramImage* p = store.Image(bank, row);
        if (!p) continue;
        // The category indexes the array directly, so Cat() must stay below ListedCategories. A
        // program of category 5 lands in list 5 after answer 1 and in list 0 after answer 2.
        byCat[answer == 1 ? p->Cat() : 0].append(p->ToByteArray());
    }
    qint64 total = 0;
    for (const QList<QByteArray>& l : byCat) total += l.size();
    // With nothing but empty slots among the rows there is nothing to add, and categoriesChanged
    // is not raised.
    if (total == 0) return false;
    ProgramLibrary& library = m_parts.library;
    if (!library.HasRoomFor(total)) {
        BankManagerWindow::Tell(m_parts, QStringLiteral("The library is full."));
        return false;
    }
    for (int c = 0; c < ProgramLibrary::ListedCategories; ++c)
        if (!byCat[c].isEmpty()) library.AddItems(byCat[c], c);
    emit categoriesChanged();
    return true;
}

bool BankManagerBank::ProgLib_Save_Bank(qint64 bank) {
    // False stands for a bank out of range, an unset link and a save that did not succeed alike.
    if (bank < 0 || bank > 7) return false;
    return m_links.saveBank &&
           m_links.saveBank(bank, QStringLiteral("Cindral Bank ") + BankNames::Bank_Name_Short(bank));
}

void BankManagerBank::ReceiveBank() {
    ToolRequest request;
    // The request counts banks from 1: bank 0 is sent as 1, bank 7 as 8.
    request.kind = m_parts.current.Bank + 1;
    m_tools.OpenFor(Tool::ReceiveWindow, request);
}

// Tells NewBank whether the bank may be overwritten: 1 saves first, 2 goes on without saving,
// anything else stops.
bool BankManagerBank::Bank_Warning(int answer) {
    switch (answer) {
    case 1: {
        const qint64 bank = m_parts.current.Bank;
        // Going on only once the bank is in its file: a cancelled or failed
        // save keeps the bank.
        return m_links.saveBank && m_links.saveBank(bank, BankNames::Bank_Name_Long(bank));
    }
    case 2: return true;
    default: return false;
    }
}

void BankManagerBank::NewBank() {
    const qint64 bank = m_parts.current.Bank;
    if (bank < 0 || bank > 7) return;
    const int answer = BankManagerWindow::Ask(m_parts, QStringLiteral("Would you like to save changes to the  ") +
                                                           BankNames::SYNTH_NAME + QStringLiteral("  Bank?"));
    if (!Bank_Warning(answer)) return;
    const ProgramImage initial = InitProgram::Initial();
    // FillBank takes the bank as one block, 99 images end to end; the space is reserved so that
    // appending need not regrow it.
    QByteArray image;
    image.reserve(99 * ProgramImage::Size);
    for (int i = 0; i < 99; ++i) image.append(initial.Bytes());
    m_parts.store.FillBank(bank, image);
    DISPLAY_BANK();
}

// Goes by the current bank and program, not by the rows selected in the grid, which may be several
// or none.
void BankManagerBank::EditCurrent() {
    if (const ProgramImage* p = m_parts.store.Image(m_parts.current.Bank, m_parts.current.Program)) {
        m_parts.edit.Load(*p);
        m_parts.edit.Send();
    }
}

void BankManagerBank::PushEdB() {
    // Tested before anything is hidden: with an empty slot EditCurrent would load nothing, yet the
    // window would give way to the editor.
    if (!m_parts.store.Image(m_parts.current.Bank, m_parts.current.Program)) return;
    EditCurrent();
    m_prg->window()->hide();
    m_tools.Open(Tool::VoiceEditor);
}

// Set 0 takes one kept file, any other number the other. The four banks found between the markers
// replace banks 4-7 without a question; banks 0-3 are not touched.
bool BankManagerBank::ProgLib_Load_Factory_Presets(int set) {
    const QString name = set == 0 ? QStringLiteral("R12banksCat") : QStringLiteral("R12 All Banks Data.p_12");
    const QByteArray data = set == 0 ? KeptDataFiles::R12_Factory_All_1C() : KeptDataFiles::R12_Factory_AllBanks();
    const QByteArray section =
        KeptDataFiles::SectionBetween(QByteArrayLiteral("Vedav12 Data>"), QByteArrayLiteral("<Vedav12 Data"), data);
    constexpr qsizetype BankBytes = 99 * ProgramImage::Size;
    // Checked before the first bank is written, so a short section leaves all four as they were.
    // Bytes beyond the fourth bank are ignored.
    if (section.size() < 4 * BankBytes) {
        BankManagerWindow::Tell(
            m_parts,
            QStringLiteral("The factory set \"%1\" is missing or incomplete; the factory banks were kept.").arg(name));
        return false;
    }
    // Each bank is cut from the section at its own offset: i = 2 skips two banks' worth of bytes
    // and fills bank 6.
    for (int i = 0; i < 4; ++i)
        m_parts.store.FillBank(4 + i, QByteArrayView(section).sliced(i * BankBytes, BankBytes));
    // Banks below 4 did not change, so a grid showing one of them needs no refresh.
    if (m_parts.current.Bank >= 4) m_prg->RefreshMe();
    return true;
}

// --- drags ---------------------------------------------------------------------

bool BankManagerBank::PrgGrid_DragRow(int row) {
    QList<qint64> rows = m_prg->get_Selected();
    // A drag begun outside the selection carries that row alone: with 3, 4 and 5 selected,
    // starting on 9 takes just 9, while starting on 4 takes all three.
    if (row >= 0 && !rows.contains(row)) rows = {row};
    return m_parts.drags.drag_row_PRG(DragBroker::TagBank, m_parts.current.Bank, rows, row);
}

void BankManagerBank::startDrag(int row) {
    if (!PrgGrid_DragRow(row)) return;
    DragBroker& broker = m_parts.drags;
    auto* drag = new QDrag(m_prg);
    // The drag takes ownership of the mime data.
    drag->setMimeData(broker.DragItem());
    drag->setPixmap(QPixmap::fromImage(DragPicture(broker.Held())));
    // exec returns only when the drag is over, so a drop on the grid is handled inside this call,
    // while the broker still holds the rows.
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    // Dropped or not, the broker holds nothing afterwards.
    broker.DragEnded();
}

bool BankManagerBank::GridDrag(QEvent* event) {
    // Drag enter and drag move events derive from QDropEvent, so one cast serves them and the
    // drop. A drag leave event does not, and must not be passed in.
    auto* drop = static_cast<QDropEvent*>(event);
    // Without a broker tag the drag is not handled here, and false leaves it to the caller.
    if (DragBroker::TagOf(drop->mimeData()).isEmpty()) return false;
    // indexAt expects viewport coordinates, so the event has to be one delivered to the viewport.
    // Off the rows the place is -1.
    const QModelIndex at = m_prg->indexAt(drop->position().toPoint());
    const qint64 row = at.isValid() ? at.row() : -1;
    DragBroker& broker = m_parts.drags;
    const qint64 bank = m_parts.current.Bank;
    // Enter and move report the row under the mouse too; a drop reports it once more before the
    // broker carries it out.
    broker.Source_B(DragBroker::TagBank, bank, row);
    if (event->type() == QEvent::Drop) broker.drop_toBanks(bank, DragBroker::TagBank, row);
    drop->acceptProposedAction();
    return true;
}

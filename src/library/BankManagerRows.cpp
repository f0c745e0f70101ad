/*
 * Carries out the commands on the bank grid's rows: copy, paste, rename, initialize and write from
 * the library. Most writes follow one path: the selection gives a range, writeTexts words the
 * question for it, a send job builds a queue, and send() hands that to the link. This code does
 * not change the stored programs itself; a true result means the link accepted the queue. Renaming
 * goes through the rename window or the command service instead, and Bank_Initialize through the
 * model's senders. The bank meant is the current one, read when a command starts.
 */
#include "library/BankManagerRows.h"

#include "commands/CommandService.h"
#include "commands/ProgramCommands.h"
#include "core/R12Sysex.h"
#include "library/BankGrid.h"
#include "library/BankManagerBank.h"
#include "library/LibraryGrid.h"
#include "model/InitProgram.h"
#include "model/BankNames.h"
#include "library/ProgramLibrary.h"
#include "model/ProgramStore.h"
#include "model/EditBuffer.h"
#include "model/Selection.h"
#include "protocol/FileServices.h"
#include "protocol/ProgramRange.h"
#include "toolwin/ToolWindows.h"
#include "model/ModelSenders.h"

namespace {
bool validBank(qint64 bank) { return bank >= 0 && bank <= 7; }
}  // namespace

// The grid is taken from the bank part as a reference, so that part must be fully built first and
// outlive this object.
BankManagerRows::BankManagerRows(const Parts& parts, ToolWindows& tools, const Links& links, BankManagerBank& bank,
                                 LibraryGrid& library)
    : m_parts(parts), m_tools(tools), m_links(links), m_bank(bank), m_prg(*bank.Grid()), m_lib(library) {
    // The row menu opens at the mouse; a double-click renames.
    connect(&m_prg, &BankGrid::PopUp, this, &BankManagerRows::PopUpBankRows);
    // The clicked index is dropped: the rename works on the first selected row.
    connect(&m_prg, &QAbstractItemView::doubleClicked, this, &BankManagerRows::EXE_RenameProgram);
}

// False covers both an empty queue and a missing link, so callers cannot tell the two apart.
bool BankManagerRows::send(Sends::SendQueue queue) {
    if (queue.Empty() || !m_links.sendQueue) return false;
    return m_links.sendQueue(std::move(queue));
}

std::pair<QString, QString> BankManagerRows::writeTexts(qint64 first, qint64 last) const {
    const qint64 bank = m_parts.current.Bank;
    if (first == last) {
        // A place without an image still gets its question, just with no name in it.
        const ProgramImage* p = m_parts.store.Image(bank, first);
        const QString name = p ? QString::fromLatin1(p->TrimmedName()) : QString();
        return {QStringLiteral("Write/Replace Program: "),
                BankNames::Format_BankProg(bank, first) + QStringLiteral(" ") + name +
                    QStringLiteral(" in the Bank?")};
    }
    return {QStringLiteral("Write/Replace Programs: "), BankNames::Format_BankProg(bank, first) +
                                                            QStringLiteral("  . . . ") +
                                                            BankNames::Format_BankProg(bank, last) +
                                                            QStringLiteral(" in the Bank?")};
}

// The index of a text is the entry number in RunBankMenu, and an empty text means no item. Several
// selected rows offer copy and initialize alone; paste and rename need a single row.
QStringList BankManagerRows::BankMenuTexts() const {
    QStringList texts(9);
    const QList<qint64> rows = m_prg.get_Selected();
    if (rows.isEmpty()) return texts;
    const qint64 bank = m_parts.current.Bank;
    if (rows.size() > 1) {
        const QString range = Sends::String_ProgramRange(m_parts.store, bank, rows.front(), bank, rows.back());
        texts[0] = QStringLiteral("Copy: ") + range;
        texts[3] = QStringLiteral("Initialize: ") + range;
        return texts;
    }
    const ProgramImage* p = m_parts.store.Image(bank, rows.front());
    // CleanName alters the program it is given, so it works on a copy and the stored one keeps its
    // bytes. Without an image the label ends after the program's number.
    std::optional<ProgramImage> shown = p ? std::optional(*p) : std::nullopt;
    if (shown) ProgramLibrary::CleanName(*shown);
    const QString name = shown ? QString::fromLatin1(shown->Name()) : QString();
    const QString label = BankNames::Format_BankProg(bank, rows.front()) + QStringLiteral("  ") + name;
    texts[0] = QStringLiteral("Copy: ") + label;
    if (m_parts.library.Clip().Count() > 0) texts[1] = QStringLiteral("Paste: ") + m_parts.library.Clip().Copy_RangeString(true);
    texts[2] = QStringLiteral("Rename: ") + label;
    texts[3] = QStringLiteral("Initialize: ") + label;
    return texts;
}

void BankManagerRows::RunBankMenu(int entry) {
    switch (entry) {
    case 0: EXE_CopyFromBank(); break;
    case 1: Bank_Paste(); break;
    case 2: EXE_RenameProgram(); break;
    case 3: EXE_InitializeInBank(); break;
    default: break;
    }
}

void BankManagerRows::PopUpBankRows(QPoint at) {
    const QList<qint64> rows = m_prg.get_Selected();
    if (rows.isEmpty()) return;
    const qint64 bank = m_parts.current.Bank;
    // The row under the menu becomes the current program before the menu opens. RowChosen is
    // skipped when it already is, which avoids selecting it on the instrument a second time.
    if (rows.front() != m_parts.current.Program) m_bank.RowChosen(bank, rows.front());
    const QPoint screen = m_prg.viewport()->mapToGlobal(at);
    if (const std::optional<int> chosen = BankManagerWindow::PopUpTexts(m_parts, BankMenuTexts(), screen))
        RunBankMenu(*chosen);
}

void BankManagerRows::EXE_CopyFromBank() {
    std::vector<ProgramImage> copies;
    for (qint64 row : m_prg.get_Selected())
        if (const ProgramImage* image = m_parts.store.Image(m_parts.current.Bank, row)) copies.push_back(*image);
    // The clip is replaced even when nothing was copied: with no row selected it receives an empty
    // list.
    m_parts.library.Clip().Replace(copies);
}

void BankManagerRows::EXE_RenameProgram() {
    const QList<qint64> rows = m_prg.get_Selected();
    if (rows.isEmpty() || !m_tools.Exists(Tool::Rename)) return;
    const qint64 bank = m_parts.current.Bank;
    if (rows.front() != m_parts.current.Program) m_bank.RowChosen(bank, rows.front());
    // Fetched after RowChosen, so the rename window gets the program as it stands after that call.
    const ProgramImage* p = m_parts.store.Image(bank, rows.front());
    if (!p) return;
    ToolRequest request;
    request.bank = bank;
    request.program = rows.front();
    request.subject = *p;
    m_tools.OpenFor(Tool::Rename, request);
}

// Renames the current program, not the selected row, and needs the grid's Asserted state as well
// as the command service.
bool BankManagerRows::Bank_Rename() {
    if (!m_prg.Asserted() || !m_links.commands) return false;
    return m_links.commands->get().Programs().Run(9, m_parts.current.Bank, m_parts.current.Program);
}

bool BankManagerRows::EXE_Initialize_Programs_In_Bank(qint64 bank, const QString& a, const QString& b,
                                             const QList<qint64>& programs) {
    if (!validBank(bank)) return false;
    QList<qint64> places;
    // Places outside 0 to 98 are dropped silently: 97, 98 and 99 leave 97 and 98. The call fails
    // only if none remain.
    for (qint64 p : programs)
        if (p >= 0 && p <= 98) places << p;
    if (places.isEmpty()) return false;
    return send(Sends::SendJobs::Initialize_Programs_In_Bank(bank, InitProgram::Initial(), places, a, b));
}

bool BankManagerRows::EXE_PasteToProgramBank(qint64 first, qint64 last, const QString& a, const QString& b) {
    const qint64 bank = m_parts.current.Bank;
    // The end is cut before the range is tested: 95 to 102 becomes 95 to 98, while a start at 99
    // is then greater than the end and is refused.
    last = std::min<qint64>(last, 98);
    if (!validBank(bank) || first < 0 || first > last) return false;
    const QList<ProgramImage>& clip = m_parts.library.Clip().Programs();
    if (clip.empty()) return false;
    return send(Sends::SendJobs::PasteToProgramBank(bank, first, last, clip, a, b));
}

bool BankManagerRows::EXE_WriteProgramsFromLib(qint64 first, qint64 last, qint64 cat, const QString& a, const QString& b,
                                      const QList<qint64>& items) {
    const qint64 bank = m_parts.current.Bank;
    last = std::min<qint64>(last, 98);
    if (!validBank(bank) || first < 0 || first > last || items.isEmpty()) return false;
    // The job fetches its programs through this callback. The category is captured by value, so
    // item numbers keep referring to the category they were chosen in, even if another becomes
    // current.
    return send(Sends::SendJobs::WriteProgramsFromLib(
        bank, first, last, [this, cat](qint64 item) { return m_parts.library.getItem(item, cat); }, items, a, b));
}

bool BankManagerRows::fun_WriteProgramsFromLib() {
    const QList<qint64> items = m_lib.get_Selected();
    const int first = m_prg.currentRow();
    if (items.isEmpty() || first < 0) return false;
    // Five programs from row 96 would end at 100; the end is cut to 98 and three places are
    // written. The question is worded from the cut range, so it names what will really be
    // replaced.
    const qint64 last = std::min<qint64>(first + items.size() - 1, 98);
    const auto [a, b] = writeTexts(first, last);
    return EXE_WriteProgramsFromLib(first, last, m_parts.library.CurrentCat(), a, b, items);
}

bool BankManagerRows::Bank_Paste() {
    const qint64 count = m_parts.library.Clip().Count();
    const QList<qint64> rows = m_prg.get_Selected();
    if (count == 0 || rows.isEmpty()) return false;
    const qint64 first = rows.front();
    // The size of the clip sets the range, not the number of selected rows: 3 programs pasted at
    // row 10 cover 10 to 12.
    const qint64 last = std::min<qint64>(first + count - 1, 98);
    const auto [a, b] = writeTexts(first, last);
    return EXE_PasteToProgramBank(first, last, a, b);
}

bool BankManagerRows::EXE_InitializeInBank() {
    const QList<qint64> rows = m_prg.get_Selected();
    if (rows.isEmpty()) return false;
    // The question names the first and last row, taking the list to be in row order. The job
    // receives the list itself, so unselected rows between them are not passed on.
    const auto [a, b] = writeTexts(rows.front(), rows.back());
    return EXE_Initialize_Programs_In_Bank(m_parts.current.Bank, a, b, rows);
}

bool BankManagerRows::Bank_Initialize() {
    // Works on the current program whatever rows are selected, and bypasses the queue and its
    // question texts. An invalid slot or missing senders give false.
    const qint64 bank = m_parts.current.Bank, program = m_parts.current.Program;
    if (!R12Sysex::ValidSlot(bank, program)) return false;
    // Stored once its dump left; the bank's lists are redrawn.
    return m_parts.senders && m_parts.senders->WriteProgram(InitProgram::Initial(), int(bank), int(program), true);
}


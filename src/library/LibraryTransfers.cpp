/*
 * Turns a set of programs into a BankWrite, the slots and the confirming texts, without writing
 * anything itself. The clipboard and the library each have an entry that gathers its programs, and
 * both end in Compose, which checks the place and cuts the set to the bank.
 */
#include "library/LibraryTransfers.h"

#include <algorithm>

#include "model/BankNames.h"
#include "library/ProgramLibrary.h"
#include "model/ProgramClipboard.h"
#include "model/ProgramStore.h"

namespace LibraryTransfers {

std::optional<BankWrite> Compose(const ProgramStore& store, qint64 bank, qint64 first,
                                 std::vector<ProgramImage> programs) {
    if (programs.empty() || !store.ValidSlot(bank, first)) return std::nullopt;
    BankWrite w;
    w.bank = bank;
    w.first = first;
    // Six programs from slot 95 would end at 100; last becomes 98 and the resize keeps the first
    // four.
    w.last = std::min<qint64>(first + qint64(programs.size()) - 1, ProgramStore::ProgramsPerBank - 1);
    programs.resize(size_t(w.last - first + 1));
    w.programs = std::move(programs);
    using BankNames::Format_BankProg;
    if (w.last == first) {
        // The question names the program now in the slot, the one about to be replaced; an empty
        // name stands in when the store has none.
        const ProgramImage* there = store.Image(bank, first);
        w.caption = QStringLiteral("Write/Replace Program: ");
        w.message = Format_BankProg(bank, first) + QLatin1Char(' ') +
                    (there ? QString::fromLatin1(there->TrimmedName()) : QString()) + QStringLiteral(" in the Bank?");
    } else {
        w.caption = QStringLiteral("Write/Replace Programs: ");
        w.message = Format_BankProg(bank, first) + QStringLiteral("  . . . ") + Format_BankProg(bank, w.last) +
                    QStringLiteral(" in the Bank?");
    }
    return w;
}

std::optional<BankWrite> copy_PasteToBank(const ProgramClipboard& clip, const ProgramStore& store, qint64 bank,
                                          qint64 first) {
    const QList<ProgramImage>& held = clip.Programs();
    return Compose(store, bank, first, std::vector<ProgramImage>(held.begin(), held.end()));
}

std::optional<BankWrite> WriteProgramsFromLib(const ProgramLibrary& library, qint64 cat, const QList<qint64>& rows,
                                              const ProgramStore& store, qint64 bank, qint64 first) {
    std::vector<ProgramImage> programs;
    programs.reserve(size_t(rows.size()));
    // A skipped row leaves no gap: the programs after it move up one slot.
    for (qint64 row : rows)
        if (const ProgramImage* image = library.Item(cat, row)) programs.push_back(*image);
    return Compose(store, bank, first, std::move(programs));
}

}  // namespace LibraryTransfers

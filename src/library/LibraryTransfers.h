#pragma once
// Programs written from the clipboard or the library into a bank of the
// instrument: the slots, and the caption and message the confirming "Send"
// window shows. The write queue itself (BankWriteQueue) is the composition
// root's (LibraryRoot), handed to the windows that write.
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "model/ProgramImage.h"

class ProgramLibrary;
class ProgramClipboard;
class ProgramStore;

namespace LibraryTransfers {

struct BankWrite {
    qint64 bank = 0;
    qint64 first = 0;
    qint64 last = 0;  // first + programs - 1, cut to 98
    QString caption;  // "Write/Replace Program: " or "Write/Replace Programs: "
    QString message;  // "U-1 5 Brass in the Bank?" / "U-1 5  . . . U-1 7 in the Bank?"
    std::vector<ProgramImage> programs;  // program first + k takes programs[k]
};

// The slots and texts for writing programs into (bank, first) on; none for
// no programs or a place outside banks 0-7 / programs 0-98. Programs beyond
// program 98 are dropped.
std::optional<BankWrite> Compose(const ProgramStore& store, qint64 bank, qint64 first,
                                 std::vector<ProgramImage> programs);
// The clipboard into the bank from first on (copy_PasteToBank).
std::optional<BankWrite> copy_PasteToBank(const ProgramClipboard& clip, const ProgramStore& store, qint64 bank,
                                          qint64 first);
// Library rows of a category (ascending) into the bank from first on
// (fun_WriteProgramsFromLib); rows not in the category are skipped.
std::optional<BankWrite> WriteProgramsFromLib(const ProgramLibrary& library, qint64 cat, const QList<qint64>& rows,
                                              const ProgramStore& store, qint64 bank, qint64 first);

}  // namespace LibraryTransfers

// The confirmed queue of program writes (EXE_PasteToProgramBank,
// EXE_WriteProgramsFromLib): asks, then writes one program per tick. False
// when nothing was queued.
class BankWriteQueue {
public:
    virtual ~BankWriteQueue() = default;
    virtual bool Queue(const LibraryTransfers::BankWrite& write) = 0;
};

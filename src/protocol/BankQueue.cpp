/*
 * Builds program dumps from the store and appends them to a queue that lives in the protocol's
 * current state, so dumps from one call stay for the next.
 */
#include "protocol/BankQueue.h"

#include "model/ModelAccess.h"
#include "protocol/ProtocolState.h"
#include "protocol/ProgramSends.h"
#include "core/R12Sysex.h"

namespace BankQueue {

QList<QByteArray>& Dumps() { return Protocol::Current().BankQueue; }

bool AppendProgram(const ProgramImage& program, qint64 bank, qint64 slot) {
    QByteArray dump = ProgramSends::BuildProgramDump(program, bank, slot);
    if (dump.isEmpty()) return false;
    Dumps().append(std::move(dump));
    return true;
}

int AppendBank(qint64 bank, bool fresh) {
    // Clearing comes before the bank check, so a fresh call with a bad bank still empties the
    // queue.
    if (fresh) Dumps().clear();
    if (!R12Sysex::ValidBank(bank)) return 0;
    int appended = 0;
    for (int slot = 0; slot < R12Sysex::ProgramsPerBank; ++slot) {
        const std::optional<ProgramImage> p = ModelAccess::Slot(bank, slot);
        if (p && AppendProgram(*p, bank, slot)) ++appended;
    }
    return appended;
}

}  // namespace BankQueue

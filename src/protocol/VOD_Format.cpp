/*
 * Collects program dumps, for a single program or a whole bank, in the queue held by the
 * protocol's current state.
 */
#include "protocol/VOD_Format.h"

#include "model/Declaration_Module.h"
#include "protocol/ProtocolState.h"
#include "protocol/ZZZZZ_Dumps.h"
#include "core/R12Sysex.h"

namespace VOD_Format {

QList<QByteArray>& Q_BANK_Q() { return Protocol::Current().BankQueue; }

bool Format_Program_Set(const ProgramImage& program, qint64 bank, qint64 slot) {
    QByteArray dump = ZZZZZ::Format_QOR_PROGRAM(program, bank, slot);
    if (dump.isEmpty()) return false;
    Q_BANK_Q().append(std::move(dump));
    return true;
}

int Format_Program_Bank(qint64 bank, bool fresh) {
    // The queue is emptied before the bank is checked, so a fresh call with a bad bank returns 0
    // and leaves it empty.
    if (fresh) Q_BANK_Q().clear();
    if (!R12Sysex::ValidBank(bank)) return 0;
    int appended = 0;
    for (int slot = 0; slot < R12Sysex::ProgramsPerBank; ++slot) {
        const std::optional<ProgramImage> p = Declaration_Module::Slot(bank, slot);
        if (p && Format_Program_Set(*p, bank, slot)) ++appended;
    }
    return appended;
}

}  // namespace VOD_Format

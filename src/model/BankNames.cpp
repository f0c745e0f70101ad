/*
 * Builds the display names of banks and programs from numbers that count from 0, banks 0 to 3
 * being the user banks. It also reads the row height from the current model's view and sets the
 * view mode there.
 */
#include "model/BankNames.h"

#include "model/ModelEvents.h"
#include "model/ModelState.h"

namespace BankNames {

qint64 RowsHeight() { return Model::Current().View().RowHeight(); }

namespace {
bool isUser(qint64 bank) { return bank < 4; }
}  // namespace

QString Bank_Name_Short(qint64 bank) {
    return (isUser(bank) ? QStringLiteral("U-") : QStringLiteral("F-")) + QString::number(bank + 1);
}

// Factory banks count from 1 again: bank 3 gives "User 4", bank 4 gives "Factory 1".
QString Bank_Name_Long(qint64 bank) {
    return isUser(bank) ? QStringLiteral("User ") + QString::number(bank + 1)
                        : QStringLiteral("Factory ") + QString::number(bank - 3);
}

QString Bank_Name_Buttons(qint64 bank) {
    return isUser(bank) ? QStringLiteral("U - ") + QString::number(bank + 1)
                        : QStringLiteral("F - ") + QString::number(bank - 3);
}

QString Bank_Prog_Name_Short(qint64 bank, qint64 program) {
    return Bank_Name_Short(bank) + QStringLiteral(": ") + QStringLiteral("%1").arg(program, 3, 10, QLatin1Char('0'));
}

// The program counts from 1 here, without padding: bank 0, program 5 gives "U-1 6".
QString Format_BankProg(qint64 bank, qint64 program) {
    return Bank_Name_Short(bank) + QLatin1Char(' ') + QString::number(program + 1);
}

void SetViewMode(qint64 mode) {
    Model::State& state = Model::Current();
    // Stored before the signal, so that a slot reading the view finds the new mode.
    state.View().mode = mode;
    emit state.Events().viewModeChanged(mode);
}

}  // namespace BankNames

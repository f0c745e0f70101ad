/*
 * Words a stretch of store programs for a question to the user, and turns a list's selection into
 * numbers. The two jobs share no state: the text comes from the store passed in, the numbers from
 * the selection's own model. Neither changes what it reads.
 */
#include "protocol/ProgramRange.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <algorithm>

#include "core/R12Sysex.h"
#include "model/ModelAccess.h"
#include "model/ProgramStore.h"

namespace Sends {

namespace {

QString storeName(const ProgramStore& store, qint64 bank, qint64 program) {
    const ProgramImage* p = store.Image(bank, program);
    return p ? QString::fromLatin1(p->Name()) : QString();
}

// Reads an optional sign and the digits after it, and stops at the first other character: "12
// Strings" gives 12, "-3.9" gives -3. A lone sign, or a number too large for qint64, gives 0.
qint64 leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
    const qsizetype digits = end;
    while (end < t.size() && t[end].isDigit()) ++end;
    if (end == digits) return 0;
    bool ok = false;
    const qint64 v = t.left(end).toLongLong(&ok);
    return ok ? v : 0;
}

}  // namespace

QString String_ProgramRange(const ProgramStore& store, qint64 bank1, qint64 program1, qint64 bank2,
                            qint64 program2) {
    bank1 = std::clamp<qint64>(bank1, 0, R12Sysex::MaxBank);
    bank2 = std::clamp<qint64>(bank2, 0, R12Sysex::MaxBank);
    program1 = std::clamp<qint64>(program1, 0, R12Sysex::MaxProgram);
    program2 = std::clamp<qint64>(program2, 0, R12Sysex::MaxProgram);
    const QString first =
        ModelAccess::FormatPrg(bank1, program1) + QStringLiteral("  ") + storeName(store, bank1, program1);
    const QString second =
        ModelAccess::FormatPrg(bank2, program2) + QStringLiteral("  ") + storeName(store, bank2, program2);
    // A single program's text is returned untrimmed, so without a stored image it ends in the two
    // separator spaces.
    if (bank1 == bank2 && program1 == program2) return first;
    if (program2 == program1 + 1) return first.trimmed() + QStringLiteral(" and ") + second.trimmed();
    return first.trimmed() + QStringLiteral("... to ") + second.trimmed();
}

QList<qint64> Get_ProgramRange(const QItemSelectionModel& selection, int column) {
    QList<qint64> rows;
    const QAbstractItemModel* model = selection.model();
    if (!model || !selection.hasSelection()) return rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        // Selecting the first cell is enough; the whole row need not be selected.
        if (!selection.isRowSelected(r, QModelIndex()) && !selection.isSelected(model->index(r, 0))) continue;
        if (column < 0)
            rows.append(r);
        else
            rows.append(leadingNumber(model->index(r, column).data().toString()));
    }
    return rows;
}

}  // namespace Sends

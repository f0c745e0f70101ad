/*
 * Holds the rules behind a patch-maker row: how its choice is written out, stepped and copied. The
 * functions keep no state; they look the source up in the store at each call, and a null image
 * there means an empty slot. Increment and Apply report by their result whether anything changed.
 */
#include "patchmaker/PatchRows.h"

#include "model/ProgramStore.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"

namespace PatchRows {

QString BankProg(qint64 bank, qint64 program) {
    const bool user = bank < 4;
    return QString(user ? QLatin1Char('U') : QLatin1Char('F')) + QString::number(user ? bank + 1 : bank - 3) +
           QStringLiteral(" P") + QString::number(program + 1);
}

QString LayerName(qint64 layer) { return layer == 0 ? QStringLiteral("A") : QStringLiteral("B"); }

// A carry lands on the first or last program of the next bank: bank 2, program 98 plus 1 gives
// bank 3, program 0. When it returns false, bank and program are untouched.
bool Increment(qint64& bank, qint64& program, qint64 step) {
    const qint64 n = program + step;
    if (n < 0) {
        if (bank <= 0) return false;
        --bank;
        program = 98;
    } else if (n > 98) {
        if (bank >= 7) return false;
        ++bank;
        program = 0;
    } else {
        program = n;
    }
    return true;
}

QByteArray SourceName(const ProgramStore& store, qint64 bank, qint64 program) {
    const ProgramImage* source = store.Image(bank, program);
    return source ? source->Name() : QByteArray();
}

QString StatusText(const ProgramStore& store, const Choice& row, int target) {
    const QString column = target == 0 ? QStringLiteral("A") : QStringLiteral("B");
    const QString name = QString::fromLatin1(SourceName(store, row.bank, row.program));
    if (row.group == 0)
        return QStringLiteral("Replace Layer ") + column + QStringLiteral(" with Layer ") + LayerName(row.layer) +
               QStringLiteral(" from: ") + BankProg(row.bank, row.program) + name;
    // A group number outside the name table gives an empty group name instead of reading past its
    // end.
    const QString group =
        row.group > 0 && row.group < R12Module::GroupCount ? QString(R12Module::GrpName[std::size_t(row.group)]).toLower() : QString();
    return QStringLiteral("Replace ") + group + QStringLiteral(" group in Layer ") + column +
           QStringLiteral(" with parameters from Layer ") + LayerName(row.layer) + QLatin1Char(' ') +
           BankProg(row.bank, row.program) + name;
}

bool Apply(ProgramImage& edit, const ProgramStore& store, const Choice& row, int target) {
    const ProgramImage* image = store.Image(row.bank, row.program);
    if (!image) return false;
    // The field view works on edit itself, so the copy needs no write back.
    ProgramFields changed(edit);
    const int layer = row.layer == 0 ? 0 : 1;
    if (row.group == 0)
        changed.Fun_SetLayer(layer, target, *image);
    else
        changed.Fun_SetGroup(layer, target, int(row.group), *image);
    return true;
}

}  // namespace PatchRows

#pragma once
// The texts and rows of a range of programs chosen in a list, for the
// questions asked before programs are written.
#include <QList>
#include <QString>

class ProgramStore;
class QItemSelectionModel;

namespace Sends {

// The text of a range of store programs ("U1 P 5  <name>", "... and ...",
// "...... to ..."); arguments outside the banks and programs are clamped.
QString String_ProgramRange(const ProgramStore& store, qint64 bank1, qint64 program1, qint64 bank2,
                            qint64 program2);

// The selected rows of a list, in row order: with a column below 0 the row
// numbers, else the number that the row's cell in that column starts with
// (truncated toward zero; 0 for a text that starts with none).
QList<qint64> Get_ProgramRange(const QItemSelectionModel& selection, int column);

}  // namespace Sends

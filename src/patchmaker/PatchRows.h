#pragma once
// What a row of the patch maker does, free of widgets: the source it names
// (a store program and one of its layers), the wheel's step through the 792
// store programs, the row's label and status text, and its copy into the
// edit buffer (a whole layer for row 0, one parameter group otherwise).
#include <QByteArray>
#include <QString>
#include <QtGlobal>

class ProgramImage;
class ProgramStore;
class ProgramImage;

namespace PatchRows {

// A row's choice: bank 0-7 (U1-U4, F1-F4), program 0-98, source layer 0/1,
// and its group (0 the whole layer, 1-14 and 16 a parameter group).
struct Choice {
    qint64 group = 0;
    qint64 bank = 0;
    qint64 program = 0;
    qint64 layer = 0;
};

// The rows of a column, top to bottom after row 0.
inline constexpr int GroupRows[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};

// "U1 P1" ... "U4 P99", "F1 P1" ... "F4 P99".
QString BankProg(qint64 bank, qint64 program);
// "A" or "B".
QString LayerName(qint64 layer);
// Where one wheel step of `step` programs lands (the banks carry; both ends
// stay). False when it does not move.
bool Increment(qint64& bank, qint64& program, qint64 step);
// The 20 stored name bytes of the store program, or empty for an empty slot.
QByteArray SourceName(const ProgramStore& store, qint64 bank, qint64 program);
// The row's status text for target layer 0 (A) or 1 (B).
QString StatusText(const ProgramStore& store, const Choice& row, int target);
// Copies the row's layer or group of its source into the edit program's
// target layer. False, copying nothing, when the source slot is empty.
bool Apply(ProgramImage& edit, const ProgramStore& store, const Choice& row, int target);

}  // namespace PatchRows

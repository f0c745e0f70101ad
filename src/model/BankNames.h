#pragma once
// The names of the instrument's banks and bank programs as the windows show
// them, the instrument's name, and the view modes of the program lists.
// Banks are numbered from 0: 0-3 the user banks, 4-7 the factory banks; a
// bank number below 4 takes the user form, every other the factory form.
#include <QString>
#include <QtGlobal>

namespace BankNames {

inline constexpr QLatin1StringView SYNTH_NAME{"Rodazed 12"};

// "U-1" ... "U-4", "F-5" ... "F-8" (the factory banks keep bank + 1).
QString Bank_Name_Short(qint64 bank);
// "User 1" ... "User 4", "Factory 1" ... "Factory 4".
QString Bank_Name_Long(qint64 bank);
// "U - 1" ... "U - 4", "F - 1" ... "F - 4": the captions of bank buttons.
QString Bank_Name_Buttons(qint64 bank);
// Bank_Name_Short, ": ", the program from 0 in three digits ("U-1: 007").
QString Bank_Prog_Name_Short(qint64 bank, qint64 program);
// "U-1 1" ... "F-8 99": the program counted from 1.
QString Format_BankProg(qint64 bank, qint64 program);

// --- view modes of the program lists ------------------------------------
// Mode 0 expanded (48-pixel rows), 1 names only (20), 2 and any other
// number names and categories (32). Every run starts expanded.
enum ViewMode : qint64 { Expanded = 0, NamesOnly = 1, NamesAndCategories = 2 };
constexpr qint64 RowHeightOfMode(qint64 mode) { return mode == Expanded ? 48 : mode == NamesOnly ? 20 : 32; }
// The view mode as last chosen (the model's state holds the run's): every
// program list takes its row height when it opens.
struct ListView {
    qint64 mode = Expanded;
    qint64 RowHeight() const { return RowHeightOfMode(mode); }
};
// The row height of the run's view mode.
qint64 RowsHeight();
// Sets RowsHeight from a mode and tells the state's events
// (ModelEvents::viewModeChanged), which the bank manager's grids follow.
void SetViewMode(qint64 mode);

}  // namespace BankNames

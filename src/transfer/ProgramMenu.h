#pragma once
// The context menu both bank windows offer on their program list: for one
// selected row "Copy  <place>  <name>", a separator and "Audit - send to
// edit buffer"; for several "Copy  Programs". Copy puts the rows' programs
// on the library clipboard (rows without one skipped); audit sends the one
// program to the edit buffer.
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

#include "model/ProgramImage.h"

class ProgramClipboard;
namespace ModelSenders {
class ProgramSenders;
}
class QEvent;
class QWidget;

namespace ProgramMenu {

// The program of a row, or none when the row holds none.
using RowProgram = std::function<std::optional<ProgramImage>(int row)>;

// The items for the selected rows of a bank's list (empty: no menu; "" a
// separator); `name` gives the name shown for a program.
QStringList Items(qint64 bank, const QList<int>& rows, const RowProgram& program,
                  const std::function<QByteArray(const ProgramImage&)>& name);
// What the item does: copies to the clipboard, or sends the program to the
// edit buffer through the senders.
void Chosen(int item, const QList<int>& rows, const RowProgram& program, ProgramClipboard& clipboard,
            ModelSenders::ProgramSenders& senders);
// Pops the items up where the context-menu event happened; the chosen
// item's index goes to `chosen`. False (nothing shown) without items.
bool Pop(QWidget* parent, QEvent* contextEvent, const QStringList& items, const std::function<void(int)>& chosen);

}  // namespace ProgramMenu

#pragma once
// What the program windows of the transfers work on, handed in by the
// composition root.
//
// "Rename " and "Write Program": the program store and the edit buffer, the
// senders of whole programs, where the user is told, the bank program last
// selected, the category labels of the run, the category pop-up and the
// request for the instrument's edit buffer.
//
// "Bank Loader" and "Save As SysEx File": the clipboard their program menu
// copies to, the senders it auditions through, the category labels their
// lists show and where the user is told.
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "model/CategoryNames.h"

class EditBuffer;
class ModelEvents;
class ProgramClipboard;
class ProgramStore;
namespace Model {
struct Selection;
}
namespace ModelSenders {
class ProgramSenders;
}

namespace Transfer {

struct ProgramWindowParts {
    ProgramStore& store;
    EditBuffer& edit;
    ModelSenders::ProgramSenders& senders;
    ModelEvents& events;
    const Model::Selection& selection;
    const CategoryLabels& categoryLabels;
    // Pops up the categories: the one chosen, -1 none.
    std::function<qint64()> chooseCategory;
    // Asks the instrument for its edit buffer.
    std::function<void()> requestEditBuffer;
};

struct BankWindowParts {
    ProgramClipboard& clipboard;
    ModelSenders::ProgramSenders& senders;
    const CategoryLabels& categoryLabels;
    std::function<void(const QString& message)> tell;
};

// The category the pop-up chose, with its label; none when nothing was.
inline std::optional<std::pair<qint64, QString>> ChosenCategory(const ProgramWindowParts& parts) {
    const qint64 c = parts.chooseCategory ? parts.chooseCategory() : -1;
    if (c < 0 || c >= qint64(parts.categoryLabels.size())) return std::nullopt;
    return std::pair{c, parts.categoryLabels[size_t(c)]};
}

}  // namespace Transfer

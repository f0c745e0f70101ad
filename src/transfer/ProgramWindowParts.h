#pragma once
// What the "Rename " and "Write Program" windows work on, handed in by the
// composition root: the program store and the edit buffer, the senders of
// whole programs, where the user is told, the bank program last selected,
// the category labels of the run, the category pop-up and the request for
// the instrument's edit buffer.
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>

class EditBuffer;
class ModelEvents;
class ProgramStore;
namespace Model {
struct Selection;
}
namespace ModuleNew {
class ProgramSenders;
}

namespace Transfer {

struct ProgramWindowParts {
    ProgramStore& store;
    EditBuffer& edit;
    ModuleNew::ProgramSenders& senders;
    ModelEvents& events;
    const Model::Selection& selection;
    const std::array<QString, 32>& categoryLabels;
    // Pops up the categories: the one chosen, -1 none.
    std::function<qint64()> chooseCategory;
    // Asks the instrument for its edit buffer.
    std::function<void()> requestEditBuffer;
};

// The label of a category; empty outside 0-31.
inline QString LabelOf(const ProgramWindowParts& parts, qint64 category) {
    return category >= 0 && category < qint64(parts.categoryLabels.size()) ? parts.categoryLabels[size_t(category)]
                                                                            : QString();
}

// The category the pop-up chose, with its label; none when nothing was.
inline std::optional<std::pair<qint64, QString>> ChosenCategory(const ProgramWindowParts& parts) {
    const qint64 c = parts.chooseCategory ? parts.chooseCategory() : -1;
    if (c < 0 || c >= qint64(parts.categoryLabels.size())) return std::nullopt;
    return std::pair{c, parts.categoryLabels[size_t(c)]};
}

}  // namespace Transfer

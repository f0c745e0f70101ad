#pragma once
// What the "Rename " and "Write Program" windows work on, handed in by the
// composition root: the program store and the edit buffer, the senders of
// whole programs, where the user is told, the bank program last selected and
// the category labels of the run.
#include <QString>
#include <array>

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
};

}  // namespace Transfer

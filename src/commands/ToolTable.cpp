#include "commands/ToolTable.h"

#include <array>

namespace ToolTable {

namespace {
using A = Act;
using T = Tool;

// The editors list's names in the order they are compared; the tool codes
// without a name after them. The dispatcher hands its codes below 500 on by
// name and the others by tool code.
constexpr std::array<Entry, 19> table{{
    {"Receive", 0, 71, A::RequestEditBuffer, T::MainWindow},
    {"Send", 0, 70, A::SendEditBuffer, T::MainWindow},
    {"Snap", 800, 800, A::AddSnapshot, T::MainWindow},
    {"Write", 0, 104, A::Open, T::WriteProgram},
    {"Layer A", 0, 0, A::Open, T::MainWindow},
    {"Controls", 0, 0, A::Nothing, T::MainWindow},
    {"Global", 0, 106, A::Open, T::GlobalView},
    {"Piano", 0, 200, A::Open, T::PianoWindow},
    {"Pad", 0, 0, A::Open, T::XYPad},
    {"MIDI", 0, 0, A::Open, T::MidiSetup},
    {"Save All", 0, 0, A::SaveAll, T::MainWindow},
    {"Load All", 0, 0, A::LoadAll, T::MainWindow},
    {"Morpher", 505, 505, A::Open, T::MorpherView},
    {"Genetics", 503, 503, A::Open, T::GeneticsView},
    {"Banks", 0, 99, A::Open, T::BanksView},
    {"", 501, 0, A::Open, T::BankManager},
    {"", 506, 0, A::Open, T::Snapshots},
    {"", 508, 508, A::Open, T::PhantomBanks},
    // The search window of the bank programs (the bank manager's Bank > Search).
    {"Search", 0, 0, A::Open, T::LibrarySearch},
}};
}  // namespace

std::span<const Entry> Entries() { return table; }

const Entry* ByName(const QString& name) {
    if (name.isEmpty()) return nullptr;
    for (const Entry& e : table)
        if (name == QLatin1String(e.name)) return &e;
    return nullptr;
}

const Entry* ByAccess(qint64 code) {
    if (code == 0) return nullptr;
    for (const Entry& e : table)
        if (e.access == code) return &e;
    return nullptr;
}

const Entry* ByCommand(qint64 code) {
    if (code == 0) return nullptr;
    for (const Entry& e : table)
        if (e.command == code) return &e;
    return nullptr;
}

}  // namespace ToolTable

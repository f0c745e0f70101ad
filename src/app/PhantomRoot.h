#pragma once
// The phantom banks and the snapshots of one run, owned by the composition
// root (R12Services): the banks with their commands, the snapshots with
// theirs, and the snapshot file's way into the snapshots. What the commands
// reach beyond the feature (the program store, the top offspring, the tool
// windows, the bank transfers, the installed pop-up menus and message box,
// the loading flag) is handed in here, once. The snapshots give the
// commands their Add Snapshot while they exist.
#include <functional>
#include <memory>

class CommandService;
class GeneratorRoot;
class PhantomBanks;
class PhantomCommands;
class ProgramClipboard;
class SnapCommands;
class SnapShots;
class ToolWindows;
namespace FileHooks {
class SnapshotList;
}
namespace Model {
class State;
}
namespace Protocol {
struct State;
}
namespace Transfer {
class Transfers;
}

class PhantomRoot {
public:
    // showEditor brings the voice editor's first page forward in the main
    // window (what the banks' commands do after a program is sent to edit).
    // clipboard: the program clipboard the banks and snapshots share with
    // the program lists.
    PhantomRoot(Model::State& state, ProgramClipboard& clipboard, const GeneratorRoot& generators,
                Protocol::State& protocol, ToolWindows& tools, Transfer::Transfers& transfers,
                CommandService& commands, std::function<void()> showEditor);
    ~PhantomRoot();
    PhantomRoot(const PhantomRoot&) = delete;
    PhantomRoot& operator=(const PhantomRoot&) = delete;

    PhantomBanks& Banks() { return *m_banks; }
    PhantomCommands& BankCommands() { return *m_bankCommands; }
    SnapShots& Snaps() { return *m_snaps; }
    SnapCommands& SnapActs() { return *m_snapCommands; }
    // What the snapshot file reads into and writes from (the protocol's
    // FileHooks::Snapshots, installed by the root).
    FileHooks::SnapshotList& SnapshotFile() { return *m_snapshotFile; }

private:
    CommandService& m_commands;
    std::unique_ptr<PhantomBanks> m_banks;
    std::unique_ptr<PhantomCommands> m_bankCommands;
    std::unique_ptr<SnapShots> m_snaps;
    std::unique_ptr<SnapCommands> m_snapCommands;
    std::unique_ptr<FileHooks::SnapshotList> m_snapshotFile;
};

#pragma once
// What the protocol holds for one run of the editor, in one object the
// composition root owns: its service (the tool-request watchdog and the
// protocol's signals), the seams the file code and the transfers call out
// through (dialogs, message box, bank loader, snapshot list, OS-update
// window, arpeggiator templates, the "Receive" window, the edit surface),
// the queue of bank dumps to transmit, the pending marks of the edit-buffer
// requests made for a tool and the dropped-dump warning. Tests make a fresh
// one (a fresh root) for every case.
//
// The names the rest of the editor has always used (FileServices::Dialogs,
// FileHooks, ProtocolSeams::EdP, BankQueue::Dumps,
// SysexExchange::WRITE_ADD_*, ProtocolService::Current) are thin facades
// that reach the state attached here by the root.
#include <QByteArray>
#include <QList>
#include <stdexcept>

#include "core/StateAnchor.h"

class ProtocolService;
class FileDialogService;
class MessageBoxService;
namespace FileHooks {
class BankLoader;
class SnapshotList;
class OSUpdateWindow;
class ArpTemplates;
}  // namespace FileHooks
namespace ProtocolSeams {
class EditSurface;
}  // namespace ProtocolSeams

namespace Protocol {

// What the reception of program dumps asks of the reception of whole banks
// while one runs (CurrentProgram::Receiving()): the transfers' bank
// transfer, installed by the root.
class BankReception {
public:
    virtual ~BankReception() = default;
    // Whether a program dump for the slot belongs to the run.
    virtual bool Takes(int bank, int program) const = 0;
    // The dump was stored in its slot: the run moves on.
    virtual void Received(int bank, int program) = 0;
};

struct State {
    // The protocol's service and the reception of whole banks of the run
    // (the root's; not owned).
    ProtocolService* Service = nullptr;
    BankReception* Reception = nullptr;

    // The seams (not owned; installed by the root or by the window that
    // provides one; nullptr: none).
    FileDialogService* Dialogs = nullptr;
    MessageBoxService* Messages = nullptr;
    FileHooks::BankLoader* Loader = nullptr;
    FileHooks::SnapshotList* Snapshots = nullptr;
    FileHooks::OSUpdateWindow* OSUpdate = nullptr;
    FileHooks::ArpTemplates* Arp = nullptr;

    // The bank dumps queued for transmission (Dumps).
    QList<QByteArray> BankQueue;
    // An edit-buffer request went out for the library clipboard, a phantom
    // bank or the write-program action (WaitingForCopy/PHAN/WRITE).
    struct ToolMarks {
        bool ToCopy = false;
        bool ToPhantom = false;
        bool ToWrite = false;
    };
    ToolMarks WriteAdd;
    // A program dump was dropped for want of a bank transfer (warned once
    // per stretch).
    bool DumpDropWarned = false;

    // Everything back to its start but the service and the bank reception.
    void Reset();
};

// No state attached: a facade was used outside a run of the editor.
class NoStateError : public std::logic_error {
public:
    NoStateError() : std::logic_error("no protocol state attached") {}
};

// The state the facades reach; throws NoStateError when none is attached.
State& Current();
// The attached state, or nullptr.
State* Attached();
// Attaches a state (not owned; nullptr detaches). The composition root does
// this for its own state; tests without a root use a StateScope.
void Attach(State* state);

// A state of its own attached for the scope's lifetime; the one it replaced
// comes back after.
class StateScope : public Core::AnchorScope<State> {
public:
    StateScope();
};

}  // namespace Protocol

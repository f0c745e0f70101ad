/*
 * Gives the tool registry a maker for each transfer and program window and, for some, a second
 * function that passes the ToolRequest on to the window. The makers capture the services or the
 * transfers by reference and collect a window's parts only when they run, so those objects must
 * outlive the registrations. Questions go through one adapter that fixes the button set for each
 * window. Nothing here deletes a window; the receive window alone leaves a trace outside itself,
 * which its destruction takes back.
 */
#include "app/ToolsTransfer.h"

#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "core/Seams.h"
#include "files/ProgramFiles.h"
#include "files/DialogFiles.h"
#include "files/KeptDataFiles.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "protocol/FileServices.h"
#include "protocol/ProtocolSeams.h"
#include "protocol/ProtocolState.h"
#include "protocol/SysexExchange.h"
#include "transfer/BankTransfer.h"
#include "transfer/OsUpdateWindow.h"
#include "transfer/BankLoaderWindow.h"
#include "transfer/SysexSaverWindow.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/SendWindow.h"
#include "transfer/Transfers.h"
#include "transfer/TransmitWindow.h"
#include "transfer/RenameWindow.h"
#include "transfer/WriteProgramWindow.h"

namespace App {

namespace {

// A window's question through the start's asker; without one the answer is
// no.
ReceiveWindow::Ask asking(AskLater ask, bool cancelOK) {
    // Binds the button choice, so that the window passes only itself, the question and the answer
    // function. Without an asker the answer function runs before this call returns, and the
    // returned EndQuestion is empty because no question is left open; a caller must be ready for
    // both.
    return [ask, cancelOK](QWidget& asker, const QString& q, std::function<void(bool)> answer) {
        if (ask) return ask(asker, q, std::move(answer), cancelOK);
        answer(false);
        return ReceiveWindow::EndQuestion();
    };
}

// What the rename and write windows work on: the state's store, edit buffer,
// selection and category labels, the root's senders and messages, the
// category pop-up and the edit-buffer request.
Transfer::ProgramWindowParts programParts(R12Services& services) {
    Model::State& state = services.State();
    return {state.Store(),
            state.Edit(),
            services.Senders(),
            state.Events(),
            state.Current(),
            state.CategoryLabels(),
            [&state] {
                // -1 stands for no category, here when no pop-up menus are installed.
                Popup::PopupMenu* popups = Seams::Use(state.Popups, "pop-up menus");
                return popups ? Popup::ChooseCategory(*popups) : -1;
            },
            [] { SysexExchange::Dump_Request(6, 0, 0); }};
}

// What the bank loader and the saver work on: the root's clipboard and
// senders, the state's category labels, the file layer's messages.
Transfer::BankWindowParts bankParts(R12Services& services) {
    return {services.Clipboard(), services.Senders(), services.State().CategoryLabels(),
            [](const QString& message) { FileServices::Tell(message); }};
}

// The rename: the place comes with the request (RenameKind; without a kind
// a bank program when a bank is named, else the edit buffer).
void registerRename(ToolRegistry& tools, R12Services& services) {
    tools.Register(
        Tool::Rename, [&services] { return new RenameWindow(programParts(services), services.Transfers().Renames()); },
        [&services](QWidget& window, const ToolRequest& r) {
            auto& w = static_cast<RenameWindow&>(window);
            Model::State& state = services.State();
            // A kind in the request wins over everything else. With kind 0, bank 0 still counts as
            // a named bank, since the test is >= 0; bank -1 leads to the edit buffer.
            const qint64 kind = r.kind ? r.kind : r.bank >= 0 ? RenameKind::Bank : RenameKind::EditBuffer;
            switch (kind) {
            case RenameKind::Bank:
                // The store can have no image for the place; the window then keeps what it showed
                // before. The snapshot and edit-buffer cases hold back in the same way when there
                // is no subject or the buffer is not ready.
                if (const ProgramImage* p = state.Store().Image(r.bank, r.program))
                    w.Set_Rename(*p, r.bank, r.program, QStringLiteral("BN"));
                break;
            case RenameKind::Library: w.Set_RenameLib(r.bank, r.program, QStringLiteral("LL")); break;
            case RenameKind::Phantom: w.Set_RenamePhan(r.program); break;
            case RenameKind::Snapshot:
                if (r.subject) w.Set_Rename(*r.subject, 0, r.program, QStringLiteral("SN"));
                break;
            case RenameKind::EditBuffer:
                if (state.Edit().Ready()) w.Set_Rename(state.Edit().Program(), 0, 0, QStringLiteral("ED"));
                break;
            default: break;
            }
        });
}

// The "Bank Loader" lists what the file loaders staged; the saver writes
// sysex files.
void registerLoaderWindows(ToolRegistry& tools, R12Services& services) {
    Transfer::Transfers& transfers = services.Transfers();
    tools.Register(
        Tool::BankLoader,
        [&services] {
            return new BankLoaderWindow(services.Transfers(), bankParts(services),
                                 {[] { DialogFiles::F_LOAD(15, QString(), 98, 0); },
                                  [] { ProgramFiles::Load_Single_Bank_As(0, QString()); },
                                  [] { DialogFiles::F_LOAD(6, QString(), 0, 0); }});
        },
        [&transfers](QWidget& window, const ToolRequest&) {
            // Nothing may be staged when the request comes; the list is then left alone. The
            // result is tested and used in one step, since a take is meant to be made once for
            // each showing.
            if (const auto load = transfers.TakeLoad()) static_cast<BankLoaderWindow&>(window).ShowLoad(*load);
        });
    tools.Register(Tool::SysexSaver, [&services] {
        return new SysexSaverWindow(services.State().Store(), bankParts(services), [](const QByteArray& bytes, bool& chosen) {
            const bool written = DialogFiles::F_SAVE(151, QString(), 0, bytes);
            // Read after F_SAVE has returned, since the file name is what tells whether one was
            // chosen: an empty name reports no choice. The window thus gets two separate answers,
            // chosen and written.
            chosen = !KeptDataFiles::FILEMANFileName().isEmpty();
            return written;
        });
    });
}

}  // namespace

void RegisterTransferWindows(ToolRegistry& tools, R12Services& services, AskLater ask) {
    Transfer::Transfers& transfers = services.Transfers();
    tools.Register(Tool::Transmit, [&transfers] { return new TransmitWindow(transfers); });
    // The queue is looked up when the window is made, not at registration.
    tools.Register(Tool::TransmitQueue,
                   [&transfers] { return new QueueTransmitWindow(transfers, Protocol::Current().BankQueue); });
    tools.Register(Tool::SendWindow, [&transfers] { return new SendWindow(transfers); });
    // The maker keeps its own copy of the asker, so the caller's may go. The request's kind
    // reaches the window through ShowMe.
    tools.Register(
        Tool::ReceiveWindow,
        [&services, ask] {
            BankTransfer& transfer = services.Transfer();
            auto* w = new ReceiveWindow(transfer, services.Transfers(), asking(ask, true));
            // The bank transfer reports to the open window.
            ProtocolSeams::ReceiveWindow* shown = w;
            // Installed through the seam's type. The converted pointer is kept in shown because
            // the destroyed handler below needs that same value to compare with.
            transfer.SetWindow(shown);
            // QObject emits destroyed from its own destructor, when the ReceiveWindow part is
            // already gone, so shown is only compared and must not be dereferenced there. The
            // comparison keeps a later window in place: if a second one was installed before the
            // first is destroyed, the first does not clear it. The handler has no context object,
            // so the transfer must still exist when the window dies.
            QObject::connect(w, &QObject::destroyed, [&transfer, shown] {
                if (transfer.Window() == shown) transfer.SetWindow(nullptr);
            });
            return w;
        },
        [](QWidget& window, const ToolRequest& request) { static_cast<ReceiveWindow&>(window).ShowMe(request.kind); });
    tools.Register(Tool::WriteProgram, [&services] { return new WriteProgramWindow(programParts(services)); });
    registerRename(tools, services);
    registerLoaderWindows(tools, services);
    // With false the question carries "&OK" and "&NO", where the receive window asks with
    // "&Cancel" and "&OK".
    tools.Register(Tool::OsUpdate, [&transfers, ask] { return new OsUpdateWindow(transfers, asking(ask, false)); });
}

}  // namespace App

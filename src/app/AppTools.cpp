#include "app/AppTools.h"

#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "arp/ArpEdit.h"
#include "arp/Arp_Lib_Win.h"
#include "arp/ArpTools.h"
#include "protocol/ProtocolSeams.h"
#include "protocol/Transfers.h"
#include "transfer/OsUpdateWindow.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/SendWindow.h"
#include "transfer/TransmitWindow.h"
#include "model/SnapShots.h"
#include "phantom/PhanSnd.h"
#include "phantom/SnapWindow.h"
#include "mainwin/EditX.h"
#include "mainwin/ViewSwitch.h"
#include "setupwin/MIDI_IO.h"
#include "shellwin/About.h"
#include "shellwin/PrefWin.h"

namespace App {

namespace {
// The tools that are the main window or one of its views.
constexpr Tool MainWindowTools[] = {Tool::MainWindow,  Tool::VoiceEditor,  Tool::BanksView,
                                    Tool::GlobalView,  Tool::GeneticsView, Tool::MorpherView};

ToolRegistry::Shown view(EditX& window, int which) {
    return {[&window, which] { window.OrganizeEdit(which); },
            [&window, which] { return window.isVisible() && window.Display_Type() == which; },
            {}};
}
}  // namespace

void RegisterToolWindows(ToolRegistry& tools) {
    // Each keeps its one instance and destroys itself when closed.
    tools.Register(Tool::Preferences, [] { return PrefWin::Instance(); });
    tools.Register(Tool::About, [] { return About::Instance(); });
    // Made hidden at the start and only hidden by its close box.
    tools.Register(Tool::MidiSetup,
                   ToolRegistry::Shown{[] { MIDI_IO::Instance()->ShowWindow(); },
                                       [] {
                                           const MIDI_IO* w = MIDI_IO::Existing();
                                           return w && w->isVisible();
                                       },
                                       [] {
                                           if (MIDI_IO* w = MIDI_IO::Existing()) w->hide();
                                       }});
}

void RegisterArpWindows(ToolRegistry& tools, Model::State& state, ArpTemplModule& templates) {
    for (qint64 layer : {0, 1}) {
        const Tool other = ArpTools::EditorOf(1 - layer);
        tools.Register(ArpTools::EditorOf(layer), [&tools, &state, layer, other]() -> QWidget* {
            // One editor at a time.
            tools.Close(other);
            auto* window = new ArpEdit(state);
            window->ShowMe(layer);
            return window;
        });
    }
    tools.Register(Tool::ArpTemplates, [&state, &templates]() -> QWidget* { return new Arp_Lib_Win(state, templates); });
void RegisterTransferWindows(ToolRegistry& tools, R12Services& services, AskLater ask) {
    Transfer::Transfers& transfers = services.Transfers();
    tools.Register(Tool::Transmit, [&transfers] { return new TransmitWindow(transfers); });
    tools.Register(Tool::TransmitQueue, [&transfers] { return new QueueTransmitWindow(transfers); });
    tools.Register(Tool::SendWindow, [&transfers] { return new SendWindow(transfers); });
    tools.Register(
        Tool::ReceiveWindow,
        [&services, ask] {
            auto* w = new ReceiveWindow(services.Transfer(), services.Transfers(),
                                        [ask](const QString& q, std::function<void(bool)> answer) {
                                            if (ask)
                                                ask(q, std::move(answer), true);
                                            else
                                                answer(false);
                                        });
            // The bank transfer reports to the open window.
            ProtocolSeams::Receiver = w;
            QObject::connect(w, &QObject::destroyed, [w] {
                if (ProtocolSeams::Receiver == static_cast<ProtocolSeams::ReceiveWindow*>(w))
                    ProtocolSeams::Receiver = nullptr;
            });
            return w;
        },
        [](QWidget& window, const ToolRequest& request) { static_cast<ReceiveWindow&>(window).ShowMe(request.kind); });
    tools.Register(Tool::OsUpdate, [&transfers, ask] {
        return new OsUpdateWindow(transfers, [ask](const QString& q, std::function<void(bool)> answer) {
            if (ask)
                ask(q, std::move(answer), false);
            else
                answer(false);
        });
    });
}

void RegisterMainWindow(ToolRegistry& tools, EditX& window) {
    tools.Register(Tool::MainWindow, ToolRegistry::Shown{[&window] {
                                                             window.show();
                                                             window.raise();
                                                             window.activateWindow();
                                                         },
                                                         [&window] { return window.isVisible(); },
                                                         {}});
    const std::pair<Tool, int> views[] = {{Tool::VoiceEditor, ViewSwitch::Voice},
                                          {Tool::BanksView, ViewSwitch::Banks},
                                          {Tool::GlobalView, ViewSwitch::GlobalSettings},
                                          {Tool::GeneticsView, ViewSwitch::Genetics},
                                          {Tool::MorpherView, ViewSwitch::Morpher}};
    for (const auto& [tool, which] : views)
        if (window.HasView(which))
            tools.Register(tool, view(window, which));
        else
            tools.Unregister(tool);
}

void RegisterPhantomWindows(ToolRegistry& tools, R12Services& services) {
    // Discarded by its close box and made anew at the next opening.
    tools.Register(Tool::PhantomBanks, [&services] { return new PhanSnd(services.PhantomActs()); });
    // Only hidden by its close box; a snapshot asked for is added first.
    tools.Register(
        Tool::Snapshots, [&services] { return new SnapWindow(services.Snaps(), services.SnapActs()); },
        [&services](QWidget&, const ToolRequest& request) {
            if (request.subject) services.Snaps().Add(*request.subject);
        });
}

void UnregisterMainWindow(ToolRegistry& tools) {
    for (Tool tool : MainWindowTools) tools.Unregister(tool);
}

}  // namespace App

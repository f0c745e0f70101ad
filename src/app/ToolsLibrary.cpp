#include "app/ToolsLibrary.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "app/ToolsShell.h"
#include "generator/GeneratorRoot.h"
#include "library/AddToWin.h"
#include "library/P_BANK.h"
#include "library/ProgSearch.h"
#include "commands/MenuCommands.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"
#include "transfer/Transfers.h"

namespace App {

void RegisterModelWindows(ToolRegistry& tools, Model::State& state) {
    tools.Register(Tool::LibrarySearch, [&state] { return new ProgSearch(state.Store()); });
    // Made anew at each opening after OK or Cancel; a further opening while
    // it is open refills it.
    tools.Register(
        Tool::AddToLibrarian, [&state, &tools] { return new AddToWin(state, tools); },
        [&state](QWidget& window, const ToolRequest& request) {
            static_cast<AddToWin&>(window).AddToLib(request.subject ? *request.subject : state.Edit().Program());
        });
}

void RegisterBankManager(ToolRegistry& tools, R12Services& services) {
    // Made once and kept: its close box only hides it.
    tools.Register(Tool::BankManager, [&tools, &services]() -> QWidget* {
        P_BANK::Links links;
        links.transmitBank = [&services](qint64 bank) {
            // The bank staged from the store, written back into the same
            // bank by the "Transmit" window once the user starts it.
            if (bank < 0 || bank > 7) return;
            Transfer::Transfers& transfers = services.Transfers();
            transfers.ShowAndSend(
                Transfer::BankRuns::Write_Bank(transfers.Staging(), services.State().Store(), bank, bank, false));
        };
        links.sendQueue = [&services](Sends::SendQueue queue) {
            return services.Transfers().ShowSendQueue(std::move(queue));
        };
        links.helpOnLine = [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(MenuCommands::HelpAddress))); };
        links.commands = std::ref(services.Commands());
        links.topKids = [&services] { return services.Generators().TopKids(); };
        auto* window = new P_BANK(services.State(), tools, std::move(links));
        CentreOnScreen(*window);
        return window;
    });
}

}  // namespace App

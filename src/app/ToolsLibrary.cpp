#include "app/ToolsLibrary.h"

#include "app/LibraryParts.h"
#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "app/ToolsShell.h"
#include "library/AddToWin.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"

namespace App {

void RegisterModelWindows(ToolRegistry& tools, R12Services& services) {
    Model::State& state = services.State();
    tools.Register(Tool::LibrarySearch, [&state] { return new ProgSearch(state.Store(), SelectAndSend()); });
    // Made anew at each opening after OK or Cancel; a further opening while
    // it is open refills it.
    tools.Register(
        Tool::AddToLibrarian,
        [&state, &services, &tools] { return new AddToWin(services.Library().Library(), state.Popups, tools); },
        [&state](QWidget& window, const ToolRequest& request) {
            // The program asked for, else the edit buffer once it holds one.
            const EditBuffer& edit = state.Edit();
            const ProgramImage* subject = request.subject ? &*request.subject : edit.Ready() ? &edit.Program() : nullptr;
            static_cast<AddToWin&>(window).AddToLib(subject ? QOR_PROGRAM(*subject) : QOR_PROGRAM());
        });
}

void RegisterBankManager(ToolRegistry& tools, R12Services& services) {
    // Made once and kept: its close box only hides it.
    tools.Register(Tool::BankManager, [&tools, &services]() -> QWidget* {
        auto* window = new P_BANK(BankManagerParts(services), tools, BankManagerLinks(services));
        CentreOnScreen(*window);
        return window;
    });
}

}  // namespace App

#include "app/ToolsLibrary.h"

#include "app/LibraryParts.h"
#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "app/ToolsShell.h"
#include "library/AddToLibrarianWindow.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"

namespace App {

void RegisterModelWindows(ToolRegistry& tools, R12Services& services) {
    Model::State& state = services.State();
    tools.Register(Tool::LibrarySearch, [&state] { return new SearchWindow(state.Store(), SelectAndSend()); });
    // Made anew at each opening after OK or Cancel; a further opening while
    // it is open refills it.
    tools.Register(
        Tool::AddToLibrarian,
        [&state, &services, &tools] { return new AddToLibrarianWindow(services.Library().Library(), state.Popups, tools); },
        [&state](QWidget& window, const ToolRequest& request) {
            // The program asked for, else the edit buffer once it holds one.
            const EditBuffer& edit = state.Edit();
            const std::optional<ProgramImage> program =
                request.subject ? request.subject : edit.Ready() ? std::optional(edit.Program()) : std::nullopt;
            static_cast<AddToLibrarianWindow&>(window).AddToLib(program);
        });
}

void RegisterBankManager(ToolRegistry& tools, R12Services& services) {
    // Made once and kept: its close box only hides it.
    tools.Register(Tool::BankManager, [&tools, &services]() -> QWidget* {
        auto* window = new BankManagerWindow(BankManagerParts(services), tools, BankManagerLinks(services));
        CentreOnScreen(*window);
        return window;
    });
}

}  // namespace App

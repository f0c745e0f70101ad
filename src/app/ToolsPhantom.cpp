#include "app/ToolsPhantom.h"

#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "model/ModelState.h"
#include "phantom/PhanSnd.h"
#include "phantom/SnapShots.h"
#include "phantom/SnapWindow.h"

namespace App {

void RegisterPhantomWindows(ToolRegistry& tools, R12Services& services) {
    // Discarded by its close box and made anew at the next opening.
    tools.Register(Tool::PhantomBanks,
                   [&services] { return new PhanSnd(services.PhantomActs(), nullptr, &services.Library().Drags()); });
    // Only hidden by its close box; a snapshot asked for is added first.
    tools.Register(
        Tool::Snapshots, [&services] { return new SnapWindow(services.Snaps(), services.SnapActs()); },
        [&services](QWidget&, const ToolRequest& request) {
            if (request.subject) services.Snaps().Add(*request.subject);
        });
}

}  // namespace App

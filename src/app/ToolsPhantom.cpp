#include "app/ToolsPhantom.h"

#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "model/ModelState.h"
#include "phantom/PhantomBanksWindow.h"
#include "phantom/SnapShots.h"
#include "phantom/SnapWindow.h"

namespace App {

void RegisterPhantomWindows(ToolRegistry& tools, R12Services& services) {
    // Discarded by its close box and made anew at the next opening.
    tools.Register(Tool::PhantomBanks, [&services] {
        LibraryRoot& library = services.Library();
        auto* window = new PhantomBanksWindow(services.PhantomActs(), services.State().CategoryLabels(), nullptr, &library.Drags());
        // A category renamed or named by a library file shows at once.
        QObject::connect(&library.Library(), &ProgramLibrary::namesChanged, window, &PhantomBanksWindow::ShowCategoryNames);
        return window;
    });
    // Only hidden by its close box. Its grid shows the snapshots as they are
    // taken, wherever it stands: taking one opens nothing.
    tools.Register(Tool::Snapshots, [&services] { return new SnapWindow(services.Snaps(), services.SnapActs()); });
}

}  // namespace App

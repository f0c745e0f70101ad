// The composition root installs the seams.
#include "app/Root.h"
#include "core/Seam.h"
#include "mainwin/EditorWindow.h"
namespace App {
int Start() {
    static Core::Ticker ticker;
    Core::InstallTicker(&ticker);
    MainWin::Raise();
    return 0;
}
}  // namespace App

// The app's pointer seam read, an inline pointer seam set and a seam
// installed, all from a window.
#include "core/Hooks.h"
#include "core/Seam.h"
#include "core/Shared.h"
namespace Panels {
void Wire() {
    Hooks::Current = g_sharedTicker;
    Core::InstallTicker(g_sharedTicker);
}
}  // namespace Panels

// A window reads its own folder and the layers below it.
#include "panels/Panel.h"
#include "controls/Knob.h"
#include "core/Seam.h"
#include "midi/Ports.h"
#include "protocol/Path.h"
namespace Panels {
int Draw() { return Protocol::Send() + Midi::Ports() + Controls::Turn() + (Core::CurrentTicker() ? 1 : 0); }
}  // namespace Panels

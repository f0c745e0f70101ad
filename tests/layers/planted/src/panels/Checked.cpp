// A check compiled only where NDEBUG is not defined reads another feature's
// window.
#ifndef NDEBUG
#include "arp/ArpEditorWindow.h"
#endif
namespace Panels {
int Checked() { return 0; }
}  // namespace Panels

/*
 * Edit() comes to nine times Model::Count(): eight from Steps(), one from Turn().
 */
#include "arp/ArpEditorWindow.h"
#include "arp/ArpMath.h"
#include "controls/Knob.h"
namespace Arp {
int Edit() { return Steps() + Controls::Turn(); }
}  // namespace Arp

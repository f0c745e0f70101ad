// Qt Gui used through its inline code only: no symbol of it is left.
#include <QtGui/qrgb.h>
namespace Arp {
int StepShade(int level) { return qGray(level, level, level); }
}  // namespace Arp

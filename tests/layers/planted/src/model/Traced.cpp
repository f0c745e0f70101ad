// A trace compiled only where NDEBUG is not defined reads Qt Gui.
#ifndef NDEBUG
#include <QtGui/qpainter.h>
#endif
namespace Model {
int Traced() { return 0; }
}  // namespace Model

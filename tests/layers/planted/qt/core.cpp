// A stand-in for Qt Core: a shared library outside src/ that exports what its
// headers' meta-type ids register with.
#include "QtCore/qmetatype.h"

namespace QtPrivate {
int registerType(int* id) {
    static int next = 0;
    return *id = ++next;
}
}  // namespace QtPrivate

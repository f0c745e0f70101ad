// A stand-in for Qt Core: a shared library outside src/ that exports what its
// headers' meta-type ids register with and its version tag.
#include "QtCore/qmetatype.h"

extern "C" const char qt_version_tag = 6;

namespace QtPrivate {
int registerType(int* id) {
    static int next = 0;
    return *id = ++next;
}
}  // namespace QtPrivate

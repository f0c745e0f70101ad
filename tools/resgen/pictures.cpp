#include "generators.h"

namespace resgen {
bool writeAll(const QDir&) { return true; }
}

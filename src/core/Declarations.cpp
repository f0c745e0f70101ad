#include "core/Declarations.h"

namespace Declarations {
bool GONOT = false;

namespace {
int g_depth = 0;
bool g_before = false;  // GONOT as the outermost hold found it
}  // namespace

GonotHold::GonotHold() {
    if (g_depth++ == 0) g_before = GONOT;
    GONOT = true;
}

GonotHold::~GonotHold() {
    GONOT = --g_depth > 0 ? true : g_before;
}

int GonotHold::Depth() { return g_depth; }

}  // namespace Declarations

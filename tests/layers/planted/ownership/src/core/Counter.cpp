// Mutable objects the ownership check reports: one at namespace scope, one
// class-static and one function-static.
#include "core/Tables.h"

namespace Planted {

int g_counter = 0;

struct Registry {
    static int s_count;
};
int Registry::s_count = 0;

int Next() {
    static int n = 0;
    return ++n + g_counter + Registry::s_count;
}

}  // namespace Planted

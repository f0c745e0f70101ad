// Mutable objects: at namespace scope, class-static, function-static, a
// const owner whose object is made at start-up, and one placed in a section
// the source names itself.
#include <memory>
#include <vector>
namespace Core {
int g_counter = 0;
[[gnu::section("r12_state")]] int g_placed = 0;
struct Registry {
    static int s_count;
};
int Registry::s_count = 0;
int Next() {
    static int n = 0;
    return ++n + g_counter + g_placed++ + Registry::s_count;
}
const std::unique_ptr<std::vector<int>> g = std::make_unique<std::vector<int>>();
int Owned() { return static_cast<int>(g->size()); }
}  // namespace Core

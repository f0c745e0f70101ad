// Mutable objects under names that start as Qt's do: a global static made by
// Qt's macro, a static member of our own template and a function-local
// static of an inline function of our own namespace.
#include <QtCore/qglobalstatic.h>
#include <vector>
Q_GLOBAL_STATIC(std::vector<int>, recentSteps)
template <typename T>
struct QuietTally {
    static inline int count = 0;
};
namespace QuickSeen {
inline int Seen() {
    static int seen = 0;
    return ++seen;
}
}  // namespace QuickSeen
namespace Arp {
int Remember(int step) {
    recentSteps()->push_back(step);
    return ++QuietTally<int>::count + QuickSeen::Seen();
}
}  // namespace Arp

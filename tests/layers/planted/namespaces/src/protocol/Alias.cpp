// A second library that only names the other's namespace: an alias and an
// inline forwarder define nothing there.
namespace Planted {
int Count();
inline int Twice() { return 2 * Count(); }
}  // namespace Planted
namespace PlantedRole = Planted;
namespace PlantedProtocol {
int Both() { return PlantedRole::Twice(); }
}  // namespace PlantedProtocol

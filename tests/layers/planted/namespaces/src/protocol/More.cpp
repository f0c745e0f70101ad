// The same namespace defined again in a second library.
namespace Planted {
int More() { return 2; }
}  // namespace Planted
namespace PlantedProtocol {
int Own() { return 3; }
}  // namespace PlantedProtocol

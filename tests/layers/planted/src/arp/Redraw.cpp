// The window's definition that replaces the logic's weak default.
namespace Arp {
void Redraw() {}
}  // namespace Arp

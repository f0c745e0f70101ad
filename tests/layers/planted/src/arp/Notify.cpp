// A weak default that the window library replaces: the logic calls the
// window through it.
namespace Arp {
__attribute__((weak)) void Redraw() {}
void StepChanged() { Redraw(); }
}  // namespace Arp

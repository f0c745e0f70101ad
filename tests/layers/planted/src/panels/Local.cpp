// A main-window function declared here and called.
namespace MainWin {
void Raise();
}  // namespace MainWin
namespace Panels {
void Poke() { MainWin::Raise(); }
}  // namespace Panels

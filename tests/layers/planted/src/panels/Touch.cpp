namespace Panels {
int Touch() { return 1; }
}  // namespace Panels

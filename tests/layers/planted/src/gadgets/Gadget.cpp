namespace Gadgets {
int Gadget() { return 0; }
}  // namespace Gadgets

// The model part of the planted namespace.
namespace Planted {
int Count() { return 1; }
}  // namespace Planted

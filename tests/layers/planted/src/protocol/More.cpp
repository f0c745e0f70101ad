namespace Core {
int More() { return 2; }
}  // namespace Core

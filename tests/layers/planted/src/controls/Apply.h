#pragma once
namespace Controls {
// Calls what it is handed at compile time.
constexpr int Apply(auto make) { return make(1); }
}  // namespace Controls

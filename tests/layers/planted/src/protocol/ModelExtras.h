#pragma once
// The model's namespace continued by inline functions of the protocol.
namespace Model {
inline int Twice(int value) { return 2 * value; }
}  // namespace Model

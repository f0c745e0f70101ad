/*
 * Declares the model's count and halves integers, rounding toward zero: Half(5) is 2, Half(-5) is
 * -2.
 */
#pragma once
namespace Model {
int Count();
inline int Half(int value) { return value / 2; }
}  // namespace Model

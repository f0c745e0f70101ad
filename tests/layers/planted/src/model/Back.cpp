/*
 * Takes off the one Core::Forth() adds, so Back(7) is 7; INT_MAX overflows in Forth().
 */
#include "model/Back.h"
namespace Model {
int Back(int value) { return Core::Forth(value) - 1; }
}  // namespace Model

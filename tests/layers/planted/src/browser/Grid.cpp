/*
 * Takes its row count from the knob, which passes on Model::Count().
 */
#include "browser/Grid.h"
#include "controls/Knob.h"
namespace Browser {
int Rows() { return Controls::Turn(); }
}  // namespace Browser

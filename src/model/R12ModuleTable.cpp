/*
 * Keeps the layer-A rows in static storage, so the returned span never dangles.
 */
#include "R12ModuleTable.h"

namespace R12Module::Table {

namespace {
const Row kRows[] = {
    {0, 0, 1, "Pitch", 0, 120, 3, 13, 0, 40, 65, 65},
};
}  // namespace

std::span<const Row> LayerA() { return kRows; }

}  // namespace R12Module::Table

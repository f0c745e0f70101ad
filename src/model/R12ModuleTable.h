#pragma once
// The rows of the layer-A parameters as the table's build passes them to
// ParameterControl::InitializeMe (Top as passed; the descriptor keeps it 16 less).
#include <cstddef>
#include <span>

namespace R12Module::Table {

struct Row {
    int byte;
    int nrpn;
    int group;
    const char* caption;
    int min;
    int max;
    int kind;   // CntType
    int text;   // Param, the value-text kind
    int left;
    int top;
    int width;
    int height;
};

// Layer A, in byte order: 249 rows, the two "Latch" rows (422, 423) included.
std::span<const Row> LayerA();

}  // namespace R12Module::Table

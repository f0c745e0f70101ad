// The program's copies into the editor's clipboards and the patch maker's
// copies of layers and groups between programs.
#include "model/Clipboards.h"
#include "model/ModelState.h"
#include "model/QOR_PROGRAM.h"
#include "model/R12Module.h"

namespace {
// The limit is inclusive: a group copy looks at positions 0-425 of a layer and leaves later bytes
// alone.
constexpr int kFunSetGroupLast = 425;
}  // namespace

void QOR_PROGRAM::CopyLayer(int layer) { Model::Current().Clips().CopyLayer(*this, layer); }

void QOR_PROGRAM::CopyArp(int layer) { Model::Current().Clips().CopyArp(*this, layer); }

void QOR_PROGRAM::Copy_Group(int layer, int group) { Model::Current().Clips().CopyGroup(*this, layer, group); }

void QOR_PROGRAM::Fun_SetLayer(int sourceLayer, int targetLayer, const QOR_PROGRAM& source) {
    if (!IsLayerIndex(sourceLayer)) return;
    if (!source.OK()) throw InvalidProgramError();
    // The layer is taken out in full before the target is written, so a program may be its own
    // source.
    const QByteArray block = sourceLayer == 0 ? source.GetLayerA() : source.GetLayerB();
    if (targetLayer == 0)
        SetLayerA(block);
    else
        SetLayerB(block);
}

void QOR_PROGRAM::Fun_SetGroup(int sourceLayer, int targetLayer, int group, const QOR_PROGRAM& source) {
    if (!IsLayerIndex(sourceLayer) || !IsLayerIndex(targetLayer)) return;
    // Both programs are checked before the first byte moves, so a refusal leaves this one
    // unchanged.
    if (!source.OK() || !OK()) throw InvalidProgramError();
    const int from = LayerSize * sourceLayer;
    const int to = LayerSize * targetLayer;
    // ParV is indexed without a layer offset: the layer-A descriptor decides the group whichever
    // layers are involved.
    for (int i = 0; i <= kFunSetGroupLast; ++i)
        if (R12Module::ParV[i].Group == group) SetByte(i + to, source.Byte(i + from));
}

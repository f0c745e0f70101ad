/*
 * Writes names, category, layers and parameter groups straight into the program image it refers
 * to, and reads the arpeggiator texts from it. Layer B repeats layer A's positions LayerSize bytes
 * further on, so one set of offsets serves both. The patch maker's copies take their bytes from
 * another image and go through the layer setters or, for a group, byte by byte.
 */
#include "model/ProgramFields.h"

#include <cstring>

#include "model/Clipboards.h"
#include "model/R12Module.h"
#include "model/ValueTexts.h"
#include "core/R12Sysex.h"

// The offsets and memcpy lengths below rely on one common image size, so a mismatch stops the
// build.
static_assert(ProgramFields::Size == R12Sysex::ImageSize);
static_assert(ProgramFields::Size == ProgramImage::Size);

// --- names and category -----------------------------------------------------

static void writeName(ProgramImage& image, int at, const QByteArray& name) {
    // Blanks are added first and the result cut, so a short name is filled up and a long one
    // shortened. Exactly NameLength bytes are then written, leaving nothing of the old name
    // behind.
    const QByteArray padded = (name + QByteArray(ProgramFields::NameLength, ' ')).left(ProgramFields::NameLength);
    std::memcpy(image.Data() + at, padded.constData(), size_t(ProgramFields::NameLength));
}

void ProgramFields::SetNameA(const QByteArray& name) { writeName(*m_image, NameA, name); }

void ProgramFields::SetNameB(const QByteArray& name) { writeName(*m_image, NameB, name); }

void ProgramFields::SetCat(int category) {
    // A category outside 0 to MaxCategory is stored as 0, not clamped to the nearest end.
    m_image->SetByte(CategoryByte, (category < 0 || category > MaxCategory) ? 0 : category);
}

// --- layers -----------------------------------------------------------------

void ProgramFields::SetLayerA(QByteArrayView layer) {
    if (layer.size() != LayerSize) return;
    // Copies only the bytes before NameA, so the image keeps its own names and whatever follows
    // them in layer A.
    std::memcpy(m_image->Data(), layer.data(), size_t(NameA));
}

void ProgramFields::SetLayerB(QByteArrayView layer) {
    if (layer.size() != LayerSize) return;
    std::memcpy(m_image->Data() + LayerSize, layer.data(), size_t(LayerSize));
    // These two are cleared after the copy, because a block taken from a layer A can bring its own
    // split point and AB mode along.
    m_image->SetByte(SplitPoint + LayerSize, 0);
    m_image->SetByte(ABMode + LayerSize, 0);
}

// --- arpeggiator texts ----------------------------------------------------------

int ProgramFields::arpLayer() const {
    // Layer B is chosen only when its arpeggiator is on and layer A's is off; with both on or both
    // off, layer A is read.
    return m_image->Byte(ArpOn) == 0 && m_image->Byte(ArpOn + LayerSize) != 0 ? 1 : 0;
}

QString ProgramFields::Arp_Tempo() const {
    return R12Module::SndValDes(R12Module::TextBpm, m_image->Byte(Tempo + LayerSize * arpLayer()));
}

QString ProgramFields::Arp_ClockDiv() const {
    return R12Module::SndValDes(R12Module::TextArpClock, m_image->Byte(ArpClockDiv + LayerSize * arpLayer()));
}

QString ProgramFields::Arp_Mode() const {
    return R12Module::SndValDes(R12Module::TextArpMode, m_image->Byte(ArpMode + LayerSize * arpLayer()));
}

// --- the patch maker's copies ---------------------------------------------------

void ProgramFields::Fun_SetLayer(int sourceLayer, int targetLayer, const ProgramImage& source) {
    if (!IsLayerIndex(sourceLayer)) return;
    if (targetLayer == 0)
        SetLayerA(source.Layer(sourceLayer));
    else
        SetLayerB(source.Layer(sourceLayer));
}

void ProgramFields::Fun_SetGroup(int sourceLayer, int targetLayer, int group, const ProgramImage& source) {
    if (!IsLayerIndex(sourceLayer) || !IsLayerIndex(targetLayer)) return;
    const int from = LayerSize * sourceLayer;
    const int to = LayerSize * targetLayer;
    // The layer's parameters up to the AB mode.
    for (int i = 0; i <= ABMode; ++i)
        if (R12Module::ParV[i].Group == group) m_image->SetByte(i + to, source.Byte(i + from));
}

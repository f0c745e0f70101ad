/*
 * Reads and writes a program image's fields by byte position, straight in the image the view
 * points to. Single bytes go through Byte and SetByte, which check the position first; names and
 * whole layers are copied as blocks whose lengths are fixed beforehand. Layer B fields are reached
 * by adding 512 to the layer A position. The Fun_ methods build on these to copy a layer or a
 * parameter group from another program.
 */
#include "model/QOR_PROGRAM.h"

#include <cstring>
#include <stdexcept>

#include "model/Clipboards.h"
#include "model/R12Module.h"
#include "model/ValueTexts.h"
#include "core/R12Sysex.h"

// Block copies and the dump builder rely on one image size, so a mismatch must stop the build.
static_assert(QOR_PROGRAM::Size == R12Sysex::ImageSize);
static_assert(QOR_PROGRAM::Size == ProgramImage::Size);

void QOR_PROGRAM::check(int pos) const {
    if (pos < 0 || pos >= Size) throw ImageRangeError(pos);
}

int QOR_PROGRAM::Byte(int pos) const {
    check(pos);
    return m_image->Byte(pos);
}

void QOR_PROGRAM::SetByte(int pos, int value) {
    check(pos);
    m_image->SetByte(pos, value);
}

// --- names ----------------------------------------------------------------

QByteArray QOR_PROGRAM::Name() const { return m_image->Name(); }

// Padding comes before cutting, so the result is 20 bytes for any input: "Bass" gets 16 blanks, a
// longer name loses its end, and an empty one becomes all blanks.
static void writeName(ProgramImage& image, int at, const QByteArray& name) {
    const QByteArray padded = (name + QByteArray(QOR_PROGRAM::NameLength, ' ')).left(QOR_PROGRAM::NameLength);
    std::memcpy(image.Data() + at, padded.constData(), size_t(QOR_PROGRAM::NameLength));
}

void QOR_PROGRAM::SetNameA(const QByteArray& name) { writeName(*m_image, NameA, name); }

void QOR_PROGRAM::SetNameB(const QByteArray& name) { writeName(*m_image, NameB, name); }

QByteArray QOR_PROGRAM::trimName() const { return Name().trimmed(); }

QByteArray QOR_PROGRAM::NameCL() {
    char* d = m_image->Data();
    // The cast matters where char is signed: bytes 128 to 255 would be negative, compare below 20
    // and be blanked as well.
    for (int i = NameA; i < NameA + NameLength; ++i)
        if (static_cast<unsigned char>(d[i]) < 20) d[i] = ' ';
    return Name();
}

// --- category ---------------------------------------------------------------

int QOR_PROGRAM::Cat() const { return m_image->Cat(); }

// Tests the stored byte rather than Cat(), and writes only when needed: 25 stays, 26 becomes 0.
int QOR_PROGRAM::RepairCat() {
    if (Byte(CategoryByte) > MaxCategory) SetByte(CategoryByte, 0);
    return Cat();
}

void QOR_PROGRAM::SetCat(int category) {
    // The range is tested on the whole int, before SetByte can narrow it to a byte.
    SetByte(CategoryByte, (category < 0 || category > MaxCategory) ? 0 : category);
}

QString QOR_PROGRAM::Category(const CategoryLabels& names) const { return CategoryNames::Label(names, Cat()); }

// --- layers -----------------------------------------------------------------

QByteArray QOR_PROGRAM::GetLayerA() const { return m_image->Bytes().first(LayerSize).toByteArray(); }

QByteArray QOR_PROGRAM::GetLayerB() const { return m_image->Bytes().sliced(LayerSize, LayerSize).toByteArray(); }

void QOR_PROGRAM::SetLayerA(const QByteArray& layer) {
    if (layer.size() != LayerSize) return;
    // The block must be a whole layer, yet only its first 402 bytes are copied; its name and what
    // follows are ignored.
    std::memcpy(m_image->Data(), layer.constData(), size_t(NameA));
}

void QOR_PROGRAM::SetLayerB(const QByteArray& layer) {
    if (layer.size() != LayerSize) return;
    std::memcpy(m_image->Data() + LayerSize, layer.constData(), size_t(LayerSize));
    // The copy above has just filled bytes 936 and 937 from the block, so they are zeroed after
    // it, not before.
    m_image->SetByte(SplitPoint + LayerSize, 0);
    m_image->SetByte(ABMode + LayerSize, 0);
}

// --- fields -------------------------------------------------------------------

int QOR_PROGRAM::GetVoiceLevel(int layer) const { return Byte(VoiceVolume + LayerSize * layer); }

bool QOR_PROGRAM::Arp_ON() const { return Byte(ArpOn) != 0 || Byte(ArpOn + LayerSize) != 0; }

int QOR_PROGRAM::ArpLayer() const { return Byte(ArpOn) == 0 && Byte(ArpOn + LayerSize) != 0 ? 1 : 0; }

// When only layer B's arpeggiator is on, the tempo comes from byte 768 (256 + 512).
QString QOR_PROGRAM::Arp_Tempo() const {
    return R12Module::SndValDes(R12Module::TextBpm, Byte(Tempo + LayerSize * ArpLayer()));
}

QString QOR_PROGRAM::Arp_ClockDiv() const {
    return R12Module::SndValDes(R12Module::TextArpClock, Byte(ArpClockDiv + LayerSize * ArpLayer()));
}

QString QOR_PROGRAM::Arp_Mode() const {
    return R12Module::SndValDes(R12Module::TextArpMode, Byte(ArpMode + LayerSize * ArpLayer()));
}

// Looks at layer A's byte alone, unlike Arp_ON, which accepts either layer.
bool QOR_PROGRAM::is_Unison() const { return Byte(Unison) != 0; }

// Shows layer A's stored number as it is, whichever layer Arp_Tempo would choose.
QByteArray QOR_PROGRAM::is_BPM() const { return "BPM " + QByteArray::number(Byte(Tempo)); }

int QOR_PROGRAM::SplitType() const { return Byte(ABMode); }

QByteArray QOR_PROGRAM::SplitTypeStr() const {
    switch (SplitType()) {
        case 0: return "NOR";
        case 1: return "A + B";
        case 2: return "A | B";
        default: return {};
    }
}

// Differs from SplitTypeStr in giving nothing for mode 0 and writing mode 1 without spaces.
QByteArray QOR_PROGRAM::SplitTypeStrP() const {
    switch (SplitType()) {
        case 1: return "A+B";
        case 2: return "A | B";
        default: return {};
    }
}

QByteArray QOR_PROGRAM::Format_Program_ROM(int bank, int program) const {
    if (!R12Sysex::ValidSlot(bank, program)) throw std::out_of_range("bank or program outside the instrument's range");
    return R12Sysex::BuildProgramDump(m_image->Bytes(), bank, program);
}

// --- the patch maker's copies ---------------------------------------------------

void QOR_PROGRAM::Fun_SetLayer(int sourceLayer, int targetLayer, const ProgramImage& source) {
    if (!IsLayerIndex(sourceLayer)) return;
    // The block is a separate copy, so source may be the very image this view writes to.
    const QByteArray block = source.Bytes().sliced(LayerSize * sourceLayer, LayerSize).toByteArray();
    if (targetLayer == 0)
        SetLayerA(block);
    else
        SetLayerB(block);
}

// Copies only the bytes whose ParV entry belongs to the group. From layer 1 to layer 0, parameter
// 93 goes from byte 605 to byte 93. ParV is indexed by the layer A position for both layers, so it
// needs entries 0 to 425. The category at 426 is never reached.
void QOR_PROGRAM::Fun_SetGroup(int sourceLayer, int targetLayer, int group, const ProgramImage& source) {
    if (!IsLayerIndex(sourceLayer) || !IsLayerIndex(targetLayer)) return;
    const int from = LayerSize * sourceLayer;
    const int to = LayerSize * targetLayer;
    // The layer's parameters up to the AB mode.
    for (int i = 0; i <= ABMode; ++i)
        if (R12Module::ParV[i].Group == group) SetByte(i + to, source.Byte(i + from));
}

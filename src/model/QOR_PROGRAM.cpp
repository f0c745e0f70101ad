#include "model/QOR_PROGRAM.h"

#include <cstring>
#include <stdexcept>

#include "model/CategoryNames.h"
#include "model/Clipboards.h"
#include "model/InitProgram.h"
#include "model/ProgramImage.h"
#include "model/R12Module.h"
#include "model/ValueTexts.h"
#include "core/R12Sysex.h"

static_assert(QOR_PROGRAM::Size == R12Sysex::ImageSize);

QOR_PROGRAM::QOR_PROGRAM(const ProgramImage& image) : m_data(image.ToByteArray()) {}

ProgramImage QOR_PROGRAM::Image() const {
    if (!OK()) throw InvalidProgramError();
    return *ProgramImage::From(*m_data);
}

QByteArray QOR_PROGRAM::GetData() const { return m_data ? *m_data : QByteArray(); }

const QByteArray& QOR_PROGRAM::Data() const {
    if (!m_data) throw MissingDataError();
    return *m_data;
}

QByteArray& QOR_PROGRAM::data() {
    if (!m_data) throw MissingDataError();
    return *m_data;
}

void QOR_PROGRAM::check(int pos) const {
    if (!m_data) throw MissingDataError();
    if (pos < 0 || pos >= m_data->size()) throw ImageRangeError(pos);
}

void QOR_PROGRAM::SetData(const QByteArray& image) {
    // QByteArray copies on write: the caller's block and ours never share a change.
    m_data = image;
}

void QOR_PROGRAM::ReplaceData(QByteArrayView image) {
    if (m_data && m_data->size() == image.size() && !m_data->isEmpty() && m_data->isDetached()) {
        std::memcpy(m_data->data(), image.data(), size_t(image.size()));
        return;
    }
    m_data = image.toByteArray();
}

void QOR_PROGRAM::CopyFrom(const QOR_PROGRAM& source) { m_data = source.Data(); }

void QOR_PROGRAM::INITIALIZE() { m_data = InitProgram::Initial().ToByteArray(); }

int QOR_PROGRAM::Byte(int pos) const {
    check(pos);
    return static_cast<unsigned char>((*m_data)[pos]);
}

void QOR_PROGRAM::SetByte(int pos, int value) {
    check(pos);
    data()[pos] = static_cast<char>(value & 0xFF);
}

// --- names ----------------------------------------------------------------

QByteArray QOR_PROGRAM::Name() const {
    check(NameA + NameLength - 1);
    return m_data->mid(NameA, NameLength);
}

static void writeName(QByteArray& image, int at, const QByteArray& name) {
    const QByteArray padded = (name + QByteArray(QOR_PROGRAM::NameLength, ' ')).left(QOR_PROGRAM::NameLength);
    image.replace(at, QOR_PROGRAM::NameLength, padded);
}

void QOR_PROGRAM::SetNameA(const QByteArray& name) {
    check(NameA + NameLength - 1);
    writeName(data(), NameA, name);
}

void QOR_PROGRAM::SetNameB(const QByteArray& name) {
    check(NameB + NameLength - 1);
    writeName(data(), NameB, name);
}

QByteArray QOR_PROGRAM::trimName() const { return Name().trimmed(); }

QByteArray QOR_PROGRAM::NameCL() {
    check(NameA + NameLength - 1);
    QByteArray& d = data();
    for (int i = NameA; i < NameA + NameLength; ++i)
        if (static_cast<unsigned char>(d[i]) < 20) d[i] = ' ';
    return Name();
}

// --- category ---------------------------------------------------------------

int QOR_PROGRAM::Cat() const {
    const int c = Byte(CategoryByte);
    return c > MaxCategory ? 0 : c;
}

int QOR_PROGRAM::RepairCat() {
    if (Byte(CategoryByte) > MaxCategory) SetByte(CategoryByte, 0);
    return Cat();
}

void QOR_PROGRAM::SetCat(int category) {
    SetByte(CategoryByte, (category < 0 || category > MaxCategory) ? 0 : category);
}

QString QOR_PROGRAM::Category() const { return NewLibrary_Module::CategoryLabel(Cat()); }

// --- layers -----------------------------------------------------------------

QByteArray QOR_PROGRAM::GetLayerA() const {
    check(LayerSize - 1);
    return m_data->left(LayerSize);
}

QByteArray QOR_PROGRAM::GetLayerB() const {
    check(Size - 1);
    return m_data->mid(LayerSize, LayerSize);
}

void QOR_PROGRAM::SetLayerA(const QByteArray& layer) {
    if (layer.size() != LayerSize) return;
    check(NameA - 1);
    data().replace(0, NameA, layer.left(NameA));
}

void QOR_PROGRAM::SetLayerB(const QByteArray& layer) {
    if (layer.size() != LayerSize) return;
    check(Size - 1);
    QByteArray& d = data();
    d.replace(LayerSize, LayerSize, layer);
    d[SplitPoint + LayerSize] = 0;
    d[ABMode + LayerSize] = 0;
}

// --- fields -------------------------------------------------------------------

int QOR_PROGRAM::GetVoiceLevel(int layer) const { return Byte(VoiceVolume + LayerSize * layer); }

bool QOR_PROGRAM::Arp_ON() const { return Byte(ArpOn) != 0 || Byte(ArpOn + LayerSize) != 0; }

int QOR_PROGRAM::ArpLayer() const { return Byte(ArpOn) == 0 && Byte(ArpOn + LayerSize) != 0 ? 1 : 0; }

QString QOR_PROGRAM::Arp_Tempo() const {
    return R12Module::SndValDes(R12Module::TextBpm, Byte(Tempo + LayerSize * ArpLayer()));
}

QString QOR_PROGRAM::Arp_ClockDiv() const {
    return R12Module::SndValDes(R12Module::TextArpClock, Byte(ArpClockDiv + LayerSize * ArpLayer()));
}

QString QOR_PROGRAM::Arp_Mode() const {
    return R12Module::SndValDes(R12Module::TextArpMode, Byte(ArpMode + LayerSize * ArpLayer()));
}

bool QOR_PROGRAM::is_Unison() const { return Byte(Unison) != 0; }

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

QByteArray QOR_PROGRAM::SplitTypeStrP() const {
    switch (SplitType()) {
        case 1: return "A+B";
        case 2: return "A | B";
        default: return {};
    }
}

QByteArray QOR_PROGRAM::Format_Program_ROM(int bank, int program) const {
    if (!OK()) throw InvalidProgramError();
    if (!R12Sysex::ValidSlot(bank, program)) throw std::out_of_range("bank or program outside the instrument's range");
    return R12Sysex::BuildProgramDump(*m_data, bank, program);
}

// --- the patch maker's copies between programs -------------------------------

void QOR_PROGRAM::Fun_SetLayer(int sourceLayer, int targetLayer, const QOR_PROGRAM& source) {
    if (!IsLayerIndex(sourceLayer)) return;
    if (!source.OK()) throw InvalidProgramError();
    const QByteArray block = sourceLayer == 0 ? source.GetLayerA() : source.GetLayerB();
    if (targetLayer == 0)
        SetLayerA(block);
    else
        SetLayerB(block);
}

void QOR_PROGRAM::Fun_SetGroup(int sourceLayer, int targetLayer, int group, const QOR_PROGRAM& source) {
    if (!IsLayerIndex(sourceLayer) || !IsLayerIndex(targetLayer)) return;
    if (!source.OK() || !OK()) throw InvalidProgramError();
    const int from = LayerSize * sourceLayer;
    const int to = LayerSize * targetLayer;
    // The layer's parameters up to the AB mode.
    for (int i = 0; i <= ABMode; ++i)
        if (R12Module::ParV[i].Group == group) SetByte(i + to, source.Byte(i + from));
}

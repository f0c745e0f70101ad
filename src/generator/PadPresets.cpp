/*
 * Keeps the presets in five parallel lists, where one index names a preset in all of them, so they
 * must grow and shrink together. The getters and setters work on the entry at Cur_Pad. Records
 * come in through parse and go out through collect, which share one byte layout. The rows become
 * parameter positions through the ProgramGenerator held here.
 */
#include "generator/PadPresets.h"

#include "model/ModelAccess.h"
#include "model/PopupMenus.h"

namespace {
struct FactoryPreset {
    const char* name;
    qint64 xa, xb, ya, yb;
};
constexpr FactoryPreset Factories[] = {
    {"Oscillator Mix A1 B2 A3 B4 ", 2, 3, 4, 5},
    {"Oscillator Mix A2 B1 A4 B3", 3, 2, 5, 4},
    {"Osc 1-2 Shaping", 15, 28, 16, 27},
    {"Osc 3-4 Shaping", 17, 30, 18, 29},
    {"Osc Shaping", 15, 16, 17, 18},
    {"Osc Shape Mods", 27, 28, 29, 30},
    {"LP HP Cutoff / Resonance", 26, 27, 30, -1},
    {"LPF Resonance", 74, 74, 77, 77},
    {"HPF Filter", 85, 86, 85, 86},
    {"Osc1 Lev + Filter Att", 2, 2, 80, 80},
    {"Arp", 234, 235, 235, 234},
};

// Row 300 is stored as the bytes 1 and 44, since 300 = 1 * 256 + 44.
void putRow(QByteArray& record, int at, qint64 row) {
    if (row < 0) {
        record[at] = char(0xFF);
        record[at + 1] = char(0xFF);
        return;
    }
    record[at] = char((row / 256) & 0xFF);
    record[at + 1] = char(row % 256);
}

qint64 getRow(const QByteArray& record, int at) {
    // The casts matter where char is signed: 0xFF would count as -1. FF FF reads as 65535, which
    // is above 10000 and so none.
    const qint64 v = qint64(quint8(record[at])) * 256 + quint8(record[at + 1]);
    return v > 10000 ? -1 : v;
}

// The sign is added to the four digits: 5 gives 0005 and -1 gives -0001.
QByteArray fourDigits(qint64 v) {
    const QByteArray digits = QByteArray::number(v < 0 ? -v : v).rightJustified(4, '0');
    return v < 0 ? QByteArray("-") + digits : digits;
}
}  // namespace

PadPresets::PadPresets() : m_gpc(ProgramGenerator::Links{}) { Factory(); }

void PadPresets::AddPreset(const QString& name, qint64 xa, qint64 xb, qint64 ya, qint64 yb) {
    m_name << name;
    m_xa << xa;
    m_xb << xb;
    m_ya << ya;
    m_yb << yb;
}

void PadPresets::Factory() {
    for (const FactoryPreset& f : Factories) AddPreset(QString::fromLatin1(f.name), f.xa, f.xb, f.ya, f.yb);
    // Marks the last factory index, 10 after the constructor; CollectXYPresets starts one past it.
    PST_Factory_Size = Size();
}

// Cur_Pad is left as it is; current() is false on an empty list, so the getters give an empty name
// and -1.
void PadPresets::PST_Clear() {
    m_name.clear();
    m_xa.clear();
    m_xb.clear();
    m_ya.clear();
    m_yb.clear();
}

Popup::MenuItem PadPresets::Menu() const {
    Popup::MenuItem root;
    // Size() is the last index, not the count, hence the <=; on an empty list it is -1 and the
    // loop does not run.
    for (qint64 i = 0; i <= Size(); ++i) root.Append(m_name[i], i);
    return root;
}

qint64 PadPresets::Select_Preset(Popup::PopupMenu* popups, qint64 x, qint64 y) const {
    Popup::PopupPlace where;
    where.Screen = QPoint(int(x), int(y));
    const std::optional<qint64> chosen = Popup::PopUp(popups, Menu(), where);
    if (!chosen || *chosen < 0 || *chosen > Size()) return -1;
    return *chosen;
}

QByteArray PadPresets::CollectXYPresets() const {
    QByteArray text;
    for (qint64 i = PST_Factory_Size + 1; i <= Size(); ++i) {
        QByteArray record = ModelAccess::FixedWidth(m_name[i].toUtf8(), 100);
        for (qint64 r : {m_xa[i], m_xb[i], m_ya[i], m_yb[i]}) record += fourDigits(r);
        text += ModelAccess::FixedWidth(record, 300);
    }
    return text;
}

QByteArray PadPresets::CutUtf8(const QByteArray& bytes, int max) {
    if (bytes.size() <= max) return bytes;
    int end = max;
    // Back to the first byte of the character the cut falls in.
    while (end > 0 && (quint8(bytes[end]) & 0xC0) == 0x80) --end;
    return bytes.left(end);
}

QByteArray PadPresets::collect(const Parsed& preset) {
    QByteArray record(RecordSize, '\0');
    const QByteArray name = CutUtf8(preset.name.toUtf8(), 60);
    record.replace(0, name.size(), name);
    putRow(record, 60, preset.xa);
    putRow(record, 70, preset.ya);
    putRow(record, 80, preset.xb);
    putRow(record, 90, preset.yb);
    return record;
}

QByteArray PadPresets::Pad_Collect() const {
    // Parsed lists A-Y before B-X, unlike AddPreset, so the order of these values must match the
    // struct.
    return collect({get_Pad_Name(), get_Pad_XA(), get_Pad_YA(), get_Pad_XB(), get_Pad_YB()});
}

QByteArray PadPresets::AsWritten(const QByteArray& record) {
    Parsed preset;
    return parse(record, preset) ? collect(preset) : QByteArray();
}

bool PadPresets::parse(const QByteArray& record, Parsed& out) {
    // On a short record the rows in out stay unset, so callers must test the result before using
    // them.
    if (record.size() < RecordSize) return false;
    int last = 59;
    while (last >= 0 && record[last] == '\0') --last;
    out.name = QString::fromUtf8(record.left(last + 1));
    out.xa = getRow(record, 60);
    out.ya = getRow(record, 70);
    out.xb = getRow(record, 80);
    out.yb = getRow(record, 90);
    return true;
}

void PadPresets::Pad_Apply(const QByteArray& record, qint64 index) {
    Parsed p;
    if (index < 0 || index > Size() || !parse(record, p)) return;
    m_name[index] = p.name;
    m_xa[index] = p.xa;
    m_xb[index] = p.xb;
    m_ya[index] = p.ya;
    m_yb[index] = p.yb;
}

void PadPresets::Pad_Add(const QByteArray& record) {
    Parsed p;
    if (!parse(record, p)) return;
    AddPreset(p.name, p.xa, p.xb, p.ya, p.yb);
    // Must follow AddPreset, so that Size() is the new entry: 11 for the first one after the
    // factory presets.
    Cur_Pad = Size();
}

QString PadPresets::get_Pad_Name() const { return current() ? m_name[Cur_Pad] : QString(); }

void PadPresets::set_CurPad(qint64 index) {
    if (index >= 0 && index <= Size()) Cur_Pad = index;
}

qint64 PadPresets::position(qint64 r) const {
    if (r < 0 || r > ProgramGenerator::GenPar_Count) return -1;
    return m_gpc.GenPar_Inx(int(r));
}

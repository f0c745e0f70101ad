#include "SimInstrument.h"

#include <QCryptographicHash>

#include "model/R12ModuleTable.h"

// The instrument's side keeps its own packer and header, so that a fault the
// editor's codec shares with it can't hide in an exchange. Where each
// parameter lives is the one parameter table of the program (the tests of
// this simulator hold positions of their own to check it).
namespace {
constexpr int NameAt = 402;
constexpr int NameLength = 20;
constexpr int CategoryAt = 426;
constexpr int LayerOffset = 512;
constexpr int PackedBytes = 1171;
constexpr int ProgramDumpBytes = 4 + 2 + PackedBytes + 1;  // F0 01 2A 02 bank prog <packed> F7
constexpr int EditDumpBytes = 4 + PackedBytes + 1;         // F0 01 2A 03 <packed> F7

quint8 at(const QByteArray& b, int i) { return static_cast<quint8>(b[i]); }

bool ourHeader(const QByteArray& msg) { return msg.size() >= 5 && at(msg, 1) == 0x01 && at(msg, 2) == 0x2A; }

// The instrument's 7-in-8 packing, bit by bit: image byte i travels in
// group i / 7 as data byte i % 7, its top bit as bit i % 7 of the group's
// first byte.
QByteArray pack(const QByteArray& image) {
    QByteArray out(PackedBytes, '\0');
    for (int i = 0; i < SimInstrument::ImageSize; ++i) {
        const int group = i / 7, k = i % 7;
        const quint8 b = at(image, i);
        out[group * 8 + 1 + k] = static_cast<char>(b & 0x7F);
        if (b & 0x80) out[group * 8] = static_cast<char>(at(out, group * 8) | (1 << k));
    }
    return out;
}

QByteArray unpack(const QByteArray& msg, int from) {
    QByteArray image(SimInstrument::ImageSize, '\0');
    for (int i = 0; i < SimInstrument::ImageSize; ++i) {
        const int group = i / 7, k = i % 7;
        const quint8 top = (at(msg, from + group * 8) >> k) & 1;
        image[i] = static_cast<char>(at(msg, from + group * 8 + 1 + k) | (top << 7));
    }
    return image;
}

// The arpeggiator step notes and velocities have no row in the parameter
// table; each travels as the NRPN number of its byte position less 5.
constexpr int FirstStep = 306;
constexpr int LastStep = 369;
constexpr int StepNrpnOffset = 5;
constexpr int HighestStoredValue = 255;
}  // namespace

SimInstrument::SimInstrument() {
    buildParameterMap();
    for (int b = 0; b < Banks; ++b)
        for (int p = 0; p < Programs; ++p)
            m_programs[b * Programs + p] =
                makeImage(b * Programs + p + 1, "SIM B" + QByteArray::number(b) + " P" + QByteArray::number(p));
    m_edit = makeImage(7777, "SIM EDIT");
    m_globals.resize(GlobalCount);
    for (int i = 0; i < GlobalCount; ++i) m_globals[i] = static_cast<char>((i * 3 + 1) & 0x7F);
    m_playlists.resize(PlaylistBytes);
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < 40; ++i) {
            m_playlists[80 * n + 2 * i] = static_cast<char>((n + i) % Banks);
            m_playlists[80 * n + 2 * i + 1] = static_cast<char>((n * 40 + i) % Programs);
        }
}

// Every row of the parameter table in both layers (position and number 512
// higher in layer B) and the arpeggiator steps, which have no row. Rows come
// in byte order, so of the two rows that share a number (the "Latch" pair)
// the higher position keeps it.
void SimInstrument::buildParameterMap() {
    m_position.fill(-1);
    const auto place = [this](int nrpn, int pos) {
        for (const int layer : {0, LayerOffset}) {
            const int n = nrpn + layer, p = pos + layer;
            if (n >= 0 && n < NrpnCount && p >= 0 && p < ImageSize) m_position[size_t(n)] = p;
        }
    };
    for (const R12Module::Table::Row& row : R12Module::Table::LayerA()) place(row.nrpn, row.byte);
    for (int pos = FirstStep; pos <= LastStep; ++pos) place(pos - StepNrpnOffset, pos);
}

int SimInstrument::positionOf(int nrpn) const {
    return nrpn >= 0 && nrpn < NrpnCount ? m_position[size_t(nrpn)] : -1;
}

QByteArray SimInstrument::makeImage(int seed, const QByteArray& name) {
    QByteArray image(ImageSize, '\0');
    quint32 x = 2463534242u ^ static_cast<quint32>(seed * 2654435761u);
    for (int i = 0; i < ImageSize; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        image[i] = static_cast<char>(x & 0xFF);
    }
    const QByteArray padded = (name + QByteArray(NameLength, ' ')).left(NameLength);
    image.replace(NameAt, NameLength, padded);
    image.replace(NameAt + LayerOffset, NameLength, padded);
    image[CategoryAt] = static_cast<char>(seed % 26);
    return image;
}

QByteArray SimInstrument::programDump(int bank, int prog, const QByteArray& image) {
    QByteArray m = QByteArray::fromHex("F0012A02");
    m.append(static_cast<char>(bank));
    m.append(static_cast<char>(prog));
    m.append(pack(image));
    m.append('\xF7');
    return m;
}

QByteArray SimInstrument::editBufferDump(const QByteArray& image) {
    return QByteArray::fromHex("F0012A03") + pack(image) + QByteArray(1, '\xF7');
}

QByteArray SimInstrument::deviceAnswer(quint8 family) {
    // F0 7E 00 06 02 01 <family> 00 00 00 15 04 01 00 F7: main software 1.5,
    // voice software 1.4.
    QByteArray a = QByteArray::fromHex("F07E000602012A00000015040100F7");
    a[6] = static_cast<char>(family);
    return a;
}

QByteArray SimInstrument::program(int bank, int prog) const {
    if (bank < 0 || bank >= Banks || prog < 0 || prog >= Programs) return {};
    return m_programs[bank * Programs + prog];
}

void SimInstrument::setProgram(int bank, int prog, const QByteArray& image) {
    if (bank < 0 || bank >= Banks || prog < 0 || prog >= Programs || image.size() != ImageSize) return;
    m_programs[bank * Programs + prog] = image;
}

void SimInstrument::setEditBuffer(const QByteArray& image) {
    if (image.size() == ImageSize) m_edit = image;
}

void SimInstrument::setGlobals(const QByteArray& values) {
    if (values.size() == GlobalCount) m_globals = values;
}

void SimInstrument::setPlaylists(const QByteArray& dumpLayout) {
    if (dumpLayout.size() == PlaylistBytes) m_playlists = dumpLayout;
}

bool SimInstrument::cleanData(const QByteArray& msg) {
    for (int i = 1; i + 1 < msg.size(); ++i)
        if (at(msg, i) >= 0x80) return false;
    return at(msg, msg.size() - 1) == 0xF7;
}

QList<QByteArray> SimInstrument::feed(const QByteArray& bytes) {
    QList<QByteArray> out;
    int running = 0;
    int i = 0;
    while (i < bytes.size()) {
        const quint8 b = at(bytes, i);
        if (b == 0xF0) {
            const int end = bytes.indexOf('\xF7', i + 1);
            if (end < 0) {  // an unterminated message: nothing to take
                reject();
                break;
            }
            takeSysex(bytes.mid(i, end - i + 1), out);
            running = 0;
            i = end + 1;
            continue;
        }
        if (b >= 0xF8) {  // real time: nothing to do
            ++i;
            continue;
        }
        if (b >= 0xF1) {  // system common (a stray F7 included): ends running status
            running = 0;
            ++i;
            continue;
        }
        if (b >= 0x80) {
            running = b;
            ++i;
        } else if (!running) {  // a data byte with no status
            ++i;
            continue;
        }
        const int type = running & 0xF0;
        const int need = (type == 0xC0 || type == 0xD0) ? 1 : 2;
        if (i + need > bytes.size()) break;
        const quint8 d1 = at(bytes, i);
        const quint8 d2 = need == 2 ? at(bytes, i + 1) : 0;
        if (d1 >= 0x80 || d2 >= 0x80) {  // truncated message: start again at the status byte
            continue;
        }
        takeChannel(static_cast<quint8>(running), d1, d2);
        i += need;
    }
    if (!m_answering) out.clear();
    return out;
}

void SimInstrument::takeSysex(const QByteArray& msg, QList<QByteArray>& out) {
    if (!cleanData(msg)) return reject();
    // Universal device inquiry: F0 7E <device> 06 01 F7.
    if (msg.size() == 6 && at(msg, 1) == 0x7E && at(msg, 3) == 0x06 && at(msg, 4) == 0x01) {
        out.append(deviceAnswer(m_family));
        return;
    }
    if (!ourHeader(msg)) return reject();
    const quint8 cmd = at(msg, 3);
    switch (cmd) {
    case 0x05: {  // program request
        if (msg.size() != 7) return reject();
        const QByteArray image = program(at(msg, 4), at(msg, 5));
        if (image.isEmpty()) return reject();
        m_events.append("REQUEST " + QByteArray::number(at(msg, 4)) + ' ' + QByteArray::number(at(msg, 5)));
        out.append(programDump(at(msg, 4), at(msg, 5), image));
        return;
    }
    case 0x06:  // edit-buffer request
        if (msg.size() != 5) return reject();
        out.append(editBufferDump(m_edit));
        return;
    case 0x0E:  // global-parameter request
        if (msg.size() != 5) return reject();
        out.append(QByteArray::fromHex("F0012A0F") + m_globals + QByteArray(1, '\xF7'));
        return;
    case 0x5D:  // playlist request
        if (msg.size() != 5) return reject();
        out.append(QByteArray::fromHex("F0012A5C") + m_playlists + QByteArray(1, '\xF7'));
        return;
    case 0x02: {  // program dump: write the slot
        if (msg.size() != ProgramDumpBytes) return reject();
        const int bank = at(msg, 4), prog = at(msg, 5);
        if (bank >= Banks || prog >= Programs) return reject();
        m_programs[bank * Programs + prog] = unpack(msg, 6);
        ++m_programWrites;
        return;
    }
    case 0x03:  // edit-buffer dump
        if (msg.size() != EditDumpBytes) return reject();
        m_edit = unpack(msg, 4);
        ++m_editWrites;
        // What it holds now, short enough to print: the image's SHA-1.
        m_events.append("EDIT " + QCryptographicHash::hash(m_edit, QCryptographicHash::Sha1).toHex());
        return;
    case 0x5C:  // playlist dump
        if (msg.size() != 4 + PlaylistBytes + 1) return reject();
        m_playlists = msg.mid(4, PlaylistBytes);
        m_events.append("PLAYLISTS " + QByteArray::number(msg.size()));
        return;
    default:
        return reject();
    }
}

QList<int> SimInstrument::sounding(int channel) const {
    QList<int> out;
    if (!channelOk(channel)) return out;
    for (int k = 0; k < 128; ++k)
        if (m_sounding[size_t(channel)][size_t(k)]) out.append(k);
    return out;
}

int SimInstrument::soundingCount() const {
    int n = 0;
    for (const auto& keys : m_sounding)
        for (bool on : keys) n += on ? 1 : 0;
    return n;
}

void SimInstrument::note(int channel, int key, int velocity) {
    const QByteArray ch = QByteArray::number(channel);
    if (velocity > 0)
        m_events.append("NOTE ON " + QByteArray::number(key) + ' ' + QByteArray::number(velocity) + ' ' + ch);
    else
        m_events.append("NOTE OFF " + QByteArray::number(key) + ' ' + ch);
    m_sounding[size_t(channel)][size_t(key)] = velocity > 0;
}

void SimInstrument::takeChannel(quint8 status, quint8 d1, quint8 d2) {
    const int type = status & 0xF0;
    if (type == 0x90 || type == 0x80) return note(status & 0x0F, d1, type == 0x90 ? d2 : 0);
    if (type == 0xE0) {
        m_bend[size_t(status & 0x0F)] = d2 * 128 + d1;
        m_events.append("BEND " + QByteArray::number(d2 * 128 + d1) + ' ' + QByteArray::number(status & 0x0F));
        return;
    }
    if ((status & 0xF0) == 0xC0) {
        // A program change plays the program of the bank last selected: that
        // slot becomes the edit buffer, which edits a copy of it.
        m_program = d1;
        m_events.append("PROGRAM " + QByteArray::number(d1));
        if (d1 < Programs) m_edit = program(m_bank, d1);
        return;
    }
    if ((status & 0xF0) != 0xB0) return;
    if (d1 == 32) {
        if (d2 < Banks) m_bank = d2;
        m_events.append("BANK " + QByteArray::number(d2));
        return;
    }
    const int channel = status & 0x0F;
    switch (d1) {
    case 99:
        m_parMsb = d2;
        break;
    case 98:
        m_parLsb = d2;
        break;
    case 6:
        m_valMsb = d2;
        break;
    case 1:
        m_modulation[size_t(channel)] = d2;
        m_events.append("CC 1 " + QByteArray::number(d2) + ' ' + QByteArray::number(channel));
        break;
    case 123:
        m_sounding[size_t(channel)].fill(false);
        m_events.append("CC 123 " + QByteArray::number(d2) + ' ' + QByteArray::number(channel));
        break;
    case 38: {
        if (m_parMsb < 0 || m_parLsb < 0) break;  // no number received yet
        const int nrpn = m_parMsb * 128 + m_parLsb;
        const int value = m_valMsb * 128 + d2;
        m_nrpn.append({nrpn, value, channel});
        // A parameter holds one byte: a value above it changes nothing.
        const int pos = positionOf(nrpn);
        if (pos >= 0 && value <= HighestStoredValue) m_edit[pos] = static_cast<char>(value);
        break;
    }
    default:
        break;
    }
}

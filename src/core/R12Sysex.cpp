#include "core/R12Sysex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace R12Sysex {

namespace {

constexpr int FullGroups = 146;  // 146 * 7 = 1022 image bytes, 146 * 8 = 1168 packed
constexpr int TailBytes = ImageSize - FullGroups * 7;  // 2

static_assert(FullGroups * 8 + 1 + TailBytes == PackedSize);

quint8 at(QByteArrayView b, qsizetype i) { return static_cast<quint8>(b[i]); }

quint64 load8(const char* p) {
    quint64 w;
    std::memcpy(&w, p, 8);
    return w;
}

void store8(char* p, quint64 w) { std::memcpy(p, &w, 8); }

// One group of n bytes, one at a time (the tail, and machines that are not
// little-endian).
void packGroup(const unsigned char* in, int n, unsigned char* out) {
    unsigned char top = 0;
    for (int k = 0; k < n; ++k) {
        top |= static_cast<unsigned char>(((in[k] >> 7) & 1) << k);
        out[1 + k] = in[k] & 0x7F;
    }
    out[0] = top;
}

void unpackGroup(const unsigned char* in, int n, unsigned char* out) {
    const unsigned char top = in[0];
    for (int k = 0; k < n; ++k) out[k] = static_cast<unsigned char>((in[1 + k] & 0x7F) | (((top >> k) & 1) << 7));
}

// Seven bytes a word: the top bits gathered by one multiplication (bit
// 8k + 7 moves to bit 56 + k; no two partial products meet), the rest masked.
constexpr quint64 Low7 = 0x007F7F7F7F7F7F7FULL;
constexpr quint64 TopBits = 0x0080808080808080ULL;
constexpr quint64 Gather = (1ULL << 49) | (1ULL << 42) | (1ULL << 35) | (1ULL << 28) | (1ULL << 21) | (1ULL << 14) |
                           (1ULL << 7);
// Spreading back: bit k of a group's first byte becomes the top bit of its
// byte k, looked up for all 128 values.
constexpr std::array<quint64, 128> spreadTable() {
    std::array<quint64, 128> t{};
    for (int top = 0; top < 128; ++top)
        for (int k = 0; k < 7; ++k)
            if (top & (1 << k)) t[top] |= 0x80ULL << (8 * k);
    return t;
}
constexpr std::array<quint64, 128> Spread = spreadTable();

bool header(QByteArrayView m, qsizetype size, Command command) {
    return m.size() == size && at(m, 0) == Start && at(m, 1) == Maker && at(m, 2) == Device &&
           at(m, CommandAt) == quint8(command) && at(m, size - 1) == End;
}

}  // namespace

// --- packing -----------------------------------------------------------------------

void Pack(const char* image, char* packed) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        // Group g reads image bytes 7g .. 7g + 7 (the last one is the next
        // group's; 7 * 145 + 8 <= 1024) and writes packed bytes 8g .. 8g + 7.
        for (int g = 0; g < FullGroups; ++g) {
            const quint64 w = load8(image + 7 * g);
            const quint64 top = ((w & TopBits) * Gather) >> 56;
            store8(packed + 8 * g, top | ((w & Low7) << 8));
        }
    } else {
        for (int g = 0; g < FullGroups; ++g)
            packGroup(reinterpret_cast<const unsigned char*>(image) + 7 * g, 7,
                      reinterpret_cast<unsigned char*>(packed) + 8 * g);
    }
    packGroup(reinterpret_cast<const unsigned char*>(image) + 7 * FullGroups, TailBytes,
              reinterpret_cast<unsigned char*>(packed) + 8 * FullGroups);
}

void Unpack(const char* packed, char* image) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        // Group g writes image bytes 7g .. 7g + 7; the eighth belongs to the
        // next group (or the tail), which is written after it.
        for (int g = 0; g < FullGroups; ++g) {
            const quint64 w = load8(packed + 8 * g);
            store8(image + 7 * g, ((w >> 8) & Low7) | Spread[w & 0x7F]);
        }
    } else {
        for (int g = 0; g < FullGroups; ++g)
            unpackGroup(reinterpret_cast<const unsigned char*>(packed) + 8 * g, 7,
                        reinterpret_cast<unsigned char*>(image) + 7 * g);
    }
    unpackGroup(reinterpret_cast<const unsigned char*>(packed) + 8 * FullGroups, TailBytes,
                reinterpret_cast<unsigned char*>(image) + 7 * FullGroups);
}

QByteArray PackImage(QByteArrayView image) {
    if (image.size() != ImageSize) return {};
    QByteArray packed(PackedSize, Qt::Uninitialized);
    Pack(image.data(), packed.data());
    return packed;
}

bool UnpackDumpInto(QByteArrayView message, char* image) noexcept {
    qsizetype start;
    if (message.size() == EditBufferDumpSize)
        start = EditBufferDataAt;
    else if (message.size() == ProgramDumpSize)
        start = ProgramDataAt;
    else
        return false;
    Unpack(message.data() + start, image);
    return true;
}

QByteArray UnpackDump(QByteArrayView message) {
    if (message.size() != EditBufferDumpSize && message.size() != ProgramDumpSize) return {};
    QByteArray image(ImageSize, Qt::Uninitialized);
    UnpackDumpInto(message, image.data());
    return image;
}

// --- builders ------------------------------------------------------------------------

QByteArray Frame(Command command, QByteArrayView body) {
    QByteArray m(HeaderSize + 1 + body.size() + 1, Qt::Uninitialized);
    char* d = m.data();
    std::memcpy(d, HeaderBytes, HeaderSize);
    d[CommandAt] = char(command);
    if (!body.isEmpty()) std::memcpy(d + CommandAt + 1, body.data(), size_t(body.size()));
    d[m.size() - 1] = char(End);
    return m;
}

QByteArray BuildProgramDump(QByteArrayView image, qint64 bank, qint64 program) {
    if (image.size() != ImageSize || !ValidSlot(bank, program)) return {};
    QByteArray m(ProgramDumpSize, Qt::Uninitialized);
    char* d = m.data();
    std::memcpy(d, HeaderBytes, HeaderSize);
    d[CommandAt] = char(Command::ProgramDump);
    d[DumpBankAt] = char(bank);
    d[DumpProgramAt] = char(program);
    Pack(image.data(), d + ProgramDataAt);
    d[ProgramDumpSize - 1] = char(End);
    return m;
}

QByteArray BuildEditBufferDump(QByteArrayView image) {
    if (image.size() != ImageSize) return {};
    QByteArray m(EditBufferDumpSize, Qt::Uninitialized);
    char* d = m.data();
    std::memcpy(d, HeaderBytes, HeaderSize);
    d[CommandAt] = char(Command::EditBufferDump);
    Pack(image.data(), d + EditBufferDataAt);
    d[EditBufferDumpSize - 1] = char(End);
    return m;
}

QByteArray BuildRequest(Command kind, qint64 bank, qint64 program) {
    switch (kind) {
    case Command::ProgramRequest: {
        if (!ValidSlot(bank, program)) return {};
        const char address[] = {char(bank), char(program)};
        return Frame(kind, QByteArrayView(address, 2));
    }
    case Command::EditBufferRequest:
    case Command::GlobalRequest:
    case Command::PlaylistRequest:
        return Frame(kind);
    default:
        return {};
    }
}

QByteArray BuildPlaylistDump(QByteArrayView entries) {
    if (!PlaylistEntriesValid(entries)) return {};
    return Frame(Command::PlaylistDump, entries);
}

// --- validators and readers -------------------------------------------------------------

bool SevenBit(QByteArrayView m) noexcept {
    if (m.size() <= 2) return true;
    // Whole files of dumps are checked on every load: the bytes are gathered
    // eight at a time and looked at once, at the end.
    const char* d = m.data() + 1;
    const qsizetype n = m.size() - 2;
    // Four words a step, each gathered on its own, so the steps don't wait
    // for one another.
    quint64 words = 0, w1 = 0, w2 = 0, w3 = 0;
    qsizetype i = 0;
    for (; i + 32 <= n; i += 32) {
        words |= load8(d + i);
        w1 |= load8(d + i + 8);
        w2 |= load8(d + i + 16);
        w3 |= load8(d + i + 24);
    }
    words |= w1 | w2 | w3;
    for (; i + 8 <= n; i += 8) words |= load8(d + i);
    unsigned rest = 0;
    for (; i < n; ++i) rest |= static_cast<unsigned char>(d[i]);
    return !(words & 0x8080808080808080ULL) && !(rest & 0x80);
}

bool IsOurs(QByteArrayView m) noexcept {
    return m.size() >= ShortestMessage && at(m, 0) == Start && at(m, 1) == Maker && at(m, 2) == Device &&
           at(m, m.size() - 1) == End;
}

std::optional<quint8> CommandOf(QByteArrayView m) noexcept {
    if (m.size() <= CommandAt) return std::nullopt;
    return at(m, CommandAt);
}

bool IsProgramDump(QByteArrayView m, bool checkAddress) noexcept {
    if (!header(m, ProgramDumpSize, Command::ProgramDump) || !SevenBit(m)) return false;
    return !checkAddress || ValidSlot(at(m, DumpBankAt), at(m, DumpProgramAt));
}

bool IsEditBufferDump(QByteArrayView m) noexcept {
    return header(m, EditBufferDumpSize, Command::EditBufferDump) && SevenBit(m);
}

bool PlaylistEntriesValid(QByteArrayView entries) noexcept {
    if (entries.size() != PlaylistDataSize) return false;
    for (qsizetype i = 0; i < PlaylistDataSize; i += 2)
        if (!ValidSlot(at(entries, i), at(entries, i + 1))) return false;
    return true;
}

bool IsPlaylistDump(QByteArrayView m) noexcept {
    return header(m, PlaylistDumpSize, Command::PlaylistDump) && PlaylistEntriesValid(PlaylistData(m));
}

QByteArrayView PlaylistData(QByteArrayView m) noexcept {
    if (m.size() != PlaylistDumpSize) return {};
    return m.sliced(PlaylistDataAt, PlaylistDataSize);
}

bool IsGlobalDump(QByteArrayView m) noexcept {
    return header(m, GlobalDumpSize, Command::GlobalDump) && SevenBit(m);
}

QByteArrayView GlobalValues(QByteArrayView m) noexcept {
    if (!IsGlobalDump(m)) return {};
    return m.sliced(GlobalDataAt, GlobalCount);
}

std::optional<QByteArrayView> GlobalValuesCarried(QByteArrayView m) noexcept {
    if (m.size() < GlobalDataAt + 1 || at(m, 0) != Start || at(m, 1) != Maker || at(m, 2) != Device ||
        at(m, CommandAt) != quint8(Command::GlobalDump) || at(m, m.size() - 1) != End || !SevenBit(m))
        return std::nullopt;
    return m.sliced(GlobalDataAt, std::min<qsizetype>(m.size() - 1 - GlobalDataAt, GlobalCount));
}

bool IsDeviceAnswerFrame(QByteArrayView m) noexcept {
    return m.size() > CommandAt && at(m, 0) == Start && at(m, 1) == Universal && at(m, CommandAt) == InquiryAnswer;
}

std::optional<DeviceAnswer> ReadDeviceAnswer(QByteArrayView m) noexcept {
    if (m.size() < DeviceAnswerMin) return std::nullopt;
    return DeviceAnswer{at(m, 6), at(m, 10), at(m, 11), at(m, 12)};
}

// --- files of messages ---------------------------------------------------------------------

bool CutMessages(QByteArrayView data, QList<QByteArrayView>& out, qsizetype limit) {
    out.clear();
    const char* const begin = data.data();
    const char* const end = begin + data.size();
    const char* p = begin;
    while (p < end) {
        const char* start = static_cast<const char*>(std::memchr(p, char(Start), size_t(end - p)));
        if (!start) break;
        // A program dump (the usual message of these files) ends at its
        // length when every byte between holds seven bits (an F7 does not):
        // one look at those bytes instead of a search for the end. Only a
        // message that starts as one is looked at so.
        const QByteArrayView head(start, std::min<qsizetype>(end - start, ProgramDumpSize));
        const char* stop = nullptr;
        if (head.size() == ProgramDumpSize && at(head, 1) == Maker && at(head, 2) == Device &&
            at(head, CommandAt) == quint8(Command::ProgramDump) && at(head, ProgramDumpSize - 1) == End &&
            SevenBit(head))
            stop = start + ProgramDumpSize - 1;
        else
            stop = static_cast<const char*>(std::memchr(start + 1, char(End), size_t(end - start - 1)));
        if (!stop) break;
        if (out.size() >= limit) {
            out.clear();
            return false;
        }
        out.append(QByteArrayView(start, stop - start + 1));
        p = stop + 1;
    }
    return true;
}

}  // namespace R12Sysex

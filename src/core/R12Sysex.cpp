#include "core/R12Sysex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/SysexPacking.h"

namespace R12Sysex {

namespace {

static_assert(ImageSize / 7 * 8 + 1 + ImageSize % 7 == PackedSize);

quint8 at(QByteArrayView b, qsizetype i) { return static_cast<quint8>(b[i]); }

quint64 load8(const char* p) {
    quint64 w;
    std::memcpy(&w, p, 8);
    return w;
}

void store8(char* p, quint64 w) { std::memcpy(p, &w, 8); }

// One group of n bytes, one at a time (a short last group, and machines
// that are not little-endian).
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

qsizetype PackedLength(qsizetype n) noexcept { return n <= 0 ? 0 : n / 7 * 8 + (n % 7 ? 1 + n % 7 : 0); }

namespace {

// Groups from g on, the short last one among them, one byte at a time.
void packGroupsFrom(qsizetype g, const char* in, qsizetype n, char* out) noexcept {
    const auto* from = reinterpret_cast<const unsigned char*>(in);
    auto* to = reinterpret_cast<unsigned char*>(out);
    for (; 7 * g < n; ++g) packGroup(from + 7 * g, int(std::min<qsizetype>(7, n - 7 * g)), to + 8 * g);
}

void unpackGroupsFrom(qsizetype g, const char* in, qsizetype n, char* out) noexcept {
    const auto* from = reinterpret_cast<const unsigned char*>(in);
    auto* to = reinterpret_cast<unsigned char*>(out);
    for (; 7 * g < n; ++g) unpackGroup(from + 8 * g, int(std::min<qsizetype>(7, n - 7 * g)), to + 7 * g);
}

}  // namespace

void PackBytes(const char* in, qsizetype n, char* out) noexcept {
    qsizetype g = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Group g reads image bytes 7g .. 7g + 7 (the last one is the next
        // group's) and writes packed bytes 8g .. 8g + 7.
        for (; 7 * g + 8 <= n; ++g) {
            const quint64 w = load8(in + 7 * g);
            const quint64 top = ((w & TopBits) * Gather) >> 56;
            store8(out + 8 * g, top | ((w & Low7) << 8));
        }
    }
    packGroupsFrom(g, in, n, out);
}

void PackBytesByByte(const char* in, qsizetype n, char* out) noexcept { packGroupsFrom(0, in, n, out); }

void UnpackBytes(const char* in, qsizetype n, char* out) noexcept {
    qsizetype g = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Group g writes image bytes 7g .. 7g + 7; the eighth belongs to the
        // next group (or the tail), which is written after it.
        for (; 7 * g + 8 <= n; ++g) {
            const quint64 w = load8(in + 8 * g);
            store8(out + 7 * g, ((w >> 8) & Low7) | Spread[w & 0x7F]);
        }
    }
    unpackGroupsFrom(g, in, n, out);
}

void UnpackBytesByByte(const char* in, qsizetype n, char* out) noexcept { unpackGroupsFrom(0, in, n, out); }

void Pack(const char* image, char* packed) noexcept { PackBytes(image, ImageSize, packed); }

void Unpack(const char* packed, char* image) noexcept { UnpackBytes(packed, ImageSize, image); }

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

namespace {

// True when none of n bytes has its top bit.
bool noTopBits(const char* d, qsizetype n) noexcept {
    unsigned seen = 0;
    for (qsizetype i = 0; i < n; ++i) seen |= static_cast<unsigned char>(d[i]);
    return (seen & 0x80) == 0;
}

}  // namespace

bool SevenBit(QByteArrayView m) noexcept {
    // Whole files of dumps are checked on every load.
    return m.size() <= 2 || noTopBits(m.data() + 1, m.size() - 2);
}

bool UnpackBytesChecked(const char* in, qsizetype n, char* out) noexcept {
    UnpackBytes(in, n, out);
    return noTopBits(in, PackedLength(n));
}

bool UnpackProgramDumpChecked(QByteArrayView m, char* image) noexcept {
    if (m.size() != ProgramDumpSize) return false;
    // The header's bytes and the address before the data (bytes 1-5 of the
    // first eight), then the data as it is unpacked.
    const bool headHigh = !noTopBits(m.data() + 1, ProgramDataAt - 1);
    const bool data = UnpackBytesChecked(m.data() + ProgramDataAt, ImageSize, image);
    return data && !headHigh;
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

namespace {

// With checkData false a message is taken as a program dump by its frame
// alone (header, command, length and closing F7).
template <bool checkData>
bool cutMessagesMarking(QByteArrayView data, QList<QByteArrayView>& out, QList<bool>* programDumps, qsizetype limit) {
    // Files of program dumps (the usual kind) fill these without growing:
    // written in place, cut to their size at the end.
    qsizetype room = std::max<qsizetype>(0, std::min(limit, data.size() / ProgramDumpSize + 1));
    qsizetype count = 0;
    QByteArrayView* cut = nullptr;
    bool* marks = nullptr;
    const auto makeRoom = [&] {
        out.resize(room);
        cut = out.data();
        if (programDumps) {
            programDumps->resize(room);
            marks = programDumps->data();
        }
    };
    out.clear();
    if (programDumps) programDumps->clear();
    makeRoom();
    const char* const begin = data.data();
    const char* const end = begin + data.size();
    const char* p = begin;
    while (p < end) {
        // The next F0 mostly stands at p or a few bytes on: looked for here
        // first, a call of memchr costing more than the look.
        const char* start = p;
        const char* const near = std::min(end, p + 16);
        while (start < near && *start != char(Start)) ++start;
        if (start == near)
            start = near == end ? nullptr
                                : static_cast<const char*>(std::memchr(near, char(Start), size_t(end - near)));
        if (!start) break;
        // A program dump (the usual message of these files) ends at its
        // length when every byte between holds seven bits (an F7 does not):
        // one look at those bytes instead of a search for the end. Only a
        // message that starts as one is looked at so.
        const QByteArrayView head(start, std::min<qsizetype>(end - start, ProgramDumpSize));
        // A message that fails that look is no program dump: it is cut at
        // its first F7, which a program dump has only at its end.
        const bool dump = head.size() == ProgramDumpSize && at(head, 1) == Maker && at(head, 2) == Device &&
                          at(head, CommandAt) == quint8(Command::ProgramDump) &&
                          at(head, ProgramDumpSize - 1) == End && (!checkData || SevenBit(head));
        const char* stop = dump ? start + ProgramDumpSize - 1
                                : static_cast<const char*>(std::memchr(start + 1, char(End), size_t(end - start - 1)));
        if (!stop) break;
        if (count == room) {
            if (count >= limit) {
                out.clear();
                if (programDumps) programDumps->clear();
                return false;
            }
            room = std::min(limit, std::max<qsizetype>(16, 2 * room));
            makeRoom();
        }
        cut[count] = QByteArrayView(start, stop - start + 1);
        if (marks) marks[count] = dump;
        ++count;
        p = stop + 1;
    }
    out.resize(count);
    if (programDumps) programDumps->resize(count);
    return true;
}

}  // namespace

bool CutMessages(QByteArrayView data, QList<QByteArrayView>& out, qsizetype limit) {
    return cutMessagesMarking<true>(data, out, nullptr, limit);
}

bool CutMessages(QByteArrayView data, QList<QByteArrayView>& out, QList<bool>& programDumps, qsizetype limit) {
    return cutMessagesMarking<true>(data, out, &programDumps, limit);
}

bool CutMessagesByFrame(QByteArrayView data, QList<QByteArrayView>& out, QList<bool>& framedDumps, qsizetype limit) {
    return cutMessagesMarking<false>(data, out, &framedDumps, limit);
}

}  // namespace R12Sysex

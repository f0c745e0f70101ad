#include "core/R12Sysex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

namespace {

#if defined(__x86_64__) || defined(__i386__)
#define R12_PACK_AVX2 1

// Four groups a step with 32-byte registers: each 16-byte half holds two
// groups, 14 image bytes beside 16 packed ones. Only steps whose loads and
// stores stay inside both sides are taken; returns the groups done.
__attribute__((target("avx2"))) qsizetype packGroupsAvx2(const char* in, qsizetype n, char* out) noexcept {
    // Each group's seven bytes move to bytes 1-7 of its packed eight; byte k
    // with its top bit set counts 1 << k, and the sum of the eight (a SAD
    // against zero, at most 127) lands in byte 0.
    const __m256i spread = _mm256_setr_epi8(-1, 0, 1, 2, 3, 4, 5, 6, -1, 7, 8, 9, 10, 11, 12, 13,  //
                                            -1, 0, 1, 2, 3, 4, 5, 6, -1, 7, 8, 9, 10, 11, 12, 13);
    const __m256i bits = _mm256_setr_epi8(0, 1, 2, 4, 8, 16, 32, 64, 0, 1, 2, 4, 8, 16, 32, 64,  //
                                          0, 1, 2, 4, 8, 16, 32, 64, 0, 1, 2, 4, 8, 16, 32, 64);
    const __m256i low7 = _mm256_set1_epi8(0x7F);
    const __m256i zero = _mm256_setzero_si256();
    qsizetype g = 0;
    // Reads image bytes 7g .. 7g + 29, writes packed bytes 8g .. 8g + 31.
    for (; 7 * g + 30 <= n; g += 4) {
        const __m256i v = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 7 * g))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 7 * g + 14)), 1);
        const __m256i bytes = _mm256_shuffle_epi8(v, spread);
        const __m256i heads = _mm256_sad_epu8(_mm256_and_si256(_mm256_cmpgt_epi8(zero, bytes), bits), zero);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * g),
                            _mm256_or_si256(_mm256_and_si256(bytes, low7), heads));
    }
    return g;
}

__attribute__((target("avx2"))) qsizetype unpackGroupsAvx2(const char* in, qsizetype n, char* out) noexcept {
    const __m256i gather = _mm256_setr_epi8(1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, -1, -1,  //
                                            1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, -1, -1);
    const __m256i heads = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, -1, -1,  //
                                           0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, -1, -1);
    const __m256i bits = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, 1, 2, 4, 8, 16, 32, 64, 0, 0,  //
                                          1, 2, 4, 8, 16, 32, 64, 1, 2, 4, 8, 16, 32, 64, 0, 0);
    const __m256i low7 = _mm256_set1_epi8(0x7F);
    const __m256i high = _mm256_set1_epi8(char(0x80));
    qsizetype g = 0;
    // Reads packed bytes 8g .. 8g + 31, writes image bytes 7g .. 7g + 29 (the
    // last two belong to the next group, written after them).
    for (; 7 * g + 30 <= n; g += 4) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 8 * g));
        const __m256i low = _mm256_and_si256(_mm256_shuffle_epi8(v, gather), low7);
        const __m256i set = _mm256_and_si256(_mm256_shuffle_epi8(v, heads), bits);
        const __m256i top = _mm256_and_si256(_mm256_cmpeq_epi8(set, bits), high);
        const __m256i image = _mm256_or_si256(low, top);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 7 * g), _mm256_castsi256_si128(image));
        // The upper half swapped down and stored from there: a store of the
        // extracted half is slower on some machines.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 7 * g + 14),
                         _mm256_castsi256_si128(_mm256_permute2x128_si256(image, image, 1)));
    }
    return g;
}

// Eight groups where byte permutes across 64 bytes are there: packed bytes
// 0 .. 63 in, image bytes 0 .. 55 out (the last eight bytes are not the
// image's). Each group is one 64-bit word, its head in byte 0: byte j (1-7)
// gets its top bit from bit j - 1 of the word, then one permute moves bytes
// 1-7 of every word together.
#define R12_VBMI_TARGET \
    __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512bitalg"), always_inline)) inline
R12_VBMI_TARGET __m512i unpackEightGroups(__m512i v, __m512i gather, __m512i heads) noexcept {
    const __mmask64 top = _mm512_bitshuffle_epi64_mask(v, heads);
    const __m512i low = _mm512_and_si512(v, _mm512_set1_epi8(0x7F));
    const __m512i bytes = _mm512_mask_blend_epi8(top, low, _mm512_or_si512(v, _mm512_set1_epi8(char(0x80))));
    // The permute through a mask of all bytes: the plain one starts from an
    // undefined register, which some compilers warn about.
    return _mm512_maskz_permutexvar_epi8(~__mmask64(0), gather, bytes);
}

// The first k bits of a mask of 64.
constexpr quint64 firstBits(qsizetype k) noexcept { return k >= 64 ? ~quint64(0) : (quint64(1) << k) - 1; }

// Eight groups a step, the last steps (a short group among them) through
// masks. A whole step stores 64 bytes, the last eight of them the next
// step's, written after them. Every packed byte is loaded exactly once: the
// answer is whether none of them has its top bit (the check of a dump's data
// on the way).
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512bitalg"))) bool unpackVbmi(const char* in, qsizetype n,
                                                                                  char* out) noexcept {
    alignas(64) static constexpr unsigned char lowAt[64] = {
        1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 25,
        26, 27, 28, 29, 30, 31, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44, 45, 46, 47, 49, 50,
        51, 52, 53, 54, 55, 57, 58, 59, 60, 61, 62, 63, 0,  0,  0,  0,  0,  0,  0,  0};
    const __m512i gather = _mm512_load_si512(lowAt);
    // Per word: byte j (1-7) from bit j - 1 (byte 0 unused).
    const __m512i heads = _mm512_set1_epi64(0x0605040302010000LL);
    __m512i seen = _mm512_setzero_si512();
    qsizetype g = 0;
    for (; 7 * g + 64 <= n; g += 8) {
        const __m512i v = _mm512_loadu_si512(in + 8 * g);
        seen = _mm512_or_si512(seen, v);
        _mm512_storeu_si512(out + 7 * g, unpackEightGroups(v, gather, heads));
    }
    // Fewer than 64 image bytes are left; their packed bytes end at the
    // packed length.
    const qsizetype packed = PackedLength(n);
    for (; 7 * g < n; g += 8) {
        const __m512i v = _mm512_maskz_loadu_epi8(firstBits(packed - 8 * g), in + 8 * g);
        seen = _mm512_or_si512(seen, v);
        _mm512_mask_storeu_epi8(out + 7 * g, firstBits(std::min<qsizetype>(56, n - 7 * g)),
                                unpackEightGroups(v, gather, heads));
    }
    return _mm512_movepi8_mask(seen) == 0;
}
#undef R12_VBMI_TARGET

bool haveAvx2() noexcept { return __builtin_cpu_supports("avx2"); }
bool haveVbmi() noexcept {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bitalg");
}
#endif

}  // namespace

qsizetype PackedLength(qsizetype n) noexcept { return n <= 0 ? 0 : n / 7 * 8 + (n % 7 ? 1 + n % 7 : 0); }

void PackBytes(const char* in, qsizetype n, char* out) noexcept {
    if (n <= 0) return;
    const qsizetype groups = n / 7;
    qsizetype g = 0;
#ifdef R12_PACK_AVX2
    if (haveAvx2()) g = packGroupsAvx2(in, n, out);
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // Group g reads image bytes 7g .. 7g + 7 (the last one is the next
        // group's) and writes packed bytes 8g .. 8g + 7.
        for (; g < groups && 7 * g + 8 <= n; ++g) {
            const quint64 w = load8(in + 7 * g);
            const quint64 top = ((w & TopBits) * Gather) >> 56;
            store8(out + 8 * g, top | ((w & Low7) << 8));
        }
    }
    for (; g < groups; ++g)
        packGroup(reinterpret_cast<const unsigned char*>(in) + 7 * g, 7, reinterpret_cast<unsigned char*>(out) + 8 * g);
    if (n % 7)
        packGroup(reinterpret_cast<const unsigned char*>(in) + 7 * groups, int(n % 7),
                  reinterpret_cast<unsigned char*>(out) + 8 * groups);
}

void UnpackBytes(const char* in, qsizetype n, char* out) noexcept {
    if (n <= 0) return;
    const qsizetype groups = n / 7;
    qsizetype g = 0;
#ifdef R12_PACK_AVX2
    if (haveVbmi()) {
        (void)unpackVbmi(in, n, out);
        return;
    }
    if (haveAvx2()) g = unpackGroupsAvx2(in, n, out);
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // Group g writes image bytes 7g .. 7g + 7; the eighth belongs to the
        // next group (or the tail), which is written after it.
        for (; g < groups && 7 * g + 8 <= n; ++g) {
            const quint64 w = load8(in + 8 * g);
            store8(out + 7 * g, ((w >> 8) & Low7) | Spread[w & 0x7F]);
        }
    }
    for (; g < groups; ++g)
        unpackGroup(reinterpret_cast<const unsigned char*>(in) + 8 * g, 7, reinterpret_cast<unsigned char*>(out) + 7 * g);
    if (n % 7)
        unpackGroup(reinterpret_cast<const unsigned char*>(in) + 8 * groups, int(n % 7),
                    reinterpret_cast<unsigned char*>(out) + 7 * groups);
}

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

// The top bits of n bytes gathered (0x80 set when any byte has its top bit).
unsigned topBitsOf(const char* d, qsizetype n, qsizetype from) noexcept {
    // Four words a step, each gathered on its own, so the steps don't wait
    // for one another.
    quint64 words = 0, w1 = 0, w2 = 0, w3 = 0;
    qsizetype i = from;
    for (; i + 32 <= n; i += 32) {
        words |= load8(d + i);
        w1 |= load8(d + i + 8);
        w2 |= load8(d + i + 16);
        w3 |= load8(d + i + 24);
    }
    words |= w1 | w2 | w3;
    for (; i + 8 <= n; i += 8) words |= load8(d + i);
    unsigned rest = (words & 0x8080808080808080ULL) ? 0x80 : 0;
    for (; i < n; ++i) rest |= static_cast<unsigned char>(d[i]);
    return rest & 0x80;
}

#ifdef R12_PACK_AVX2
// 64 bytes a step; returns where it stopped and whether a top bit was seen.
__attribute__((target("avx2"))) qsizetype topBitsAvx2(const char* d, qsizetype n, bool& seen) noexcept {
    __m256i a = _mm256_setzero_si256(), b = _mm256_setzero_si256();
    qsizetype i = 0;
    for (; i + 64 <= n; i += 64) {
        a = _mm256_or_si256(a, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i)));
        b = _mm256_or_si256(b, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i + 32)));
    }
    seen = _mm256_movemask_epi8(_mm256_or_si256(a, b)) != 0;
    return i;
}
#endif

}  // namespace

namespace {

// True when none of n bytes has its top bit: the bytes are gathered many at
// a time and looked at once, at the end.
bool noTopBits(const char* d, qsizetype n) noexcept {
    qsizetype from = 0;
#ifdef R12_PACK_AVX2
    if (haveAvx2()) {
        bool seen = false;
        from = topBitsAvx2(d, n, seen);
        if (seen) return false;
    }
#endif
    return topBitsOf(d, n, from) == 0;
}

}  // namespace

bool SevenBit(QByteArrayView m) noexcept {
    // Whole files of dumps are checked on every load.
    return m.size() <= 2 || noTopBits(m.data() + 1, m.size() - 2);
}

bool UnpackBytesChecked(const char* in, qsizetype n, char* out) noexcept {
    if (n <= 0) return true;
#ifdef R12_PACK_AVX2
    if (haveVbmi()) return unpackVbmi(in, n, out);
#endif
    UnpackBytes(in, n, out);
    // Two passes where the unpack can't look on its way.
    return noTopBits(in, PackedLength(n));
}

bool UnpackProgramDumpChecked(QByteArrayView m, char* image) noexcept {
    if (m.size() != ProgramDumpSize) return false;
    // The header's bytes and the address before the data (bytes 1-5 of the
    // first eight), then the data as it is unpacked.
    static_assert(ProgramDataAt == 6);
    bool headHigh = false;
    if constexpr (std::endian::native == std::endian::little)
        headHigh = (load8(m.data()) & 0x0000808080808000ULL) != 0;
    else
        headHigh = ((at(m, 1) | at(m, 2) | at(m, 3) | at(m, 4) | at(m, 5)) & 0x80) != 0;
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

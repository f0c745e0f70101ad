#include "model/GeneratorRandom.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define R12_X86_VECTORS 1
#endif

namespace GeneratorRandom {

qint64 Draw(Words& words, qint64 lo, qint64 hi) {
    return DrawWith([&words] { return words.Next(); }, lo, hi);
}

// --- the twister ----------------------------------------------------------------------

namespace {

constexpr size_t kN = Mt19937_64::BlockSize;
constexpr size_t kM = 156;
constexpr quint64 kMatrix = 0xB5026F5AA96619E9ull;
constexpr quint64 kUpper = ~quint64(0) << 31;  // the upper 33 bits of a word
constexpr quint64 kLower = ~kUpper;
constexpr quint64 kInitFactor = 6364136223846793005ull;

// Eight or four words in one vector (one AVX-512 register, or two AVX2 or
// four SSE registers). The helpers below are inlined into the one function
// built for each, so no vector crosses a call and the calling convention's
// difference between them that the compiler warns of never applies.
#pragma GCC diagnostic ignored "-Wpsabi"
typedef quint64 Eight __attribute__((vector_size(64)));
typedef quint64 Four __attribute__((vector_size(32)));

template <class W>
[[gnu::always_inline]] inline W load(const quint64* at) {
    W v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <class W>
[[gnu::always_inline]] inline void store(quint64* at, W v) {
    std::memcpy(at, &v, sizeof v);
}

// The new word at position i from the word m ahead (or behind) and the
// words at i and i + 1.
template <class W>
[[gnu::always_inline]] inline W twisted(W far, W here, W next) {
    const W y = (here & kUpper) | (next & kLower);
    return far ^ (y >> 1) ^ ((W{} - (next & 1u)) & kMatrix);
}

#ifdef R12_X86_VECTORS
// The same for eight words with AVX-512: the matrix goes in under a mask of
// the words whose next word is odd (two steps fewer than the mask made of
// the low bits).
[[gnu::target("avx512f")]] inline Eight twistedUnderMask(Eight far, Eight here, Eight next) {
    // here's upper bits and next's lower ones (0xE4: the third operand's bits pick the first).
    const __m512i y = _mm512_ternarylogic_epi64(__m512i(here), __m512i(next), _mm512_set1_epi64(qint64(kUpper)), 0xE4);
    const __mmask8 odd = _mm512_test_epi64_mask(__m512i(next), _mm512_set1_epi64(1));
    // (The shift as a vector expression: the intrinsic trips a false warning
    // of an uninitialised value.)
    const __m512i t = _mm512_xor_si512(__m512i(Eight(y) >> 1), __m512i(far));
    return Eight(_mm512_mask_xor_epi64(t, odd, t, _mm512_set1_epi64(qint64(kMatrix))));
}
#endif

template <class W>
[[gnu::always_inline]] inline W tempered(W y) {
    y ^= (y >> 29) & 0x5555555555555555ull;
    y ^= (y << 17) & 0x71D67FFFEDA60000ull;
    y ^= (y << 37) & 0xFFF7EEE000000000ull;
    return y ^ (y >> 43);
}

// Renews words Begin .. End - 1 of the state, each from the word Far from
// it (kM ahead in the first part, kN - kM behind in the second), and
// tempers each into out as it is made, eight at a time, then four, then one.
// (Masked: eight at a time under a mask, in a build for AVX-512.)
template <size_t Begin, size_t End, std::ptrdiff_t Far, bool Masked = false>
[[gnu::always_inline]] inline void twistRange(quint64* x, quint64* out) {
    constexpr size_t eights = Begin + (End - Begin) / 8 * 8;
    constexpr size_t fours = eights + (End - eights) / 4 * 4;
    for (size_t i = Begin; i < eights; i += 8) {
        Eight v;
#ifdef R12_X86_VECTORS
        if constexpr (Masked)
            v = twistedUnderMask(load<Eight>(x + i + Far), load<Eight>(x + i), load<Eight>(x + i + 1));
        else
#endif
            v = twisted(load<Eight>(x + i + Far), load<Eight>(x + i), load<Eight>(x + i + 1));
        store(x + i, v);
        store(out + i, tempered(v));
    }
    for (size_t i = eights; i < fours; i += 4) {
        const Four v = twisted(load<Four>(x + i + Far), load<Four>(x + i), load<Four>(x + i + 1));
        store(x + i, v);
        store(out + i, tempered(v));
    }
    for (size_t i = fours; i < End; ++i) {
        x[i] = twisted(x[i + Far], x[i], x[i + 1]);
        out[i] = tempered(x[i]);
    }
}

// The whole state renewed in place, each word tempered into out as it is
// renewed. A word is renewed from the old words after it and from words
// renewed at least kM before it, so eight neighbours never depend on each
// other.
template <bool Masked>
[[gnu::always_inline]] inline void twistAll(quint64* x, quint64* out) {
    twistRange<0, kN - kM, std::ptrdiff_t(kM), Masked>(x, out);
    twistRange<kN - kM, kN - 1, -std::ptrdiff_t(kN - kM), Masked>(x, out);
    x[kN - 1] = twisted(x[kM - 1], x[kN - 1], x[0]);
    out[kN - 1] = tempered(x[kN - 1]);
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target_clones("avx2", "default")]]
#endif
void twistBlock(quint64* x, quint64* out) { twistAll<false>(x, out); }

#ifdef R12_X86_VECTORS
[[gnu::target("avx512f,avx512vl")]] void twistBlockUnderMasks(quint64* x, quint64* out) { twistAll<true>(x, out); }

bool haveTwistMasks() { return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl"); }
#endif

}  // namespace

void Mt19937_64::Seed(quint64 seed) {
    m_state[0] = seed;
    for (size_t i = 1; i < kN; ++i) {
        const quint64 prev = m_state[i - 1];
        m_state[i] = kInitFactor * (prev ^ (prev >> 62)) + i;
    }
}

namespace {

// What std::seed_seq of `count` values generates into out[0..n): the
// standard's two passes over the output, with the indices stepped and
// wrapped instead of taken modulo n.
void seedSequence(const quint32* values, size_t count, quint32* out, size_t n) {
    if (n == 0) return;
    std::fill(out, out + n, 0x8b8b8b8bu);
    const size_t t = n >= 623 ? 11 : n >= 68 ? 7 : n >= 39 ? 5 : n >= 7 ? 3 : (n - 1) / 2;
    const size_t p = (n - t) / 2, q = p + t, m = std::max(count + 1, n);
    auto mix = [](quint32 x) { return x ^ (x >> 27); };
    auto step = [n](size_t& at) { at = at + 1 == n ? 0 : at + 1; };
    // k mod n, (k + p) mod n, (k + q) mod n and (k - 1) mod n.
    size_t i = 0, ip = p % n, iq = q % n, before = n - 1;
    // out[before]: each step's last write is to out[i], the next one's
    // out[before], so it is kept in a register (the steps form one chain, and
    // a load of the word just stored would lengthen every link). What a step
    // takes from the words before it is worked out apart from that chain
    // (held in a register, so the compiler does not fold it back in): mix
    // is linear over xor, mix(a ^ last) = mix(a) ^ mix(last); and the second
    // pass's last word is r3 - i, whose - i goes with the other words.
    auto apart = [](quint32 x) {
        asm("" : "+r"(x));
        return x;
    };
    quint32 last = out[before];
    for (size_t k = 0; k < m; ++k) {
        const quint32 r1 = 1664525u * (apart(mix(out[i] ^ out[ip])) ^ mix(last));
        const quint32 r2 = r1 + (k == 0 ? quint32(count) : quint32(i) + (k <= count ? values[k - 1] : 0u));
        out[ip] += r1;
        out[iq] += r2;
        out[i] = r2;
        last = r2;
        step(i), step(ip), step(iq), step(before);
    }
    quint32 lastI = quint32(before);  // last = r3 - lastI
    quint32 r3 = last + lastI;
    for (size_t k = m; k < m + n; ++k) {
        r3 = 1566083941u * mix(apart(out[i] + out[ip] - lastI) + r3);
        const quint32 r4 = r3 - quint32(i);
        out[ip] ^= r3;
        out[iq] ^= r4;
        out[i] = r4;
        lastI = quint32(i);
        step(i), step(ip), step(iq), step(before);
    }
}

}  // namespace

void Mt19937_64::Seed(std::seed_seq& seed) {
    // Two 32-bit values of the sequence per word, the low half first.
    std::array<quint32, 2 * kN> parts{};
    seed.generate(parts.begin(), parts.end());
    seedParts(parts.data());
}

void Mt19937_64::Seed(const quint32* values, size_t count) {
    std::array<quint32, 2 * kN> parts{};
    seedSequence(values, count, parts.data(), parts.size());
    seedParts(parts.data());
}

void Mt19937_64::seedParts(const quint32* parts) {
    bool zero = true;
    for (size_t i = 0; i < kN; ++i) {
        m_state[i] = quint64(parts[2 * i]) | (quint64(parts[2 * i + 1]) << 32);
        // Only the upper bits of the first word take part in the state.
        if (m_state[i] & (i == 0 ? kUpper : ~quint64(0))) zero = false;
    }
    if (zero) m_state[0] = quint64(1) << 63;
}

void Mt19937_64::NextBlock(quint64* out) {
#ifdef R12_X86_VECTORS
    if (haveTwistMasks()) return twistBlockUnderMasks(m_state.data(), out);
#endif
    twistBlock(m_state.data(), out);
}

void Mt19937_64::NextBlockWithoutMasks(quint64* out) { twistBlock(m_state.data(), out); }

// --- marks of words for "Mutate" ---------------------------------------------------

bool MarkWordsOneByOne(const quint64* words, size_t count, quint64 top, int percent, const WordMarks& out) {
    quint64 highest = 0;
    for (size_t q = 0; q < count / 64; ++q) {
        quint64 ones = 0;
        quint32 below[2] = {0, 0};
        for (size_t i = 0; i < 64; ++i) {
            const quint64 w = words[64 * q + i];
            highest = std::max(highest, w);
            ones |= (w & 1u) << i;
            below[i % 2] |= quint32(w % 100u < quint64(percent)) << (i / 2);
        }
        out.ones[q] = ones;
        out.evenBelow[q] = below[0];
        out.oddBelow[q] = below[1];
    }
    return highest <= top;
}

void ParentBitsOneByOne(const quint64* ones, const quint64* values, size_t taken, quint64* picks) {
    std::fill(picks, picks + taken / 64 + 2, 0);
    size_t k = 0;
    bool parent = true;  // the kid's first word is its first parent word
    for (size_t x = 0; x < taken; ++x) {
        if ((values[x / 64] >> (x % 64)) & 1u) {
            parent = true;  // a parent word follows a value word
            continue;
        }
        if (parent) {
            picks[k / 64] |= ((ones[x / 64] >> (x % 64)) & 1u) << (k % 64);
            ++k;
        }
        parent = !parent;
    }
}

#ifdef R12_X86_VECTORS
namespace {

#define R12_MARK_TARGET "avx512f,avx512dq,avx512bw,avx512vl,avx512ifma,bmi2"

// The fraction of w / 100, for eight words: w = 2^32 h + l and
// 2^32 mod 100 = 96 give t = l + 96 h < 2^39 (one 52-bit multiply-add)
// with t mod 100 = w mod 100. With c = ceil(2^64 / 100) = 2^64 / 100 + d,
// d < 1, the low 64 bits of c t are f = r 2^64 / 100 + e, r = t mod 100 and
// e = d t < 2^39, far less than a step of r (2^64 / 100 > 2^57): a
// multiplication instead of a division. Its upper half, f >> 32, is then
// r 2^32 / 100 plus less than 2^7, so r < percent exactly when that half is
// below floor(percent 2^32 / 100) (a step of r is over 2^25): at most
// markLimit. A percent of 0 marks none. (f's low bit is w's: 96 is even
// and c odd.)
[[gnu::target(R12_MARK_TARGET)]] inline __m512i fractionOf(__m512i w) {
    // (Shift and mask as vector expressions: the intrinsics trip a false
    // warning of an uninitialised value.)
    const __m512i t = _mm512_madd52lo_epu64(__m512i(Eight(w) & 0xFFFFFFFFu), __m512i(Eight(w) >> 32), _mm512_set1_epi64(96));
    return _mm512_mullo_epi64(t, _mm512_set1_epi64(qint64(184467440737095517ull)));
}

quint32 markLimit(int percent) {
    return percent <= 0 ? 0 : quint32((quint64(percent) << 32) / 100u - 1);
}

// A mask of 64 words in order as WordMarks keeps it: the even words' bits
// in the low half, the odd words' in the high.
[[gnu::target(R12_MARK_TARGET)]] inline quint64 evenAndOdd(quint64 inOrder) {
    constexpr quint64 kEven = 0x5555555555555555ull;
    return _pext_u64(inOrder, kEven) | (_pext_u64(inOrder, ~kEven) << 32);
}

// Four masks of sixteen words as one of 64 (the first lowest), joined in
// mask registers.
[[gnu::target(R12_MARK_TARGET)]] inline quint64 joined(const __mmask16* m) {
    return _cvtmask64_u64(_mm512_kunpackd(_mm512_kunpackw(m[3], m[2]), _mm512_kunpackw(m[1], m[0])));
}

// Sixty-four words at a time, eight a vector, each read once. Sixteen words
// are compared at once: the upper halves of two vectors' fractions go into
// one vector of sixteen, and so do the lower halves of the words (for their
// low bits). The highest word is kept in vectors and compared with the top
// once.
[[gnu::target(R12_MARK_TARGET)]] bool markWordsAvx512(const quint64* words, size_t count, quint64 top, int percent,
                                                      const WordMarks& out) {
    const __m512i one = _mm512_set1_epi32(1);
    const __m512i below = _mm512_set1_epi32(qint32(markLimit(percent)));
    const __mmask16 any = percent > 0 ? 0xFFFF : 0;
    // Of two vectors a and b of eight words, the upper and the lower halves
    // in the order of the words (a's, then b's).
    const __m512i upper = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
    const __m512i lower = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    // (As vector expressions: the intrinsic trips the false warning.) Two
    // running highest words, so that each waits on every other vector.
    Eight highest[2] = {};
    for (size_t q = 0; q < count / 64; ++q) {
        __mmask16 chances[4], low[4];
#pragma GCC unroll 4
        for (int s = 0; s < 4; ++s) {
            __m512i a = _mm512_loadu_si512(words + 64 * q + 16 * s);
            __m512i b = _mm512_loadu_si512(words + 64 * q + 16 * s + 8);
            // (Held in registers: the compiler would read them from memory
            // again for each use, four reads where one serves.)
            asm("" : "+v"(a), "+v"(b));
            highest[0] = highest[0] > Eight(a) ? highest[0] : Eight(a);
            highest[1] = highest[1] > Eight(b) ? highest[1] : Eight(b);
            low[s] = _mm512_test_epi32_mask(_mm512_permutex2var_epi32(a, lower, b), one);
            const __m512i fractions = _mm512_permutex2var_epi32(fractionOf(a), upper, fractionOf(b));
            chances[s] = _mm512_mask_cmple_epu32_mask(any, fractions, below);
        }
        out.ones[q] = joined(low);
        const quint64 chance = evenAndOdd(joined(chances));
        out.evenBelow[q] = quint32(chance);
        out.oddBelow[q] = quint32(chance >> 32);
    }
    const Eight most = highest[0] > highest[1] ? highest[0] : highest[1];
    return _mm512_cmpgt_epu64_mask(__m512i(most), _mm512_set1_epi64(qint64(top))) == 0;
}

bool haveMarkVectors() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512ifma") && __builtin_cpu_supports("bmi2");
}

// The parent words of each mask at once: which words lie after an odd
// number of value words is the mask's running parity of them (a carry-less
// multiply by all ones), and a parent word's place, less the value words
// before it, is even.
[[gnu::target("bmi2,pclmul,popcnt")]] void parentBitsFast(const quint64* ones, const quint64* values, size_t taken,
                                                          quint64* picks) {
    constexpr quint64 kOdd = 0xAAAAAAAAAAAAAAAAull;  // the odd places of a mask
    const size_t masks = (taken + 63) / 64;
    std::fill(picks, picks + taken / 64 + 2, 0);
    quint64 before = 0;  // all ones after an odd number of value words
    size_t k = 0;        // parent words so far
    for (size_t q = 0; q < masks; ++q) {
        const quint64 v = values[q];
        // Bit x: the parity of the value words up to x, then below x.
        const quint64 upTo = quint64(_mm_cvtsi128_si64(
            _mm_clmulepi64_si128(_mm_cvtsi64_si128(qint64(v)), _mm_set1_epi64x(-1), 0)));
        const quint64 below = upTo ^ v ^ before;
        quint64 parents = ~v & ~(kOdd ^ below);
        if (64 * q + 64 > taken) parents &= (quint64(1) << (taken % 64)) - 1;
        before ^= 0u - (upTo >> 63);
        const quint64 bits = _pext_u64(ones[q], parents);
        picks[k / 64] |= bits << (k % 64);
        picks[k / 64 + 1] |= (bits >> 1) >> (63 - k % 64);
        k += size_t(_mm_popcnt_u64(parents));
    }
}

bool haveParentBitsFast() {
    return __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("popcnt");
}

}  // namespace
#endif

void ParentBits(const quint64* ones, const quint64* values, size_t taken, quint64* picks) {
#ifdef R12_X86_VECTORS
    if (haveParentBitsFast()) return parentBitsFast(ones, values, taken, picks);
#endif
    ParentBitsOneByOne(ones, values, taken, picks);
}

bool MarkWords(const quint64* words, size_t count, quint64 top, int percent, const WordMarks& out) {
#ifdef R12_X86_VECTORS
    if (haveMarkVectors()) return markWordsAvx512(words, count, top, percent, out);
#endif
    return MarkWordsOneByOne(words, count, top, percent, out);
}

// --- sources -----------------------------------------------------------------------------

namespace {

// Where `left` words go in a buffer at `base` so that the blocks after them
// start on 64-byte lines (a block is a whole number of lines): the twister
// stores whole vectors, and a store across two lines costs two.
size_t alignedStart(const quint64* base, size_t left) {
    const size_t firstLine = (64 - reinterpret_cast<quintptr>(base) % 64) % 64 / sizeof(quint64);
    return (firstLine + 8 - left % 8) % 8;
}

}  // namespace

BlockSource& BlockSource::operator=(const BlockSource& other) {
    if (this == &other) return *this;
    m_words = std::make_unique_for_overwrite<quint64[]>(other.m_size);
    std::copy(other.m_words.get() + other.m_at, other.m_words.get() + other.m_end, m_words.get() + other.m_at);
    m_size = other.m_size;
    m_at = other.m_at;
    m_end = other.m_end;
    return *this;
}

void BlockSource::refill(size_t atLeast) {
    // New blocks go after the words not taken yet; only where the buffer
    // ends do those move to its front first (a buffer of several runs
    // moves them seldom).
    const size_t left = m_end - m_at;
    const size_t wanted = (atLeast - left + BlockSize - 1) / BlockSize * BlockSize;
    if (m_end + wanted > m_size) {
        size_t start = alignedStart(m_words.get(), left);
        if (start + left + wanted > m_size) {
            const size_t size = std::max(left + wanted, 4 * (atLeast + BlockSize)) + 8;
            std::unique_ptr<quint64[]> bigger = std::make_unique_for_overwrite<quint64[]>(size);
            start = alignedStart(bigger.get(), left);
            std::copy(m_words.get() + m_at, m_words.get() + m_end, bigger.get() + start);
            m_words = std::move(bigger);
            m_size = size;
        } else if (left > 0 && m_at != start) {
            std::memmove(m_words.get() + start, m_words.get() + m_at, left * sizeof(quint64));
        }
        m_at = start;
        m_end = start + left;
    }
    for (; m_end - m_at < atLeast; m_end += BlockSize) NextBlock(m_words.get() + m_end);
}

MtSource::SeedValues MtSource::seedFrom(std::random_device& device) {
    return {device(), device(), device(), device(), device(), device(), device(), device()};
}

MtSource::MtSource() : MtSource([] {
    std::random_device device;
    return seedFrom(device);
}()) {}

MtSource::MtSource(std::random_device& device) : MtSource(seedFrom(device)) {}

Factory SystemFactory() {
    auto device = std::make_shared<std::random_device>();
    return [device] { return std::make_unique<MtSource>(*device); };
}

}  // namespace GeneratorRandom

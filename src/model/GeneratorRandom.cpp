#include "model/GeneratorRandom.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define R12_MARK_AVX512 1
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

template <class W>
[[gnu::always_inline]] inline W tempered(W y) {
    y ^= (y >> 29) & 0x5555555555555555ull;
    y ^= (y << 17) & 0x71D67FFFEDA60000ull;
    y ^= (y << 37) & 0xFFF7EEE000000000ull;
    return y ^ (y >> 43);
}

// Renews words [i, end) of the state, `far` words from each word's own
// (kM ahead in the first part, kN - kM behind in the second), eight at a
// time, then four, then one.
template <size_t Begin, size_t End, std::ptrdiff_t Far>
[[gnu::always_inline]] inline void twistRange(quint64* x) {
    constexpr size_t eights = Begin + (End - Begin) / 8 * 8;
    constexpr size_t fours = eights + (End - eights) / 4 * 4;
    for (size_t i = Begin; i < eights; i += 8)
        store(x + i, twisted(load<Eight>(x + i + Far), load<Eight>(x + i), load<Eight>(x + i + 1)));
    for (size_t i = eights; i < fours; i += 4)
        store(x + i, twisted(load<Four>(x + i + Far), load<Four>(x + i), load<Four>(x + i + 1)));
    for (size_t i = fours; i < End; ++i) x[i] = twisted(x[i + Far], x[i], x[i + 1]);
}

// The whole state renewed in place, then tempered into out. A word is
// renewed from the old words after it and from words renewed at least kM
// before it, so eight neighbours never depend on each other.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target_clones("arch=x86-64-v4", "avx2", "default")]]
#endif
void twistBlock(quint64* x, quint64* out) {
    twistRange<0, kN - kM, std::ptrdiff_t(kM)>(x);
    twistRange<kN - kM, kN - 1, -std::ptrdiff_t(kN - kM)>(x);
    x[kN - 1] = twisted(x[kM - 1], x[kN - 1], x[0]);
    for (size_t i = 0; i < kN; i += 8) store(out + i, tempered(load<Eight>(x + i)));
}

static_assert(kN % 8 == 0, "the tempering runs over whole vectors");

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
    for (size_t k = 0; k < m; ++k) {
        const quint32 r1 = 1664525u * mix(out[i] ^ out[ip] ^ out[before]);
        const quint32 r2 = r1 + (k == 0 ? quint32(count) : quint32(i) + (k <= count ? values[k - 1] : 0u));
        out[ip] += r1;
        out[iq] += r2;
        out[i] = r2;
        step(i), step(ip), step(iq), step(before);
    }
    for (size_t k = m; k < m + n; ++k) {
        const quint32 r3 = 1566083941u * mix(out[i] + out[ip] + out[before]);
        const quint32 r4 = r3 - quint32(i);
        out[ip] ^= r3;
        out[iq] ^= r4;
        out[i] = r4;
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

void Mt19937_64::NextBlock(quint64* out) { twistBlock(m_state.data(), out); }

// --- marks of words for "Mutate" ---------------------------------------------------

bool MarkWordsOneByOne(const quint64* words, size_t count, quint64 top, int percent, const WordMarks& out) {
    quint64 highest = 0;
    for (size_t g = 0; g < count / 16; ++g) {
        quint8 below[2] = {0, 0};
        for (size_t i = 0; i < 16; ++i) {
            const quint64 w = words[16 * g + i];
            highest = std::max(highest, w);
            out.ones[i & 1][8 * g + i / 2] = quint8(0u - (w & 1u));
            below[i & 1] |= quint8(quint8(w % 100u < quint64(percent)) << (i / 2));
        }
        out.below[0][g] = below[0];
        out.below[1][g] = below[1];
    }
    return highest <= top;
}

#ifdef R12_MARK_AVX512
namespace {

// Whether w mod 100 lies below the percent, for eight words: w = 2^32 h + l
// gives w mod 100 = (96 h + l) mod 100, and the fraction of (96 h + l + 1/2)
// / 100 = 0.96 h + 0.01 l + 0.005, which is (w mod 100 + 1/2) / 100, lies at
// least 0.005 from percent / 100 and from every whole number; worked out in
// doubles it is off by less than 2^-18 (the products and sums of numbers
// below 2^33 round by at most 2^-21 each).
[[gnu::target("avx512f,avx512dq")]] inline __mmask8 belowPercent(__m512i w, __m512d limit) {
    // (The shift as a vector expression: the intrinsic trips a false
    // warning of an uninitialised value.)
    typedef quint64 Eight __attribute__((vector_size(64)));
    const __m512d h = _mm512_cvtepu64_pd(__m512i(Eight(w) >> 32));
    const __m512d l = _mm512_cvtepu64_pd(_mm512_and_si512(w, _mm512_set1_epi64(0xFFFFFFFFll)));
    const __m512d x = _mm512_add_pd(_mm512_mul_pd(h, _mm512_set1_pd(0.96)),
                                    _mm512_add_pd(_mm512_mul_pd(l, _mm512_set1_pd(0.01)), _mm512_set1_pd(0.005)));
    // x less its whole part (rounded down, no inexact signal).
    const __m512d fraction = _mm512_reduce_pd(x, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
    return _mm512_cmp_pd_mask(fraction, limit, _CMP_LT_OQ);
}

[[gnu::target("avx512f,avx512dq")]] bool markWordsAvx512(const quint64* words, size_t count, quint64 top,
                                                         int percent, const WordMarks& out) {
    const __m512i evens = _mm512_setr_epi64(0, 2, 4, 6, 8, 10, 12, 14);
    const __m512i odds = _mm512_setr_epi64(1, 3, 5, 7, 9, 11, 13, 15);
    const __m512i highest = _mm512_set1_epi64(qint64(top));
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i zero = _mm512_setzero_si512();
    const __m512d limit = _mm512_set1_pd(static_cast<double>(percent) / 100.0);
    __mmask8 above = 0;
    for (size_t g = 0; g < count / 16; ++g) {
        const __m512i a = _mm512_loadu_si512(words + 16 * g);
        const __m512i b = _mm512_loadu_si512(words + 16 * g + 8);
        const __m512i even = _mm512_permutex2var_epi64(a, evens, b);
        const __m512i odd = _mm512_permutex2var_epi64(a, odds, b);
        above |= _mm512_cmpgt_epu64_mask(a, highest) | _mm512_cmpgt_epu64_mask(b, highest);
        // 0 - (w & 1) narrowed to its low byte.
        _mm512_mask_cvtepi64_storeu_epi8(out.ones[0] + 8 * g, 0xFF, _mm512_sub_epi64(zero, _mm512_and_si512(even, one)));
        _mm512_mask_cvtepi64_storeu_epi8(out.ones[1] + 8 * g, 0xFF, _mm512_sub_epi64(zero, _mm512_and_si512(odd, one)));
        out.below[0][g] = quint8(belowPercent(even, limit));
        out.below[1][g] = quint8(belowPercent(odd, limit));
    }
    return above == 0;
}

}  // namespace
#endif

bool MarkWords(const quint64* words, size_t count, quint64 top, int percent, const WordMarks& out) {
#ifdef R12_MARK_AVX512
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"))
        return markWordsAvx512(words, count, top, percent, out);
#endif
    return MarkWordsOneByOne(words, count, top, percent, out);
}

// --- sources -----------------------------------------------------------------------------

void BlockSource::refill(size_t atLeast) {
    // The words not taken yet move to the front, new blocks go after them.
    const size_t left = m_end - m_at;
    if (left > 0 && m_at > 0) std::memmove(m_words.data(), m_words.data() + m_at, left * sizeof(quint64));
    m_at = 0;
    m_end = left;
    do {
        if (m_words.size() < m_end + BlockSize) m_words.resize(m_end + BlockSize);
        NextBlock(m_words.data() + m_end);
        m_end += BlockSize;
    } while (m_end < atLeast);
}

MtSource::MtSource() {
    std::random_device device;
    *this = MtSource(device);
}

MtSource::MtSource(std::random_device& device) {
    const std::array<quint32, 8> seed{device(), device(), device(), device(), device(), device(), device(), device()};
    m_engine.Seed(seed.data(), seed.size());
}

Factory SystemFactory() {
    auto device = std::make_shared<std::random_device>();
    return [device] { return std::make_unique<MtSource>(*device); };
}

}  // namespace GeneratorRandom

// Offspring, morph steps and the morph graph's columns. Compiled without
// floating-point contraction (no fused multiply-add), so the ramps and the
// graph geometry round the same way on every machine.
#include "model/GeneratParClass.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "model/GeneratorDraws.h"
#include "model/GeneratorPicks.h"
#include "model/MorpherModule.h"
#include "model/Offspring.h"
#include "model/ProgramStore.h"
#include "model/R12Module.h"

namespace {

qint64 clampToRange(qint64 value, qint64 min, qint64 max) {
    // Max first, then Min: a range with Min above Max yields Min.
    if (value > max) value = max;
    if (value < min) value = min;
    return value;
}

// A value drawn in min..max; Min when the range is empty (Min above Max),
// without a draw.
template <class Draw>
qint64 drawInRange(Draw& random, qint64 min, qint64 max) {
    return min <= max ? random.Draw(min, max) : min;
}

// The colours of the panel groups 0-31 (0xRRGGBB); 32-127 are computed.
constexpr quint32 kGroupColours[32] = {
    0xFFFFFF, 0x11EEE9, 0xEDCE96, 0xFF8000, 0xFFFF00, 0x00FFFF, 0x00FF40, 0xFD93BB,
    0xFF8040, 0xC0C0C0, 0x20B7FF, 0xFFA54A, 0x35FF35, 0xFF9DCE, 0x9F9FFF, 0xC2BFF0,
    0xF0F000, 0xCCCCFF, 0xDDEEEA, 0xC0C0C0, 0xC0C0C0, 0x11EEE9, 0xEDCE96, 0xFF8000,
    0xFFFF00, 0x00FFFF, 0x00FF40, 0xFD93BB, 0xFF8040, 0xC0C0C0, 0x20B7FF, 0xFFA54A,
};
constexpr int kColouredGroups = 128;  // 128-256 stay black
constexpr int kGraphSteps = MorphSteps::StepCount;

// One generated position with both parents' values there.
struct Gene {
    int at;
    qint64 mom, dad, min, max;
};

// Kid i of 99 by one method: every generated position of the kid's image.
template <class Value>
void breed(ProgramImage& kid, const std::vector<Gene>& genes, Value&& value) {
    char* out = kid.Data();
    for (const Gene& g : genes) out[g.at] = char(quint8(clampToRange(value(g), g.min, g.max) & 0xFF));
}

// The 99 kids by a method, drawing from `draw`.
template <class Draw>
void breedAll(qint64 method, std::vector<ProgramImage>& kids, const std::vector<Gene>& genes, Draw& draw) {
    for (size_t i = 0; i < kids.size(); ++i) {
        ProgramImage& kid = kids[i];
        switch (method) {
        case GeneratParClass::Mix:
            breed(kid, genes, [&](const Gene& g) { return draw.Draw(0, 1) == 0 ? g.mom : g.dad; });
            break;
        case GeneratParClass::Morph: {
            const double f = static_cast<double>(i) / 98.0;
            breed(kid, genes, [f](const Gene& g) {
                return g.mom + static_cast<qint64>(std::floor(static_cast<double>(g.dad - g.mom) * f));
            });
            break;
        }
        case GeneratParClass::Mutate:
            breed(kid, genes, [&](const Gene& g) {
                const qint64 base = draw.Draw(0, 1) == 0 ? g.mom : g.dad;
                return draw.Draw(0, 99) < GeneratParClass::MutatePercent ? drawInRange(draw, g.min, g.max) : base;
            });
            break;
        case GeneratParClass::Random:
            breed(kid, genes, [&](const Gene& g) { return drawInRange(draw, g.min, g.max); });
            break;
        default:
            break;
        }
    }
}

// A generated position for a source of word runs: both parents' values
// already held in the range, and the range's draw worked out once per call.
struct FastGene {
    const GeneratorRandom::Bounded* range;  // shared by the positions with the same range
    int at;
    quint8 mom, dad;
    quint8 flip;  // mom ^ dad

    // Parent 1's value for an even word, parent 2's for an odd one, without
    // a branch (half of them would be mispredicted).
    char parent(quint64 w) const { return char(mom ^ (flip & quint8(0u - (w & 1u)))); }
};

// One position by the rule, drawing word by word: where a run met a word to
// be thrown away.
quint8 breedByRule(qint64 method, const FastGene& g, const GeneratorRandom::Bounded& chance,
                   GeneratorRandom::BlockSource& words) {
    auto next = [&words] { return words.Next(); };
    if (method == GeneratParClass::Mutate) {
        const quint8 base = (next() & 1u) == 0 ? g.mom : g.dad;
        if (chance.Draw(next) >= GeneratParClass::MutatePercent) return base;
    }
    return quint8(g.range->Draw(next) & 0xFF);
}

// Eight lanes of words or doubles, for RandomRuns (in two AVX2 registers
// or one AVX-512 register). The helpers are inlined into the one function
// built for each, so no vector crosses a call and the calling convention's
// difference between them that the compiler warns of never applies.
#pragma GCC diagnostic ignored "-Wpsabi"
typedef quint64 Words __attribute__((vector_size(64)));
typedef double Reals __attribute__((vector_size(64)));
typedef quint8 Bytes __attribute__((vector_size(8)));
constexpr double kTwo52 = 4503599627370496.0;
constexpr double kOneAndHalfTwo52 = 6755399441055744.0;

[[gnu::always_inline]] inline Words loadWords(const quint64* at) {
    Words w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

[[gnu::always_inline]] inline Reals loadReals(const double* at) {
    Reals r;
    std::memcpy(&r, at, sizeof r);
    return r;
}

// A whole number below 2^52 as a double: its bits under those of 2^52.
[[gnu::always_inline]] inline Reals real(Words x) {
    const Words bits = x | 0x4330000000000000ull;
    Reals r;
    std::memcpy(&r, &bits, sizeof r);
    return r - kTwo52;
}

// "Random" from runs of words, many positions at once. Without a word to be
// thrown away, the kid's i-th word is the i-th drawing position's (a position
// whose range is empty takes none and holds its Min). w mod n is then worked
// out in doubles, exactly, eight positions side by side: w's four 16-bit
// digits weighted by 2^16k mod n give y < 3 * 2^16 * n with w's remainder;
// (y + 1/2) / n lies at least 1/(2n) away from every whole number, far
// more than the rounding of the two steps (below 2^-34), so rounding it less
// 1/2 to the nearest whole number gives the quotient, and y less n times
// that the remainder. Adding and taking away 1.5 * 2^52 rounds to a whole
// number: between 2^52 and 2^53 doubles lie one apart (below 2^52 they lie
// half apart, and -0.4 would round to -0.5). Ranges of up to 2^16 values
// with Min within 2^50; others (no row has one) draw one by one.
class RandomRuns {
public:
    static constexpr size_t Lanes = sizeof(Words) / sizeof(quint64);

    explicit RandomRuns(const std::vector<FastGene>& genes) {
        using GeneratorRandom::Bounded;
        for (const FastGene& g : genes) {
            if (g.range->Takes() == 0) {
                m_fixed.push_back({g.at, char(quint8(g.range->ValueOf(0) & 0xFF))});
                continue;
            }
            m_safeTop = std::min(m_safeTop, g.range->LastAccepted());
            const size_t word = m_at.size();
            m_at.push_back(quint16(g.at));
            const quint64 n = g.range->Count();
            const qint64 lo = g.range->Min();
            if (n == 0 || n > (quint64(1) << 16) || lo <= -(qint64(1) << 50) || lo >= (qint64(1) << 50)) {
                m_others.push_back({word, &g});
                add(1, 0);  // its value is overwritten (see Breed)
                continue;
            }
            add(n, lo);
        }
        const size_t padded = (m_at.size() + Lanes - 1) / Lanes * Lanes;
        for (std::vector<double>* v : {&m_k1, &m_k2, &m_k3, &m_n, &m_inverse, &m_lo}) v->resize(padded, 0.0);
        // Spare lanes: a range of one value.
        for (size_t i = m_at.size(); i < padded; ++i) {
            m_n[i] = 1.0;
            m_inverse[i] = 1.0;
        }
        m_values.resize(padded);
    }

    // Breeds the kid from the source's next words; false (nothing taken)
    // when one of them would be thrown away.
    // (Not inlined: its remainders are worked out by the dispatched build
    // for this processor, which a caller's own build would bypass.)
    [[gnu::noinline]] bool Breed(char* out, GeneratorRandom::BlockSource& words) {
        for (const Fixed& f : m_fixed) out[f.at] = f.value;
        const size_t count = m_at.size();
        const size_t padded = m_values.size();
        const GeneratorRandom::BlockSource::WordRun run = words.Run(std::max<size_t>(padded, 1));
        // A spare lane's word above the top sends the kid the slow way too:
        // needless, but right, and next to never.
        if (!remainders(run.words, padded, m_safeTop, m_k1.data(), m_k2.data(), m_k3.data(), m_n.data(),
                        m_inverse.data(), m_lo.data(), m_values.data()))
            return false;
        for (const Other& o : m_others) m_values[o.word] = char(quint8(o.gene->range->ValueOf(run.words[o.word]) & 0xFF));
        const quint16* const at = m_at.data();
        const char* const values = m_values.data();
        for (size_t i = 0; i < count; ++i) out[at[i]] = values[i];
        words.Take(run.words + count);
        return true;
    }

private:
    struct Fixed {
        int at;
        char value;
    };
    struct Other {
        size_t word;
        const FastGene* gene;
    };

    void add(quint64 n, qint64 lo) {
        // 2^16, 2^32 and 2^48 modulo n, each below n; the same n as the
        // last position's (its other layer, mostly) takes the last ones.
        if (m_n.empty() || n != m_lastN) {
            m_lastN = n;
            const quint64 k1 = (quint64(1) << 16) % n, k2 = (k1 << 16) % n, k3 = (k2 << 16) % n;
            m_lastK = {static_cast<double>(k1), static_cast<double>(k2), static_cast<double>(k3),
                       1.0 / static_cast<double>(n)};
        }
        m_k1.push_back(m_lastK[0]);
        m_k2.push_back(m_lastK[1]);
        m_k3.push_back(m_lastK[2]);
        m_inverse.push_back(m_lastK[3]);
        m_n.push_back(static_cast<double>(n));
        m_lo.push_back(static_cast<double>(lo));
    }

    // values[i] = the low byte of lo + words[i] mod n, for i below count (a
    // multiple of Lanes); false when a word lies above top.
#if defined(__x86_64__) && defined(__GNUC__)
    [[gnu::target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")]]
#endif
    static bool remainders(const quint64* words, size_t count, quint64 top, const double* k1, const double* k2,
                           const double* k3, const double* n, const double* inverse, const double* lo, char* values) {
        // Compared as signed numbers with the top bit flipped (one vector step).
        constexpr quint64 kSign = quint64(1) << 63;
        typedef qint64 Signed __attribute__((vector_size(sizeof(Words))));
        Signed above{};
        for (size_t i = 0; i < count; i += Lanes) {
            const Words w = loadWords(words + i);
            above |= Signed(w ^ kSign) > qint64(top ^ kSign);
            const Reals y = real(w & 0xFFFF) + loadReals(k1 + i) * real((w >> 16) & 0xFFFF) +
                            loadReals(k2 + i) * real((w >> 32) & 0xFFFF) + loadReals(k3 + i) * real(w >> 48);
            const Reals x = (y + 0.5) * loadReals(inverse + i);
            const Reals quotient = ((x - 0.5) + kOneAndHalfTwo52) - kOneAndHalfTwo52;
            // lo + remainder, a whole number within 2^51, at the bottom of
            // a double of 1.5 * 2^52.
            const Reals value = (y - quotient * loadReals(n + i)) + loadReals(lo + i) + kOneAndHalfTwo52;
            Words bits;
            std::memcpy(&bits, &value, sizeof bits);
            const Bytes low = __builtin_convertvector(bits & 0xFF, Bytes);
            std::memcpy(values + i, &low, sizeof low);
        }
        qint64 any = 0;
        for (size_t lane = 0; lane < Lanes; ++lane) any |= above[lane];
        return any == 0;
    }

    std::vector<quint16> m_at;  // the byte of each drawing position, in word order
    std::vector<double> m_k1, m_k2, m_k3, m_n, m_inverse, m_lo;
    quint64 m_lastN = 0;
    std::array<double, 4> m_lastK{};
    std::vector<char> m_values;
    std::vector<Fixed> m_fixed;
    std::vector<Other> m_others;
    // The lowest word no range in use throws away.
    quint64 m_safeTop = ~quint64(0);
};

// The place of the lowest set bit of a word that has one, as a whole word
// (the compiler's own count gives an int, and widening it lengthens the
// walk's every step by one more instruction). "rep bsf" is tzcnt where the
// processor has it and bsf before: for a word that is not 0 both give it.
[[gnu::always_inline]] inline size_t lowestBit(quint64 bits) {
#if defined(__x86_64__) && defined(__GNUC__)
    quint64 at;
    asm("rep bsf %1, %0" : "=r"(at) : "rm"(bits) : "cc");
    return at;
#else
    return size_t(std::countr_zero(bits));
#endif
}

// "Mutate" from runs of words, a kid at a time. A position takes three
// words when its chance draw falls below the percent (parent, chance,
// value) and two otherwise (one whose range is empty draws its value without
// a word), so where a position's words lie depends on every position before
// it. Both draws are worked out for every word of the run first, with the
// chances of the even and the odd words apart (MarkWords). From a position's
// chance word on, the chance words of the positions up to the next one that
// draws a value are every other word, side by side in one of those arrays:
// so the walk finds the next position that draws in a step (the lowest mark
// from there on), and goes on in the other array after its value word. The
// parent words follow from where the value words lie (ParentBits), and the
// picks go into the kid at once (ParentPicks), then the values the walk drew.
class MutateRuns {
public:
    MutateRuns(const std::vector<FastGene>& genes, const char* image, size_t size)
        : MutateRuns(genes, image, size, columnsOf(genes)) {}

    // Breeds the kid from the source's next words; false (nothing taken)
    // when one of them would be thrown away.
    [[gnu::always_inline]] bool Breed(char* out, GeneratorRandom::BlockSource& words) {
        const size_t count = m_genes.size();
        if (count == 0) return true;
        m_run = words.Run(m_words).words;
        // About what a kid takes, marked at once (the walk marks more where
        // a kid takes more).
        m_marked = 0;
        if (!markTo(2 * count + count / 16 + 64)) return false;
        size_t taken = 0, mutants = 0;
        if (!(m_allTake ? walk<true>(taken, mutants) : walk<false>(taken, mutants))) return false;
        GeneratorRandom::ParentBits(m_ones.data(), m_values.data(), taken, m_picks.data());
        m_spread.Write(m_picks.data(), out);
        const Mutant* const found = m_mutants.data();
        for (size_t i = 0; i < mutants; ++i) out[found[i].at] = found[i].value;
        words.Take(m_run + taken);
        return true;
    }

private:
    // A position that draws a value: its byte and the value (worked out
    // while the walk waits on its next step).
    struct Mutant {
        quint16 at;
        char value;
    };

    // Chances the walk may read past the marked ones: none (those of the
    // kid before are cleared).
    static constexpr size_t kUnmarked = 3;

    // Marks the run's words up to `words` at least, in whole masks, as far
    // as a kid may take; false when a word lies above the top.
    bool markTo(size_t words) {
        const size_t to = std::min((words + 63) / 64 * 64, m_words);
        if (m_marked >= to) return true;
        const size_t from = m_marked / 64;
        if (!GeneratorRandom::MarkWords(m_run + m_marked, to - m_marked, m_top, int(GeneratParClass::MutatePercent),
                                        {m_ones.data() + from, m_evenBelow.data() + from, m_oddBelow.data() + from}))
            return false;
        m_marked = to;
        for (std::vector<quint32>* below : {&m_evenBelow, &m_oddBelow})
            std::fill_n(below->begin() + std::ptrdiff_t(to / 64), kUnmarked, 0);
        return true;
    }

    // The walk: the value words of the kid (m_values, a bit each), the
    // positions that draw a value with their values (m_mutants), and the
    // words the kid takes. Chance word x = 2j + parity is bit j of its
    // parity's array of chances; a step reads eight bytes of it from there
    // and goes to the lowest mark: the position (x - 1 - v) / 2 (v value
    // words before it) draws there. Its next chance word is x + 3, bit
    // j + 1 + parity of the other array, or x + 2 where its range is empty,
    // bit j + 1 of the same. Chances past the marked words read as none:
    // eight bytes of none mark more where there are more, and so does a
    // value word past them. (Kept apart from the rest of a kid's breeding,
    // so that its few running numbers stay in registers.)
    template <bool AllTake>
    [[gnu::noinline]] bool walk(size_t& taken, size_t& mutants) {
        const size_t count = m_genes.size();
        std::fill(m_values.begin(), m_values.end(), 0);
        quint64* const values = m_values.data();
        const quint64* const run = m_run;
        const quint8* const takes = m_takes.data();
        const FastGene* const genes = m_genes.data();
        Mutant* const found = m_mutants.data();
        const unsigned char* const below[2] = {reinterpret_cast<const unsigned char*>(m_evenBelow.data()),
                                               reinterpret_cast<const unsigned char*>(m_oddBelow.data())};
        // Past the kid's positions: x - 1 - v >= 2 * count.
        const size_t past = 2 * count + 1;
        size_t marked = m_marked;
        size_t n = 0;         // positions that draw a value so far
        size_t v = 0;         // value words so far
        size_t j = 0;         // the next chance word's bit in its parity's array:
        unsigned parity = 1;  // the kid's first chance word is its second word
        enum class Step { On, End, Failed };
        // To the next position that draws, from bit j of the array of
        // chances of the parity `odd`.
        auto step = [&](unsigned odd) __attribute__((always_inline)) {
            const unsigned char* const chances = below[odd];
            quint64 bits;
            for (;;) {
                std::memcpy(&bits, chances + j / 8, sizeof bits);
                bits >>= j % 8;
                if (bits != 0) [[likely]]
                    break;
                // No chance mark among the next 57 or more: the bit after the
                // eight bytes, once they are marked.
                const size_t next = j / 8 * 8 + 64;
                if (2 * next > marked && marked < m_words) {
                    if (!markTo(marked + 256)) return Step::Failed;
                    marked = m_marked;
                    continue;
                }
                j = next;
                if (2 * j + odd - v >= past) return Step::End;
            }
            j += lowestBit(bits);
            const size_t x = 2 * j + odd;
            if (x - v >= past) return Step::End;
            if (x + 1 >= marked) [[unlikely]] {
                if (!markTo(x + 2)) return Step::Failed;
                marked = m_marked;
            }
            const size_t position = (x - 1 - v) / 2;
            const FastGene& g = genes[position];
            found[n++] = Mutant{quint16(g.at), char(quint8(g.range->ValueOf(run[x + 1]) & 0xFF))};
            const unsigned take = AllTake ? 1u : takes[position];
            values[(x + 1) / 64] |= quint64(take) << ((x + 1) % 64);
            v += take;
            j += 1 + (odd & take);
            parity = odd ^ take;
            return Step::On;
        };
        Step last = Step::On;
        if (AllTake) {
            // The parity turns every step: odd, even, odd ...
            while ((last = step(1)) == Step::On && (last = step(0)) == Step::On) {
            }
        } else {
            while ((last = step(parity)) == Step::On) {
            }
        }
        if (last == Step::Failed) return false;
        taken = 2 * count + v;
        mutants = n;
        return true;
    }

    // Per position, in one pass over the genes: its byte, parent 1's value
    // and the flip to parent 2's (room for whole stretches of 64, as
    // ParentPicks pads them), whether its range takes a word; and the
    // highest word that neither draw nor any range throws away. (Written
    // through local pointers: a byte store could otherwise be taken to
    // change the vectors' own pointers.)
    struct Columns {
        std::vector<quint16> at;
        std::vector<char> mom, flip;
        std::vector<quint8> takes;
        quint64 top = ~quint64(0) - 16;  // 0-99: 2^64 mod 100 = 16
        bool allTake = true;
    };
    static Columns columnsOf(const std::vector<FastGene>& genes) {
        const size_t count = genes.size();
        Columns c;
        c.at.resize(count);
        for (std::vector<char>* bytes : {&c.mom, &c.flip}) {
            bytes->reserve((count + 63) / 64 * 64);
            bytes->resize(count);
        }
        c.takes.resize(count);
        quint16* const at = c.at.data();
        char* const mom = c.mom.data();
        char* const flip = c.flip.data();
        quint8* const takes = c.takes.data();
        const FastGene* const gene = genes.data();
        quint64 top = c.top;
        bool allTake = true;
        for (size_t k = 0; k < count; ++k) {
            const FastGene& g = gene[k];
            at[k] = quint16(g.at);
            mom[k] = char(g.mom);
            flip[k] = char(g.flip);
            top = std::min(top, g.range->LastAccepted());
            takes[k] = quint8(g.range->Takes());
            allTake = allTake && takes[k] == 1;
        }
        c.top = top;
        c.allTake = allTake;
        return c;
    }

    MutateRuns(const std::vector<FastGene>& genes, const char* image, size_t size, Columns&& columns)
        : m_genes(genes),
          m_spread(image, size, std::move(columns.at), std::move(columns.mom), std::move(columns.flip)),
          m_top(columns.top),
          m_allTake(columns.allTake),
          m_takes(std::move(columns.takes)) {
        const size_t count = genes.size();
        // The most words a kid takes and the value word after them, in whole masks.
        m_words = (3 * count + 1 + 63) / 64 * 64;
        const size_t masks = m_words / 64;
        m_ones.assign(masks, 0);
        m_values.assign(masks + 1, 0);
        // The walk reads eight bytes of chances from any bit it reaches:
        // past the last mask, entries of none.
        for (std::vector<quint32>* below : {&m_evenBelow, &m_oddBelow}) below->assign(masks + kUnmarked, 0);
        m_picks.assign(std::max(m_spread.MasksToRead(), m_words / 64 + 2), 0);
        m_mutants.resize(count);
    }

    const std::vector<FastGene>& m_genes;
    GeneratorRandom::ParentPicks m_spread;  // with the byte of each position
    const quint64* m_run = nullptr;  // the kid's words
    size_t m_marked = 0;             // of them
    size_t m_words = 0;
    quint64 m_top = 0;
    bool m_allTake = true;
    std::vector<quint64> m_ones, m_values, m_picks;
    std::vector<quint32> m_evenBelow, m_oddBelow;
    std::vector<quint8> m_takes;
    std::vector<Mutant> m_mutants;
};

// Mutate and Random breed a kid at a time, and by the rule where a kid's
// words include one to be thrown away. (Inlined, with the runs' breeding,
// into breedFast, so that it is built for the newer instructions as that is.)
template <class Runs>
[[gnu::always_inline]] inline void breedByRuns(Runs& runs, qint64 method, std::vector<ProgramImage>& kids,
                                               const std::vector<FastGene>& fast, GeneratorRandom::BlockSource& words) {
    const GeneratorRandom::Bounded chance = GeneratorRandom::Bounded::Over(0, 99);
    for (ProgramImage& kid : kids) {
        char* out = kid.Data();
        if (runs.Breed(out, words)) continue;
        for (const FastGene& g : fast) out[g.at] = char(breedByRule(method, g, chance, words));
    }
}

// The 99 kids straight from the source's runs of words: the same values
// from the same words as breedAll's draws (a word a draw, the rare
// thrown-away word by the rule); every kid after the first is a copy of
// parent 1 already. Built a second time for processors with the newer
// instructions (shifts by a register in one step), used where they exist.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target_clones("arch=x86-64-v3", "default")]]
#endif
void breedFast(qint64 method, std::vector<ProgramImage>& kids, const std::vector<Gene>& genes,
               GeneratorRandom::BlockSource& words) {
    using GeneratorRandom::Bounded;
    std::vector<FastGene> fast;
    fast.reserve(genes.size());
    // A range's constants cost divisions: worked out once per distinct range
    // (a row's two layers share theirs, and many rows share one). Reserved
    // for every position, so the genes' pointers stay put.
    struct Known {
        qint64 min, max;
        Bounded range;
    };
    std::vector<Known> known;
    known.reserve(genes.size());
    // The ranges known so far by (min, max), in a table at least twice as
    // big as there are positions (slot: the range's index + 1, 0 for none).
    const size_t tableSize = std::bit_ceil(2 * genes.size() + 2);
    std::vector<quint32> slot(tableSize, 0);
    size_t last = 0;
    for (const Gene& g : genes) {
        const quint8 mom = quint8(clampToRange(g.mom, g.min, g.max) & 0xFF);
        const quint8 dad = quint8(clampToRange(g.dad, g.min, g.max) & 0xFF);
        auto same = [&g](const Known& k) { return k.min == g.min && k.max == g.max; };
        if (last >= known.size() || !same(known[last])) {
            const quint64 key = quint64(g.min) * 0x9E3779B97F4A7C15ull ^ quint64(g.max) * 0xC2B2AE3D27D4EB4Full;
            size_t h = size_t(key >> 32) & (tableSize - 1);
            while (slot[h] != 0 && !same(known[slot[h] - 1])) h = (h + 1) & (tableSize - 1);
            if (slot[h] == 0) {
                known.push_back({g.min, g.max, Bounded::Over(g.min, g.max)});
                slot[h] = quint32(known.size());
            }
            last = slot[h] - 1;
        }
        fast.push_back({&known[last].range, g.at, mom, dad, quint8(mom ^ dad)});
    }
    switch (method) {
    case GeneratParClass::Mutate: {
        MutateRuns runs(fast, kids.front().Data(), size_t(ProgramImage::Size));
        breedByRuns(runs, method, kids, fast, words);
        return;
    }
    case GeneratParClass::Random: {
        RandomRuns runs(fast);
        breedByRuns(runs, method, kids, fast, words);
        return;
    }
    case GeneratParClass::Mix:
        break;
    default:
        return;
    }
    // Mix: a word a position (a draw over 0..1 throws none away).
    constexpr size_t kShortestRun = 64;
    for (ProgramImage& kid : kids) {
        char* out = kid.Data();
        const FastGene* g = fast.data();
        const FastGene* const end = g + fast.size();
        while (g != end) {
            const GeneratorRandom::BlockSource::WordRun run = words.Run(kShortestRun);
            const quint64* w = run.words;
            const FastGene* const stop = g + std::min(size_t(end - g), run.count);
            for (; g != stop; ++g, ++w) out[g->at] = g->parent(*w);
            words.Take(w);
        }
    }
}

// The positions a morph moves, field by field.
struct MorphLines {
    std::vector<int> at;
    std::vector<double> start, span;
    std::vector<qint64> min, max;

    void Add(int position, qint64 from, qint64 way, qint64 lo, qint64 hi) {
        at.push_back(position);
        start.push_back(static_cast<double>(from));
        span.push_back(static_cast<double>(way));
        min.push_back(lo);
        max.push_back(hi);
    }
    // Every range within the 32-bit integers (so is every value held in it).
    bool FitInts() const {
        constexpr qint64 lowest = std::numeric_limits<qint32>::min(), highest = std::numeric_limits<qint32>::max();
        auto fits = [](qint64 v) { return v >= lowest && v <= highest; };
        return std::all_of(min.begin(), min.end(), fits) && std::all_of(max.begin(), max.end(), fits);
    }
};

// Steps 0-100 of the morph, four positions at a time: held within the range
// as a double and then truncated, which gives what truncating and then
// holding gives (the ends are whole numbers, and truncation keeps the order;
// Min above Max gives Min either way). The ranges fit 32 bits.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target_clones("avx2", "default")]]
#endif
void rampSteps(const MorphLines& lines, std::vector<ProgramImage>& steps) {
    typedef double Doubles __attribute__((vector_size(32)));
    typedef qint32 Ints __attribute__((vector_size(16)));
    const size_t count = lines.at.size();
    const size_t padded = (count + 3) & ~size_t(3);
    std::vector<double> start(padded, 0.0), span(padded, 0.0), min(padded, 0.0), max(padded, 0.0);
    for (size_t k = 0; k < count; ++k) {
        start[k] = lines.start[k];
        span[k] = lines.span[k];
        min[k] = static_cast<double>(lines.min[k]);
        max[k] = static_cast<double>(lines.max[k]);
    }
    std::vector<qint32> values(padded);
    for (size_t j = 0; j < steps.size(); ++j) {
        const double f = static_cast<double>(j) / 100.0;
        for (size_t k = 0; k < padded; k += 4) {
            Doubles x, from, hi, lo;
            std::memcpy(&x, &span[k], sizeof x);
            std::memcpy(&from, &start[k], sizeof from);
            std::memcpy(&hi, &max[k], sizeof hi);
            std::memcpy(&lo, &min[k], sizeof lo);
            // The start is added before truncating toward zero.
            x = x * f + from;
            x = x > hi ? hi : x;
            x = x < lo ? lo : x;
            const Ints v = __builtin_convertvector(x, Ints);
            std::memcpy(&values[k], &v, sizeof v);
        }
        char* out = steps[j].Data();
        for (size_t k = 0; k < count; ++k) out[lines.at[k]] = char(quint8(values[k] & 0xFF));
    }
}

}  // namespace

std::vector<GeneratParClass::Position> GeneratParClass::generatedPositions() const {
    std::vector<Position> positions;
    positions.reserve(2 * RowCount);
    const auto& table = m_links.params->Descriptors;
    for (int row = 0; row <= GenPar_Count; ++row) {
        if (GF_FILTER[size_t(row)] != 0) continue;
        const int a = m_inx[size_t(row)];
        if (LAY_F[0]) positions.push_back({a, table[size_t(a)].Min, table[size_t(a)].Max});
        // The layer-B name has no range in the table (0-0): it is left as the
        // first parent's rather than turned into zeros.
        if (LAY_F[1] && row < FirstNameRow) {
            const int b = a + LayerOffset;
            positions.push_back({b, table[size_t(b)].Min, table[size_t(b)].Max});
        }
    }
    return positions;
}

std::vector<int> GeneratParClass::GeneratedPositions() const {
    std::vector<int> at;
    for (const Position& p : generatedPositions()) at.push_back(p.at);
    return at;
}

bool GeneratParClass::Generate_R12(qint64 method, qint64 bank1, qint64 program1, qint64 bank2, qint64 program2,
                                   const GeneratorRandom::Factory& random) {
    if (!m_links.store || !m_links.kids || !m_links.params) return false;
    if (method < Mix || method > Random) return false;
    const ProgramImage* first = m_links.store->Image(bank1, program1);
    const ProgramImage* second = m_links.store->Image(bank2, program2);
    if (!first || !second) return false;
    std::unique_ptr<GeneratorRandom::Source> source = random ? random() : nullptr;
    if (!source) return false;

    // The parents as read now: a parent among the kids' copies (scratch
    // bank) is bred from these bytes.
    const std::vector<Position> positions = generatedPositions();
    std::vector<Gene> genes;
    genes.reserve(positions.size());
    for (const Position& p : positions) genes.push_back({p.at, first->Byte(p.at), second->Byte(p.at), p.min, p.max});
    std::vector<ProgramImage> kids(KidCount, *first);
    auto* runs = dynamic_cast<GeneratorRandom::BlockSource*>(source.get());
    if (runs && method != Morph)
        breedFast(method, kids, genes, *runs);
    else
        breedAll(method, kids, genes, *source);
    return m_links.kids->SetKids(kids);
}

bool GeneratParClass::Morph_Function() {
    if (!m_links.morphers || !m_links.params) return false;
    if (!MOM_R12.OK() || !DAD_R12.OK()) return false;
    const std::optional<ProgramImage> start = ProgramImage::From(MOM_R12.Data());
    const std::optional<ProgramImage> end = ProgramImage::From(DAD_R12.Data());
    if (!start || !end) return false;

    // Per position the start and the way to the end, both whole numbers and
    // so exact as doubles.
    MorphLines lines;
    for (const Position& p : generatedPositions()) {
        const qint64 a = start->Byte(p.at), b = end->Byte(p.at);
        lines.Add(p.at, a, b - a, p.min, p.max);
    }
    std::vector<ProgramImage> steps(kGraphSteps, *start);
    if (lines.FitInts()) {
        rampSteps(lines, steps);
    } else {
        for (int j = 0; j < kGraphSteps; ++j) {
            const double f = static_cast<double>(j) / 100.0;
            char* out = steps[size_t(j)].Data();
            for (size_t k = 0; k < lines.at.size(); ++k) {
                // The start is added before truncating toward zero.
                const qint64 value = static_cast<qint64>(lines.span[k] * f + lines.start[k]);
                out[lines.at[k]] = char(quint8(clampToRange(value, lines.min[k], lines.max[k]) & 0xFF));
            }
        }
    }
    return m_links.morphers->SetSteps(steps);
}

// --- morph graph -------------------------------------------------------------------

void GeneratParClass::mh_InitializeMe(qint64 left, qint64 top, qint64 width, qint64 height) {
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    m_colours.fill(0);
    for (int g = 0; g < 32; ++g) m_colours[size_t(g)] = kGroupColours[g];
    for (int g = 32; g < kColouredGroups; ++g) {
        const quint32 rg = quint32(2 * g), b = quint32(256 - 2 * g);
        m_colours[size_t(g)] = (rg << 16) | (rg << 8) | b;
    }
    m_graphInitialized = true;
}

bool GeneratParClass::mh_SetGraph(qint64 step) {
    if (!m_graphInitialized || !m_links.morphers || !m_links.params) return false;
    if (step < 0 || step >= kGraphSteps) return false;
    const ProgramImage* shown = m_links.morphers->Step(int(step));
    if (!shown || !MOM_R12.OK() || !DAD_R12.OK()) return false;
    const QByteArray& mom = MOM_R12.Data();
    const QByteArray& dad = DAD_R12.Data();

    m_parMA.clear();
    m_parDA.clear();
    m_parRA.clear();
    m_parG.clear();
    const auto& table = m_links.params->Descriptors;
    for (int row = 0; row <= GenPar_Count; ++row) {
        if (GF_FILTER[size_t(row)] != 0) continue;
        // Layer A only, whichever layers take part.
        const int x = m_inx[size_t(row)];
        const QorVirCont& descriptor = table[size_t(x)];
        m_parG.push_back(descriptor.Group);
        // Values of 128 and more are drawn at half, so every mark fits 0-127.
        const bool halve = descriptor.Max >= 128;
        auto scaled = [halve](int byte) { return qint64(halve ? byte / 2 : byte); };
        m_parMA.push_back(scaled(quint8(mom[x])));
        m_parDA.push_back(scaled(quint8(dad[x])));
        m_parRA.push_back(scaled(shown->Byte(x)));
    }
    mh_SetParams();
    return true;
}

void GeneratParClass::mh_SetParams() {
    m_parEnd = qint64(m_parMA.size()) - 1;
    // One column width per column, so the last one ends at the right edge.
    const qint64 columns = m_parEnd + 1;
    m_spacer = columns > 0 ? static_cast<float>(static_cast<double>(m_width) / static_cast<double>(columns)) : 0.0f;
}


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
    GeneratorRandom::Bounded range;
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
    return quint8(g.range.Draw(next) & 0xFF);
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
            if (g.range.Takes() == 0) {
                m_fixed.push_back({g.at, char(quint8(g.range.ValueOf(0) & 0xFF))});
                continue;
            }
            m_safeTop = std::min(m_safeTop, g.range.LastAccepted());
            const size_t word = m_at.size();
            m_at.push_back(quint16(g.at));
            const quint64 n = g.range.Count();
            const qint64 lo = g.range.Min();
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
    bool Breed(char* out, GeneratorRandom::BlockSource& words) {
        for (const Fixed& f : m_fixed) out[f.at] = f.value;
        const size_t count = m_at.size();
        const size_t padded = m_values.size();
        const GeneratorRandom::BlockSource::WordRun run = words.Run(std::max<size_t>(padded, 1));
        // A spare lane's word above the top sends the kid the slow way too:
        // needless, but right, and next to never.
        if (!remainders(run.words, padded, m_safeTop, m_k1.data(), m_k2.data(), m_k3.data(), m_n.data(),
                        m_inverse.data(), m_lo.data(), m_values.data()))
            return false;
        for (const Other& o : m_others) m_values[o.word] = char(quint8(o.gene->range.ValueOf(run.words[o.word]) & 0xFF));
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

// "Mutate" from runs of words, a kid at a time. A position takes three
// words when its chance draw falls below the percent (parent, chance,
// value) and two otherwise, so where a position's words lie depends on every
// position before it. Both draws are worked out for every word of the run
// first (MarkWords); the walk then only stops at the positions that take a
// value: from a position's chance word on, the chance words of the positions
// up to the next such one are every other word, so the next of them is the
// next set bit among every other bit of the chance marks; and the parents
// of the positions before it are a stretch of one of the parent byte rows.
// The picks go into the kid at once (ParentPicks), the values drawn after.
class MutateRuns {
public:
    MutateRuns(const std::vector<FastGene>& genes, const char* image, size_t size)
        : m_genes(genes), m_at(positionsOf(genes)), m_spread(image, size, m_at, momsOf(genes), flipsOf(genes)) {
        const size_t count = genes.size();
        // The most words a kid takes, in whole steps of marking.
        m_words = (3 * count + kMarkStep - 1) / kMarkStep * kMarkStep;
        // Rows and marks are read (and picks written) up to 64 bytes past
        // their ends: zeros there.
        m_onesStride = m_words / 2 + 64;
        m_ones.assign(2 * m_onesStride, 0);
        m_below.assign(m_words / 8 + 64, 0);
        m_picks.assign(m_spread.PicksToRead() + 64, 0);
        m_mutants.resize(count);
        // (A walker finds a word at most every third word.)
        for (std::vector<quint32>& found : m_found) found.resize(m_words / 3 + 2);
        // The highest word that neither draw nor any range throws away.
        m_top = ~quint64(0) - 16;  // 0-99: 2^64 mod 100 = 16
        for (size_t k = 0; k < count; ++k) {
            const FastGene& g = genes[k];
            m_top = std::min(m_top, g.range.LastAccepted());
            m_takes.push_back(quint8(g.range.Takes()));
            m_allTake = m_allTake && g.range.Takes() == 1;
        }
    }

    // Breeds the kid from the source's next words; false (nothing taken)
    // when one of them would be thrown away.
    bool Breed(char* out, GeneratorRandom::BlockSource& words) {
        const size_t count = m_genes.size();
        if (count == 0) return true;
        m_run = words.Run(m_words).words;
        m_marked = 0;
        size_t mutants = 0;
        if (!(m_allTake ? walkInHalves(mutants) : walkByStep(mutants))) return false;
        m_spread.Write(m_picks.data(), out);
        size_t shift = 0;
        for (size_t i = 0; i < mutants; ++i) {
            const size_t k = m_mutants[i].position;
            out[m_at[k]] = char(quint8(m_genes[k].range.ValueOf(m_mutants[i].word) & 0xFF));
            shift += m_takes[k];
        }
        words.Take(m_run + 2 * count + shift);
        return true;
    }

private:
    // Marks the run's words up to `words` at least, in whole steps, as far
    // as a kid may take, in one go; false when one lies above the top.
    bool markTo(size_t words) {
        if (m_marked >= words || m_marked >= m_words) return true;
        const size_t n = std::min((words - m_marked + kMarkStep - 1) / kMarkStep * kMarkStep, m_words - m_marked);
        quint8* const ones = m_ones.data();
        const GeneratorRandom::WordMarks marks{{ones + m_marked / 2, ones + m_onesStride + m_marked / 2},
                                               m_below.data() + m_marked / 8};
        if (!GeneratorRandom::MarkWords(m_run + m_marked, n, m_top, int(GeneratParClass::MutatePercent), marks))
            return false;
        m_marked += n;
        return true;
    }

    // The chance marks of every other word from `at` on (kChunk words, at
    // and every second one after it).
    quint64 chancesAt(size_t at) const {
        constexpr quint64 kEveryOther = 0x5555555555555555ull & ((quint64(1) << kChunk) - 1);
        return bitsAt(m_below.data(), at) & kEveryOther;
    }

    // The walk one step of the chain at a time, for any number of words a
    // value takes: the picks and the drawing positions (m_mutants).
    bool walkByStep(size_t& mutants) {
        const size_t count = m_genes.size();
        // Position k takes its words from 2k + shift on: its parent's word
        // there, its chance's next, its value's after that.
        size_t shift = 0;
        // The chance word of position k (the walk's one chain of steps).
        size_t chance = 1;
        for (size_t k = 0; k < count;) {
            // The chance words of positions k, k + 1 ... up to the first
            // below the percent; none before position count's.
            const size_t end = 2 * count + shift + 1;
            for (;;) {
                if (chance + kChunk > m_marked && !markTo(chance + kChunk)) return false;
                const quint64 set = chancesAt(chance);
                if (set != 0) {
                    chance += size_t(std::countr_zero(set));
                    break;
                }
                chance += kChunk;
                if (chance >= end) break;
            }
            const size_t next = std::min((chance - shift - 1) / 2, count);
            copyPicks(k, next, shift);
            if (next == count) break;
            m_mutants[mutants++] = {next, m_run[chance + 1]};
            const size_t takes = m_takes[next];
            shift += takes;
            k = next + 1;
            chance += 2 + takes;
        }
        return true;
    }

    // Positions k .. next - 1 take their parents from words 2k + shift on,
    // every other one (64 at a time, past the stretch's end: the positions
    // there are written again later).
    void copyPicks(size_t k, size_t next, size_t shift) {
        const quint8* parents = m_ones.data() + (shift & 1) * m_onesStride + (shift >> 1);
        char* const picks = m_picks.data();
        size_t p = k;
        do {
            std::memcpy(picks + p, parents + p, 64);
            p += 64;
        } while (p < next);
    }

    // The walk where every value takes one word, in two halves at once: the
    // walk's one chain of steps waits on a load at every step, so a second
    // chain fills the wait. The first walker goes from the first chance
    // word to the split word; where it enters the second half is only known
    // at its end, but it can only be the split word or one of the two after
    // it, so three walkers go from those meanwhile, and the one the first
    // walker arrives at goes on alone. A walker lists the chance words
    // below the percent (the positions that draw a value); past the kid's
    // last position such a word is none of the kid's.
    bool walkInHalves(size_t& mutants) {
        const size_t count = m_genes.size();
        // About what a kid takes, marked at once (the walkers mark no more;
        // the one that goes on alone marks more where a kid takes more).
        if (!markTo(2 * count + count / 8 + kChunk)) return false;
        const size_t split = count;
        if (split + kChunk > m_marked && !markTo(split + kChunk)) return false;
        quint32* const firstFound = m_found[0].data();
        quint32* const found[3] = {m_found[1].data(), m_found[2].data(), m_found[3].data()};
        size_t first = 1, firstCount = 0;
        // (Each walker in variables of its own, so all stay in registers.)
        size_t chance0 = split, chance1 = split + 1, chance2 = split + 2, count0 = 0, count1 = 0, count2 = 0;
        const size_t reach = m_marked - kChunk;  // the walkers read no mark past this
        auto walk = [this, reach](size_t& chance, size_t& counted, quint32* out) {
            if (chance > reach) return;
            const quint64 bits = chancesAt(chance);
            const size_t step = bits != 0 ? size_t(std::countr_zero(bits)) : kChunk;
            out[counted] = quint32(chance + step);
            counted += bits != 0;
            chance += step + (bits != 0 ? 3 : 0);
        };
        while (first < split) {
            const quint64 set = chancesAt(first);
            const size_t skip = set != 0 ? size_t(std::countr_zero(set)) : kChunk;
            if (first + skip >= split)
                first += (split - first + 1) & ~size_t(1);  // its first chance word from the split on
            else if (set != 0) {
                firstFound[firstCount++] = quint32(first + skip);
                first += skip + 3;
            } else {
                first += kChunk;
            }
            walk(chance0, count0, found[0]);
            walk(chance1, count1, found[1]);
            walk(chance2, count2, found[2]);
        }
        const size_t chance[3] = {chance0, chance1, chance2}, counts[3] = {count0, count1, count2};
        // The drawing positions' chance words: the first walker's, then the
        // second half's while they lie in the kid, then on alone.
        std::vector<quint32>& all = m_found[4];
        size_t n = 0;
        for (size_t i = 0; i < firstCount; ++i) all[n++] = firstFound[i];
        const size_t w = first - split;
        size_t at = chance[w];
        bool ended = false;
        for (size_t i = 0; i < counts[w] && !ended; ++i) {
            // Its position (chance word - 1 - the values before it) / 2.
            if (size_t(found[w][i]) - 1 - n >= 2 * count)
                ended = true;
            else
                all[n++] = found[w][i];
        }
        while (!ended) {
            const size_t end = 2 * count + 1 + n;  // position count's chance word
            if (at >= end) break;
            if (at + kChunk > m_marked && !markTo(at + kChunk)) return false;
            const quint64 set = chancesAt(at);
            if (set == 0) {
                at += kChunk;
                continue;
            }
            const size_t found1 = at + size_t(std::countr_zero(set));
            if (found1 >= end) break;
            all[n++] = quint32(found1);
            at = found1 + 3;
        }
        // The parents' stretches between them, and their values' words.
        size_t k = 0;
        for (size_t i = 0; i < n; ++i) {
            const size_t next = (all[i] - 1 - i) / 2;
            copyPicks(k, next, i);
            m_mutants[i] = {next, m_run[all[i] + 1]};
            k = next + 1;
        }
        copyPicks(k, count, n);
        mutants = n;
        return true;
    }

private:
    struct Mutant {
        size_t position;
        quint64 word;
    };
    static std::vector<quint16> positionsOf(const std::vector<FastGene>& genes) {
        std::vector<quint16> at;
        for (const FastGene& g : genes) at.push_back(quint16(g.at));
        return at;
    }
    static std::vector<char> momsOf(const std::vector<FastGene>& genes) {
        std::vector<char> mom;
        for (const FastGene& g : genes) mom.push_back(char(g.mom));
        return mom;
    }
    static std::vector<char> flipsOf(const std::vector<FastGene>& genes) {
        std::vector<char> flip;
        for (const FastGene& g : genes) flip.push_back(char(g.flip));
        return flip;
    }
    // The bits read at once: a load of 8 bytes less up to 7 bits at its start.
    static constexpr size_t kChunk = 56;
    // The words marked at once: a multiple of 64.
    static constexpr size_t kMarkStep = 64;

    // The marks from bit `from` on, at least kChunk of them.
    static quint64 bitsAt(const quint8* set, size_t from) {
        quint64 v;
        std::memcpy(&v, set + from / 8, sizeof v);
        return v >> (from % 8);
    }

    const std::vector<FastGene>& m_genes;
    std::vector<quint16> m_at;  // the byte of each position
    GeneratorRandom::ParentPicks m_spread;
    const quint64* m_run = nullptr;  // the kid's words
    size_t m_marked = 0;             // of them
    // The chance words the walkers find: the first half's, the second
    // half's three, all.
    std::array<std::vector<quint32>, 5> m_found;
    size_t m_words = 0, m_onesStride = 0;
    quint64 m_top = 0;
    bool m_allTake = true;
    std::vector<quint8> m_ones, m_below, m_takes;
    std::vector<char> m_picks;
    std::vector<Mutant> m_mutants;
};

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
    // (a row's two layers share theirs, and many rows share one).
    struct Known {
        qint64 min, max;
        Bounded range;
    };
    std::vector<Known> known;
    size_t last = 0;
    for (const Gene& g : genes) {
        const quint8 mom = quint8(clampToRange(g.mom, g.min, g.max) & 0xFF);
        const quint8 dad = quint8(clampToRange(g.dad, g.min, g.max) & 0xFF);
        auto same = [&g](const Known& k) { return k.min == g.min && k.max == g.max; };
        if (last >= known.size() || !same(known[last])) {
            last = size_t(std::find_if(known.begin(), known.end(), same) - known.begin());
            if (last == known.size()) known.push_back({g.min, g.max, Bounded::Over(g.min, g.max)});
        }
        fast.push_back({known[last].range, g.at, mom, dad, quint8(mom ^ dad)});
    }
    const Bounded chance = Bounded::Over(0, 99);
    // Mutate and Random breed a kid at a time, and by the rule where a kid's
    // words include one to be thrown away.
    auto byRuns = [&](auto&& runs) {
        for (ProgramImage& kid : kids) {
            char* out = kid.Data();
            if (runs.Breed(out, words)) continue;
            for (const FastGene& g : fast) out[g.at] = char(breedByRule(method, g, chance, words));
        }
    };
    switch (method) {
    case GeneratParClass::Mutate:
        byRuns(MutateRuns(fast, kids.front().Data(), size_t(ProgramImage::Size)));
        return;
    case GeneratParClass::Random:
        byRuns(RandomRuns(fast));
        return;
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
    std::vector<Gene> genes;
    for (const Position& p : generatedPositions())
        genes.push_back({p.at, first->Byte(p.at), second->Byte(p.at), p.min, p.max});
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


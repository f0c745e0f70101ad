#pragma once
// The generator's random draws. Every generation makes one source through a
// factory it is handed, so tests script the draws and the editor takes fresh
// randomness each time.
//
// A draw over the closed range lo..hi (n = hi - lo + 1 values) comes from
// 64-bit words w: lo + w mod n, where a word w >= 2^64 - (2^64 mod n) is
// thrown away and another taken, so every value is equally likely. The words
// are those of std::mt19937_64; the arithmetic is our own, so the same words
// give the same values with every standard library
// (std::uniform_int_distribution does not promise that). A range with hi
// below lo gives lo and takes no word.
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace GeneratorRandom {

// A stream of 64-bit words.
class Words {
public:
    virtual ~Words() = default;
    virtual quint64 Next() = 0;
};

// A value in lo..hi from the words that next() gives (see above).
template <class Next>
[[gnu::always_inline]] inline qint64 DrawWith(Next&& next, qint64 lo, qint64 hi) {
    if (hi < lo) return lo;
    // n = hi - lo + 1 in unsigned arithmetic: 0 stands for all 2^64 values.
    const quint64 n = quint64(hi) - quint64(lo) + 1u;
    if (n == 0) return qint64(quint64(lo) + next());
    // A power of two divides 2^64: every word serves, w mod n is its low bits.
    if ((n & (n - 1)) == 0) return qint64(quint64(lo) + (next() & (n - 1)));
    // The words from 2^64 - (2^64 mod n) on form an incomplete block of n
    // values. w lies in it exactly when the start of its block, w - w mod n,
    // lies above 2^64 - n (one division per word instead of two).
    for (;;) {
        const quint64 w = next();
        const quint64 r = w % n;
        if (w - r <= 0u - n) return qint64(quint64(lo) + r);
    }
}

// The same from a stream of words.
qint64 Draw(Words& words, qint64 lo, qint64 hi);

// What the generator asks for its draws: a value in lo..hi, both ends
// included. The generator never asks with hi below lo.
class Source {
public:
    virtual ~Source() = default;
    virtual qint64 Draw(qint64 lo, qint64 hi) = 0;
};

// Makes the source of one generation.
using Factory = std::function<std::unique_ptr<Source>()>;

// The 64-bit Mersenne twister: exactly the words of std::mt19937_64 seeded
// the same way, made a whole block of 312 at a time (the twist of the state
// and the tempering each run over the block in vector registers).
class Mt19937_64 {
public:
    static constexpr size_t BlockSize = 312;

    explicit Mt19937_64(quint64 seed = 5489u) { Seed(seed); }
    explicit Mt19937_64(std::seed_seq& seed) { Seed(seed); }
    // As Seed(values, count) (without seeding by default first).
    Mt19937_64(const quint32* values, size_t count) { Seed(values, count); }
    void Seed(quint64 seed);
    void Seed(std::seed_seq& seed);
    // As Seed(std::seed_seq) of these values, in a fraction of its time
    // (the library divides for every index it touches).
    void Seed(const quint32* values, size_t count);
    // The next 312 words into out, in the order the standard engine gives them.
    void NextBlock(quint64* out);
    // The same on every processor: the build NextBlock takes where the
    // processor has no AVX-512.
    void NextBlockWithoutMasks(quint64* out);

private:
    // The state from 2 * BlockSize 32-bit values, two a word, low half first.
    void seedParts(const quint32* parts);
    // On a 64-byte line, like the vectors the twister loads and stores.
    alignas(64) std::array<quint64, BlockSize> m_state{};
};

// A source whose draws follow the rule over a stream of words that comes a
// block at a time, so the words can be read in runs: the generator breeds
// straight from Run() for such a source, the same values from the same words
// as its draws would give, without a call per word.
class BlockSource : public Source {
public:
    static constexpr size_t BlockSize = Mt19937_64::BlockSize;

    BlockSource() = default;
    // A copy gives the same words from here on.
    BlockSource(const BlockSource& other) { *this = other; }
    BlockSource& operator=(const BlockSource& other);

    qint64 Draw(qint64 lo, qint64 hi) final {
        return DrawWith([this] { return Next(); }, lo, hi);
    }
    quint64 Next() {
        if (m_at == m_end) refill(1);
        return m_words[m_at++];
    }
    // The words from the next one on, in one run of at least `atLeast` words
    // (more blocks are made when fewer are left); none is taken until Take().
    struct WordRun {
        const quint64* words;
        size_t count;
    };
    WordRun Run(size_t atLeast) {
        if (m_end - m_at < atLeast) refill(atLeast);
        return {m_words.get() + m_at, m_end - m_at};
    }
    // Takes the words of the last run up to (not including) `next`.
    void Take(const quint64* next) { m_at = size_t(next - m_words.get()); }

protected:
    // The next BlockSize words of the stream into out.
    virtual void NextBlock(quint64* out) = 0;

private:
    void refill(size_t atLeast);
    // The words, made as they are needed (none before they are made).
    std::unique_ptr<quint64[]> m_words;
    size_t m_size = 0, m_at = 0, m_end = 0;
};

// For "Mutate", whose words serve different draws depending on the draws
// before them: what a draw over 0..1 and one over 0..99 would give of every
// word of a run, a bit a word. The low bits go 64 words a mask in order
// (word 64q + i has bit i of mask q); the chances go into two arrays of
// bits, one of the even words and one of the odd (word 64q + 2i has bit i of
// evenBelow[q], word 64q + 2i + 1 bit i of oddBelow[q]), so that the chance
// words of a run of positions, every other word, lie side by side.
struct WordMarks {
    // Set where the draw over 0..1 gives 1 (the word's low bit).
    quint64* ones;
    // Set where the draw over 0..99 gives less than `percent`.
    quint32* evenBelow;
    quint32* oddBelow;
};
// The marks of words[0..count) (count a multiple of 64: count / 64 masks
// and entries into each) for a percent of 0..100, in vector registers where
// the processor has them; false when a word lies above `top` (then not every
// mark is written).
bool MarkWords(const quint64* words, size_t count, quint64 top, int percent, const WordMarks& out);
// The same one word at a time, on every processor.
bool MarkWordsOneByOne(const quint64* words, size_t count, quint64 top, int percent, const WordMarks& out);

// A "Mutate" kid's parent picks from its words. Per position the kid takes
// a parent word, a chance word and, where it draws a value, a value word;
// so its parent words are the words below `taken` that are no value word
// and lie an even number of words after the last value word before them
// (or after its first word). `ones` holds the low bit of every word and
// `values` a bit for every value word, both 64 words a mask in order. Writes
// the parent words' low bits in order, one a position (bit k % 64 of
// picks[k / 64]), into picks[0 .. taken / 64 + 1], past the positions zeros.
void ParentBits(const quint64* ones, const quint64* values, size_t taken, quint64* picks);
// The same one word at a time, on every processor.
void ParentBitsOneByOne(const quint64* ones, const quint64* values, size_t taken, quint64* picks);

// Words of std::mt19937_64 (Mt19937_64), seeded once from std::random_device
// (a device of its own, or one that makes the seeds of many sources).
class MtSource final : public BlockSource {
public:
    MtSource();
    explicit MtSource(std::random_device& device);
    // Seeded with these values (the same values, the same words).
    using SeedValues = std::array<quint32, 8>;
    explicit MtSource(const SeedValues& seed) : m_engine(seed.data(), seed.size()) {}

protected:
    void NextBlock(quint64* out) override { m_engine.NextBlock(out); }

private:
    static SeedValues seedFrom(std::random_device& device);
    Mt19937_64 m_engine;
};

// The editor's factory: a freshly seeded MtSource for every generation, the
// seeds from one device that the factory keeps (opening a device costs more
// than a generation's seeds).
Factory SystemFactory();

}  // namespace GeneratorRandom

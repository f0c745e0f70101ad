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
#include <functional>
#include <memory>
#include <random>

namespace GeneratorRandom {

// A stream of 64-bit words.
class Words {
public:
    virtual ~Words() = default;
    virtual quint64 Next() = 0;
};

// A value in lo..hi from the words that next() gives (see above).
template <class Next>
qint64 DrawWith(Next&& next, qint64 lo, qint64 hi) {
    if (hi < lo) return lo;
    // n = hi - lo + 1 in unsigned arithmetic: 0 stands for all 2^64 values.
    const quint64 n = quint64(hi) - quint64(lo) + 1u;
    if (n == 0) return qint64(quint64(lo) + next());
    // The words from 2^64 - (2^64 mod n) on form an incomplete block of n
    // values. w lies in it exactly when the start of its block, w - w mod n,
    // lies above 2^64 - n.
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

// Draws from the words of std::mt19937_64 seeded through std::seed_seq.
class MtSource final : public Source {
public:
    using SeedValues = std::array<quint32, 8>;
    // Seeded with these values (the same values, the same words).
    explicit MtSource(const SeedValues& seed);
    // Seeded with eight values of the device.
    explicit MtSource(std::random_device& device);

    qint64 Draw(qint64 lo, qint64 hi) override {
        return DrawWith([this] { return quint64(m_engine()); }, lo, hi);
    }

private:
    std::mt19937_64 m_engine;
};

// The editor's factory: a freshly seeded MtSource for every generation, the
// seeds from one device that the factory keeps (opening a device costs more
// than a generation's seeds).
Factory SystemFactory();

}  // namespace GeneratorRandom

#pragma once
// Many draws over one range, as the generator makes them from a stream of
// words in runs: the rule of GeneratorRandom::DrawWith with the range's
// constants worked out once.
#include <QtGlobal>
#include <bit>

namespace GeneratorRandom {

// DrawWith over one range fixed in advance, for many draws: the range's
// constants are worked out once, so a draw takes its word, a compare and a
// multiplication instead of a division, and the same arithmetic serves every
// kind of range (no branch on it). Same words, same values, same redraws as
// DrawWith.
class Bounded {
public:
    Bounded() = default;
    static Bounded Over(qint64 lo, qint64 hi) {
        Bounded b;
        b.m_lo = lo;
        if (hi < lo) return b;  // lo, without a word
        b.m_takes = 1;
        b.m_lastAccepted = ~quint64(0);
        const quint64 n = quint64(hi) - quint64(lo) + 1u;
        if ((n & (n - 1)) == 0) {
            // A power of two (or all 2^64 values, n = 0): the low bits.
            b.m_mask = n - 1;
            return b;
        }
        // l = ceil(log2 n) >= 2; magic = floor(2^64 (2^l - n) / n) + 1.
        const int l = 64 - std::countl_zero(n - 1);
        b.m_n = n;
        b.m_magic = quint64((((Wide(1) << l) - n) << 64) / n + 1);
        b.m_shift = quint8(l - 1);
        b.m_mask = ~quint64(0);
        b.m_lastAccepted = ~quint64(0) - (quint64(0) - n) % n;
        return b;
    }

    // The words a draw takes when its first word is accepted: 0 for a range
    // with hi below lo, else 1.
    unsigned Takes() const { return m_takes; }
    // False for a word that is thrown away (the next one is taken instead).
    bool Accepts(quint64 w) const { return w <= m_lastAccepted; }
    // The values in the range, for one that takes a word (0: all 2^64).
    quint64 Count() const { return m_n != 0 ? m_n : m_mask + 1; }
    qint64 Min() const { return m_lo; }
    // The highest word accepted.
    quint64 LastAccepted() const { return m_lastAccepted; }
    // The value an accepted word gives (lo for a range that takes no word).
    qint64 ValueOf(quint64 w) const { return qint64(quint64(m_lo) + ((w - quotient(w) * m_n) & m_mask)); }

    template <class Next>
    qint64 Draw(Next&& next) const {
        if (m_takes == 0) return m_lo;
        for (;;) {
            const quint64 w = next();
            if (Accepts(w)) return ValueOf(w);
        }
    }

private:
    __extension__ typedef unsigned __int128 Wide;
    // w / n by a multiplication with the rounded-up reciprocal (division by
    // an invariant integer: exact for every 64-bit w when n is no power of
    // two). For the other ranges n is 0 here and the quotient unused.
    quint64 quotient(quint64 w) const {
        const quint64 t = quint64((Wide(m_magic) * w) >> 64);
        return (t + ((w - t) >> 1)) >> m_shift;
    }

    qint64 m_lo = 0;
    quint64 m_n = 0;             // values in the range, when no power of two
    quint64 m_mask = 0;          // the bits of w - (w / n) n that count
    quint64 m_lastAccepted = ~quint64(0);  // 2^64 - (2^64 mod n) - 1: words above are redrawn
    quint64 m_magic = 0;
    quint8 m_shift = 0;
    quint8 m_takes = 0;
};

}  // namespace GeneratorRandom

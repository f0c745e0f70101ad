#pragma once
// Many draws over one range, as the generator makes them with the system's
// source: the rule of GeneratorRandom::DrawWith with the range's constants
// worked out once.
#include <QtGlobal>
#include <bit>

namespace GeneratorRandom {

// DrawWith over one range fixed in advance, for many draws: the range's
// constants are worked out once, so a draw takes its word, a compare and a
// multiplication instead of a division. Same words, same values, same
// redraws as DrawWith.
class Bounded {
public:
    Bounded() = default;
    static Bounded Over(qint64 lo, qint64 hi) {
        Bounded b;
        b.m_lo = lo;
        if (hi < lo) return b;  // lo, without a word
        const quint64 n = quint64(hi) - quint64(lo) + 1u;
        if (n == 0) {
            b.m_kind = Kind::All;
        } else if ((n & (n - 1)) == 0) {
            b.m_kind = Kind::Mask;
            b.m_mask = n - 1;
        } else {
            // l = ceil(log2 n) >= 2; magic = floor(2^64 (2^l - n) / n) + 1.
            const int l = 64 - std::countl_zero(n - 1);
            b.m_kind = Kind::Divide;
            b.m_n = n;
            b.m_magic = quint64((((Wide(1) << l) - n) << 64) / n + 1);
            b.m_shift = quint8(l - 1);
            b.m_lastAccepted = ~quint64(0) - (quint64(0) - n) % n;
        }
        return b;
    }

    template <class Next>
    [[gnu::always_inline]] qint64 Draw(Next&& next) const {
        switch (m_kind) {
        case Kind::Fixed:
            return m_lo;
        case Kind::All:
            return qint64(quint64(m_lo) + next());
        case Kind::Mask:
            return qint64(quint64(m_lo) + (next() & m_mask));
        case Kind::Divide:
            break;
        }
        for (;;) {
            const quint64 w = next();
            if (w <= m_lastAccepted) return qint64(quint64(m_lo) + (w - quotient(w) * m_n));
        }
    }

private:
    __extension__ typedef unsigned __int128 Wide;
    enum class Kind : quint8 { Fixed, All, Mask, Divide };
    // w / n by a multiplication with the rounded-up reciprocal (division by
    // an invariant integer: exact for every 64-bit w when n is no power of two).
    [[gnu::always_inline]] quint64 quotient(quint64 w) const {
        const quint64 t = quint64((Wide(m_magic) * w) >> 64);
        return (t + ((w - t) >> 1)) >> m_shift;
    }

    qint64 m_lo = 0;
    quint64 m_n = 1;             // values in the range (Divide)
    quint64 m_mask = 0;          // n - 1 (Mask)
    quint64 m_lastAccepted = 0;  // 2^64 - (2^64 mod n) - 1: words above are redrawn
    quint64 m_magic = 0;
    quint8 m_shift = 0;
    Kind m_kind = Kind::Fixed;
};

}  // namespace GeneratorRandom

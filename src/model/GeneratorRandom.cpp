#include "model/GeneratorRandom.h"

namespace GeneratorRandom {

qint64 Draw(Words& words, qint64 lo, qint64 hi) {
    return DrawWith([&words] { return words.Next(); }, lo, hi);
}

MtSource::MtSource() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    m_engine.seed(seed);
}

void MtSource::refill() {
    for (quint64& w : m_block) w = m_engine();
    m_at = 0;
}

Factory SystemFactory() {
    return [] { return std::make_unique<MtSource>(); };
}

}  // namespace GeneratorRandom

/*
 * Seeds the Mersenne Twister sources and supplies the factory that makes them; the range
 * arithmetic stays in DrawWith.
 */
#include "generator/GeneratorRandom.h"

namespace GeneratorRandom {

qint64 Draw(Words& words, qint64 lo, qint64 hi) {
    return DrawWith([&words] { return words.Next(); }, lo, hi);
}

MtSource::MtSource(const SeedValues& seed) {
    std::seed_seq sequence(seed.begin(), seed.end());
    m_engine.seed(sequence);
}

MtSource::MtSource(std::random_device& device)
    : MtSource(SeedValues{device(), device(), device(), device(), device(), device(), device(), device()}) {}

Factory SystemFactory() {
    // Shared, because std::function may be copied and its copies must use one device.
    auto device = std::make_shared<std::random_device>();
    return [device] { return std::make_unique<MtSource>(*device); };
}

}  // namespace GeneratorRandom

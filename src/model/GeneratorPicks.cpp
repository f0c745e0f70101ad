#include "model/GeneratorPicks.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define R12_PICKS_VBMI 1
#endif

namespace GeneratorRandom {

namespace {

constexpr size_t kPickLine = 64;

#ifdef R12_PICKS_VBMI
#define R12_PICKS_TARGET "avx512f,avx512bw,avx512vbmi"
bool picksHaveVbmi() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}
#endif

}  // namespace

bool ParentPicks::HaveVectors() {
#ifdef R12_PICKS_VBMI
    return picksHaveVbmi();
#else
    return false;
#endif
}

ParentPicks::ParentPicks(const char* image, size_t size, std::vector<quint16> at, std::vector<char> mom,
                         std::vector<char> flip, Way way)
    : m_at(std::move(at)), m_mom(std::move(mom)), m_flip(std::move(flip)) {
    const size_t count = m_at.size();
    m_padded = (count + kPickLine - 1) / kPickLine * kPickLine;
    m_mom.resize(m_padded, 0);
    m_flip.resize(m_padded, 0);
    m_vectors = way != Way::OneByOne && size % kPickLine == 0 && HaveVectors();
    if (!m_vectors) return;
    m_image.assign(image, image + size);
    m_flipImage.assign(size, 0);
    const size_t lines = size / kPickLine, stretches = m_padded / kPickLine;
    // Per line and stretch: which bytes of the line take a pick of the
    // stretch; each such pair is a gather, numbered in line order.
    // (The loops read through local pointers: their byte stores could
    // otherwise be taken to change the vectors' own pointers.)
    const quint16* const bytes = m_at.data();
    std::vector<quint64> masks(lines * stretches, 0);
    for (size_t k = 0; k < count; ++k)
        masks[bytes[k] / kPickLine * stretches + k / kPickLine] |= quint64(1) << (bytes[k] % kPickLine);
    m_lines.reserve(lines);
    std::vector<quint32> gatherOf(masks.size(), 0);
    size_t gathers = 0;
    for (size_t g = 0; g < masks.size(); ++g)
        if (masks[g] != 0) gatherOf[g] = quint32(gathers++);
    m_gatherMasks.resize(gathers);
    m_gatherStretch.resize(gathers);
    m_gatherIndex.assign(gathers * kPickLine, 0);
    for (size_t line = 0; line < lines; ++line) {
        Line l{line, 0, 0};
        for (size_t s = 0; s < stretches; ++s) {
            const size_t g = line * stretches + s;
            if (masks[g] == 0) continue;
            if (l.gathers == 0) l.firstGather = gatherOf[g];
            m_gatherMasks[gatherOf[g]] = masks[g];
            m_gatherStretch[gatherOf[g]] = quint32(s);
            ++l.gathers;
        }
        if (l.gathers > 0) m_lines.push_back(l);
    }
    // Which pick of its stretch each byte takes, and the image with parent
    // 1's values and the flips at the positions.
    quint8* const index = m_gatherIndex.data();
    char* const moms = m_image.data();
    char* const flips = m_flipImage.data();
    const char* const momOf = m_mom.data();
    const char* const flipOf = m_flip.data();
    const quint32* const gather = gatherOf.data();
    for (size_t k = 0; k < count; ++k) {
        const size_t byte = bytes[k];
        index[gather[byte / kPickLine * stretches + k / kPickLine] * kPickLine + byte % kPickLine] = quint8(k % kPickLine);
        moms[byte] = momOf[k];
        flips[byte] = flipOf[k];
    }
}

void ParentPicks::Write(const quint64* picks, char* out) {
    if (m_vectors)
        writeVectors(picks, out);
    else
        writeOneByOne(picks, out);
}

void ParentPicks::writeOneByOne(const quint64* picks, char* out) {
    const quint16* const at = m_at.data();
    const char* const mom = m_mom.data();
    const char* const flip = m_flip.data();
    const size_t count = m_at.size();
    for (size_t k = 0; k < count; ++k) {
        const char pick = char(0u - ((picks[k / 64] >> (k % 64)) & 1u));
        out[at[k]] = char(mom[k] ^ (flip[k] & pick));
    }
}

#ifdef R12_PICKS_VBMI
[[gnu::target(R12_PICKS_TARGET)]] void ParentPicks::writeVectors(const quint64* picks, char* out) const {
    for (const Line& l : m_lines) {
        // Each gather on its own (zeros outside its bytes), joined by or:
        // no gather waits for the one before it.
        __m512i gathered = _mm512_setzero_si512();
        for (size_t g = l.firstGather; g < l.firstGather + l.gathers; ++g) {
            // The stretch's picks a byte each, 0 or 0xFF.
            const __m512i stretch = _mm512_movm_epi8(__mmask64(picks[m_gatherStretch[g]]));
            const __m512i index = _mm512_loadu_si512(m_gatherIndex.data() + kPickLine * g);
            gathered = _mm512_or_si512(gathered, _mm512_maskz_permutexvar_epi8(__mmask64(m_gatherMasks[g]), index, stretch));
        }
        const size_t byte = kPickLine * l.line;
        const __m512i image = _mm512_loadu_si512(m_image.data() + byte);
        const __m512i flip = _mm512_loadu_si512(m_flipImage.data() + byte);
        _mm512_storeu_si512(out + byte, _mm512_xor_si512(image, _mm512_and_si512(flip, gathered)));
    }
}
#else
void ParentPicks::writeVectors(const quint64*, char*) const {}
#endif

}  // namespace GeneratorRandom

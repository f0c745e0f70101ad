#pragma once
// A kid's parent picks written into its image at once. Breeding works in
// the order of the generated positions (the order the words are drawn in),
// a pick a position: a bit, clear for parent 1's value, set for parent 2's
// (bit k % 64 of mask k / 64 for position k). The image
// wants them at the positions' bytes, scattered over it. Where the processor
// permutes bytes across a whole vector register, every 64-byte line of the
// image gathers its picks from the few 64-pick stretches that hold them and
// is written whole; elsewhere the picks go to their bytes one at a time.
#include <QtGlobal>
#include <cstddef>
#include <vector>

namespace GeneratorRandom {

class ParentPicks {
public:
    enum class Way { Best, Vectors, OneByOne };

    // The kids' image (`size` bytes, a copy of which each kid starts as),
    // the generated positions in breeding order (bytes of the image, each
    // once), and per position parent 1's value and parent 1's value xor
    // parent 2's. Way::Vectors falls back to one at a time where the
    // processor lacks the instructions or the size is no multiple of 64.
    ParentPicks(const char* image, size_t size, std::vector<quint16> at, std::vector<char> mom, std::vector<char> flip,
                Way way = Way::Best);

    // Whether this processor writes with vectors.
    static bool HaveVectors();
    bool UsesVectors() const { return m_vectors; }
    // The masks of picks Write reads: a mask per 64 positions (what lies
    // past the positions is not used).
    size_t MasksToRead() const { return m_padded / 64; }

    // out[at[k]] = mom[k] ^ (flip[k] if pick k is set) for every position
    // k; out holds the image's bytes everywhere else (and may be written
    // there with them).
    void Write(const quint64* picks, char* out);

private:
    struct Line {
        size_t line, firstGather, gathers;
    };
    void writeOneByOne(const quint64* picks, char* out);
    void writeVectors(const quint64* picks, char* out) const;

    std::vector<quint16> m_at;
    std::vector<char> m_mom, m_flip;
    size_t m_padded = 0;
    bool m_vectors = false;
    // The vector way: per line of the image its gathers, and the image with
    // parent 1's values and a mask of the flips at the positions.
    std::vector<Line> m_lines;
    std::vector<quint64> m_gatherMasks;
    std::vector<quint32> m_gatherStretch;
    std::vector<quint8> m_gatherIndex;  // 64 a gather
    std::vector<char> m_image, m_flipImage;
};

}  // namespace GeneratorRandom

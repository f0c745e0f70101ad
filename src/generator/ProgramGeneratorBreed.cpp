// Offspring, morph steps and the morph graph's columns. Compiled without
// floating-point contraction (no fused multiply-add), so the ramps and the
// graph geometry round the same way on every machine.
#include "generator/ProgramGenerator.h"

#include <algorithm>
#include <cmath>

#include "generator/MorphSteps.h"
#include "generator/Offspring.h"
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
qint64 drawInRange(GeneratorRandom::Source& random, qint64 min, qint64 max) {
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

// The 99 kids by a method, drawing from `draw`. (Every method has its case:
// a method added to the list without one does not build.)
void breedAll(ProgramGenerator::Method method, std::vector<ProgramImage>& kids, const std::vector<Gene>& genes,
              GeneratorRandom::Source& draw) {
    for (size_t i = 0; i < kids.size(); ++i) {
        ProgramImage& kid = kids[i];
        switch (method) {
        case ProgramGenerator::Mix:
            breed(kid, genes, [&](const Gene& g) { return draw.Draw(0, 1) == 0 ? g.mom : g.dad; });
            break;
        case ProgramGenerator::Morph: {
            const double f = static_cast<double>(i) / 98.0;
            breed(kid, genes, [f](const Gene& g) {
                return g.mom + static_cast<qint64>(std::floor(static_cast<double>(g.dad - g.mom) * f));
            });
            break;
        }
        case ProgramGenerator::Mutate:
            breed(kid, genes, [&](const Gene& g) {
                const qint64 base = draw.Draw(0, 1) == 0 ? g.mom : g.dad;
                return draw.Draw(0, 99) < ProgramGenerator::MutatePercent ? drawInRange(draw, g.min, g.max) : base;
            });
            break;
        case ProgramGenerator::Random:
            breed(kid, genes, [&](const Gene& g) { return drawInRange(draw, g.min, g.max); });
            break;
        }
    }
}

}  // namespace

std::vector<ProgramGenerator::Position> ProgramGenerator::generatedPositions() const {
    std::vector<Position> positions;
    positions.reserve(2 * RowCount);
    const auto& table = m_links.params->Descriptors;
    for (int row = 0; row <= GenPar_Count; ++row) {
        if (FilterBlock[size_t(row)] != 0) continue;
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

bool ProgramGenerator::Generate_R12(qint64 method, qint64 bank1, qint64 program1, qint64 bank2, qint64 program2,
                                   const GeneratorRandom::Factory& random) {
    if (!m_links.store || !m_links.kids || !m_links.params) return false;
    const auto known = std::find(std::begin(Methods), std::end(Methods), method);
    if (known == std::end(Methods)) return false;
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
    breedAll(*known, kids, genes, *source);
    return m_links.kids->SetKids(kids);
}

bool ProgramGenerator::Morph_Function() {
    if (!m_links.morphers || !m_links.params) return false;
    if (!MOM_R12 || !DAD_R12) return false;
    const ProgramImage& start = *MOM_R12;
    const ProgramImage& end = *DAD_R12;

    const std::vector<Position> positions = generatedPositions();
    std::vector<ProgramImage> steps(kGraphSteps, start);
    for (int j = 0; j < kGraphSteps; ++j) {
        const double f = static_cast<double>(j) / 100.0;
        char* out = steps[size_t(j)].Data();
        for (const Position& p : positions) {
            const qint64 from = start.Byte(p.at), to = end.Byte(p.at);
            // The start is added before truncating toward zero.
            const auto value = static_cast<qint64>(static_cast<double>(to - from) * f + static_cast<double>(from));
            out[p.at] = char(quint8(clampToRange(value, p.min, p.max) & 0xFF));
        }
    }
    return m_links.morphers->SetSteps(steps);
}

// --- morph graph -------------------------------------------------------------------

void ProgramGenerator::mh_InitializeMe(qint64 left, qint64 top, qint64 width, qint64 height) {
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

bool ProgramGenerator::mh_SetGraph(qint64 step) {
    if (!m_graphInitialized || !m_links.morphers || !m_links.params) return false;
    if (step < 0 || step >= kGraphSteps) return false;
    const ProgramImage* shown = m_links.morphers->Step(int(step));
    if (!shown || !MOM_R12 || !DAD_R12) return false;
    const ProgramImage& mom = *MOM_R12;
    const ProgramImage& dad = *DAD_R12;

    m_parMA.clear();
    m_parDA.clear();
    m_parRA.clear();
    m_parG.clear();
    const auto& table = m_links.params->Descriptors;
    for (int row = 0; row <= GenPar_Count; ++row) {
        if (FilterBlock[size_t(row)] != 0) continue;
        // Layer A only, whichever layers take part.
        const int x = m_inx[size_t(row)];
        const ParameterControl& descriptor = table[size_t(x)];
        m_parG.push_back(descriptor.Group);
        // Values of 128 and more are drawn at half, so every mark fits 0-127.
        const bool halve = descriptor.Max >= 128;
        auto scaled = [halve](int byte) { return qint64(halve ? byte / 2 : byte); };
        m_parMA.push_back(scaled(mom.Byte(x)));
        m_parDA.push_back(scaled(dad.Byte(x)));
        m_parRA.push_back(scaled(shown->Byte(x)));
    }
    mh_SetParams();
    return true;
}

void ProgramGenerator::mh_SetParams() {
    m_parEnd = qint64(m_parMA.size()) - 1;
    // One column width per column, so the last one ends at the right edge.
    const qint64 columns = m_parEnd + 1;
    m_spacer = columns > 0 ? static_cast<float>(static_cast<double>(m_width) / static_cast<double>(columns)) : 0.0f;
}


#pragma once
// The generator's offspring as the drag broker reaches them (KidsTarget over
// an Offspring): numbers outside the offspring give nothing, whatever their
// size.
#include "model/ProgramDrags.h"

class Offspring;

class OffspringTarget final : public KidsTarget {
public:
    explicit OffspringTarget(Offspring& kids) : m_kids(kids) {}
    const ProgramImage* Kid(qint64 index) const override;
    const ProgramImage* Top(qint64 index) const override;
    qint64 KeepTop(std::span<const ProgramImage> images) override;

private:
    Offspring& m_kids;
};

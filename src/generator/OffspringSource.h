#pragma once
// The 99 offspring of the last generation; row n is offspring n, labelled as
// its copy in the store's scratch bank.
#include "model/ProgramSource.h"

class Offspring;

class OffspringSource : public ProgramSource {
    Q_OBJECT
public:
    explicit OffspringSource(const Offspring& kids, QObject* parent = nullptr);
    int Count() const override;
    const ProgramImage* Image(int row) const override;
    Label LabelOf(int row) const override;

private:
    const Offspring* m_kids;
};

#pragma once
// The shown bank of the phantom panel as the drag broker's phantom target:
// drags from the program list take copies of its programs, drops put
// programs into its rows (written into the bank only while the phantom
// banks are listed). Installed into the broker while it exists.
#include <array>
#include <optional>

#include "model/ProgramDrags.h"

class PhantomBanks;

class PhantomDrags final : public PhantomTarget {
public:
    PhantomDrags(PhantomBanks& banks, ProgramDrags& broker);
    ~PhantomDrags() override;
    PhantomDrags(const PhantomDrags&) = delete;
    PhantomDrags& operator=(const PhantomDrags&) = delete;

    bool Active() const override;
    qint64 SelectedProgram() const override;
    // Valid until the next call for the same place.
    const ProgramImage* Program(qint64 place) const override;
    void Put(qint64 place, const ProgramImage& program) override;

    ProgramDrags& Broker() { return m_broker; }

private:
    PhantomBanks& m_banks;
    ProgramDrags& m_broker;
    mutable std::array<std::optional<ProgramImage>, 99> m_held;
};

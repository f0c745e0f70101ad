#pragma once
// The steps of the last morph (GeneratorRoot::Morphers()): entries 0-100 hold
// the 101 programs from the start program to the end program, written as a
// whole by ProgramGenerator::Morph_Function; entries 101-127 stay empty. Owned
// by the composition root (GeneratorRoot); the morpher panel reads the
// step under its slider and follows stepsChanged.
#include <QObject>
#include <array>
#include <optional>
#include <span>

#include "model/ProgramImage.h"

class MorphSteps : public QObject {
    Q_OBJECT
public:
    static constexpr int Count = 128;      // entries 0-127
    static constexpr int StepCount = 101;  // steps 0-100

    explicit MorphSteps(QObject* parent = nullptr) : QObject(parent) {}

    // The program of an entry; nullptr for an empty entry or one outside 0-127.
    const ProgramImage* Step(int index) const;
    // Entries 0-100 from exactly 101 images, then one stepsChanged; any
    // other count changes nothing and returns false.
    bool SetSteps(std::span<const ProgramImage> steps);
    // Every entry empty.
    void Clear();

signals:
    void stepsChanged();

private:
    std::array<std::optional<ProgramImage>, Count> m_steps;
};

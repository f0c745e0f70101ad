#pragma once
// The generator's programs: the 99 offspring of the last generation and the
// list of top offspring the user kept (at most TopLimit). Owned by the
// composition root (GeneratorRoot); lists show them through their signals.
#include <QObject>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "model/ProgramImage.h"

class Offspring : public QObject {
    Q_OBJECT
public:
    static constexpr int KidCount = 99;
    static constexpr int TopLimit = 20001;

    explicit Offspring(QObject* parent = nullptr) : QObject(parent) {}

    // Offspring 0-98; nullptr for an empty place or one outside.
    const ProgramImage* Kid(int index) const;
    void SetKid(int index, const ProgramImage& image);
    // A whole generation: offspring 0-98 from exactly 99 images, then one
    // kidsChanged; any other count changes nothing and returns false.
    bool SetKids(std::span<const ProgramImage> images);
    void ClearKids();

    int TopCount() const { return int(m_top.size()); }
    const ProgramImage* Top(int index) const;
    // Keeps a copy as the next top offspring; false, keeping nothing, when
    // the list is full.
    bool KeepTop(const ProgramImage& image);
    // Copies of the images, in order, while there is room; the number kept
    // (one topChanged for them all).
    int KeepTop(std::span<const ProgramImage> images);
    void ClearTop();

signals:
    void kidsChanged();
    void topChanged();

private:
    std::array<std::optional<ProgramImage>, KidCount> m_kids;
    std::vector<ProgramImage> m_top;
};

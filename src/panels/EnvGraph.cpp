#include "panels/EnvGraph.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 PickReach = 6;  // a dot is picked from less than 6 pixels away
constexpr qint64 LastPoint = 10;
constexpr qint64 Plateau = 80;   // fixed time of the sustain stretch
constexpr qint64 TextTop = 15;   // the held point's text never rises above this baseline
}  // namespace

void EnvGraph::Initialize(qint64 left, qint64 top, qint64 width, qint64 height, bool background, bool grid) {
    ScaleWN = 1;
    Eleft = left;
    ETop = top;
    EWidth = width;
    EHeight = height;
    HasGrid = grid;
    NumberOfLines = 3;
    HasBk = background;
    SkipY[1] = SkipY[3] = SkipY[4] = true;
    Box[1] = Box[2] = Box[4] = true;
    MaxX = 127;
    MinY = 0;
    MaxY = 127;
    Scale = float(double(height - 6) / 127.0);
    SetValueY(1, 127);
    SetValueX(3, Plateau);
}

void EnvGraph::InitializePar(qint64 attack, qint64 decay, qint64 sustain, qint64 release) {
    Par1 = attack;
    Par2 = decay;
    Par3 = sustain;
    Par4 = release;
}

void EnvGraph::InitializeNR(qint64 attack, qint64 decay, qint64 sustain, qint64 release) {
    NRPN1 = attack;
    NRPN2 = decay;
    NRPN3 = sustain;
    NRPN4 = release;
}

void EnvGraph::placeX() {
    XX[0] = 0;
    for (qint64 i = 1; i <= LastPoint; ++i)
        XX[size_t(i)] = qint64(std::trunc(double(XX[size_t(i - 1)]) + double(ValueX[size_t(i)]) * double(Scale)));
}

void EnvGraph::placeY() {
    for (qint64 i = 0; i <= LastPoint; ++i)
        YY[size_t(i)] = qint64(std::trunc(double(EHeight - 3) - double(ValueY[size_t(i)]) * double(Scale)));
}

void EnvGraph::SetValueX(qint64 point, qint64 value) {
    if (point <= 0 || point >= Points) return;
    // A byte beyond the range (an edit buffer from outside) is drawn at the
    // range's end, where the knob of the same parameter shows it.
    ValueX[size_t(point)] = std::clamp<qint64>(value, 0, std::max<qint64>(MaxX, 0));
    placeX();
}

void EnvGraph::SetValueY(qint64 point, qint64 level) {
    if (point < 0 || point >= Points || MaxY < MinY) return;
    // Likewise a level: at the range's end, not left where it was.
    ValueY[size_t(point)] = std::clamp(level, MinY, MaxY) - offset;
    ValueY[3] = ValueY[2];
    placeY();
}

void EnvGraph::SetValue(qint64 kind, qint64 value) {
    switch (kind) {
    case 0: SetValueX(1, value); break;
    case 1: SetValueX(2, value); break;
    case 2: SetValueY(2, value); break;
    case 3: SetValueX(4, value); break;
    default: break;
    }
}

qint64 EnvGraph::PointAt(qint64 x, qint64 y) const {
    const double z = double(ScaleWN);
    const double px = double(x), py = double(y);
    for (qint64 i = 0; i <= NumberOfLines + 1 && i <= LastPoint; ++i) {
        const double cx = double(XX[size_t(i)] + Eleft), cy = double(YY[size_t(i)] + ETop);
        if ((cx - PickReach) * z < px && px < (cx + PickReach) * z && (cy - PickReach) * z < py &&
            py < (cy + PickReach) * z && Box[size_t(i)])
            return i;
    }
    return -1;
}

bool EnvGraph::Press(qint64 x, qint64 y) {
    DragOn = false;
    const qint64 i = PointAt(x, y);
    if (i < 0) return false;
    DownIndex = i;
    Down = true;
    CurrentX = x;
    CurrentY = y;
    DragOn = true;
    DValX = ValueX[size_t(i)];
    DvalY = ValueY[size_t(i)];
    // A new drag starts from the press: an earlier drag's last position must
    // not make the first step of this one skip an axis.
    xxx = x;
    yyy = y;
    return true;
}

std::optional<EnvGraph::Change> EnvGraph::changedX(qint64 point) const {
    const qint64 v = ValueX[size_t(point)];
    switch (point) {
    case 1: return Change{Par1, NRPN1, v};
    case 2: return Change{Par2, NRPN2, v};
    case 4: return Change{Par4, NRPN4, v};
    default: return std::nullopt;
    }
}

std::optional<EnvGraph::Change> EnvGraph::changedY(qint64 point) const {
    if (point != 2) return std::nullopt;
    return Change{Par3, NRPN3, ValueY[2] + offset};
}

std::vector<EnvGraph::Change> EnvGraph::Drag(qint64 x, qint64 y) {
    std::vector<Change> out;
    if (!DragOn) return out;
    const size_t d = size_t(DownIndex);
    if (x != xxx) {
        xxx = x;
        const qint64 t = std::max<qint64>(0, std::min(MaxX, DValX + (x - CurrentX)));
        if (t != ValueX[d]) {
            SetValueX(DownIndex, t);
            if (auto c = changedX(DownIndex)) out.push_back(*c);
        }
    }
    // The level follows even when the time is held at an end of its range.
    if (y != yyy && !SkipY[d]) {
        yyy = y;
        const qint64 l = std::max(MinY, std::min(MaxY, DvalY + offset + (CurrentY - y)));
        if (l != ValueY[d]) {
            SetValueY(DownIndex, l);
            if (auto c = changedY(DownIndex)) out.push_back(*c);
        }
    }
    return out;
}

void EnvGraph::Release() {
    DragOn = false;
    Down = false;
}

QString EnvGraph::HeldText() const {
    const size_t d = size_t(DownIndex);
    return QString::number(ValueX[d]) + QStringLiteral(" , ") + QString::number(ValueY[d] + offset);
}

qint64 EnvGraph::HeldTextX() const { return XX[size_t(DownIndex)] + 5; }

qint64 EnvGraph::HeldTextY() const { return std::max(TextTop, YY[size_t(DownIndex)]); }

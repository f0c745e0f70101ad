#pragma once
// The envelope graph without a display: the five breakpoints of one envelope
// (start, end of attack, end of decay, end of the sustain stretch, end of
// release), their pixel positions in the graph picture, picking a point with
// the mouse and what a drag of it changes. EnvelopeView draws it and sends the
// changes through the one parameter-change path.
#include <QtGlobal>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class EnvGraph {
public:
    static constexpr int Points = 13;  // 0-12; 0-4 form the envelope, 5-10 rest at point 4

    // One parameter change asked for by a drag: byte position, NRPN number, value.
    struct Change {
        qint64 index = 0;
        qint64 nrpn = 0;
        qint64 value = 0;
        bool operator==(const Change&) const = default;
    };

    std::array<bool, 11> Box{};      // the point can be picked and is drawn with a dot
    std::array<bool, Points> SkipY{};  // the point's level can't be dragged
    std::array<qint64, Points> ValueX{};  // time of the segment that ends at point i
    std::array<qint64, Points> ValueY{};  // level of point i, less offset
    std::array<qint64, Points> XX{};
    std::array<qint64, Points> YY{};
    qint64 MaxX = 0, MinY = 0, MaxY = 0;
    float Scale = 0;    // pixels per unit on both axes
    float ScaleWN = 0;  // zoom of the graph inside the control
    qint64 Eleft = 0, ETop = 0, EWidth = 0, EHeight = 0;
    qint64 NumberOfLines = 0;
    bool HasBk = false, HasGrid = false, HasMidGrid = false;
    qint64 offset = 0;
    bool Down = false, DragOn = false;
    qint64 DownIndex = 0;
    qint64 CurrentX = 0, CurrentY = 0;
    qint64 DValX = 0, DvalY = 0;
    qint64 xxx = 0, yyy = 0;
    qint64 Par1 = 0, Par2 = 0, Par3 = 0, Par4 = 0;
    qint64 NRPN1 = 0, NRPN2 = 0, NRPN3 = 0, NRPN4 = 0;

    // Geometry, flags and limits: the graph picture is width x height at
    // (left, top) in the control; point 1 at level 127, point 3 80 units after
    // point 2; points 1, 2, 4 pickable; points 1, 3, 4 keep their level.
    void Initialize(qint64 left, qint64 top, qint64 width, qint64 height, bool background, bool grid);
    void InitializePar(qint64 attack, qint64 decay, qint64 sustain, qint64 release);
    void InitializeNR(qint64 attack, qint64 decay, qint64 sustain, qint64 release);

    // Time of a point (not point 0), held to 0..MaxX: it and every later
    // point move.
    void SetValueX(qint64 point, qint64 value);
    // Level of a point, held to MinY..MaxY. Point 3 keeps the level of
    // point 2.
    void SetValueY(qint64 point, qint64 level);
    // One parameter as the edit buffer holds it: 0 attack, 1 decay,
    // 2 sustain, 3 release; any other kind changes nothing.
    void SetValue(qint64 kind, qint64 value);

    // The first of points 0 .. NumberOfLines + 1 that is pickable and whose
    // dot lies less than 6 pixels (times the zoom) from (x, y) on both axes;
    // -1 for none. Where dots overlap the lowest point wins.
    qint64 PointAt(qint64 x, qint64 y) const;

    // A press in control coordinates: true when it holds a point.
    bool Press(qint64 x, qint64 y);
    // A drag step while a point is held: one pointer pixel is one unit on
    // both axes, times are clamped to 0..MaxX and levels to MinY..MaxY. The
    // changes to send, at most one per axis that changed.
    std::vector<Change> Drag(qint64 x, qint64 y);
    void Release();

    // The text written beside the held point: "time , level".
    QString HeldText() const;
    // Where that text's baseline starts (never above y = 15).
    qint64 HeldTextX() const;
    qint64 HeldTextY() const;

private:
    void placeX();
    void placeY();
    std::optional<Change> changedX(qint64 point) const;
    std::optional<Change> changedY(qint64 point) const;
};

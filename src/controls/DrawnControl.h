#pragma once
// The drawn half of the parameter control: drawing, mouse, drag and wheel of
// a model descriptor (ParameterControl). A descriptor has no surface of its own: its
// host draws it on its own painter and forwards mouse and wheel events with
// coordinates relative to the control (host x - Left, host y - Top).
//
// Every change leaves through Send_Change: the candidate is clamped and, when
// it differs from the shown value, handed to the host's parameter path as an
// edit of the descriptor's position by a control. The control never stores
// the sent value itself; the edit buffer's update brings it back through
// setValue.
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QtGlobal>
#include <optional>

#include "core/CoreState.h"
#include "model/ParameterEdits.h"
#include "model/ParameterControl.h"

namespace DrawnControl {

// What the host hands in with each event: its parameter path, and the
// preferences' knob drag mode (0 circular, 1 vertical, 2 vertical and
// horizontal) and wheel step (1 or -1) as they stand then, so a pick in the
// Preferences window takes effect at once.
struct Host {
    Model::ParameterEdits& edits;
    qint64 dragMode = 0;
    qint64 wheelStep = 1;
};
// A host over a path and the preferences as they stand now.
Host HostOf(Model::ParameterEdits& edits, const Core::State::Preferences& prefs);

// --- mouse ------------------------------------------------------------------------
// True when drag and release events of this press are wanted.
bool MouseDown(ParameterControl& c, qint64 x, qint64 y, const Host& host);
void MouseDrag(ParameterControl& c, qint64 x, qint64 y, const Host& host);
// A release on a value box's menu band asks the path for the value menu.
void MouseUp(ParameterControl& c, qint64 x, qint64 y, const Host& host);
// One step of exactly one value in the preference's direction. delta > 0 is
// a movement towards the user (WheelDirection::Towards). True when the
// control took the wheel: every vertical movement, also one at the end of
// the range that changes nothing, so that the host uses the wheel up there
// and the page under the control does not scroll by it instead.
bool MouseWheel(ParameterControl& c, qint64 delta, const Host& host);
void MouseEnter(ParameterControl& c);
void MouseExit(ParameterControl& c);

// Clamps chValue in place and sends it when it differs from xValue.
void Send_Change(ParameterControl& c, Model::ParameterEdits& edits);

// The value offset of a circular drag to (x, y) around (centre, centre).
std::optional<qint64> KnobImg_Turn(const ParameterControl& c, qint64 x, qint64 y, qint64 centre);
// The slider value for a pointer at y (kind 4); Send_Change clamps it.
qint64 GetValueV(const ParameterControl& c, qint64 y);

// --- painting, in host coordinates ---------------------------------------------
// Restores the control's rectangle from the panel background, then draws
// the control and its caption (only a descriptor in use). A host that moved
// the caption off a neighbour (Places) hands the move in captionShift.
void GetImage(const ParameterControl& c, QPainter& g, const QPointF& captionShift = {});
void PaintCnt(const ParameterControl& c, QPainter& g);
void PaintCap(const ParameterControl& c, QPainter& g, const QPointF& captionShift = {});
void Paint_Knob(const ParameterControl& c, QPainter& g);
void Paint_Label(const ParameterControl& c, QPainter& g);

// --- where things are drawn, in host coordinates -----------------------------
// What a visible descriptor in use draws, as the painting above places it:
// its caption texts and its value (each text the box of its advance over the
// font's ascent and descent at its baseline; a value box stands for its value
// with its whole box, a knob's value with the knob's width, whatever value it
// shows), and the pictures of the control itself (the visible knob, LEDs,
// value boxes). Empty for a descriptor not drawn. The caption's weight is
// the painter's when the caption is drawn (captionBold; see CaptionBold).
struct Places {
    QList<QRectF> captions;
    QList<QRectF> values;
    QList<QRectF> pictures;
};
Places PlacesOf(const ParameterControl& c, const QPointF& captionShift = {}, bool captionBold = false);
// Whether the caption of a control is drawn bold, given whether the
// painter's font was bold before GetImage: the knob and the value boxes set
// a plain font before their captions, the other kinds keep the painter's.
// The painter's font is then that weight for the next control.
bool CaptionBold(const ParameterControl& c, bool painterBold);

}  // namespace DrawnControl

#pragma once
// The drawing of one parameter-group panel: its section drawing (strip and
// caption, envelope backdrop, zone strip), each control's picture with its
// captions moved off their neighbours, the touch sliders and pad of the
// SLIDERS panel and the wave previews of the OSCILLATORS panel. It reads the
// panel's group, layer, controls and size as they stand and draws nothing of
// its own accord: the panel paints through it and asks it where things are.
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <optional>

class ParameterControl;
class ParameterGroupPanel;
class QPainter;
struct MidiState;
namespace R12Module {
class ParamTable;
}

class GroupDrawing {
public:
    // The panel drawn, the parameter table (its controls) and the MIDI
    // state (the touch sliders' values); none owned, all outlive it.
    GroupDrawing(const ParameterGroupPanel& panel, R12Module::ParamTable& table, const MidiState& midi);

    // The whole panel: its section, its controls, its sliders or previews.
    void PaintFace(QPainter& g);
    // Every text the panel draws, where it draws it: the strip's caption and
    // layer letter, and each control's captions and value (DrawnControl::PlacesOf,
    // captions moved off their neighbours).
    QList<QRectF> TextBoxes() const;
    // The panel's controls changed: the captions are placed again when next
    // asked for.
    void ForgetCaptions() { m_captionShift.reset(); }

    // --- sections -------------------------------------------------------------------
    void PaintRect(QPainter& g, qint64 x, qint64 y, qint64 w, qint64 h, const QString& caption);
    void MakeLPF(QPainter& g);
    void MakeVCA(QPainter& g);
    void MakeENV(QPainter& g);
    void MakeARP(QPainter& g);
    void MakeABM(QPainter& g);

    // --- touch sliders and pad (group 15) -------------------------------------------
    void Paint_Slider_1(QPainter& g);
    void Paint_Slider_2(QPainter& g);
    void Paint_Slider_Pad(QPainter& g);
    // Where strip 1 or 2 and the pad are drawn.
    QRect stripRect(int strip) const;
    QRect padRect() const;

    // --- wave previews (group 1) -----------------------------------------------------
    void Draw_Shapes(QPainter& g);
    void DrawShape(QPainter& g, qint64 p, qint64 amount);

private:
    void paintEnvelopeSection(QPainter& g);
    void paintStrip(QPainter& g, int strip, qint64 value, qint64 pressure);

    // Moves each caption that would meet another text or another control's
    // picture the least that frees it (CaptionSpace); once, when a caption's
    // place is first asked for (the first paint of the panel), as the
    // captions and places of its controls never change.
    void placeCaptions() const;
    QPointF captionShift(qint64 index) const;
    // The weight each control's caption is drawn in (DrawnControl::CaptionBold, in
    // the order of painting after the strip's bold caption).
    QHash<qint64, bool> captionWeights() const;
    // The panel's own drawing that captions keep off.
    QList<QRectF> ownPictures() const;
    QList<QRectF> stripTexts() const;

    ParameterControl& at(qint64 index) const;

    const ParameterGroupPanel& m_panel;
    R12Module::ParamTable& m_table;
    const MidiState& m_midi;
    mutable std::optional<QHash<qint64, QPointF>> m_captionShift;
};

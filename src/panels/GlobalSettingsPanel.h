#pragma once
// The global settings panel: the instrument's global parameters on the
// panel's own controls (Controls()), which draw themselves into it.
// The panel paints the background and the captions, routes the mouse and the
// wheel to the control under the pointer, refuses the controls the editor
// relies on with a message in its status line, and shows the values of the
// globals' store. The main window shows it for its global settings view
// (showGlobal, which also asks the instrument for its globals) and hides it
// for every other view (hideGlobal).
#include <QList>
#include <QRectF>
#include <QWidget>

#include "controls/PanelMouse.h"
#include "core/ServiceTimer.h"
#include "panels/GlobalControls.h"

class QLabel;
class QListWidget;
class QPushButton;
class MidiService;
class ProtocolService;
namespace Model {
struct Selection;
}

class GlobalSettingsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 891;
    static constexpr int DesignHeight = 406;
    static constexpr int StatusMs = 1500;

    // What the panel reaches (not owned; all outlive it): what a change of a
    // global reaches, the protocol's service (stored global dumps), the MIDI
    // service (globals the instrument changes) and the selected program (the
    // globals are asked for with it).
    struct Parts {
        GlobalControls::Parts globals;
        ProtocolService& protocol;
        MidiService& midi;
        const Model::Selection& selection;
    };
    explicit GlobalSettingsPanel(const Parts& parts, QWidget* parent = nullptr);

    // The panel's controls, one per slot of the globals' table.
    GlobalControls::Controls& Controls() { return m_controls; }
    const GlobalControls::Controls& Controls() const { return m_controls; }

    // The slots of the panel's controls (group 77 among 0-34), ascending.
    QList<qint64> CntNo;
    qint64 ParEnd = 0;      // last position in CntNo; -1 for none
    qint64 CurControl = 0;  // the control that took the last press
    qint64 msX = 0, msY = 0;  // the last pointer position; the wheel acts there

    QLabel* Stat = nullptr;
    ServiceTimer TimerStat;
    QPushButton* PushButton1 = nullptr;
    QListWidget* LB = nullptr;

    void InitializeMe();
    // Every control shows its value from the globals' store, without sending.
    void Display_Main();
    // One control shows a value without sending; its rectangle is repainted.
    void Par_SetValue(qint64 index, qint64 value);
    // A global given by its NRPN number: stored, shown, the channel followed
    // (GlobalControls::ApplyGlobal); nothing is sent.
    void MAIN_Parameter(qint64 nrpn, qint64 value);
    // The slot of the first control whose rectangle holds (x, y) strictly; -1.
    qint64 FindControl(qint64 x, qint64 y) const;
    // Shows a message in the status line for 1.5 seconds.
    void TurnOnStat(const QString& message);
    void TimerStat_Action();
    // Asks the instrument for its global parameters.
    void PushButton1_Action();
    void PaintFace(QPainter& g);
    void PrintLabels(QPainter& g);
    // Every text the panel draws, where it draws it: the labels over the
    // controls and each control's own caption and value (DrawnControl::PlacesOf).
    QList<QRectF> TextBoxes() const;
    void reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool erase);
    // Left, top, width and height, each only where it differs.
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);

    // The main window's global settings view: placed over the edit area,
    // shown, raised, and the instrument asked for its values.
    void showGlobal(qint64 left, qint64 top, qint64 width, qint64 height);
    // Any other view: hidden and moved out of the way.
    void hideGlobal();

    // The routing of the framework's events, in panel coordinates.
    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp(qint64 x, qint64 y);
    // True when a control under the pointer took the wheel (a refused one
    // too): it goes no further.
    bool Event_MouseWheel(qint64 deltaY);
    void Event_MouseMove(qint64 x, qint64 y);

    // The warning for a control the panel does not let change.
    static QString RefusedText(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    GlobalParameterControl& control(qint64 index) { return m_controls[size_t(index)]; }
    const GlobalParameterControl& control(qint64 index) const { return m_controls[size_t(index)]; }
    void repaintControl(qint64 index);
    bool refused(qint64 index);
    Parts m_parts;
    PanelMouse m_mouse;
    GlobalControls::Controls m_controls;
};

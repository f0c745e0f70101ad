#pragma once
// One parameter-group panel of the voice editor: every control of one group
// of one layer, taken from the parameter table (R12Module::ParV). The panel
// paints its section drawing, lets each descriptor paint itself, routes
// press, drag, release and wheel to the descriptor under the pointer (whose
// changes take the one parameter-change path) and repaints a control when
// the edit buffer changes it. The SLIDERS panel (group 15) adds the touch
// sliders and pad, the OSCILLATORS panel (group 1) the wave previews, the
// AB-mode panel (group 16) the keyboard-zone strip.
//
// The geometry and the decisions live in GroupLayout, TouchSliders and
// WaveShapes, the drawing in GroupDrawing; the Event_ methods take panel
// coordinates, so they are driven the same from Qt's events and from tests.
#include <QList>
#include <QRectF>
#include <QWidget>
#include <memory>

#include "controls/PanelMouse.h"
#include "controls/DrawnControl.h"
#include "core/CoreState.h"
#include "model/ParameterEdits.h"
#include "panels/GroupDrawing.h"
#include "panels/KeyZoneStrip.h"

class Clipboards;
class EditBuffer;
class MidiService;
namespace Popup {
class PopupMenu;
}
namespace Model {
class SliderSender;
}
namespace R12Module {
class ParamTable;
}

class ParameterGroupPanel : public QWidget {
    Q_OBJECT
public:
    // What the panel's controls use: the parameter path their changes take,
    // and the preferences they drag and wheel by (read at each event). Not
    // owned; both outlive the panel.
    // The parameter table (the panel's descriptors), the edit buffer and
    // the group clipboards (the group menu's copy and paste), the MIDI
    // service (the touch sliders' values and their changes) and the touch
    // sliders' sender.
    struct Parts {
        Model::ParameterEdits& edits;
        const Core::State::Preferences& prefs;
        R12Module::ParamTable& table;
        EditBuffer& edit;
        Clipboards& clips;
        MidiService& midi;
        Model::SliderSender& sliders;
        // The application's pop-up menus, installed at the start (read at
        // each menu; none: dismissed).
        Popup::PopupMenu* const& popups;
    };
    // Creates and opens the panel: sized by its group and holding the
    // controls of that group and layer (0 A, 1 B). The parameter table must
    // be loaded.
    ParameterGroupPanel(qint64 groupType, qint64 layerType, const Parts& parts, QWidget* parent = nullptr);
    ~ParameterGroupPanel() override;

    // --- state ------------------------------------------------------------------
    QList<qint64> CntNo;     // byte positions of the controls, ascending
    qint64 CurControl = 0;   // the control that took the last press
    qint64 ParEnd = -1;      // last position in CntNo; -1 when none
    qint64 GroupType = 0;
    qint64 LayerType = 0;
    std::unique_ptr<KeyZoneStrip> Zones;  // group 16 only
    qint64 mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;
    qint64 SliderINX = 0;    // touch area of the current drag (TouchSliders::Area)
    qint64 msX = 0, msY = 0; // the pointer's last place (a move's, a wheel's): where the wheel acts

    // The page layout's mark: true after ShowMe, false after HideMe. Hiding
    // the widget directly (setVisible) leaves it as it is; the widget's own
    // visibility is QWidget::isVisible().
    bool isVisible() const { return m_shown; }
    void setIsVisible(bool shown) { m_shown = shown; }

    // --- framework events in panel coordinates -----------------------------------
    void Prepare();
    // True claims the mouse: the following drag and release come here.
    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp(qint64 x, qint64 y);
    // Acts on the control under the last mouse-move position (a wheel event
    // moves it to its own). True when a control (or the zone strip) took
    // the wheel: it goes no further.
    bool Event_MouseWheel(qint64 deltaY);
    void Event_MouseMove(qint64 x, qint64 y);

    // --- for the containers and the program model ---------------------------------
    void InitializeMe();
    void setSize();
    void ShowMe();
    void HideMe();
    void setPosition(qint64 left, qint64 top);
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);
    void ScaleMe(float scale);
    // Every control from the edit buffer, repainted; nothing is sent.
    void ParamS_SetValueS();
    // One control shown with a value (the edit buffer's), repainted.
    void Par_SetValue(qint64 index, qint64 value);
    // The control under (x, y), strict on all sides, lowest position first;
    // -1 for none. On the AB-mode panel a point on the zone strip opens the
    // split-point window and answers -1.
    qint64 FindControl(qint64 x, qint64 y);

    // --- painting (GroupDrawing) -------------------------------------------------
    // Every text the panel draws, where it draws it (GroupDrawing::TextBoxes).
    QList<QRectF> TextBoxes() const;
    // The whole panel.
    void PaintFace(QPainter& g);
    void reDraw(bool erase);
    void reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool erase);

    // --- AB-mode zone strip and group menu -------------------------------------------
    // The strip's key range; ignored on a panel without a strip.
    void ZoneS_SetValue(qint64 low, qint64 high);
    // The copy/paste menu of the group at the pointer, carried out.
    void PopParMenu(qint64 x, qint64 y);

    // --- touch sliders and pad (group 15) -------------------------------------------
    // A drag of a strip or of the pad goes out through the root's touch
    // slider sender (Model::SliderSender of the model state).
    void Slider_MouseDrag(qint64 position, qint64 pressure);
    void Pad_MouseDrag(qint64 x, qint64 y);
    void reDraw_Paint_Slider_1();
    void reDraw_Paint_Slider_2();
    void reDraw_Paint_Slider_Pad();

    // --- wave previews (group 1) -----------------------------------------------------
    void reDraw_Shape(qint64 p, qint64 value);

signals:
    // A press on the AB-mode panel's zone strip: the split-point window is
    // to open for the byte position (424).
    void splitPointRequested(qint64 index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ZoneS_Click();

    // The controls' side of an event: the path and the preferences as they stand.
    DrawnControl::Host host() const;
    ParameterControl& at(qint64 index) const;

    Parts m_parts;
    bool m_shown = false;
    PanelMouse m_mouse;
    GroupDrawing m_drawing;
};

#pragma once
// The arpeggiator editor ("ARPEGGIATOR A" / "ARPEGGIATOR B"): the 32 steps of
// one layer of the edit buffer on a note grid and a row of velocity bars,
// their captions, the key column, the note-range scroll bar, the chord list,
// the three step adjusters and the layer's eight arpeggiator settings drawn
// as the parameter table's own controls on the window's face.
//
// It edits the edit buffer only, and every change goes through the
// parameter path. It follows the edit buffer while it exists: a
// program shown reloads the steps, an arpeggiator setting of its layer
// applied repaints that control (step bytes applied from elsewhere do not
// reach it). The registry of tool windows makes it for a layer and makes it
// anew after it was closed (it destroys itself when closed).
//
// The Event_ methods take window coordinates, so they are driven the same
// from Qt's events and from tests.
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QList>
#include <QWidget>

#include "arp/ArpMath.h"
#include "controls/PanelMouse.h"
#include "controls/DrawnControl.h"
#include "core/CoreState.h"

class StepCaptionRow;
class ArpAdjuster;
class NoteKeyColumn;
class ArpNoteGrid;
class ArpVelocityBars;
class ChordList;
class ScrollBar;
class QLabel;
class ParameterControl;
class StepNumbers;
class EditBuffer;
namespace Model {
class ParameterEdits;
}
namespace R12Module {
class ParamTable;
}

class ArpEditorWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int WindowWidth = 978;
    static constexpr int WindowHeight = 686;
    static constexpr QLatin1StringView ImportantNote{"IMPORTANT NOTE: \n"
        "Editing ARP in R12 OS ver. 1.1.1 does not work in real-time. Changes take affect only when Preset is "
        "written to the bank. \n"
        "Please do not use this feature till the next R12 OS update becomes available."};

    // The parameter table holds the layer's settings drawn on the face; the
    // steps are the edit buffer's, changed through the edits; the controls'
    // drags and wheel steps follow the preferences.
    ArpEditorWindow(R12Module::ParamTable& params, EditBuffer& edit, Model::ParameterEdits& edits,
            const Core::State::Preferences& prefs, QWidget* parent = nullptr);
    ~ArpEditorWindow() override;

    // --- state --------------------------------------------------------------------
    qint64 LayerType = 0;        // 0 layer A, any other value layer B
    qint64 ParEnd = 0;           // last index of CntNo
    qint64 CurControl = 0;       // the control of the last accepted press
    QList<qint64> CntNo{0};      // the arpeggiator controls of the layer
    ArpMath::StepValues nVal{};  // the adjusters' snapshots
    ArpMath::StepValues nValv{};
    bool BlockMe = false;
    qint64 Offset = 0;           // the bottom note of grid and key column
    QImage Face;                 // the window's face
    qint64 msX = 0, msY = 0;     // the pointer's last place (a move's, a wheel's)

    // --- controls -------------------------------------------------------------------
    ArpNoteGrid* Arp_Surf;
    ScrollBar* Scroller;
    ArpVelocityBars* Arp_Vel;
    NoteKeyColumn* Arp_Note;
    StepNumbers* Canvas1;
    StepCaptionRow* Arp_Cap;
    StepCaptionRow* Arp_NoteNum;
    ArpAdjuster* Adj_pos;
    ArpAdjuster* Adj_note;
    ArpAdjuster* Adj_Vel;
    QLabel* StaticText1;
    ChordList* List1;
    QLabel* Chords;

    // --- operations -------------------------------------------------------------------
    // Opens the window for layer 0 (A) or 1 (B): controls, offset 36, title
    // and steps of the layer.
    void ShowMe(qint64 layer);
    // The title and the steps of the layer (every activation).
    void Event_Activate();
    void SetArpeggioA();
    void SetArpeggioB();
    void SetOffset(qint64 offset);
    void InitializeMe();
    void PaintFace();
    qint64 FindControl(qint64 x, qint64 y) const;
    void Par_SetValue(qint64 index, qint64 value);
    void Arp_Change_Velocities(const ArpMath::StepValues& values, bool send);
    void Arp_Change_Notes(const ArpMath::StepValues& values, bool send);
    void SetArpPosition();
    void ApplyChord(int pattern);
    void reDraw(bool erase);
    void reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool erase);

    // --- window events in window coordinates --------------------------------------------
    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp(qint64 x, qint64 y);
    void Event_MouseMove(qint64 x, qint64 y);
    // Acts on the knob under the pointer's last place (a wheel event moves it
    // to its own); nothing where no knob lies.
    bool Event_MouseWheel(qint64 deltaY);

    // --- the step adjusters ----------------------------------------------------------------
    void Adj_pos_MouseEnter();
    void Adj_pos_Changed();
    void Adj_pos_MouseUp();
    void Adj_note_MouseEnter();
    void Adj_note_Changed();
    void Adj_note_MouseUp();
    void Adj_Vel_MouseEnter();
    void Adj_Vel_Changed();
    void Adj_Vel_MouseUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The constructor's steps, in order.
    void buildCanvases();
    void buildAdjusters();
    void buildLabels();
    void openControls();
    void connectControls();
    void followEditBuffer();

    void setArpeggio(qint64 layer);
    void placeCaptions();
    ParameterControl* descriptor(qint64 index) const;
    DrawnControl::Host host() const { return DrawnControl::HostOf(m_edits, m_prefs); }
    void followApplied(int index, int value);
    ArpMath::StepValues notes() const;
    ArpMath::StepValues velocities() const;

    R12Module::ParamTable& m_params;
    EditBuffer& m_edit;
    Model::ParameterEdits& m_edits;
    const Core::State::Preferences& m_prefs;
    PanelMouse m_mouse;
    QHash<qint64, QPointF> m_captionShift;
};

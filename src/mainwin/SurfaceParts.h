#pragma once
// What the main window needs of the panels other folders build: the
// parameter-group panels, the envelope graphs, the arpeggiator canvases and
// the views other than the voice editor. The composition root hands the
// window a SurfaceParts that makes them; SurfaceParts itself makes plain
// framed stand-ins (a titled frame, an empty graph, an empty canvas, no view),
// so the window stands and is tested on its own.
#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

class MidiService;
class ModelEvents;
namespace Model {
struct LayerSync;
}

// A parameter-group panel of one layer.
class GroupPanelPart {
public:
    virtual ~GroupPanelPart() = default;
    virtual QWidget* Widget() = 0;
    // Visible, marked shown, values reloaded from the edit buffer, repainted.
    virtual void ShowMe() = 0;
    // Invisible, marked hidden.
    virtual void HideMe() = 0;
    virtual bool IsShown() const = 0;
    // Remembers the place (mLeft, mTop) and moves the panel there.
    virtual void setPosition(int left, int top) = 0;
    virtual int mLeft() const = 0;
    virtual int mTop() const = 0;
    // Every control of the panel from the edit buffer; one control (byte
    // position, value, nothing sent); the keyboard-zone strip of "AB MODE".
    virtual void ParamS_SetValueS() = 0;
    virtual void Par_SetValue(int index, int value) = 0;
    virtual void ZoneS_SetValue(int low, int high) = 0;
};

// An envelope graph: points 1 (attack), 2 (decay, sustain level) and 4
// (release); its parameters' byte positions and NRPN numbers.
class EnvelopePart {
public:
    virtual ~EnvelopePart() = default;
    virtual QWidget* Widget() = 0;
    virtual void InitializePar(int attack, int decay, int sustain, int release) = 0;
    virtual void InitializeNR(int attack, int decay, int sustain, int release) = 0;
    virtual void SetValueX(int point, qint64 value) = 0;
    // A level outside 0-127 is ignored.
    virtual void SetValueY(int point, qint64 value) = 0;
    // kind 0 attack, 1 decay, 2 sustain, 3 release; then redrawn.
    virtual void SetValue(int kind, qint64 value) = 0;
    virtual void PaintMeP() = 0;
    virtual void ParEnvel() = 0;
    virtual void setBounds(int left, int top, int width, int height) = 0;
};

// An arpeggiator canvas (note grid or velocity bars) of one layer: 32 steps.
class ArpPart {
public:
    virtual ~ArpPart() = default;
    virtual QWidget* Widget() = 0;
    virtual void setBounds(int left, int top, int width, int height) = 0;
    virtual void InitializeMe() = 0;
    // Entries 0-32, entry i the step i.
    virtual QList<qint64>& Value() = 0;
    // Repaints every column from Value (sends nothing).
    virtual void Paint_Me() = 0;
};

class SurfaceParts {
public:
    virtual ~SurfaceParts() = default;
    enum class View { Banks, Genetics, Morpher, Global };

    // What the top panel shows and sets (not owned; they outlive the
    // window): the on-line lamp and the activity lamps of the MIDI service,
    // and the layer sync check with the events that bring the X/Y pads'
    // checks along.
    struct TopObjects {
        MidiService& midi;
        Model::LayerSync& sync;
        ModelEvents& events;
    };
    // None here: the lamps stay dark, the on-line lamp reads "OFF-LINE" and
    // the sync check changes nothing.
    virtual const TopObjects* Top() const { return nullptr; }

    // Asks the instrument for its edit buffer (at the window's activations
    // and at the view changes that show it); none: nothing is asked.
    std::function<void()> AskEditBuffer;

    virtual std::unique_ptr<GroupPanelPart> MakeGroupPanel(int group, int layer, QWidget* parent);
    virtual std::unique_ptr<EnvelopePart> MakeEnvelope(int group, int layer, QWidget* parent);
    // grid true: the note grid (Arp_Surf), false: the velocity bars (Arp_Vel).
    virtual std::unique_ptr<ArpPart> MakeArp(bool grid, int layer, QWidget* parent);
    // The panel of a view; nullptr while that view is not built (its menu
    // items stay disabled and its view shows an empty area).
    virtual QWidget* MakeView(View view, QWidget* parent);
    // Whether MakeView makes a panel for the view, without making it.
    virtual bool MakesView(View view) const;
    // Shows a view's panel over the edit area, and hides it again parked at
    // that top; the panels that do more when shown or hidden take it over.
    virtual void ShowView(View view, QWidget* panel, const QRect& area);
    virtual void HideView(View view, QWidget* panel, int parkedTop);
};

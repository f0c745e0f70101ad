#pragma once
// The one way a parameter of the edit buffer is changed from the editor's
// side: a control, the envelope graph or the arpeggiator paste asks for a
// value at a byte position, and the path behind this interface clamps it,
// stores it in the edit buffer (and in the other layer while layer sync is
// on) and sends it to the instrument under the position's own number. The
// protocol implements it; the composition root owns that path and hands it
// to the model state (Model::State::Edits).
#include <QtGlobal>

namespace Model {

class ParameterEdits {
public:
    // Who asked for a change.
    enum class Source {
        Control,   // a parameter control: knob, switch, value box, slider
        Envelope,  // a breakpoint of an envelope graph dragged
        ArpPaste,  // the arpeggiator clipboard pasted into a layer
        ArpStep,   // a step note or velocity of the arpeggiator editor
        ArpTemplate,  // an arpeggiator template applied to the edit buffer
    };

    // A value for the byte position (0-1023; anything else does nothing).
    struct Edit {
        qint64 position = 0;
        qint64 value = 0;
        Source source = Source::Control;
    };
    // The value chosen from the position's value menu (a control's value
    // box); a dismissed menu or a value outside the parameter's range
    // changes nothing.
    struct MenuEdit {
        qint64 position = 0;
    };

    virtual ~ParameterEdits() = default;
    virtual void Change(const Edit& edit) = 0;
    virtual void Change(const MenuEdit& edit) = 0;
};

}  // namespace Model

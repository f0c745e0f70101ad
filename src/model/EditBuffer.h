#pragma once
// The edit buffer: the program the editor shows and the instrument plays, and
// the one place where a program is shown and sent. Applying a parameter writes
// its byte and its descriptor and raises parameterApplied; showing the whole
// program loads every descriptor and raises shown. The windows that show the
// edit buffer (the main window's display and panels, the arpeggiator editor)
// follow these signals; nothing here knows a window.
//
// The pastes of layers, groups and the arpeggiator take the editor's
// clipboards, then show and send as asked.
#include <QObject>

#include "model/ProgramImage.h"

class Clipboards;
namespace R12Module {
class ParamTable;
}
namespace Model {
class State;
}

class EditBuffer : public QObject {
    Q_OBJECT
public:
    EditBuffer(R12Module::ParamTable& params, Clipboards& clips, Model::State& state);

    // The buffer's image: 1024 zero bytes until a program was loaded or
    // initialised (see Ready()).
    ProgramImage& Program() { return m_program; }
    const ProgramImage& Program() const { return m_program; }
    // True once the buffer holds a whole program: after Initialize or Load,
    // until Clear.
    bool Ready() const { return m_ready; }

    // The initial program of the resources (a built-in one when it is
    // missing), then nothing shown.
    void Initialize();
    // No program any more: zero bytes, not ready, nothing shown.
    void Clear();

    // Writes value at byte position index (0-1023; anything else does
    // nothing), sets the position's descriptor (clamped, value text, no
    // send), notes the group as the last changed, then raises
    // parameterApplied. Throws InvalidProgramError, changing nothing, while
    // the buffer holds no whole program.
    void Apply(int index, int value);
    // The group of the parameter applied last (0 before any).
    int LastGroup() const;
    // The parameter table whose descriptors show the buffer.
    const R12Module::ParamTable& Params() const { return m_params; }
    // Loads every descriptor with the program's byte (no clamping, no text)
    // with LoadingNow held, then raises shown. Throws InvalidProgramError while
    // the buffer holds no whole program.
    void Show();
    // The buffer to the instrument's edit buffer (not shown again); nothing
    // while the buffer holds no whole program.
    void Send();
    // A copy of the program becomes the buffer, then it is shown.
    void Load(const ProgramImage& program);

    // Whether the buffer holds changes the instrument has not received: a
    // change made while it was off line, or one whose sending failed. While
    // it does, the instrument's edit buffer must not replace it unasked
    // (the program on screen goes to the instrument once it is on line
    // again). Loading another program leaves the mark as it is: whoever
    // loads says whether the instrument has the program.
    bool Unsent() const { return m_unsent; }
    // The instrument did not receive a change of the buffer.
    void MarkUnsent() { m_unsent = true; }
    // The instrument holds the buffer as it stands (it came from the
    // instrument, or the whole of it reached the instrument), or the user
    // gave the changes up for the instrument's program.
    void MarkReceived() { m_unsent = false; }

    // PasteLayer, PasteGroup and SwapLayers throw InvalidProgramError,
    // changing nothing, while the buffer holds no whole program (PasteArp's
    // edits are refused by Apply).
    //
    // Layer 0 (A) or 1 (B) from the layer clipboard; nothing until a layer
    // was copied.
    void PasteLayer(int layer, bool show, bool send);
    // Layer A's and B's sounds trade places; the name stays where it was.
    void SwapLayers(bool show, bool send);
    // The arpeggiator clipboard into a layer, each value through the
    // parameter path (applied and sent one by one), then shown and sent.
    void PasteArp(int layer, bool show, bool send);
    // An arpeggiator template's settings (294-300) and steps (306-369) into
    // layer A and/or B, each byte that differs from the buffer's through the
    // parameter path as a template edit (the settings clamped to their
    // ranges); with send false they are written, not sent. The tempo (256)
    // and the bytes 301-305 stay. Then the buffer is shown. Nothing for a
    // buffer without a whole program.
    void Paste_Arpegio(const ProgramImage& source, bool layerA, bool layerB, bool send);
    // A group clipboard into a layer; nothing until the group was copied.
    void PasteGroup(int layer, int group, bool show, bool send);

signals:
    // One parameter was applied (the byte, the descriptor): the windows that
    // show that position follow.
    void parameterApplied(int index, int value);
    // The whole program was loaded into the descriptors: every window showing
    // the edit buffer loads it again.
    void shown();

private:
    void showAndSend(bool show, bool send);
    void requireReady() const;

    R12Module::ParamTable& m_params;
    Clipboards& m_clips;
    Model::State& m_state;
    ProgramImage m_program;
    bool m_ready = false;
    bool m_unsent = false;
};

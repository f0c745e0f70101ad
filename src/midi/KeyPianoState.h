#pragma once
// The state of the virtual piano and the computer keyboard that the MIDI code
// reads: the editor's MIDI channel, whether the piano window was ever opened,
// and which computer keys hold a sounding note. They live in the MIDI state
// of the attached service (MidiState, which says what each holds); the names
// below reach them. The piano's own operations (PlayNoteON, PlayNoteOff, ...)
// live with the piano.
#include <QtGlobal>
#include <array>

// The editor's own MIDI channel (0-15): the channel of every message it sends.
namespace EditorChannel {
qint64& Channel();
}  // namespace EditorChannel

namespace PianoState {
qint64& MIDIVolume();
qint64& octave();
bool& VPiano_Win();
std::array<qint64, 256>& notes();
}  // namespace PianoState

#pragma once
// The state of the virtual piano and the computer keyboard that the MIDI code
// reads: the editor's MIDI channel, whether the piano window was ever opened,
// and which computer keys hold a sounding note. The piano's own operations
// (PlayNoteON, PlayNoteOff, ...) live with the piano.
#include <QtGlobal>
#include <array>

namespace Key_Piano_Module {
// The channel (0-15) of every channel message the editor sends, the
// touch-slider controllers excepted.
inline qint64 MIDI_CH = 0;
// True once the virtual piano window has been opened; never cleared.
inline bool VPiano_Win = false;
// By character code: 1 while that computer key holds a sounding note.
inline std::array<qint64, 256> notes{};
}  // namespace Key_Piano_Module

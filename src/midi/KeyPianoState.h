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
// Velocity (0-127) of the notes played from the computer keyboard and the
// virtual piano; start-up sets 100 before the settings are read.
inline qint64 MIDIVolume = 0;
// The MIDI note of the computer keyboard's lowest note key; 36 from start-up.
inline qint64 octave = 0;
// True once the virtual piano window has been opened; never cleared.
inline bool VPiano_Win = false;
// By character code: 1 while that computer key holds a sounding note.
inline std::array<qint64, 256> notes{};
}  // namespace Key_Piano_Module

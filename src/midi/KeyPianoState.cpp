/*
 * Each name fetches the service's state anew and returns a reference into it, so assigning through
 * it changes the value the rest of the MIDI code reads.
 */
#include "midi/KeyPianoState.h"

#include "midi/MidiService.h"

namespace PianoState {

namespace {
MidiState& st() { return MidiService::instance().State(); }
}  // namespace

qint64& MIDIVolume() { return st().MIDIVolume; }
qint64& octave() { return st().octave; }
bool& VPiano_Win() { return st().VPiano_Win; }
std::array<qint64, 256>& notes() { return st().notes; }

}  // namespace PianoState

namespace EditorChannel {
qint64& Channel() { return MidiService::instance().State().MIDI_CH; }
}  // namespace EditorChannel

// The module the editor loads when MIDI starts (PlatformMidiLoad): the
// platform's MIDI layer with the MIDI system's libraries it links.
#include <QtGlobal>

#include "midi/PlatformMidi.h"

extern "C" Q_DECL_EXPORT MidiLayer* r12OpenPlatformMidi(const QString& clientName) {
    return OpenPlatformMidi(clientName).release();
}

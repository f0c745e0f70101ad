#pragma once
// The platform's MIDI layer (OpenPlatformMidi) as the editor opens it: from a
// module of its own beside the program, loaded when MIDI starts, so that the
// MIDI system's libraries are not loaded (nor bound) before the editor's
// first frame. Null, with a warning, when the module cannot be loaded; the
// editor then goes on without MIDI as when no client can be made.
#include <memory>

#include "midi/MidiLayer.h"

std::unique_ptr<MidiLayer> LoadPlatformMidi(const QString& clientName = QStringLiteral("CoreMIDI"));

#pragma once
// The platform's MIDI layer (OpenPlatformMidi) as the editor opens it: from a
// module of its own in the program's folder, loaded when MIDI starts, so that
// the MIDI system's libraries are not loaded (nor bound) before the editor's
// first frame. Null, with a warning, when the module cannot be loaded from
// the folder; the editor then goes on without MIDI as when no client can be
// made.
#include <memory>

#include "midi/MidiLayer.h"

std::unique_ptr<MidiLayer> LoadPlatformMidi(const QString& folder, const QString& clientName = QStringLiteral("CoreMIDI"));

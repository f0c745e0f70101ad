#pragma once
// The editor's MIDI layer for this platform, with its one client: on Linux the
// ALSA sequencer through RtMidi when it opens, else a JACK server's client
// (JackMidiLayer) when one runs, else a layer that is not open (the log says
// why, in libjack's words: no server, or one that refused the client);
// elsewhere the platform's MIDI through RtMidi. Nothing is opened only to be
// closed again.
#include <memory>

#include "midi/MidiLayer.h"

std::unique_ptr<MidiLayer> OpenPlatformMidi(const QString& clientName = QStringLiteral("CoreMIDI"));

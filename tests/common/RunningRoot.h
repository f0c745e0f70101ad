#pragma once
// The composition root of the editor running in this process (the one whose
// MIDI service is attached), for tests and benchmarks that start the whole
// editor and reach the objects it owns.
#include <stdexcept>

#include "app/R12Services.h"
#include "midi/MidiService.h"

inline R12Services& RunningServices() {
    MidiService* midi = MidiService::Current();
    auto* root = midi ? qobject_cast<R12Services*>(midi->parent()) : nullptr;
    if (!root) throw std::logic_error("no editor root is running");
    return *root;
}

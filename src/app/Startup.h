#pragma once
#include <memory>

class MidiLayer;

// Start-up and shutdown of the editor: the shared objects in their order,
// the data files, MIDI, and the saves at quit.
namespace App {

// The application's Open event: parameter table, preferences folder, edit
// buffer, the program's banks from the data files, the protocol, MIDI and
// the hidden "MIDI Setup" window. Call once, after the application object.
// MIDI runs over the layer given (tests), else over the platform's MIDI.
void Event_Open(std::unique_ptr<MidiLayer> midiLayer = nullptr);

// The quit sequence: MIDI stopped and its port file written, then the user
// data file and the factory data file. Each step runs even when an earlier
// one failed.
void QuitApp();

}  // namespace App

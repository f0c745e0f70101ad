#pragma once
// What the MIDI layer asks of windows built above it, as one small interface
// per consumer. The composition root installs them on the MIDI service
// (MidiService::SetComputerKeys ...); a request with no consumer installed is
// logged once (core/Seams.h). What the MIDI layer only reports (notes shown
// on the piano, the status line, the port tables, slider redraws, lamps, the
// on-line status) are Qt signals of MidiService, its MidiConnection and
// MIDIIndicator.
namespace MidiHooks {

// --- the computer keyboard ---------------------------------------------------
// Which keys are held (the key-state filter of KeyCodes). Without one every
// key counts as released.
class KeyState {
public:
    virtual ~KeyState() = default;
    // True while the key of that character code is held.
    virtual bool KeyDown(int code) const = 0;
    // True while the key is held and the window system repeats it: a press
    // of it now is a repeat, not the hand's (one that knows no repeats: none).
    virtual bool Repeats(int /*code*/) const { return false; }
};
// The piano played from the computer keyboard.
class ComputerPiano {
public:
    virtual ~ComputerPiano() = default;
    // Sends the note-off of a note key (character code) and marks it
    // released (PianoState::PlayNoteOff).
    virtual void PlayNoteOff(int code) = 0;
};

// --- the "MIDI Setup" window ---------------------------------------------------
class SetupWindow {
public:
    virtual ~SetupWindow() = default;
    // Its single instance: creates the window, hidden, when none exists.
    virtual void Ensure() = 0;
    // Brings the window up (creating it first when none exists).
    virtual void Show() = 0;
    // The window's device display: fills its port lists from the tables,
    // selects the chosen ports and probes. Run by the connection timer when
    // the number of endpoints changes.
    virtual void DisplayDevices() = 0;
};

// --- the touch-slider panel ("SLIDERS") ----------------------------------------
class SliderPanel {
public:
    virtual ~SliderPanel() = default;
    // True while the panel is shown.
    virtual bool Visible() const = 0;
};

}  // namespace MidiHooks

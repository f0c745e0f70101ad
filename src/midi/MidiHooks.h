#pragma once
// What the MIDI layer reaches in windows and modules built above it. Each
// hook is installed by its owner when that owner comes up; an empty hook is
// skipped (the MIDI state still changes, nothing is shown).
#include <functional>

namespace MidiHooks {

// --- the virtual piano: a key shown pressed or released --------------------
// NoteON/NoteOFF for notes from the instrument, the _R pair for notes from
// the external keyboard; the argument is the note number 0-127.
inline std::function<void(int note)> NoteON;
inline std::function<void(int note)> NoteOFF;
inline std::function<void(int note)> NoteON_R;
inline std::function<void(int note)> NoteOFF_R;

// --- the computer keyboard ---------------------------------------------------
// Sends the note-off of a note key (character code) and marks it released
// (Key_Piano_Module::PlayNoteOff).
inline std::function<void(int code)> PlayNoteOff;
// True while the key of that character code is held (the key-state filter of
// gui/KeyCodes installs it). Without it every key counts as released.
inline std::function<bool(int code)> KeyDown;

// --- the "MIDI Setup" window ---------------------------------------------------
// Its single instance: creates the window, hidden, when none exists.
inline std::function<void()> EnsureSetupWindow;
// Brings the window up (creating it first when none exists).
inline std::function<void()> ShowSetupWindow;
// The window's device display: fills its port lists from the tables, selects
// the chosen ports and probes. Run by the connection timer when the number of
// endpoints changes; without a window the tables are refreshed and the
// instrument probed.
inline std::function<void()> DisplayDevices;
// The status line's text, colour, weight or visibility changed
// (MidiService::Status()).
inline std::function<void()> StatusLineChanged;
// The port tables were filled again (after every enumeration).
inline std::function<void()> PortTablesChanged;

// --- the touch-slider panel ("SLIDERS") ----------------------------------------
// True while the panel is shown. Without it the panel counts as hidden.
inline std::function<bool()> SliderPanelVisible;
// Redraws touch slider 1 or 2.
inline std::function<void(int slider)> RedrawSlider;

// --- the top panel -------------------------------------------------------------
// The status canvas repaints itself from On_line_module::ON_LINE.
inline std::function<void()> OnLineStatus;
// A lamp went on or off (MIDIIndicator::Lamp); the lamp panel repaints it.
inline std::function<void(int lamp)> LampChanged;

// Every hook back to empty (tests).
inline void ResetForTests() {
    NoteON = NoteOFF = NoteON_R = NoteOFF_R = nullptr;
    PlayNoteOff = nullptr;
    KeyDown = nullptr;
    EnsureSetupWindow = ShowSetupWindow = DisplayDevices = StatusLineChanged = PortTablesChanged = nullptr;
    SliderPanelVisible = nullptr;
    RedrawSlider = nullptr;
    OnLineStatus = nullptr;
    LampChanged = nullptr;
}

}  // namespace MidiHooks

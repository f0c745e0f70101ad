#pragma once
// Puts every module variable and service of the MIDI code back to its
// start-up state (test fixtures call it before and after each test).
#include "midi/CC_Slider_Module.h"
#include "model/Declaration_Module.h"
#include "core/Declarations.h"
#include "midi/KeyPianoState.h"
#include "midi/MIDIIndicator.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiHooks.h"
#include "midi/MidiService.h"
#include "midi/On_line_module.h"
#include "model/Program_Module.h"

inline void ResetMidiState() {
    MIDI_OSX_Module::ResetForTests();
    MIDI_Module::ResetForTests();
    MidiService::instance().ResetForTests();
    On_line_module::ResetForTests();
    MIDIIndicator::M_INDI().ResetForTests();
    CC_Slider_Module::ResetForTests();
    MidiHooks::ResetForTests();
    Program_Module::ResetForTests();
    Key_Piano_Module::MIDI_CH = 0;
    Key_Piano_Module::VPiano_Win = false;
    Key_Piano_Module::notes.fill(0);
    Declarations::GONOT = false;
    Declaration_Module::MessageHook = nullptr;
}

#pragma once
// The names the MIDI layer's classes had before they were named for their roles.
#include "midi/KeyPianoState.h"
#include "midi/MidiAccess.h"
#include "midi/MidiClient.h"
#include "midi/MidiState.h"
#include "midi/OnLineCheck.h"
#include "midi/TouchSliderState.h"

using ColClass = NrpnQueue;                     // the queue of received NRPN number and value pairs
namespace MIDI_OSX_Module = MidiClient;         // the editor's MIDI client on every platform: endpoints, connections, the way out
namespace MIDI_Module = MidiAccess;             // the running MIDI service reached by name: ports, switches, senders
namespace On_line_module = OnLineCheck;         // whether the instrument answers, and its lamp
namespace CC_Slider_Module = TouchSliderState;  // the two touch sliders' values
namespace Key_Piano_Module = PianoState;        // the piano's state: volume, octave, the notes held

// Files, functions, members and item names, renamed without an alias:
// src/midi/MIDI_OSX_Module.h -> src/midi/MidiClient.h
// GetDeviceNamesOSX -> ListDevices
// Initialize_MIDI_OSX -> Start -- MidiClient::Start(layer)
// KillMIDI_OSX -> Stop
// Reopen_MIDI_OSX -> Reopen
// MIDI_IN_OSX_ACTIVATE -> ConnectInput
// MIDI_IN_OSX_DEACTIVATE -> DisconnectInput
// MIDI_OUT_OSX_ACTIVATE -> ConnectOutput
// MIDI_OUT_OSX_DEACTIVATE -> DisconnectOutput
// MIDI_KBD_OSX_ACTIVATE -> ConnectKeyboard
// MIDI_KBD_OSX_DEACTIVATE -> DisconnectKeyboard
// src/midi/MIDI_Module.h -> src/midi/MidiAccess.h
// src/midi/On_line_module.h -> src/midi/OnLineCheck.h
// src/midi/CC_Slider_Module.h -> src/midi/TouchSliderState.h
// Key_Piano_Module::MIDI_CH -> EditorChannel::Channel

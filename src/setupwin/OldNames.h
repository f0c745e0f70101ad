#pragma once
// The names the "MIDI Setup" window and its controls had before they were
// named for their roles.
#include "setupwin/MidiSetupWindow.h"
#include "setupwin/PortListView.h"
#include "setupwin/SetupControls.h"

using MIDI_IO = MidiSetupWindow;       // the "MIDI Setup" window
using MidiListClass = PortListView;    // a list of MIDI ports
using MSButton = TabButton;            // a tab button drawn from two pictures
using MChannelClass = ChannelChooser;  // the chooser of the instrument's MIDI channel
using msCheckClass = LampCheckBox;     // a check box drawn as a lamp

#pragma once
// The names the MIDI layer's classes had before they were named for their roles.
#include "midi/MidiState.h"

using ColClass = NrpnQueue;  // the queue of received NRPN number and value pairs

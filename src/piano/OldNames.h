#pragma once
// The names the piano windows had before they were named for their roles.
#include "piano/KeyStatusWindow.h"
#include "piano/PianoWindow.h"
#include "piano/SplitPointWindow.h"

using VPiano = PianoWindow;             // the "V-Piano" window
using StatWin = KeyStatusWindow;        // the computer keyboard's status window
using SplitW = SplitPointWindow;        // the "Split Point" window
using GrandPiano_Roll = SplitKeyboard;  // the split-point window's keyboard

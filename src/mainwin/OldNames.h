#pragma once
// The names the main window's parts had before they were named for their roles.
#include "mainwin/EditorWindow.h"
#include "mainwin/TopPanel.h"
#include "mainwin/VoiceEditSurface.h"

using EditX = EditorWindow;         // the main window
using EditACon = VoiceEditSurface;  // the main window's edit surface (the voice editor)
using TopFrame = TopPanel;          // the main window's top panel
using ParBar = PageBar;             // the page bar: "BANKS", the page buttons and the scroll bar
using OnLineClass = OnLineLamp;     // the on-line lamp

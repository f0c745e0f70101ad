#pragma once
// The names the kit's classes had before they were named for their roles.
#include "controls/CategoryBox.h"
#include "controls/CommandButton.h"
#include "controls/DrawnControl.h"
#include "controls/InstrumentDisplay.h"
#include "controls/KnobFilm.h"
#include "controls/LedToggle.h"
#include "controls/PianoKeyboard.h"
#include "controls/PianoWheel.h"
#include "controls/PictureCanvases.h"
#include "controls/ScrollBars.h"
#include "controls/SingleControlCanvas.h"

using WoodClass = WoodPanel;                 // the wooden side panel of the main window
using MorphScreenClass = MorphScreen;        // the morpher panel's screen
using LedCheckClass = LedToggle;             // an on/off option drawn as an LED
using LedCheckClassLb = CaptionedLedToggle;  // the LED option with its caption
using LscrollClass = ScrollBar;              // the drawn scroll bar (42-pixel thumb)
using HorScrollClass = WideScrollBar;        // the main window's scroll bar (60-pixel thumb)
using Single_Class = SingleControlCanvas;    // a canvas with one parameter control of its own
using CatBox_Class = CategoryBox;            // a library category's box: name and count
using GrandPiano_Class = PianoKeyboard;      // the piano window's drawn keyboard
using OLEDClass = InstrumentDisplay;         // the small display of bank, program and category
using ParameterP = PianoWheel;               // the piano window's modulation or pitch wheel
using QorBut = CommandButton;                // the drawn button that raises a command
namespace Rudidor_Knob = KnobFilm;           // the knob film strip and the knob painter
namespace VirCont = DrawnControl;            // the drawing and mouse of a parameter control

// Files, functions, members and item names, renamed without an alias:
// Event_Open -> Prepare -- a control's or window's set-up before its first showing (CommandButton::Prepare ...)
// m_xarv -> m_control
// XarV -> Control -- SingleControlCanvas::Control(): its parameter control
// m_xqx -> m_dragX
// ROW_DRAW_list -> DrawProgramRow

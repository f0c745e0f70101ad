#pragma once
// The names the kit's classes had before they were named for their roles.
class WoodPanel;
class MorphScreen;
class LedToggle;
class CaptionedLedToggle;
class ScrollBar;
class WideScrollBar;
class SingleControlCanvas;
class CategoryBox;
class PianoKeyboard;
class InstrumentDisplay;
class PianoWheel;
class CommandButton;
namespace KnobFilm {}
namespace DrawnControl {}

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

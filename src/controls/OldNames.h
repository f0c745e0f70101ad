#pragma once
// The names the kit's classes had before they were named for their roles.
class WoodPanel;
class MorphScreen;
class LedToggle;
class CaptionedLedToggle;
class ScrollBar;
class WideScrollBar;
class SingleControlCanvas;

using WoodClass = WoodPanel;                   // the wooden side panel of the main window
using MorphScreenClass = MorphScreen;          // the morpher panel's screen
using LedCheckClass = LedToggle;               // an on/off option drawn as an LED
using LedCheckClassLb = CaptionedLedToggle;    // the LED option with its caption
using LscrollClass = ScrollBar;                // the drawn scroll bar (42-pixel thumb)
using HorScrollClass = WideScrollBar;          // the main window's scroll bar (60-pixel thumb)
using Single_Class = SingleControlCanvas;      // a canvas with one parameter control of its own

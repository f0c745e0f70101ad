#pragma once
// The on-line test, by the names the rest of the editor has always used: the
// attached MIDI service's on-line status (core/OnLineStatus): every request
// the instrument must answer with its edit buffer or its global parameters
// clears the flag and starts a 500 ms count; an answer sets the flag again;
// when the count runs out the top panel's status shows "ON-LINE" or
// "OFF-LINE".
#include <QString>

class ServiceTimer;

namespace OnLineCheck {

// True once the instrument has answered since the last test.
bool ON_LINE();
// The instrument has answered.
void SetOnLine();

// Starts a test: ON_LINE false, the 500 ms count (re)started.
void OnLine_test();

// The top panel's status count (500 ms, single-shot); when it runs out the
// status canvas is asked to repaint (MidiService::onLineStatusShown).
ServiceTimer& TimerONLINE();
void TimerONLINE_Action();

// No answer can come any more (the MIDI system went away): ON_LINE false,
// the count stopped, and the status shows "OFF-LINE" now, not after a count.
void ShowOffLineNow();

// The status text for the flag as it stands: "ON-LINE" or "OFF-LINE".
QString StatusText();
// The text as it stood when the count last ran out ("OFF-LINE" before).
QString StatusShown();

}  // namespace OnLineCheck

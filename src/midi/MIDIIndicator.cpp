/*
 * Holds three on/off flags, each with a 500 ms one-shot timer. A trigger sets the flag and starts
 * the timer, whose timeout clears the flag; lampChanged tells of both changes.
 */
#include "midi/MIDIIndicator.h"

#include "midi/MidiService.h"

MIDIIndicator* MIDIIndicator::Current() {
    MidiService* service = MidiService::Current();
    return service ? &service->Lamps() : nullptr;
}

MIDIIndicator& MIDIIndicator::M_INDI() {
    if (!MidiService::Current()) qFatal("the MIDI lamps were used before the editor's services were created");
    return MidiService::Current()->Lamps();
}

MIDIIndicator::MIDIIndicator()
    : m_timers{ServiceTimer(500, [this] { timeout(IN); }), ServiceTimer(500, [this] { timeout(OUT); }),
               ServiceTimer(500, [this] { timeout(KBD); })} {}

// The timer callbacks capture this object, so none may fire once it is going.
MIDIIndicator::~MIDIIndicator() { StopTimers(); }

bool& MIDIIndicator::flag(Lamp lamp) {
    switch (lamp) {
    case IN: return M_IN;
    case OUT: return M_OUT;
    default: return M_KBD;
    }
}

// flag() hands out a writable reference; it is just read here, so the cast changes nothing.
bool MIDIIndicator::Lit(Lamp lamp) const { return const_cast<MIDIIndicator*>(this)->flag(lamp); }

unsigned MIDIIndicator::Color(Lamp lamp) const {
    if (!Lit(lamp)) return OffColor;
    return lamp == OUT ? OutColor : InKbdColor;
}

void MIDIIndicator::trigger(Lamp lamp) {
    ++m_triggers[lamp];
    bool& lit = flag(lamp);
    if (!lit) {
        lit = true;
        emit lampChanged(lamp);
    }
    // Armed even when the lamp is already lit: triggers at 0 and 300 ms keep it lit until 800 ms.
    m_timers[lamp].SetMode(ServiceTimer::Single);
}

void MIDIIndicator::timeout(Lamp lamp) {
    flag(lamp) = false;
    emit lampChanged(lamp);
}

void MIDIIndicator::StopTimers() {
    for (ServiceTimer& t : m_timers) t.SetMode(ServiceTimer::Off);
}

// Raises no lampChanged, so a drawn lamp is not told to repaint.
void MIDIIndicator::ResetForTests() {
    M_IN = M_OUT = M_KBD = false;
    for (int k = 0; k < 3; ++k) {
        m_timers[k].SetMode(ServiceTimer::Off);
        m_triggers[k] = 0;
    }
}

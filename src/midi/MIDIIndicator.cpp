#include "midi/MIDIIndicator.h"

namespace {
MIDIIndicator* g_current = nullptr;
}  // namespace

MIDIIndicator* MIDIIndicator::Current() { return g_current; }

MIDIIndicator& MIDIIndicator::M_INDI() {
    if (!g_current) qFatal("the MIDI lamps were used before the editor's services were created");
    return *g_current;
}

MIDIIndicator::MIDIIndicator()
    : m_timers{ServiceTimer(500, [this] { timeout(IN); }), ServiceTimer(500, [this] { timeout(OUT); }),
               ServiceTimer(500, [this] { timeout(KBD); })} {
    g_current = this;
}

MIDIIndicator::~MIDIIndicator() {
    StopTimers();
    if (g_current == this) g_current = nullptr;
}

bool& MIDIIndicator::flag(Lamp lamp) {
    switch (lamp) {
    case IN: return M_IN;
    case OUT: return M_OUT;
    default: return M_KBD;
    }
}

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
    m_timers[lamp].SetMode(ServiceTimer::Single);
}

void MIDIIndicator::timeout(Lamp lamp) {
    flag(lamp) = false;
    emit lampChanged(lamp);
}

void MIDIIndicator::StopTimers() {
    for (ServiceTimer& t : m_timers) t.SetMode(ServiceTimer::Off);
}

void MIDIIndicator::ResetForTests() {
    M_IN = M_OUT = M_KBD = false;
    for (int k = 0; k < 3; ++k) {
        m_timers[k].SetMode(ServiceTimer::Off);
        m_triggers[k] = 0;
    }
}

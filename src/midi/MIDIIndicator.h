#pragma once
// The three MIDI activity lamps of the top panel, as state: IN (from the
// instrument), KBD (from the external keyboard) and OUT (to the instrument).
// A trigger lights a lamp; it goes out 500 ms after the last trigger. The
// drawn lamps repaint on lampChanged, which is raised only when a lamp
// changes between off and lit. The MIDI service owns the one set of the run.
#include <QObject>

#include "core/ServiceTimer.h"

class MIDIIndicator : public QObject {
    Q_OBJECT
public:
    enum Lamp { IN = 0, OUT = 1, KBD = 2 };

    MIDIIndicator();
    ~MIDIIndicator() override;
    MIDIIndicator(const MIDIIndicator&) = delete;
    MIDIIndicator& operator=(const MIDIIndicator&) = delete;

    // The lamps of the attached MIDI service (M_INDI of the top panel), or
    // nullptr when none is attached; M_INDI() ends the run with a message
    // when there is none.
    static MIDIIndicator* Current();
    static MIDIIndicator& M_INDI();

    bool M_IN = false;
    bool M_OUT = false;
    bool M_KBD = false;

    void Trigger_OUT() { trigger(OUT); }
    void Trigger_IN() { trigger(IN); }
    void Trigger_KBD() { trigger(KBD); }

    bool Lit(Lamp lamp) const;
    // Triggers since start (or the last reset): what the lamps were told.
    int Triggers(Lamp lamp) const { return m_triggers[lamp]; }

    // Lamp colours (RGB): off, and lit for IN/KBD and for OUT.
    static constexpr unsigned OffColor = 0x46350F;
    static constexpr unsigned InKbdColor = 0xD9AD48;
    static constexpr unsigned OutColor = 0xBADC45;
    unsigned Color(Lamp lamp) const;

    // Every lamp's count stopped (shutdown); the lamps stay as they are.
    void StopTimers();
    void ResetForTests();

signals:
    void lampChanged(int lamp);

private:
    void trigger(Lamp lamp);
    void timeout(Lamp lamp);
    bool& flag(Lamp lamp);

    ServiceTimer m_timers[3];
    int m_triggers[3] = {0, 0, 0};
};

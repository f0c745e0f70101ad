#pragma once
// What leaves for the instrument: system-exclusive messages, parameter
// changes (NRPN) and controller and program changes on the editor's MIDI
// channel. The MIDI service's sender implements it; the composition root hands it to
// whatever sends (the parameter path, the protocol's service). Each returns
// whether the whole message left.
#include <QByteArray>

class MidiOut {
public:
    virtual ~MidiOut() = default;
    virtual bool SendSysex(const QByteArray& message) = 0;
    virtual bool SendNRPN(int parameter, int value) = 0;
    virtual bool SendCC(int controller, int value) = 0;
    virtual bool SendProgramChange(int program) = 0;
};

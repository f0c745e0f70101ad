#pragma once
// What leaves for the instrument: system-exclusive messages, parameter
// changes (NRPN) and controller and program changes on the editor's MIDI
// channel. The MIDI service's sender implements it; the composition root hands it to
// whatever sends (the parameter path, the protocol's service). Each returns
// whether the MIDI layer took the whole message: it has left, or waits in
// the layer's queue to leave (WhenOut tells when it is out).
#include <QByteArray>
#include <functional>

class MidiOut {
public:
    virtual ~MidiOut() = default;
    virtual bool SendSysex(const QByteArray& message) = 0;
    virtual bool SendNRPN(int parameter, int value) = 0;
    virtual bool SendCC(int controller, int value) = 0;
    virtual bool SendProgramChange(int program) = 0;
    // Runs `then` once every message taken so far is out of the editor's
    // hands: true when they all left for the MIDI system, false when some of
    // them were given up (the user is told of those). At once when none
    // waits; never when the output goes first. An output whose messages
    // leave as they are sent runs it at once.
    virtual void WhenOut(std::function<void(bool left)> then) { then(true); }
};

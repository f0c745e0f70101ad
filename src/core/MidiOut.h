#pragma once
// What leaves for the instrument: system-exclusive messages, parameter
// changes (NRPN) and controller and program changes on the editor's MIDI
// channel. The MIDI service's sender implements it; the composition root hands it to
// whatever sends (the parameter path, the protocol's service). Each returns
// whether the MIDI layer took the whole message: it has left, or waits in
// the layer's queue to leave (WhenOut tells when it is out).
#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <limits>

// What became of the messages a sender waited on: every one of them left for
// the MIDI system, or some were given up (they never leave), `why` saying
// what kept them ("the MIDI system took nothing for 8 seconds").
struct SendOutcome {
    quint64 givenUp = 0;
    QString why;
    bool Left() const { return givenUp == 0; }
};

// Messages the MIDI layer took, by their numbers (MidiOut::Taken counts
// them): [first, end).
struct TakenSpan {
    quint64 first = 0, end = 0;
};
// Every message taken, then and later.
inline constexpr TakenSpan EveryMessage{1, std::numeric_limits<quint64>::max()};
// Whether one of the spans holds message n.
inline bool SpansHold(const QList<TakenSpan>& spans, quint64 n) {
    return std::any_of(spans.begin(), spans.end(), [n](const TakenSpan& s) { return n >= s.first && n < s.end; });
}

class MidiOut {
public:
    // How long messages wait to leave while the MIDI system takes none of
    // them: then whatever waits is given up, so that every send ends. A JACK
    // server that runs its clients in step holds them all for ten client
    // time-outs (5 s by default) after one of them died: longer than that.
    static constexpr int PatienceMs = 8000;

    virtual ~MidiOut() = default;
    virtual bool SendSysex(const QByteArray& message) = 0;
    virtual bool SendNRPN(int parameter, int value) = 0;
    virtual bool SendCC(int controller, int value) = 0;
    virtual bool SendProgramChange(int program) = 0;

    // The messages taken so far, counted from the start. A sender notes the
    // count before it sends and hands it to WhenOut after: its own messages
    // are those taken in between.
    virtual quint64 Taken() const { return 0; }
    // Runs `then` once each message taken after `mark` (up to now) is out of
    // the editor's hands: left, or given up. It returns what the user is to
    // be told of a give-up, in the sender's words (which program, where),
    // empty for nothing; what one give-up set off is told in one notice.
    // Those waiting run in the order of their messages; never when the
    // output goes first (MIDI's shutdown). An output whose messages leave as
    // they are sent runs it at once.
    using OutNews = std::function<QString(const SendOutcome& outcome)>;
    virtual void WhenOut(quint64 /*mark*/, OutNews then) { then({}); }
};

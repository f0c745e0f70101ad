#pragma once
// The editor's MIDI layer: what the rest of the MIDI code needs of the
// platform's MIDI, and nothing more. One client with one output (to the
// instrument) and two inputs (the instrument, an external keyboard).
//
// Endpoints are known by display name: stable from run to run, free of control
// characters (so they fit a line of the port file), and never one of the
// client's own ports. A name that several endpoints share is told apart by its
// occurrence (0 for the first in the platform's order).
//
// Everything received reaches the receiver on the thread the layer lives in
// (the main thread: the one that made it, or the one it was moved to), one
// message at a time, in the order of arrival.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/MidiOut.h"

class QThread;

enum class MidiInput { Instrument = 0, Keyboard = 1 };

class MidiLayer {
public:
    using Receiver = std::function<void(MidiInput, const QByteArray&)>;

    virtual ~MidiLayer() = default;

    // False when no MIDI system could be opened: the lists are empty and
    // every open fails.
    virtual bool IsOpen() const = 0;
    // The MIDI system in use ("ALSA", "JACK", ... or "none").
    virtual QString ApiName() const = 0;

    // Display names of the sources and destinations present, in the
    // platform's order: now, or as a layer that is told of its ports last
    // heard of them (JACK: at the last ports notice).
    virtual QStringList Sources() = 0;
    virtual QStringList Destinations() = 0;

    // Connects an input to the source of that name (and occurrence) as the
    // lists above give it. False when it is absent or cannot be opened; the
    // input is then left unconnected. A layer whose server may keep a
    // request waiting (JACK) asks for the connection and is true at once;
    // should the server then refuse it, the connection is let go and the
    // ports notice told, as for one whose endpoint went.
    virtual bool OpenSource(MidiInput input, const QString& name, int occurrence = 0) = 0;
    virtual void CloseSource(MidiInput input) = 0;
    virtual bool SourceOpen(MidiInput input) const = 0;

    // The same for the output.
    virtual bool OpenDestination(const QString& name, int occurrence = 0) = 0;
    virtual void CloseDestination() = 0;
    virtual bool DestinationOpen() const = 0;

    // Sends one whole MIDI message (a channel message, a system message or
    // one F0...F7 message), or queues it whole to leave as soon as the
    // transport has room. False when it neither left nor was queued; then
    // nothing of it is sent.
    virtual bool Send(const QByteArray& message) = 0;

    // What became of the messages Send took. They are numbered in the order
    // taken (the first is 1; TakenCount() is the last one's number), and
    // each is decided once: it leaves for the MIDI system (they leave in
    // order), or it is given up and never leaves (the failure notice tells
    // it lost). A give-up never takes a message a cycle is already sending,
    // but when the system went (no cycle ends any more). The layer's own
    // give-ups (a destination closed, changed or gone, the system gone, a
    // queue too full for what waited) are of every message that waited from
    // some point on: what waits behind a message given up is given up with
    // it, never sent past it. One asked of it (GiveUpWaiting) is of the
    // messages named: those between them that were not named wait on, and
    // leave in their order. A layer whose queue is a ring its cycles read
    // (JACK) takes every message out of the ring for that and queues those
    // not named again behind the ones given up, which keep their room until
    // a cycle drops them: near a full ring, those from the first that finds
    // no room on are given up too, as "the output queue is full" (a give-up
    // of its own, told as such), and messages sent later may leave past
    // them.
    // LastLeft() is the number of the last message that left: every one
    // before it left too, or was given up. A layer whose Send returns only
    // once the message left keeps none waiting (all left).
    virtual quint64 TakenCount() const { return 0; }
    virtual quint64 LastLeft() const { return TakenCount(); }
    // The fate of messages [first, end): none while one of them still waits;
    // else how many of them were given up, and why (SendLedger::Fate).
    virtual std::optional<SendOutcome> Fate(quint64 /*first*/, quint64 /*end*/) const { return SendOutcome{}; }
    // Gives up the messages of `which` that have not left yet (but one a
    // cycle is sending): none of them leaves any more, and the failure
    // notice tells them lost, `why` saying what kept them. A sender gives up
    // its own messages (a transfer cancelled: the spans of its dumps), the
    // sender's patience all of them (EveryMessage). Nothing for a layer that
    // keeps none waiting.
    virtual void GiveUpWaiting(const QString& /*why*/, const QList<TakenSpan>& /*which*/) {}
    void GiveUpWaiting(const QString& why) { GiveUpWaiting(why, {EveryMessage}); }
    // Told (on the main thread) when messages that waited have left. Layers
    // that keep none waiting never call it.
    using LeftNotice = std::function<void()>;
    virtual void SetLeftNotice(LeftNotice) {}

    virtual void SetReceiver(Receiver receiver) = 0;

    // Told (on the main thread) when messages already taken could not leave
    // after all (given up, Fate says which), once for each give-up, whatever
    // found it; `text` is the layer's account of them ("2 MIDI message(s)
    // were not sent: ..."), `lost` the messages themselves when the layer
    // still knows them (empty when it only counted them: then the text is
    // all that is known of them). The layer does not log it: the notice's
    // receiver writes the one line a give-up gets. Layers that never queue
    // never call it.
    using FailureNotice = std::function<void(const QString& text, const QList<QByteArray>& lost)>;
    // The failure notice's account of `count` messages given up for `why`.
    static QString NotSentText(qsizetype count, const QString& why) {
        return QStringLiteral("%1 MIDI message(s) were not sent: %2.").arg(count).arg(why);
    }
    virtual void SetFailureNotice(FailureNotice) {}

    // Told (on the main thread) when the system's ports changed: ports came
    // or went, or a connection of the client's own was lost because its
    // endpoint went away (SourceOpen / DestinationOpen are false from then
    // on; what was still queued for a lost destination is given to the
    // failure notice first). A layer whose system tells it of its ports
    // (JACK) tells as it hears; one whose system does not (ALSA through
    // RtMidi) tells when WatchPorts finds a change.
    using PortsNotice = std::function<void()>;
    virtual void SetPortsNotice(PortsNotice) {}
    // Looks at the system's ports now: a connected endpoint that has gone is
    // let go and the ports notice told. Run by the port watch every 500 ms;
    // nothing for a layer that is told of its ports.
    virtual void WatchPorts() {}

    // Told (on the main thread) when the MIDI system itself went away under
    // the client (the JACK server stopped): every port is gone and nothing
    // can be sent or received until Reopen succeeds. Layers over a system
    // that never goes away never call it.
    using GoneNotice = std::function<void()>;
    virtual void SetGoneNotice(GoneNotice) {}
    // True from the moment the MIDI system went away until Reopen succeeds.
    virtual bool Gone() const { return false; }
    // Opens the client again (after the system went away, or when it could
    // not be opened at all); true when it is open. No port is connected
    // then; the receiver and the notices stay as they were set. A layer whose
    // server may keep a request waiting (JACK) asks for the client and is
    // false until it is open; the open notice tells when it is (on the main
    // thread; Reopen is then true).
    virtual bool Reopen() { return IsOpen() && !Gone(); }
    using OpenNotice = std::function<void()>;
    virtual void SetOpenNotice(OpenNotice) {}
    // How many turns the MIDI system has given the layer so far (JACK: the
    // process cycles it ran); the count stands still while the system does
    // not answer (stopped, hung), but for the one turn that was under way
    // when it stopped, which may still end. None where the system gives no turns and
    // answers whenever it is asked (ALSA through RtMidi), or no client is open.
    virtual std::optional<quint64> Turns() const { return std::nullopt; }

    // Disconnects everything, then closes the client (JACK: asks for it, and
    // the layer's end waits a bounded time for it). Never throws.
    virtual void Shutdown() noexcept = 0;
    // Hands a layer made on another thread to `thread` (called on the thread
    // that made it, before any other use): what it receives and tells reaches
    // `thread` from then on. The platform's layer is made off the main
    // thread, as opening its client may wait on the MIDI system.
    virtual void MoveToThread(QThread* thread) = 0;
};

// A port name as a display name: control characters become blanks, the
// ends are trimmed.
QString CleanPortName(const QString& raw);

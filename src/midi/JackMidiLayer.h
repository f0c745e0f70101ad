#pragma once
// The MIDI layer over JACK, on libjack itself: one client with an output port
// ("outport") and an input port for the instrument ("inport"); the keyboard's
// input port ("kbdport") is made when the keyboard is first connected.
//
// Nothing the main thread calls waits on the server. A JACK server answers a
// request when it can: never while it is stopped (SIGSTOP) or hung, and not
// for ten client time-outs when it runs its clients in step and one of them
// died in the middle of its cycle. So every request to it (opening the client
// again, registering the keyboard's port, connecting, disconnecting, listing
// the ports, closing) is made on a thread of the layer's own
// (midi/ServerRequests, midi/JackClient), in the order the main thread asked
// for them, and what came of it is handed back to the main thread through
// the inbox. The main thread works on what the layer last heard: the port
// lists of the last look, and the connections asked for, which count as open
// from the moment they are asked. A connection the server then refuses is
// let go and the ports notice told, as for one whose endpoint went; the same
// endpoint is not asked again until the port lists change. Reopen asks for a
// client and is false until it is open; the open notice tells when it is.
// Only the first opening, in the constructor, is made on the thread that
// makes the layer (the editor makes it on a thread of its own): a server
// that answers and refuses the client (a busy one fails now and then to tell
// its other clients of the newcomer) is asked again, a pause apart, up to
// OpenTries times, each refusal logged in libjack's words; one that is not
// there, once.
//
// Output keeps every message until the port has room: Send puts the whole
// message in a queue (a few MB, midi/OutputQueue) and the process callback
// moves whole messages from it into the port's buffer while they fit, the
// rest in later periods. What is sent to a connection not made yet waits on
// the main thread and joins the queue once it is, in order (what no longer
// fits then is given up, with all after it); Send is false when the message
// can't be kept (no destination, too long for a port buffer, queue full) and
// is then not sent at all. A message left once a cycle took it from the
// queue: a cycle that sent wakes the main thread, which tells the left
// notice. What waits when the output is closed (its close's flush could not
// send it), changed, lost or the server went is given up and told lost,
// never counted as left (midi/SendLedger keeps what became of each). What is sent right after a connection
// was made waits until the connection is part of the server's graph (two
// periods at most), so that it is not sent into nothing; and a message
// leaves only in a cycle whose graph holds the output's connection: the
// process callback looks where it writes, and a connection gone from the
// graph stops the output and wakes the main thread in that same cycle. The
// output is connected before an input from the same client (which is
// connected again after it): the server reads the connection that closes
// such a loop a cycle late, and the instrument must read each message in the
// cycle it leaves, so that one that left while its port was connected has
// reached it.
//
// Input: the process callback posts every received message into the inbox's
// lock-free ring; the main thread hands them on (see MidiInbox).
//
// Ports coming and going: JACK's notification thread marks that the ports
// moved (and, when the output's connection went, stops the output at once:
// queued messages then wait instead of leaving into nothing), keeps the name
// of each port registered or unregistered (midi/JackPortNews), and wakes the
// main thread, which asks the request thread for a look: the ports listed
// (not those told gone: a killed client's ports are told unregistered at
// once, though the server lists them and keeps their connections in its
// graph for seconds more; nor any other port of such a client), and each
// connection whose endpoint is gone let go without asking the server
// anything. Back on the main thread what was still queued for a lost
// destination, and no cycle took, goes to the failure notice as lost, and
// the ports notice is told.
//
// The end: Shutdown asks for the client to be closed (the output's last
// messages leave first, up to CloseFlushMs); the layer's destruction waits
// for that at most CloseWaitMs and then leaves the request thread to finish
// alone, with what it uses.
#include <memory>

#include "midi/MidiLayer.h"

class JackMidiLayer : public MidiLayer {
public:
    // Opens the client (the server may rename it "name-01", ...), on the
    // calling thread. IsOpen is false when no JACK server runs, or when the
    // one that runs refused the client at every try; no server is started.
    explicit JackMidiLayer(const QString& clientName = QStringLiteral("CoreMIDI"));
    ~JackMidiLayer() override;

    // The constructor's tries of a server that refuses the client.
    static constexpr int OpenTries = 5;
    static constexpr int RefusedPauseMs = 500;
    // Why the constructor found no client, in libjack's words (empty when it
    // opened one), and whether a server that runs refused it.
    QString OpenFailure() const;
    bool OpenRefused() const;

    // Makes the client's ports ones that other programs connect to (the
    // simulated instrument): Send goes to whoever is connected to "outport".
    bool OpenVirtualPorts();

    // How long a destination let go waits for what was queued for it.
    static constexpr int DisconnectFlushMs = 3000;
    // The same at the end, and how long the layer's end waits for its
    // client's close.
    static constexpr int CloseFlushMs = 500;
    static constexpr int CloseWaitMs = 1000;

    bool IsOpen() const override;
    // The client's name as the server gave it (empty without a client).
    QString ClientName() const;
    QString ApiName() const override;
    QStringList Sources() override;
    QStringList Destinations() override;
    bool OpenSource(MidiInput input, const QString& name, int occurrence = 0) override;
    void CloseSource(MidiInput input) override;
    bool SourceOpen(MidiInput input) const override;
    bool OpenDestination(const QString& name, int occurrence = 0) override;
    void CloseDestination() override;
    bool DestinationOpen() const override;
    bool Send(const QByteArray& message) override;
    // A message left once a process cycle took it from the queue; a cycle
    // that sent wakes the main thread, which tells the left notice.
    quint64 TakenCount() const override;
    quint64 LastLeft() const override;
    std::optional<SendOutcome> Fate(quint64 first, quint64 end) const override;
    using MidiLayer::GiveUpWaiting;
    void GiveUpWaiting(const QString& why, const QList<TakenSpan>& which) override;
    void SetLeftNotice(LeftNotice notice) override;
    void SetReceiver(Receiver receiver) override;
    void SetFailureNotice(FailureNotice notice) override;
    // The server's shutdown callback makes the layer Gone and tells the
    // notice on the main thread; Reopen asks for a new client on the server
    // that runs then (the same client name).
    void SetGoneNotice(GoneNotice notice) override;
    bool Gone() const override;
    void SetPortsNotice(PortsNotice notice) override;
    void SetOpenNotice(OpenNotice notice) override;
    bool Reopen() override;
    std::optional<quint64> Turns() const override;
    void Shutdown() noexcept override;
    void MoveToThread(QThread* thread) override;

    // Waits on the calling thread (up to `ms`) until every queued message has
    // left; false when some are still waiting. For the simulated instrument
    // and tests: the editor never waits on it.
    bool Flush(int ms);
    // Waits on the calling thread (up to `ms`) until what was asked of the
    // server so far is done, the close that Shutdown asked for among it; false
    // when some of it is still waiting. For the simulated instrument, which
    // leaves no client behind when it stops: the editor never waits on it.
    bool WaitDone(int ms);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

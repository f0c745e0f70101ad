#pragma once
// The MIDI layer over JACK, on libjack itself: one client with an output port
// ("outport") and an input port for the instrument ("inport"); the keyboard's
// input port ("kbdport") is made when the keyboard is first connected.
//
// Output keeps every message until the port has room: Send puts the whole
// message in a queue (a few MB, midi/OutputQueue) and the process callback
// moves whole messages from it into the port's buffer while they fit, the
// rest in later periods. Send is false when the message can't be queued (no
// destination, too long for a port buffer, queue full) and is then not sent
// at all. What is sent right after a connection was made waits until the
// connection is part of the server's graph (two periods at most), so that it
// is not sent into nothing; and a message leaves only in a cycle whose graph
// holds the output's connection: the process callback looks where it writes,
// and a connection gone from the graph stops the output and wakes the main
// thread in that same cycle. The output is connected before an input from
// the same client (which is connected again after it): the server reads the
// connection that closes such a loop a cycle late, and the instrument must
// read each message in the cycle it leaves, so that one that left while its
// port was connected has reached it.
//
// Input: the process callback posts every received message into the inbox's
// lock-free ring; the main thread hands them on (see MidiInbox).
//
// Ports coming and going: JACK's notification thread marks that the ports
// moved (and, when the output's connection went, stops the output at once:
// queued messages then wait instead of leaving into nothing), keeps the name
// of each port registered or unregistered (midi/JackPortNews), and wakes the
// main thread through the inbox; no lock, no allocation. The main thread then
// looks at its connections: one whose endpoint is gone, or was told gone (a
// killed client's ports are told unregistered at once, though the server
// lists them and keeps their connections in its graph for seconds more), is
// let go; what was still queued for a lost destination, and no cycle took,
// goes to the failure notice as lost; and the ports notice is told. A port
// told gone is listed no more. Letting go of a lost connection asks nothing
// of the server, which may be busy closing a killed client.
#include <memory>

#include "midi/MidiLayer.h"

class JackMidiLayer : public MidiLayer {
public:
    // Opens the client (the server may rename it "name-01", ...). IsOpen is
    // false when no JACK server runs; no server is started.
    explicit JackMidiLayer(const QString& clientName = QStringLiteral("CoreMIDI"));
    ~JackMidiLayer() override;

    // Makes the client's ports ones that other programs connect to (the
    // simulated instrument): Send goes to whoever is connected to "outport".
    bool OpenVirtualPorts();

    static constexpr std::size_t OutputQueueBytes = 4 * 1024 * 1024;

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
    void SetReceiver(Receiver receiver) override;
    void SetFailureNotice(FailureNotice notice) override;
    // The server's shutdown callback makes the layer Gone and tells the
    // notice on the main thread; Reopen opens a new client on the server
    // that runs then (the same client name).
    void SetGoneNotice(GoneNotice notice) override;
    bool Gone() const override;
    void SetPortsNotice(PortsNotice notice) override;
    bool Reopen() override;
    void Shutdown() noexcept override;
    void MoveToThread(QThread* thread) override;

    // Waits (up to `ms`) until every queued message has left; false when some
    // are still waiting.
    bool Flush(int ms);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

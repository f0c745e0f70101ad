#pragma once
// The MIDI layer over JACK, on libjack itself: one client with an output port
// ("outport") and an input port for the instrument ("inport"); the keyboard's
// input port ("kbdport") is made when the keyboard is first connected.
//
// Output keeps every message until the port has room: Send puts the whole
// message in a queue (a few MB) and the process callback moves whole messages
// from it into the port's buffer while they fit, the rest in later periods.
// Send is false when the message can't be queued (no destination, too long for
// a port buffer, queue full) and is then not sent at all. What is sent right
// after a connection was made waits until the connection is part of the
// server's graph (two periods at most), so that it is not sent into nothing.
//
// Input: the process callback posts every received message into the inbox's
// lock-free ring; the main thread hands them on (see MidiInbox).
//
// Ports coming and going: JACK's notification thread marks that the ports
// moved (and, when the output's connection went, stops the output at once:
// queued messages then wait instead of leaving into nothing) and wakes the
// main thread through the inbox; no lock, no allocation. The main thread then
// looks at its connections: one whose endpoint is gone is let go, what was
// still queued for a lost destination goes to the failure notice as lost,
// and the ports notice is told.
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

    // Waits (up to `ms`) until every queued message has left; false when some
    // are still waiting.
    bool Flush(int ms);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

#pragma once
// The MIDI layer over RtMidi: ALSA on Linux (JACK has a layer of its own,
// JackMidiLayer), CoreMIDI on macOS, the Windows multimedia MIDI on Windows.
//
// RtMidi's threads never reach the rest of the editor: its input callback
// posts every received message into the lock-free ring of a MidiInbox, which
// hands them on, in order, on the thread that created the layer.
//
// A message the platform can't take now (ALSA's sequencer refuses an event
// while its output pool is full) is kept whole in a queue and sent again, in
// order, as the platform takes it (midi/RetryingOutput); Send is true once it
// is queued. It waits for as long as the platform refuses it: the sender's
// patience (MidiOut::PatienceMs) decides when to give it up. What waits when
// the output is closed, changed or lost never leaves: it is given up at once
// and told lost (the failure notice; the layer writes no log line of it).
// A message left once the platform took it.
//
// The platform does not say when a connected port goes away (ALSA drops what
// is sent to it without a word): WatchPorts looks at the port list, and a
// system-exclusive message (a dump) leaves only while its destination is
// listed. A connection whose endpoint has gone is closed, what waited for it
// is told as lost, and the ports notice is told.
//
// Api::Jack takes RtMidi's JACK back end instead of ALSA, so that the layer
// can be run end to end on a machine without the ALSA sequencer (the tests;
// the editor runs JackMidiLayer over JACK). It is not ALSA. RtMidi's JACK
// output never refuses a message: sendMessage copies it into a ring buffer of
// 16 KiB, and waits on the calling thread while the ring has no room (for
// ever while the server does not answer); each process cycle empties the ring
// into the port, dropping without a word what the period's buffer has no
// room for. So a message counts as left once it is in that ring, a cycle
// before it leaves: one still there when the destination's client leaves the
// graph, or one a burst pushes past a period's buffer, counts as left and
// never arrives. The layer refuses a message longer than the ring takes
// (RtMidi would drop it), and keeps one sent right after the output was
// connected in its queue for a tenth of a second, as the next cycle could
// send it before the server's graph holds the connection. It learns of ports
// only by listing them (the server lists a killed client's ports for ten
// client time-outs), and every request to the server (listing, connecting,
// closing) is made on the calling thread; a port is closed only once a
// process cycle ran, or after a second.
#include <memory>

#include "midi/MidiLayer.h"

class RtMidiLayer : public MidiLayer {
public:
    enum class Api { Auto, Alsa, Jack };

    explicit RtMidiLayer(const QString& clientName = QStringLiteral("CoreMIDI"), Api api = Api::Auto);
    ~RtMidiLayer() override;

    // Makes the client's instrument input and its output into ports that
    // other programs connect to (the simulated instrument uses this). After
    // it, Send goes to whoever is connected to the output.
    bool OpenVirtualPorts(const QString& portName);

    // A platform port name as its display name ("client:port 20:0" under
    // ALSA loses " 20:0"; Windows' " 2" suffix goes too).
    static QString DisplayName(const QString& raw, const QString& api);
    // True when a display name belongs to a client of this name (ours, or one
    // the server renamed "name-01", ...).
    static bool IsOwnPort(const QString& displayName, const QString& clientName);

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
    // A message left once the platform took it.
    quint64 TakenCount() const override;
    quint64 LastLeft() const override;
    std::optional<SendOutcome> Fate(quint64 first, quint64 end) const override;
    using MidiLayer::GiveUpWaiting;
    void GiveUpWaiting(const QString& why, const QList<TakenSpan>& which) override;
    void SetLeftNotice(LeftNotice notice) override;
    void SetReceiver(Receiver receiver) override;
    void SetFailureNotice(FailureNotice notice) override;
    void SetPortsNotice(PortsNotice notice) override;
    void WatchPorts() override;
    void Shutdown() noexcept override;
    void MoveToThread(QThread* thread) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

#pragma once
// The MIDI layer in memory, for tests: endpoints are names in two lists, what
// is sent is recorded, and what an endpoint "plays" is delivered at once to
// the inputs connected to it. What is sent leaves at once, or, while held,
// waits as a layer's queue does over a MIDI system that takes nothing: the
// oldest waiting messages may be claimed, as by a cycle that is sending them
// (a give-up leaves them: they leave with the next release).
#include <QList>

#include "midi/MidiLayer.h"
#include "midi/SendLedger.h"

class MemoryMidiLayer : public MidiLayer {
public:
    explicit MemoryMidiLayer(bool open = true) : m_open(open) {}

    // --- the test's side ------------------------------------------------------
    QStringList sources;        // edit freely: devices plugged in and out
    QStringList destinations;
    struct Sent {
        QString destination;    // display name of the destination
        QByteArray bytes;
        quint64 number = 0;     // the layer's number of it (MidiLayer::Fate)
    };
    QList<Sent> sent;           // every message sent, in order
    bool failSends = false;     // every send fails (an error of the platform)
    int sendsLeft = -1;         // sends that succeed before every later one fails (-1: no limit)
    QList<QByteArray> refused;  // every message the two above refused, in order
    // While set (and while anything still waits), what is sent is taken but
    // waits in `queued` (in order) until Release lets it leave into `sent`
    // (the left notice told), or it is given up (the failure notice told).
    bool holdSends = false;
    QList<Sent> queued;
    // The oldest n waiting messages leave (-1: all).
    void Release(int n = -1);
    // The oldest n waiting messages are being sent by a running cycle: a
    // give-up passes over them (the system going away does not).
    void Claim(int n) { m_claimed = std::min<qsizetype>(n, queued.size()); }

    // Delivers bytes from the source at that list index to the inputs
    // connected to it; false when no input is connected to it.
    bool Play(int sourceIndex, const QByteArray& bytes);
    // Delivers bytes to an input as if its source had sent them.
    void Deliver(MidiInput input, const QByteArray& bytes);
    QString SourceName(MidiInput input) const;  // empty when unconnected
    QString DestinationName() const;
    int Shutdowns() const { return m_shutdowns; }

    // The device of that name unplugged: its endpoints leave both lists, a
    // connection to one of them is lost (what waited for the destination is
    // told lost), and the ports notice is told (at once; with tellsPorts
    // false only at the next WatchPorts, as a system that is watched rather
    // than heard).
    void DropPort(const QString& name);
    // Plugged in again: the endpoints DropPort took are listed again (at the
    // end of their lists) and the ports notice is told likewise.
    void RestorePort(const QString& name);
    // A device not listed before plugged in: a source and a destination of
    // that name join the ends of the lists, and the ports notice is told
    // likewise.
    void PlugIn(const QString& name);
    bool tellsPorts = true;
    int Watches() const { return m_watches; }

    // The MIDI system goes away (every port with it, what waited told lost)
    // and the layer says so;
    // Reopen succeeds again once systemBack is set (and opens a layer made
    // closed: a system that comes after the start).
    void LoseSystem();
    bool systemBack = false;
    int Reopens() const { return m_reopens; }
    // The turns the system has given (none: a system that gives none); the
    // layer tells none while no client is open, as MidiLayer::Turns says.
    std::optional<quint64> turns;

    // --- the layer ------------------------------------------------------------
    bool IsOpen() const override { return m_open; }
    QString ApiName() const override { return m_open ? QStringLiteral("memory") : QStringLiteral("none"); }
    QStringList Sources() override { return usable() ? sources : QStringList{}; }
    QStringList Destinations() override { return usable() ? destinations : QStringList{}; }
    bool OpenSource(MidiInput input, const QString& name, int occurrence = 0) override;
    void CloseSource(MidiInput input) override;
    bool SourceOpen(MidiInput input) const override;
    bool OpenDestination(const QString& name, int occurrence = 0) override;
    void CloseDestination() override;
    bool DestinationOpen() const override { return m_dest >= 0; }
    bool Send(const QByteArray& message) override;
    quint64 TakenCount() const override { return m_ledger.Taken(); }
    quint64 LastLeft() const override { return m_ledger.LastLeft(); }
    std::optional<SendOutcome> Fate(quint64 first, quint64 end) const override { return m_ledger.Fate(first, end); }
    using MidiLayer::GiveUpWaiting;
    void GiveUpWaiting(const QString& why, const QList<TakenSpan>& which) override { giveUp(why, m_claimed, which); }
    void SetLeftNotice(LeftNotice notice) override { m_leftNotice = std::move(notice); }
    void SetReceiver(Receiver receiver) override { m_receiver = std::move(receiver); }
    void SetFailureNotice(FailureNotice notice) override { m_notice = std::move(notice); }
    void SetGoneNotice(GoneNotice notice) override { m_goneNotice = std::move(notice); }
    void SetPortsNotice(PortsNotice notice) override { m_portsNotice = std::move(notice); }
    void WatchPorts() override;
    bool Gone() const override { return m_gone; }
    bool Reopen() override;
    void Shutdown() noexcept override;
    // Nothing of it runs on an event loop: nothing to hand over.
    void MoveToThread(QThread*) override {}
    std::optional<quint64> Turns() const override { return usable() ? turns : std::nullopt; }

private:
    bool usable() const { return m_open && !m_gone; }
    static int find(const QStringList& list, const QString& name, int occurrence);
    // The lists changed under the connections: each connection follows its
    // endpoint (name and occurrence) or is lost.
    void follow(const QStringList& oldSources, const QStringList& oldDestinations);
    void portsMoved();
    // What waits from the (from+1)-th waiting message on (of it, what
    // `which` names) is given up, and the failure notice told.
    void giveUp(const QString& why, qsizetype from, const QList<TakenSpan>& which = {EveryMessage});

    bool m_open;
    int m_in[2] = {-1, -1};
    int m_dest = -1;
    int m_shutdowns = 0;
    int m_reopens = 0;
    bool m_gone = false;
    Receiver m_receiver;
    FailureNotice m_notice;
    LeftNotice m_leftNotice;
    GoneNotice m_goneNotice;
    PortsNotice m_portsNotice;
    QStringList m_droppedSources, m_droppedDestinations;
    bool m_moved = false;  // a change not told yet (tellsPorts false)
    int m_watches = 0;
    SendLedger m_ledger;
    qsizetype m_claimed = 0;
};

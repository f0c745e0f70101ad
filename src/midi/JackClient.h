#pragma once
// The editor's JACK client as the server sees it: opened and closed, its
// ports registered, its connections made and broken, the server's ports
// listed. Every call that asks the server something may wait for as long as
// the server does not answer, so the JACK layer makes them on its request
// thread only (midi/ServerRequests; the first opening on the thread that
// makes the layer, before that thread starts). The main thread never calls
// into it.
//
// JackShared is what the client shares with the other threads: JACK's
// process thread (sends from the output queue and wakes the main thread when
// it sent, posts what the inputs received into the inbox, counts its
// cycles), JACK's notification thread
// (keeps the news of ports coming and going, marks that they moved, stops
// the output at once when its connection went), and the main thread (the
// other ends of the queue and the inbox, the flags). All of it is atomic or
// lock-free, and published before the client is activated.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <atomic>
#include <jack/types.h>
#include <vector>

#include "midi/JackPortNews.h"
#include "midi/MidiInbox.h"
#include "midi/OutputQueue.h"

struct JackShared {
    static constexpr std::size_t OutputQueueBytes = 4 * 1024 * 1024;

    std::atomic<jack_client_t*> client{nullptr};
    std::atomic<jack_port_t*> out{nullptr};
    std::atomic<jack_port_t*> in[2] = {nullptr, nullptr};
    // Sent to whoever connects to the output (the simulated instrument).
    std::atomic<bool> virtualPorts{false};
    std::atomic<bool> serverGone{false};  // set by the server's shutdown callback
    // The output's connection stands: the process callback sends only then.
    // Cleared on JACK's threads as soon as it goes; set by the main thread
    // once the connection is made and what waited for it given up.
    std::atomic<bool> destLive{false};
    // A new connection joins the server's graph only at the start of a cycle:
    // in the cycle running when jack_connect returns, this client's callback
    // may still be to come and would send into nothing. The connections made
    // so far are in the graph once this many of its cycles have completed.
    std::atomic<quint64> inGraphFrom{0};
    std::atomic<bool> portsMoved{false};  // set on JACK's threads
    // Process cycles completed: what a cycle took from the queue has left
    // the port once the next cycle began.
    std::atomic<quint64> cycles{0};
    // The longest event an empty port buffer takes (learnt each period).
    std::atomic<std::size_t> largestEvent{0};
    std::atomic<quint64> dropped{0};  // never fitted: counted on the process thread
    JackPortNews news;                // notification thread -> request thread
    MidiInbox inbox;                  // JACK's threads and the request thread -> main thread
    OutputQueue queue{OutputQueueBytes};

    bool Usable() const { return client.load(std::memory_order_acquire) && !serverGone.load(); }
    // Waits (up to `ms`) until every queued message has left while the output
    // may send, then for two more cycles; false when some are still waiting.
    bool Flush(int ms) const;
    // The main thread's: what no cycle took from the queue is given up (a
    // cycle under way sends what it took) and returned. After a flush that
    // did not end (`flushed` false; the output stopped) the log says whether
    // messages were lost that way, or the last that left may not have
    // reached the destination.
    QList<OutputQueue::Held> GiveUpQueued(bool flushed);
    // Marks that the ports moved and wakes the main thread.
    void Moved() noexcept;
};

// An endpoint of the server: its display name and its full JACK name.
struct JackEndpoint {
    QString display;
    QByteArray full;
};

// What the request thread saw of the server: its ports, and which of the
// client's connections stand (each known by the ticket it was asked with).
struct JackView {
    std::vector<JackEndpoint> sources, destinations;
    quint64 destLost = 0, destStands = 0;
    quint64 sourceLost[2] = {0, 0};
    // The ports told registered since the last look (their clients are
    // active now).
    QSet<QByteArray> came;
};

class JackClient {
public:
    explicit JackClient(JackShared& shared, QString requestedName)
        : m_shared(shared), m_requestedName(std::move(requestedName)) {}
    JackClient(const JackClient&) = delete;
    JackClient& operator=(const JackClient&) = delete;

    // Opens the client with its ports and activates it; false (no client)
    // when no server runs, the server refused the client or it can't be set
    // up.
    bool Open();
    // Open, asked again while a server that runs refuses the client, a pause
    // apart, up to `tries` times in all; each refusal is logged in libjack's
    // words. Waits for as long as that takes: the layer's first opening only.
    bool OpenTrying(int tries, int pauseMs);
    // The last Open found no client on a server that answered: the server
    // refused it, or it could not be set up there (false when no server
    // answered).
    bool Refused() const { return m_refused; }
    // Why the last Open found no client, in libjack's words; empty once open.
    QString Failure() const { return m_failure; }
    // Lets go of a client whose server went away (the library's side of it
    // is freed), and of what was connected through it.
    void DropDead();
    // Lets the queued output leave (up to `flushMs`), disconnects
    // everything and closes the client.
    void Close(int flushMs);
    // The client's name as the server gave it ("name-01", ...).
    QString Name() const { return m_name; }

    // The output connected to `full` (made before any input from the same
    // client), known by `ticket`; false when the server refused.
    bool ConnectDestination(const QByteArray& full, quint64 ticket);
    // What was queued for the destination leaves (up to `flushMs`), then
    // the output stops sending; false when the flush did not end (what is
    // still queued is given up by JackShared::GiveUpQueued).
    bool StopOutput(int flushMs);
    // The output's connection is broken (after StopOutput).
    void DisconnectDestination();
    bool ConnectSource(int input, const QByteArray& full, quint64 ticket);
    void DisconnectSource(int input);

    // The news of ports taken in, the server's ports listed (not the client's
    // own, nor those told gone, nor any of a client that one of its ports was
    // told gone from while the server still lists it: a client dying), and
    // each connection of the client looked at: one whose endpoint is gone is
    // let go, asking nothing of the server.
    JackView Look();

private:
    std::vector<JackEndpoint> list(const std::vector<QByteArray>& names, const QSet<QByteArray>& dying) const;
    bool connectionGone(jack_port_t* own, const QByteArray& other) const;
    void connected();
    void forget();

    JackShared& m_shared;
    QString m_requestedName;
    QString m_name;
    bool m_refused = false;
    QString m_failure;
    QByteArray m_dest;
    quint64 m_destTicket = 0;
    QByteArray m_source[2];
    quint64 m_sourceTicket[2] = {0, 0};
};

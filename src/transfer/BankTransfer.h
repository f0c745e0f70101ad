#pragma once
// The reception of whole banks from the instrument, one program at a time:
// a request for a program, its dump in reply, the next request after a short
// delay, until the last program of the last bank has arrived.
//
// States:
//   Idle       no run (at start, or after a run was closed before its end);
//   Receiving  a run is going: a request is out or about to go out;
//   Finished   the last program of the run has arrived (kept after closing);
//   Failed     a request had no reply within ReplyTimeoutMs and the user is
//              asked whether to request again; while that question is open
//              the reply may still come late and the run goes on. Once the
//              user declined (Decline), or the instrument went away, the run
//              is over: nothing more of it is asked for, and nothing that
//              arrives for it afterwards is taken (also once the instrument
//              is back); Start begins a new run.
//
// What runs is named by the transfer's type (Type, formerly Receive_TYPE,
// read afresh at every step: 1-4 user bank U1-U4, 5-8 factory bank F1-F4, 10
// the four user banks, anything else none), and whether it runs by the
// selection's Receiving switch: while that is set, every program dump
// received goes here (ProgramDumps::Take) instead of to the edit
// buffer.
//
// The "Receive" window (SetWindow) shows the run: it is given
// the progress, the status line, each next request and its close, and calls
// Start, Retry, SetRequestDelay and Close. Without a window the run goes on
// all the same. The two timers (request delay, reply time-out) are service
// timers: tests step them on the manual clock. Main thread only.
#include <QString>
#include <array>
#include <bitset>
#include <memory>

#include "protocol/ProtocolState.h"

class ProtocolService;
class ServiceTimer;
namespace Model {
struct Selection;
}
namespace ProtocolSeams {
class ReceiveWindow;
}

class BankTransfer final : public Protocol::BankReception {
public:
    enum class State { Idle, Receiving, Finished, Failed };

    static constexpr int ReplyTimeoutMs = 1200;
    static constexpr int DefaultRequestDelayMs = 10;
    static constexpr int ProgramRequestKind = 5;
    static constexpr QLatin1StringView TimeoutQuestion{"Data not received or received incomplete - request again?"};
    static constexpr QLatin1StringView NoPortText{"Check connection."};

    // Received dumps reach the one the root installs in the protocol's state
    // as its bank reception. The selection's Receiving switch says a run
    // takes them; the bank lists redraw through the protocol's service.
    // Without a "Receive" window a time-out asks through the message box as
    // installed then (none: declined).
    BankTransfer(Model::Selection& selection, ProtocolService& service, MessageBoxService* const& box);
    ~BankTransfer() override;
    BankTransfer(const BankTransfer&) = delete;
    BankTransfer& operator=(const BankTransfer&) = delete;

    State GetState() const { return m_state; }
    // The "Receive" window that shows the run (not owned; nullptr: none).
    void SetWindow(ProtocolSeams::ReceiveWindow* window) { m_window = window; }
    ProtocolSeams::ReceiveWindow* Window() const { return m_window; }
    // Received program dumps go to the edit buffer again (a transfer window
    // closed).
    void StopReceiving();
    QString LastStatus() const { return m_status; }

    // The bank transfer in progress (Receive_TYPE): the "Receive" window
    // names its run here before Start, the transmit queue its banks (then a
    // run of this transfer takes no more requests); -1 and 0: none.
    qint64 Type() const { return m_type; }
    void SetType(qint64 type) { m_type = type; }
    // The request last made or about to be made (kind 5, bank, program); kind
    // 0 before the first.
    struct Request {
        int kind = 0, bank = 0, program = 0;
        bool operator==(const Request&) const = default;
    };
    Request Pending() const { return m_pending; }

    // The window's Start: the receiving switch is set, the status line
    // becomes "Check MIDI Communication" and then names the run, and the
    // request for program 0 of the run's first bank goes out at once, watched
    // by the reply time-out. A run already going starts over. For a type outside the
    // table nothing is requested (false) and the state is Idle; when the
    // request can't leave (no port) the status says "Check connection.",
    // the receiving switch is cleared and the state is Idle (false).
    bool Start();

    // A program dump for an instrument slot arrived while the receiving
    // switch is set. Takes: whether it belongs to the run (for a known type, the answer to
    // the request made: its bank and program, also late while the time-out
    // question is open; for any other type every
    // slot, which is stored and shown as progress only, the state going
    // back to Idle; nothing once the run is over). Received: after the
    // caller has stored it, the progress and status move on and the next
    // program is asked for after the request delay, or, after program 98 of
    // the run's last bank, the bank's lists are redrawn, the state becomes
    // Finished, the receiving switch is cleared and the window closed.
    bool Takes(int bank, int program) const override;
    void Received(int bank, int program) override;

    // The answers to the time-out question, each taken once; without a
    // question open they do nothing. Retry: the same request again at once,
    // with a new reply time-out (OK). Decline (Cancel): the run is over
    // (Failed), also when a late reply had let it go on meanwhile: nothing
    // more is asked for or taken, the status names what arrived and every
    // bank that got a program is redrawn.
    void Retry();
    void Decline();
    // What arrived of the run so far, bank by bank: "U2: 1-37 received,
    // 38-99 not"; empty before a run.
    QString Arrived() const;

    // The instrument's ports went away: a run going (or asking after a
    // time-out) is over at once (Failed): both timers stop, the receiving
    // switch is cleared, the status names what arrived and every bank that
    // got a program is redrawn; the open question goes unanswered (the
    // window's QuestionOver), and an answer that still comes does nothing.
    void InstrumentGone();

    // The delay between a reply and the next request (the window's slider).
    void SetRequestDelay(int ms);
    int RequestDelay() const;

    // The window closed: both timers stop and the receiving switch is
    // cleared; a run not finished goes back to Idle (what arrived stays in the store, its banks
    // are redrawn, the status names it). The window clears the type
    // itself.
    void Close();

private:
    void send();
    void ask(int bank, int program);
    void finish(int bank, const QString& status);
    void timedOut();
    void endQuestion();
    void setStatus(const QString& text);
    void redrawArrived();

    Model::Selection& m_selection;
    ProtocolService& m_service;
    MessageBoxService* const& m_box;
    ProtocolSeams::ReceiveWindow* m_window = nullptr;
    State m_state = State::Idle;
    qint64 m_type = 0;
    Request m_pending;
    std::array<std::bitset<99>, 8> m_got{};  // programs received in this run, by bank
    bool m_asking = false;                   // the time-out question is open
    QString m_status;
    std::unique_ptr<ServiceTimer> m_delay;    // reply stored -> next request
    std::unique_ptr<ServiceTimer> m_timeout;  // request out -> no reply yet
};

#pragma once
// The one sender of every message to the instrument: the MidiOut the
// composition root hands to whatever sends, and the channel messages of any
// channel. Each message is checked whole before it goes (anything malformed
// is refused and logged), leaves only while sends are allowed, and lights the
// OUT lamp. The MIDI service owns it beside the layer, the lamps and the
// state it sends through (midi/MidiSends.cpp).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

#include "core/LogLimit.h"
#include "core/MidiOut.h"
#include "core/ServiceTimer.h"
#include "midi/MIDIIndicator.h"
#include "midi/MidiLayer.h"
#include "midi/MidiState.h"

class MidiSender : public QObject, public MidiOut {
    Q_OBJECT
public:
    // The layer in use (nullptr: nothing leaves), the lamps and the state
    // whose editor's channel the channel senders use; none owned, all
    // outlive the sender.
    MidiSender(const std::unique_ptr<MidiLayer>& layer, MIDIIndicator& lamps, const MidiState& state);

    // --- one sender alone ---------------------------------------------------------
    // While sends are held (the instrument's OS update, from the yes to its
    // end) every message to the destination is refused but those the holder
    // sends through SendAsHolder: nothing else reaches the instrument.
    void HoldSends(bool hold);
    bool SendsHeld() const { return m_sendsHeld; }
    // Whether a message may leave now.
    bool SendAllowed() const { return !m_sendsHeld || m_holderSending; }
    // Runs `send` (which sends through the usual senders) as the holder.
    template <class Send>
    bool SendAsHolder(Send&& send) {
        m_holderSending = true;
        const bool ok = send();
        m_holderSending = false;
        return ok;
    }

    // --- what leaves ------------------------------------------------------------------
    // True when the whole message left.
    // One or more whole F0 ... F7 messages, each sent whole; the OUT lamp lights
    // once for every 256 bytes begun. A block that is not a run of whole
    // messages is refused. With sentBytes: how many bytes of whole messages
    // left before one was refused (all of them on success).
    bool SendSysex(const QByteArray& message) override;
    bool SendSysexBlock(const QByteArray& message, qsizetype* sentBytes);
    // One parameter change as controllers 99, 98, 6, 38 on the editor's
    // channel: number 0-16383, value 0-511 (its high part is the value / 128).
    // Anything else is refused whole.
    bool SendNRPN(int parameter, int value) override;
    // A controller change / program change on the editor's channel.
    bool SendCC(int controller, int value) override;
    bool SendProgramChange(int program) override;
    // A three-byte channel message: status 80-BF or E0-EF, data bytes 0-127.
    bool SendChannelMessage(qint64 status, qint64 data1, qint64 data2);
    // A two-byte channel message (program change): status C0-DF, program 0-127.
    bool SendProgramMessage(qint64 status, qint64 program);
    // One message to the destination as it is, while sends are allowed (no
    // lamp, no check of the bytes).
    bool ToDestination(const QByteArray& message);

    // --- what has left -------------------------------------------------------------
    // MidiOut: the messages the layer took (0 without a layer), and `then`
    // once the sender's own messages, those taken after `mark`, are out of
    // the editor's hands: the layer says what became of each one
    // (MidiLayer::Fate), and tells when messages leave (its left notice) or
    // are given up (its failure notice), each of which settles the waits.
    // Without a layer what waited counts as given up.
    quint64 Taken() const override;
    void WhenOut(quint64 mark, OutNews then) override;
    // What waits to leave of the messages `which` names is given up (a
    // transfer's own dumps; the others wait on): the layer tells it lost.
    void GiveUpWaiting(const QString& why, const QList<TakenSpan>& which);
    // The layer told that messages it had taken left or were given up: the
    // waits whose messages are all out hear it, in order; what their
    // senders have to tell of a give-up goes out in one notice (notSent),
    // which is also the give-up's one log line.
    void Settle();
    // The layer gave up messages it had taken (its failure notice), `text`
    // its account of them: Settle, and the log line says it in the layer's
    // words when none of their senders had words of their own. A wait given
    // up behind one still undecided (a message a cycle is sending) is heard
    // once that one is decided: the give-up's one line waits for it.
    void GivenUp(const QString& text);
    // Every send ends: while messages wait to leave and none of them leaves
    // for MidiOut::PatienceMs, what waits is given up ("the MIDI system
    // took nothing for 8 seconds"). The count runs only while some wait;
    // when it runs out, what the layer decided meanwhile reaches its waits,
    // whichever road decided it.
    static QString PatienceText();
    // Nothing waits any more, and nothing waiting runs (MIDI's shutdown).
    void DropWaits();

    // --- what the destination refused ---------------------------------------------
    // A system-exclusive message the connected destination refused: the user
    // is told once (sendRefused), not at every refused message, until a
    // message leaves again; a window that asks the instrument at each
    // activation thus raises no box again and again. A message refused
    // because sends are held is the OS update's own doing: it is logged,
    // never told.
    void SysexRefused(const QString& text);
    // A message left: the next refusal is news again.
    void DestinationTakes() { m_refusalTold = false; }

    // Sends free, no refusal told, the refusals' log new (tests).
    void ResetForTests();

signals:
    // A message the destination refused, told once for its cause in a box
    // that waits for nothing (SysexRefused): it comes from whatever sent,
    // an activation or a timer as well.
    void sendRefused(const QString& text);
    // Sends given up, in the words of those who sent them (which program,
    // where, and why): one notice for what one give-up set off, in a box
    // that waits for nothing.
    void notSent(const QString& text);

private:
    bool sendShort(const QByteArray& message);
    // A message taken: the patience counts while some wait.
    void watchOut();
    // Nothing taken waits any more (left or given up).
    bool allOut() const;
    // The patience counts from now, and from the last message that left.
    void patienceAnew();
    void patienceOver();
    // A give-up's account waits for the senders' words: a wait behind the
    // first one, still undecided, was given up.
    bool givenUpBehind() const;

    struct Wait {
        quint64 first, end;  // the messages waited on: [first, end)
        OutNews then;
    };
    std::deque<Wait> m_waits;  // in the order of their messages
    bool m_settling = false;
    bool m_settleAgain = false;
    QStringList m_layerTexts;  // the layer's accounts of the give-ups being settled
    quint64 m_lastLeft = 0;  // the layer's, when the patience last counted anew
    ServiceTimer m_patience{PatienceMs, [this] { patienceOver(); }};

    const std::unique_ptr<MidiLayer>& m_layer;
    MIDIIndicator& m_lamps;
    const MidiState& m_state;
    bool m_sendsHeld = false;
    bool m_holderSending = false;
    bool m_refusalTold = false;
    LogLimit m_refusalLog{5, 1000};
};

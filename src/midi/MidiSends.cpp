// What the MIDI service sends to the instrument (MidiOut and the channel
// messages of any channel): every message is checked whole before it goes,
// leaves only while sends are allowed, and lights the OUT lamp.
#include "midi/MidiSender.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "midi/MidiLog.h"

namespace {

constexpr int Piece = 256;  // the lamp lights once for every 256 bytes of sysex

// Cuts a block into whole F0 ... F7 messages; false when it is anything else.
bool splitSysex(const QByteArray& block, QList<QByteArray>& out) {
    // The cast matters where char is signed: 0xF0 would read as -16 and match none of the
    // comparisons below.
    const auto byte = [&block](qsizetype i) { return static_cast<quint8>(block[i]); };
    qsizetype i = 0;
    while (i < block.size()) {
        if (byte(i) != 0xF0) return false;
        qsizetype j = i + 1;
        while (j < block.size() && byte(j) < 0x80) ++j;
        // A block that ends inside a message, or has any other status byte before F7, fails here,
        // even a real-time byte such as F8. Messages cut before that point stay in out, so the
        // caller must not use it after false.
        if (j >= block.size() || byte(j) != 0xF7) return false;
        out.append(block.mid(i, j - i + 1));
        i = j + 1;
    }
    return !out.isEmpty();
}

}  // namespace

MidiSender::MidiSender(const std::unique_ptr<MidiLayer>& layer, MIDIIndicator& lamps, const MidiState& state)
    : m_layer(layer), m_lamps(lamps), m_state(state) {}

void MidiSender::HoldSends(bool hold) {
    if (hold != m_sendsHeld) qCInfo(lcMidi) << (hold ? "every other sender held back" : "senders free again");
    m_sendsHeld = hold;
}

// At most one refusal reaches the user until the reset. One met while sends are held is only
// logged and does not use up that single telling.
void MidiSender::SysexRefused(const QString& text) {
    const bool held = !SendAllowed();
    if (m_refusalLog.Allow()) qCWarning(lcMidi).noquote() << (held ? "held back:" : "refused:") << text;
    if (held || m_refusalTold) return;
    m_refusalTold = true;
    emit sendRefused(text);
}

quint64 MidiSender::Taken() const { return m_layer ? m_layer->TakenCount() : 0; }

// With no layer there is nothing to give up, but waits may still be queued; settling ends them
// with the closed-output outcome.
void MidiSender::GiveUpWaiting(const QString& why, const QList<TakenSpan>& which) {
    if (m_layer)
        m_layer->GiveUpWaiting(why, which);
    else
        Settle();
}

void MidiSender::GivenUp(const QString& text) {
    m_layerTexts << text;
    Settle();
}

// The mark is the Taken() count from before the messages were sent, and the wait covers the
// numbers from first up to but not including end. With mark 7 and three messages taken since,
// first is 8 and end is 11. If their fate is already known, the news may be called before this
// returns.
void MidiSender::WhenOut(quint64 mark, OutNews then) {
    m_waits.push_back({mark + 1, Taken() + 1, std::move(then)});
    Settle();
}

QString MidiSender::PatienceText() {
    return QStringLiteral("the MIDI system took nothing for %1 seconds").arg(PatienceMs / 1000);
}

bool MidiSender::allOut() const { return !m_layer || m_layer->Fate(m_layer->LastLeft() + 1, Taken() + 1).has_value(); }

// A patience already running is left alone, so a steady stream of sends cannot keep pushing the
// deadline back. When allOut() is false there is a layer, which patienceAnew() relies on.
void MidiSender::watchOut() {
    if (!m_patience.IsRunning() && !allOut()) patienceAnew();
}

void MidiSender::patienceAnew() {
    m_lastLeft = m_layer->LastLeft();
    m_patience.SetMode(ServiceTimer::Single);
}

void MidiSender::patienceOver() {
    // Giving up needs a whole patience in which nothing left. If even one message went, Settle()
    // sees the changed number and starts the count again.
    if (m_layer && !allOut() && m_layer->LastLeft() == m_lastLeft) {
        qCWarning(lcMidi).noquote() << "nothing left for" << PatienceMs << "ms: what waits is given up";
        m_layer->GiveUpWaiting(PatienceText());
    }
    // What the layer decided reaches its waits, also what it gave up
    // without a word; what a running cycle claimed counts anew.
    Settle();
    watchOut();
}

// Waits are answered strictly oldest first: the first one without a fate stops the run, even when
// later ones are already decided.
void MidiSender::Settle() {
    // A wait's news may send, give up or wait again: that settles once more
    // here, not inside it.
    if (m_settling) {
        m_settleAgain = true;
        return;
    }
    m_settling = true;
    QStringList told;
    do {
        m_settleAgain = false;
        while (!m_waits.empty()) {
            const Wait& front = m_waits.front();
            const std::optional<SendOutcome> fate =
                m_layer ? m_layer->Fate(front.first, front.end)
                        : SendOutcome{front.end - front.first, QStringLiteral("the MIDI output was closed")};
            if (!fate) break;
            // The wait is off the queue before its news is called, because that call may add waits
            // or clear them all, which would leave a reference to the front dangling.
            Wait w = std::move(m_waits.front());
            m_waits.pop_front();
            if (QString text = w.then(*fate); !text.isEmpty()) told << text;
        }
    } while (m_settleAgain);
    m_settling = false;
    // The patience counts from the last message that left.
    if (allOut())
        m_patience.SetMode(ServiceTimer::Off);
    else if (m_layer->LastLeft() != m_lastLeft)
        patienceAnew();
    // A wait stuck behind an undecided one may hold given-up messages and will bring its own text
    // later. Until then the layer's texts are kept rather than logged.
    if (told.isEmpty() && givenUpBehind()) return;
    // When a wait had something to tell, the layer's texts are discarded here, so the same loss is
    // not reported twice.
    const QStringList layerTexts = std::exchange(m_layerTexts, {});
    if (told.isEmpty()) {
        if (!layerTexts.isEmpty()) qCWarning(lcMidi).noquote() << layerTexts.join(QLatin1Char(' '));
        return;
    }
    constexpr int Named = 5;
    QString text = QStringList(told.mid(0, Named)).join(QLatin1Char('\n'));
    // Seven texts give five lines and "... and 2 more not sent."
    if (told.size() > Named) text += QStringLiteral("\n... and %1 more not sent.").arg(told.size() - Named);
    qCWarning(lcMidi).noquote() << text;
    emit notSent(text);
}

bool MidiSender::givenUpBehind() const {
    if (m_layerTexts.isEmpty() || !m_layer) return false;
    return std::any_of(m_waits.begin(), m_waits.end(), [this](const Wait& w) {
        const std::optional<SendOutcome> fate = m_layer->Fate(w.first, w.end);
        return fate && fate->givenUp > 0;
    });
}

// The news of these waits is dropped without being called, so nobody hears of their messages
// through it.
void MidiSender::DropWaits() {
    m_waits.clear();
    m_patience.SetMode(ServiceTimer::Off);
    // What no wait will hear any more is logged in the layer's words.
    if (!m_layerTexts.isEmpty()) qCWarning(lcMidi).noquote() << std::exchange(m_layerTexts, {}).join(QLatin1Char(' '));
}

void MidiSender::ResetForTests() {
    DropWaits();
    m_sendsHeld = false;
    m_refusalTold = false;
    m_refusalLog = LogLimit(5, 1000);
}

// True means the layer took the message, not that it has left; WhenOut() is the way to learn that.
bool MidiSender::ToDestination(const QByteArray& message) {
    if (!SendAllowed() || !m_layer || !m_layer->Send(message)) return false;
    DestinationTakes();
    watchOut();
    return true;
}

bool MidiSender::sendShort(const QByteArray& message) {
    if (!ToDestination(message)) return false;
    m_lamps.Trigger_OUT();
    return true;
}

bool MidiSender::SendSysex(const QByteArray& message) { return SendSysexBlock(message, nullptr); }

bool MidiSender::SendSysexBlock(const QByteArray& message, qsizetype* sentBytes) {
    if (sentBytes) *sentBytes = 0;
    if (message.isEmpty()) return false;
    QList<QByteArray> messages;
    // The whole block is cut before the first message goes, so a malformed end keeps back the good
    // messages in front of it too.
    if (!splitSysex(message, messages)) {
        qCWarning(lcMidi) << "refused to send" << message.size() << "bytes that are no run of whole sysex messages";
        return false;
    }
    qsizetype sent = 0;
    bool ok = true;
    for (const QByteArray& m : messages) {
        if (!ToDestination(m)) {
            ok = false;
            // Stopping at the first refusal keeps what went out an unbroken beginning of the
            // block, which the byte counts in the text below depend on.
            break;
        }
        sent += m.size();
    }
    // Rounds up: 600 bytes light the lamp three times, 1 byte once, and 0 bytes not at all.
    for (qsizetype k = 0; k < (sent + Piece - 1) / Piece; ++k) m_lamps.Trigger_OUT();
    if (sentBytes) *sentBytes = sent;
    // With a destination connected, a refused message is news for the user
    // (without one the status line already says "Not Connected").
    if (!ok && m_layer && m_layer->DestinationOpen())
        SysexRefused(
            QStringLiteral("Not all MIDI data could be sent: %1 of %2 bytes went out; the last %3 bytes were not sent.")
                .arg(sent)
                .arg(message.size())
                .arg(message.size() - sent));
    return ok;
}

bool MidiSender::SendChannelMessage(qint64 status, qint64 data1, qint64 data2) {
    // These are the channel messages with two data bytes. 0xC0 to 0xDF carry only one and go
    // through SendProgramMessage().
    const bool statusOk = (status >= 0x80 && status <= 0xBF) || (status >= 0xE0 && status <= 0xEF);
    if (!statusOk || data1 < 0 || data1 > 127 || data2 < 0 || data2 > 127) {
        qCWarning(lcMidi) << "refused channel message" << status << data1 << data2;
        return false;
    }
    const char m[] = {char(status), char(data1), char(data2)};
    return sendShort(QByteArray(m, 3));
}

// The accepted range covers channel pressure (0xD0 to 0xDF) as well as program change, since both
// have a single data byte.
bool MidiSender::SendProgramMessage(qint64 status, qint64 program) {
    if (status < 0xC0 || status > 0xDF || program < 0 || program > 127) {
        qCWarning(lcMidi) << "refused program change" << status << program;
        return false;
    }
    const char m[] = {char(status), char(program)};
    return sendShort(QByteArray(m, 2));
}

bool MidiSender::SendNRPN(int parameter, int value) {
    const qint64 channel = m_state.MIDI_CH;
    if (parameter < 0 || parameter > 16383 || value < 0 || value > 511 || channel < 0 || channel > 15) {
        qCWarning(lcMidi) << "refused NRPN" << parameter << "value" << value << "channel" << channel;
        return false;
    }
    // Controllers 99, 98, 6, 38; each is tried, like four separate sends.
    const char status = char(0xB0 + channel);
    bool ok = true;
    // The number goes before the value, because a receiver applies data entry to the parameter
    // last selected. Parameter 1000 with value 300 sends 7, 104, 2 and 44.
    for (const auto& [controller, data] : {std::pair{99, parameter / 128}, std::pair{98, parameter % 128},
                                           std::pair{6, value / 128}, std::pair{38, value % 128}}) {
        const char m[] = {status, char(controller), char(data)};
        // The send stands left of the &&, so an earlier failure cannot skip it.
        ok = sendShort(QByteArray(m, 3)) && ok;
    }
    return ok;
}

bool MidiSender::SendCC(int controller, int value) { return SendChannelMessage(0xB0 + m_state.MIDI_CH, controller, value); }

bool MidiSender::SendProgramChange(int program) { return SendProgramMessage(0xC0 + m_state.MIDI_CH, program); }

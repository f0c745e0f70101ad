// What the MIDI service sends to the instrument (MidiOut and the channel
// messages of any channel): every message is checked whole before it goes,
// leaves only while sends are allowed, and lights the OUT lamp.
#include "midi/MidiSender.h"

#include <QList>
#include <algorithm>
#include <utility>

#include "midi/MidiLog.h"

namespace {

constexpr int Piece = 256;  // the lamp lights once for every 256 bytes of sysex

// Cuts a block into whole F0 ... F7 messages; false when it is anything else.
bool splitSysex(const QByteArray& block, QList<QByteArray>& out) {
    const auto byte = [&block](qsizetype i) { return static_cast<quint8>(block[i]); };
    qsizetype i = 0;
    while (i < block.size()) {
        if (byte(i) != 0xF0) return false;
        qsizetype j = i + 1;
        while (j < block.size() && byte(j) < 0x80) ++j;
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

void MidiSender::SysexRefused(const QString& text) {
    const bool held = !SendAllowed();
    if (m_refusalLog.Allow()) qCWarning(lcMidi).noquote() << (held ? "held back:" : "refused:") << text;
    if (held || m_refusalTold) return;
    m_refusalTold = true;
    emit sendRefused(text);
}

quint64 MidiSender::Taken() const { return m_layer ? m_layer->TakenCount() : 0; }

quint64 MidiSender::Out() const { return m_layer ? m_layer->OutCount() : 0; }

void MidiSender::GiveUpWaiting(const QString& why) {
    if (m_layer) m_layer->GiveUpWaiting(why);
}

void MidiSender::WhenOut(std::function<void(bool)> then) {
    const quint64 ticket = Taken();
    if (ticket <= Out()) return then(true);
    m_waits.push_back({ticket, std::move(then)});
    if (!m_watch.IsRunning()) m_watch.SetMode(ServiceTimer::Repeating);
}

void MidiSender::GivenUp(qsizetype count) { settle(quint64(std::max<qsizetype>(0, count))); }

void MidiSender::settle(quint64 given) {
    // Without a layer nothing of what waited can leave any more.
    const quint64 out = m_layer ? Out() : ~quint64(0);
    const quint64 left = m_layer ? out - std::min(out, given) : 0;
    while (!m_waits.empty() && m_waits.front().ticket <= out) {
        Wait w = std::move(m_waits.front());
        m_waits.pop_front();
        w.then(w.ticket <= left);
    }
    if (m_waits.empty()) m_watch.SetMode(ServiceTimer::Off);
}

void MidiSender::DropWaits() {
    m_waits.clear();
    m_watch.SetMode(ServiceTimer::Off);
}

void MidiSender::ResetForTests() {
    DropWaits();
    m_sendsHeld = false;
    m_refusalTold = false;
    m_refusalLog = LogLimit(5, 1000);
}

bool MidiSender::ToDestination(const QByteArray& message) {
    if (!SendAllowed() || !m_layer || !m_layer->Send(message)) return false;
    DestinationTakes();
    return true;
}

bool MidiSender::sendShort(const QByteArray& message) {
    if (!SendAllowed() || !m_layer || !m_layer->Send(message)) return false;
    DestinationTakes();
    m_lamps.Trigger_OUT();
    return true;
}

bool MidiSender::SendSysex(const QByteArray& message) { return SendSysexBlock(message, nullptr); }

bool MidiSender::SendSysexBlock(const QByteArray& message, qsizetype* sentBytes) {
    if (sentBytes) *sentBytes = 0;
    if (message.isEmpty()) return false;
    QList<QByteArray> messages;
    if (!splitSysex(message, messages)) {
        qCWarning(lcMidi) << "refused to send" << message.size() << "bytes that are no run of whole sysex messages";
        return false;
    }
    qsizetype sent = 0;
    bool ok = true;
    for (const QByteArray& m : messages) {
        if (!ToDestination(m)) {
            ok = false;
            break;
        }
        sent += m.size();
    }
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
    const bool statusOk = (status >= 0x80 && status <= 0xBF) || (status >= 0xE0 && status <= 0xEF);
    if (!statusOk || data1 < 0 || data1 > 127 || data2 < 0 || data2 > 127) {
        qCWarning(lcMidi) << "refused channel message" << status << data1 << data2;
        return false;
    }
    const char m[] = {char(status), char(data1), char(data2)};
    return sendShort(QByteArray(m, 3));
}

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
    for (const auto& [controller, data] : {std::pair{99, parameter / 128}, std::pair{98, parameter % 128},
                                           std::pair{6, value / 128}, std::pair{38, value % 128}}) {
        const char m[] = {status, char(controller), char(data)};
        ok = sendShort(QByteArray(m, 3)) && ok;
    }
    return ok;
}

bool MidiSender::SendCC(int controller, int value) { return SendChannelMessage(0xB0 + m_state.MIDI_CH, controller, value); }

bool MidiSender::SendProgramChange(int program) { return SendProgramMessage(0xC0 + m_state.MIDI_CH, program); }

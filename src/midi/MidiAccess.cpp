#include "midi/MidiAccess.h"

#include <algorithm>
#include <limits>


#include "core/R12Sysex.h"
#include "midi/MIDIIndicator.h"
#include "midi/MidiClient.h"
#include "midi/MidiHooks.h"
#include "midi/MidiLog.h"
#include "midi/MidiService.h"

namespace MidiAccess {

namespace {
MidiState& st() { return MidiService::instance().State(); }
}  // namespace

QStringList& MIDIPORT_IN_NAME() { return st().MIDIPORT_IN_NAME; }
QStringList& MIDIPORT_OUT_NAME() { return st().MIDIPORT_OUT_NAME; }
qint64& MIDIPORT_IN_COUNT() { return st().MIDIPORT_IN_COUNT; }
qint64& MIDIPORT_OUT_COUNT() { return st().MIDIPORT_OUT_COUNT; }
qint64& MIDI_IN_NUMBER() { return st().MIDI_IN_NUMBER; }
qint64& MIDI_OUT_NUMBER() { return st().MIDI_OUT_NUMBER; }
qint64& MIDI_KBD_NUMBER() { return st().MIDI_KBD_NUMBER; }
QString& MIDI_IN_STRING() { return st().MIDI_IN_STRING; }
QString& MIDI_OUT_STRING() { return st().MIDI_OUT_STRING; }
QString& MIDI_KBD_STRING() { return st().MIDI_KBD_STRING; }
bool& ClockOn() { return st().ClockOn; }
bool& RealTmCnt() { return st().RealTmCnt; }
bool& VsysexOn() { return st().VsysexOn; }
bool& CCMapActive() { return st().CCMapActive; }
QByteArray& sMIDIMes() { return st().sMIDIMes; }
int& PAR_MSB() { return st().PAR_MSB; }
int& PAR_LSB() { return st().PAR_LSB; }
qint64& VAL_MSB() { return st().VAL_MSB; }
qint64& VAL_LSB() { return st().VAL_LSB; }
qint64& PAR_ON() { return st().PAR_ON; }
NrpnQueue& PRMC() { return st().PRMC; }
QByteArray& SYSEXSTR() { return st().SYSEXSTR; }
qint64 Win_MIDI_IO() { return MidiService::instance().Connection().SetupWindowOpen() ? 1 : 0; }

namespace {

quint8 at(const QByteArray& p, qsizetype i) { return static_cast<quint8>(p[i]); }

bool isData(quint8 b) { return b < 0x80; }

// A burst of values arms the timer once: it fires one period after the
// burst's first value, taking every value queued by then (the ones after it
// arm it anew). Restarting it for every value would cost a system call each.
void armOnce(ServiceTimer& timer) {
    if (!timer.IsRunning()) timer.SetMode(ServiceTimer::Single);
}

void armParTimer() { armOnce(MidiService::instance().PArMIDITimer); }

// A received message dropped by the sorter, logged within the service's
// limit (a flood of junk must not flood the log).
void logDropped(const QString& what) {
    MidiService* service = MidiService::Current();
    if (service && !service->ReceiveLog().Allow()) return;
    const quint64 held = service ? service->ReceiveLog().Held() : 0;
    if (held)
        qCWarning(lcMidi).noquote() << what << QStringLiteral("(and %1 more dropped messages not logged)").arg(held);
    else
        qCWarning(lcMidi).noquote() << what;
}

void dropAssembly(MidiState& s) {
    s.sMIDIMes.clear();
    s.assembling = false;
}

void handOver(MidiState& s) {
    const QByteArray message = std::move(s.sMIDIMes);
    dropAssembly(s);
    // F0 F7 and F0 xx F7 carry no command: nothing to dispatch.
    if (message.size() < 4) return;
    emit MidiService::instance().sysexReceived(message);
}

// Assembles system-exclusive bytes from position `from` of a packet. Real-time
// bytes are skipped wherever they stand; F7 completes the open message, which
// is handed over at once; F0 starts a new one (an unfinished one is dropped);
// any other status byte ends an unfinished message unfinished (dropped); bytes
// outside a message are dropped.
void assemble(MidiState& s, const QByteArray& p, qsizetype from) {
    QByteArray& sMIDIMes = s.sMIDIMes;
    bool& assembling = s.assembling;
    qsizetype i = from;
    const qsizetype n = p.size();
    while (i < n) {
        const quint8 b = at(p, i);
        if (isData(b)) {
            qsizetype j = i + 1;
            while (j < n && isData(at(p, j))) ++j;
            if (assembling) {
                if (sMIDIMes.size() + (j - i) >= MaxSysexSize) {
                    logDropped(QStringLiteral("dropped a system-exclusive message longer than %1 bytes").arg(MaxSysexSize));
                    dropAssembly(s);
                } else {
                    sMIDIMes.append(p.constData() + i, j - i);
                }
            }
            i = j;
            continue;
        }
        if (b == 0xF0) {
            if (assembling) logDropped(QStringLiteral("dropped an unfinished system-exclusive message"));
            // Room for the longest message the instrument sends: a program
            // dump is assembled without growing its buffer.
            sMIDIMes = QByteArray();
            sMIDIMes.reserve(R12Sysex::ProgramDumpSize);
            sMIDIMes.append(char(0xF0));
            assembling = true;
        } else if (b == 0xF7) {
            if (assembling) {
                sMIDIMes.append(char(0xF7));
                handOver(s);
            }
        } else if (b < 0xF8 && assembling) {
            logDropped(QStringLiteral("dropped a system-exclusive message cut by status %1").arg(b, 2, 16, QLatin1Char('0')));
            dropAssembly(s);
        }
        ++i;
    }
}

// The bank and program of a selection: only the instrument's banks 0-7 and
// programs 0-98 are taken.
void bankSelect(quint8 bank, bool apply) {
    if (!R12Sysex::ValidBank(bank)) return;
    emit MidiService::instance().bankSelected(bank);
    if (apply) {
        st().PAR_ON = 2;
        armParTimer();
    }
}

void programChange(quint8 program) {
    if (!R12Sysex::ValidProgram(program)) return;
    emit MidiService::instance().programChanged(program);
    st().PAR_ON = 2;
    armParTimer();
}

void slider(qint64& waiting, quint8 v) {
    if (waiting == v) return;
    waiting = v;
    armOnce(MidiService::instance().SliderCCITimer);
}

// One controller message (controller c, value v), both 0-127.
void controller(quint8 c, quint8 v) {
    MidiState& s = st();
    switch (c) {
    case 99: s.PAR_MSB = v; break;
    case 98: s.PAR_LSB = v; break;
    case 6: s.VAL_MSB = v; break;
    case 38:
        s.PAR_ON = 1;
        s.VAL_LSB = v;
        s.PRMC.Add(qint64(s.PAR_MSB) * 128 + s.PAR_LSB, s.VAL_MSB * 128 + s.VAL_LSB);
        armParTimer();
        break;
    case 14: slider(s.mSlider_1_Value, v); break;
    case 15: slider(s.mSlider_2_Value, v); break;
    case 16: slider(s.mSlider_1_Pressure, v); break;
    case 17: slider(s.mSlider_2_Pressure, v); break;
    case 32: bankSelect(v, true); break;
    default: break;
    }
}

void note(quint8 status, quint8 key, quint8 velocity) {
    const MidiState& s = st();
    if (!s.VPiano_Win || (status & 0x0F) != s.MIDI_CH) return;
    const bool on = (status & 0xF0) == 0x90 && velocity > 0;
    emit MidiService::instance().instrumentNote(key, on);
}

}  // namespace

// --- senders -------------------------------------------------------------------

namespace {
// A number as the service takes it (beyond int: out of every range).
int narrow(qint64 v) { return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())); }
}  // namespace

bool Send_sysex(bool, const QByteArray& message, qsizetype* sentBytes) {
    return MidiService::instance().Sends().SendSysexBlock(message, sentBytes);
}

bool Send_CC(qint64 status, qint64 data1, qint64 data2) {
    return MidiService::instance().Sends().SendChannelMessage(status, data1, data2);
}

bool Send_PR(qint64 status, qint64 program) {
    return MidiService::instance().Sends().SendProgramMessage(status, program);
}

bool Send_NRPN(qint64 parameter, qint64 value) {
    return MidiService::instance().Sends().SendNRPN(narrow(parameter), narrow(value));
}

bool SetMidiChannel(qint64 channel) {
    if (channel < 0 || channel > 16) {
        qCWarning(lcMidi) << "refused MIDI channel" << channel;
        return false;
    }
    const bool sent = Send_NRPN(1026, channel);
    st().MIDI_CH = channel == 0 ? 0 : channel - 1;
    return sent;
}

void Show_MIDI_Setup() {
    if (MidiHooks::SetupWindow* window = MidiService::instance().Window()) window->Show();
}

void Poll() {
    // Without a client (the MIDI system went away, or none could be opened)
    // the client is opened first; once open, that probes by itself.
    // While the system stays away its status line stands as it is.
    MidiService& service = MidiService::instance();
    if (MidiLayer* layer = service.Layer(); layer && (layer->Gone() || !layer->IsOpen())) {
        const bool gone = layer->Gone();
        if (MidiClient::Reopen() || gone) return;
    }
    // Remembered ports that are back are connected first.
    MidiClient::ReconnectRemembered(false);
    if (MidiHooks::SetupWindow* window = service.Window()) window->Ensure();
    service.Connection().SetOffLine();
    service.OnLine().StartTest();
    emit service.globalsRequested();
}

// --- the sorter ----------------------------------------------------------------

void SysexFilter(const QByteArray& packet) {
    qsizetype start = 0;
    // Real-time bytes in front of a packet belong to no message.
    while (start < packet.size() && at(packet, start) >= 0xF8) ++start;
    if (start >= packet.size()) return;
    const QByteArray p = start ? packet.mid(start) : packet;
    const quint8 b = at(p, 0);

    if (isData(b) || b == 0xF7) {  // continuation of a system-exclusive message
        MidiState& s = st();
        if (s.assembling) assemble(s, p, 0);
        return;
    }
    if (b > 0xF0) return;  // system common: nothing
    if (b == 0xF0) {
        assemble(st(), p, 0);
        MIDIIndicator::M_INDI().Trigger_IN();
        return;
    }
    const quint8 kind = b & 0xF0;
    if (kind == 0xB0 && p.size() > 3) {
        SepMess(p);
        return;
    }
    const bool d1 = p.size() >= 2 && isData(at(p, 1));
    const bool d2 = p.size() >= 3 && isData(at(p, 2));
    switch (kind) {
    case 0xB0:
        if (d1 && d2) controller(at(p, 1), at(p, 2));
        break;
    case 0xC0:
        if (d1) programChange(at(p, 1));
        break;
    case 0x80:
    case 0x90:
        if (d1 && d2) note(b, at(p, 1), at(p, 2));
        break;
    default:
        break;
    }
    MIDIIndicator::M_INDI().Trigger_IN();
}

void SepMess(const QByteArray& p) {
    qsizetype pos = 0;
    const qsizetype n = p.size();
    while (pos < n) {
        const quint8 b = at(p, pos);
        if ((b & 0xF0) == 0xB0) {
            if (pos + 3 > n || !isData(at(p, pos + 1)) || !isData(at(p, pos + 2))) return;
            const quint8 c = at(p, pos + 1);
            const quint8 v = at(p, pos + 2);
            if (c == 99 || c == 98 || c == 6 || c == 38)
                controller(c, v);
            else if (c == 32)
                bankSelect(v, pos + 3 >= n);  // a program change later in the packet applies it
            pos += 3;
        } else if ((b & 0xF0) == 0xC0) {
            if (pos + 2 > n || !isData(at(p, pos + 1))) return;
            programChange(at(p, pos + 1));
            pos += 2;
        } else {
            return;
        }
    }
}

}  // namespace MidiAccess

namespace EditorChannel {
void set_MIDI_cH(qint64 channel) {
    MidiService::instance().State().MIDI_CH = channel < 0 || channel > 15 ? 0 : channel;
}
}  // namespace EditorChannel

#include "setupwin/MidiPortChoice.h"

#include "core/Declarations.h"
#include "midi/MidiService.h"

using Endpoint = MidiEndpoint;
using Port = MidiPorts::Port;

namespace {

// The loading flag for the time the program itself fills and selects the
// lists.
using ProgramSelecting = Declarations::LoadingHold;

// The 0-based index of an endpoint in a name table (endpoint k at k + 1), or -1.
qint64 indexOf(const QStringList& names, qint64 count, const Endpoint& e) {
    if (e.IsNone()) return -1;
    int seen = 0;
    for (qint64 k = 0; k < count && k + 1 < names.size(); ++k)
        if (names[k + 1] == e.name && seen++ == e.occurrence) return k;
    return -1;
}

// The last endpoint of that name in a table (start-up takes the last of
// several equally named endpoints too); none when the name is absent.
Endpoint lastNamed(const QStringList& names, qint64 count, const QString& name) {
    Endpoint found;
    int seen = 0;
    for (qint64 k = 0; k < count && k + 1 < names.size(); ++k)
        if (names[k + 1] == name) found = Endpoint{name, seen++};
    return found;
}

// The endpoint a row of a list stands for: its name and its occurrence
// among the rows above it.
Endpoint rowEndpoint(const MidiPortChoice::PortList& list, int row) {
    Endpoint e{list.rows[row], 0};
    for (int i = 0; i < row; ++i)
        if (list.rows[i] == e.name) ++e.occurrence;
    return e;
}

QStringList rowsOf(const QStringList& names, qint64 count) {
    QStringList rows;
    for (qint64 k = 1; k <= count && k < names.size(); ++k) rows << names[k];
    return rows;
}

// One of the three ports as the port logic sees it.
struct Followed {
    const MidiPorts& ports;
    Port port;
    qint64& number;
    const QStringList& names;
    const qint64& count;
    const QString& remembered;
    Endpoint& last;
};

// After an enumeration: a connected port whose endpoint has gone is closed
// (its remembered name stays); a port that is not connected is connected
// again when its remembered endpoint is present. The number ends as the
// index of the endpoint actually connected, or -1.
void follow(const Followed& p) {
    if (!p.ports.Current(p.port).IsNone()) {
        if (p.number >= 0) {  // the enumeration found it again
            p.last = p.ports.Current(p.port);
            return;
        }
        p.ports.Release(p.port);
    }
    p.number = -1;
    if (p.remembered.isEmpty()) return;
    qint64 k = -1;
    if (p.last.name == p.remembered) k = indexOf(p.names, p.count, p.last);
    if (k < 0) k = indexOf(p.names, p.count, lastNamed(p.names, p.count, p.remembered));
    if (k < 0) return;
    p.number = k;
    p.ports.Connect(p.port);
    if (p.ports.Current(p.port).IsNone())
        p.number = -1;
    else
        p.last = p.ports.Current(p.port);
}

}  // namespace

bool MidiPortChoice::PortList::Choosable(int row) const {
    return row >= 0 && row < Count() && !rows[row].isEmpty();
}

void MidiPortChoice::notify() {
    if (Changed) Changed();
}

void MidiPortChoice::settle(qint64& number, Port port, PortList& list, Endpoint& last) {
    const Endpoint& current = m_ports.Current(port);
    if (current.IsNone()) {
        number = -1;
        list.selected = -1;
    } else {
        last = current;
    }
}

void MidiPortChoice::DisplayDevices() {
    MidiState& s = state();
    m_ports.Enumerate();
    m_ports.Service().Connection().TakeDeviceList();
    follow({m_ports, Port::In, s.MIDI_IN_NUMBER, s.MIDIPORT_IN_NAME, s.MIDIPORT_IN_COUNT, s.MIDI_IN_STRING, m_lastIn});
    follow({m_ports, Port::Out, s.MIDI_OUT_NUMBER, s.MIDIPORT_OUT_NAME, s.MIDIPORT_OUT_COUNT, s.MIDI_OUT_STRING,
            m_lastOut});
    follow({m_ports, Port::Keyboard, s.MIDI_KBD_NUMBER, s.MIDIPORT_IN_NAME, s.MIDIPORT_IN_COUNT, s.MIDI_KBD_STRING,
            m_lastKbd});

    cbk.rows = rowsOf(s.MIDIPORT_IN_NAME, s.MIDIPORT_IN_COUNT);
    cbi.rows = cbk.rows;
    Cbo.rows = rowsOf(s.MIDIPORT_OUT_NAME, s.MIDIPORT_OUT_COUNT);
    {
        ProgramSelecting selecting(m_loading);
        auto select = [](PortList& list, qint64& number) {
            list.selected = number >= 0 && number < list.Count() ? static_cast<int>(number) : -1;
            number = list.selected;
        };
        select(cbi, s.MIDI_IN_NUMBER);
        if (s.MIDI_KBD_NUMBER >= 0 && s.MIDI_KBD_NUMBER < cbk.Count()) {
            cbk.selected = static_cast<int>(s.MIDI_KBD_NUMBER);
            ChKbd = true;
        } else {
            cbk.selected = -1;
            s.MIDI_KBD_NUMBER = -1;
            ChKbd = false;
        }
        select(Cbo, s.MIDI_OUT_NUMBER);
    }
    notify();
    m_ports.Poll();
}

void MidiPortChoice::ShowConnections() {
    const MidiState& s = state();
    cbk.rows = rowsOf(s.MIDIPORT_IN_NAME, s.MIDIPORT_IN_COUNT);
    cbi.rows = cbk.rows;
    Cbo.rows = rowsOf(s.MIDIPORT_OUT_NAME, s.MIDIPORT_OUT_COUNT);
    const auto rowOf = [](const PortList& list, qint64 number) {
        return number >= 0 && number < list.Count() ? static_cast<int>(number) : -1;
    };
    cbi.selected = rowOf(cbi, s.MIDI_IN_NUMBER);
    Cbo.selected = rowOf(Cbo, s.MIDI_OUT_NUMBER);
    cbk.selected = rowOf(cbk, s.MIDI_KBD_NUMBER);
    ChKbd = cbk.selected >= 0;
    notify();
}

void MidiPortChoice::CONNECT() {
    MidiState& s = state();
    if (m_loading.On) return;
    if (cbi.selected < 0 || Cbo.selected < 0) return;
    if (!cbi.Choosable(cbi.selected) || !Cbo.Choosable(Cbo.selected)) return;
    // The rows stand for the endpoints of the enumeration they were filled
    // from; a chosen endpoint that is no longer there is not connected, and
    // the lists are shown anew instead.
    const qint64 in = indexOf(s.MIDIPORT_IN_NAME, s.MIDIPORT_IN_COUNT, rowEndpoint(cbi, cbi.selected));
    const qint64 out = indexOf(s.MIDIPORT_OUT_NAME, s.MIDIPORT_OUT_COUNT, rowEndpoint(Cbo, Cbo.selected));
    if (in < 0 || out < 0) {
        DisplayDevices();
        return;
    }
    s.MIDI_IN_NUMBER = in;
    s.MIDI_OUT_NUMBER = out;
    if (cbk.selected == cbi.selected && ChKbd) ChKbd = false;
    m_ports.Connect(Port::In);
    settle(s.MIDI_IN_NUMBER, Port::In, cbi, m_lastIn);
    m_ports.Connect(Port::Out);
    settle(s.MIDI_OUT_NUMBER, Port::Out, Cbo, m_lastOut);
    notify();
    m_ports.Poll();
}

void MidiPortChoice::cbi_Change(int row) {
    cbi.selected = row;
    CONNECT();
}

void MidiPortChoice::Cbo_Change(int row) {
    Cbo.selected = row;
    CONNECT();
}

void MidiPortChoice::cbk_Change(int row) {
    cbk.selected = row;
    // The keyboard input is never moved onto the instrument's input.
    if (m_loading.On || row < 0 || row == cbi.selected || !cbk.Choosable(row)) return;
    applyKeyboard(row);
}

// With ChKbd on, connects the keyboard port of the row; with it off,
// disconnects the keyboard port and forgets its name.
void MidiPortChoice::applyKeyboard(int row) {
    MidiState& s = state();
    if (ChKbd) {
        const qint64 k = indexOf(s.MIDIPORT_IN_NAME, s.MIDIPORT_IN_COUNT, rowEndpoint(cbk, row));
        if (k < 0) {
            DisplayDevices();
            return;
        }
        s.MIDI_KBD_NUMBER = k;
        m_ports.Connect(Port::Keyboard);
        settle(s.MIDI_KBD_NUMBER, Port::Keyboard, cbk, m_lastKbd);
        if (s.MIDI_KBD_NUMBER < 0) ChKbd = false;
    } else {
        m_ports.Release(Port::Keyboard);
        s.MIDI_KBD_STRING.clear();
        s.MIDI_KBD_NUMBER = -1;
    }
    notify();
}

void MidiPortChoice::ChKbd_Clicked(bool value) {
    ChKbd = value;
    if (cbi.selected == cbk.selected && value) {
        ChKbd = false;
        notify();
        return;
    }
    if (!cbk.Choosable(cbk.selected)) return;
    applyKeyboard(cbk.selected);
}

void MidiPortChoice::SetChKbd(bool value) {
    ChKbd = value;
    notify();
}

void MidiPortChoice::Activate() {
    {
        ProgramSelecting selecting(m_loading);
        ChKbd = state().MIDI_KBD_NUMBER >= 0;
    }
    notify();
    DisplayDevices();
}

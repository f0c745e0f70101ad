#include "setupwin/MidiPortChoice.h"

#include "core/Declarations.h"
#include "midi/MIDI_Module.h"

using MIDI_OSX_Module::Endpoint;

namespace {

// Declarations::GONOT for the time the program itself fills and selects the
// lists.
using ProgramSelecting = Declarations::GonotHold;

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
struct Port {
    qint64& number;
    const QStringList& names;
    const qint64& count;
    const Endpoint& current;
    const QString& remembered;
    Endpoint& last;
    void (*activate)();
    void (*deactivate)();
};

// After an enumeration: a connected port whose endpoint has gone is closed
// (its remembered name stays); a port that is not connected is connected
// again when its remembered endpoint is present. The number ends as the
// index of the endpoint actually connected, or -1.
void follow(const Port& p) {
    if (!p.current.IsNone()) {
        if (p.number >= 0) {  // the enumeration found it again
            p.last = p.current;
            return;
        }
        p.deactivate();
    }
    p.number = -1;
    if (p.remembered.isEmpty()) return;
    qint64 k = -1;
    if (p.last.name == p.remembered) k = indexOf(p.names, p.count, p.last);
    if (k < 0) k = indexOf(p.names, p.count, lastNamed(p.names, p.count, p.remembered));
    if (k < 0) return;
    p.number = k;
    p.activate();
    if (p.current.IsNone())
        p.number = -1;
    else
        p.last = p.current;
}

}  // namespace

bool MidiPortChoice::PortList::Choosable(int row) const {
    return row >= 0 && row < Count() && !rows[row].isEmpty();
}

void MidiPortChoice::notify() {
    if (Changed) Changed();
}

void MidiPortChoice::settle(qint64& number, const Endpoint& current, PortList& list, Endpoint& last) {
    if (current.IsNone()) {
        number = -1;
        list.selected = -1;
    } else {
        last = current;
    }
}

void MidiPortChoice::DisplayDevices() {
    using namespace MIDI_Module;
    using namespace MIDI_OSX_Module;
    GetDeviceNamesOSX();
    follow({MIDI_IN_NUMBER(), MIDIPORT_IN_NAME(), MIDIPORT_IN_COUNT(), currentSource(), MIDI_IN_STRING(), m_lastIn,
            &MIDI_IN_OSX_ACTIVATE, &MIDI_IN_OSX_DEACTIVATE});
    follow({MIDI_OUT_NUMBER(), MIDIPORT_OUT_NAME(), MIDIPORT_OUT_COUNT(), currentDest(), MIDI_OUT_STRING(), m_lastOut,
            &MIDI_OUT_OSX_ACTIVATE, &MIDI_OUT_OSX_DEACTIVATE});
    follow({MIDI_KBD_NUMBER(), MIDIPORT_IN_NAME(), MIDIPORT_IN_COUNT(), currentSourceKBD(), MIDI_KBD_STRING(), m_lastKbd,
            &MIDI_KBD_OSX_ACTIVATE, &MIDI_KBD_OSX_DEACTIVATE});

    cbk.rows = rowsOf(MIDIPORT_IN_NAME(), MIDIPORT_IN_COUNT());
    cbi.rows = cbk.rows;
    Cbo.rows = rowsOf(MIDIPORT_OUT_NAME(), MIDIPORT_OUT_COUNT());
    {
        ProgramSelecting selecting;
        auto select = [](PortList& list, qint64& number) {
            list.selected = number >= 0 && number < list.Count() ? static_cast<int>(number) : -1;
            number = list.selected;
        };
        select(cbi, MIDI_IN_NUMBER());
        if (MIDI_KBD_NUMBER() >= 0 && MIDI_KBD_NUMBER() < cbk.Count()) {
            cbk.selected = static_cast<int>(MIDI_KBD_NUMBER());
            ChKbd = true;
        } else {
            cbk.selected = -1;
            MIDI_KBD_NUMBER() = -1;
            ChKbd = false;
        }
        select(Cbo, MIDI_OUT_NUMBER());
    }
    notify();
    Poll();
}

void MidiPortChoice::ShowConnections() {
    using namespace MIDI_Module;
    cbk.rows = rowsOf(MIDIPORT_IN_NAME(), MIDIPORT_IN_COUNT());
    cbi.rows = cbk.rows;
    Cbo.rows = rowsOf(MIDIPORT_OUT_NAME(), MIDIPORT_OUT_COUNT());
    const auto rowOf = [](const PortList& list, qint64 number) {
        return number >= 0 && number < list.Count() ? static_cast<int>(number) : -1;
    };
    cbi.selected = rowOf(cbi, MIDI_IN_NUMBER());
    Cbo.selected = rowOf(Cbo, MIDI_OUT_NUMBER());
    cbk.selected = rowOf(cbk, MIDI_KBD_NUMBER());
    ChKbd = cbk.selected >= 0;
    notify();
}

void MidiPortChoice::CONNECT() {
    using namespace MIDI_Module;
    using namespace MIDI_OSX_Module;
    if (Declarations::GONOT) return;
    if (cbi.selected < 0 || Cbo.selected < 0) return;
    if (!cbi.Choosable(cbi.selected) || !Cbo.Choosable(Cbo.selected)) return;
    // The rows stand for the endpoints of the enumeration they were filled
    // from; a chosen endpoint that is no longer there is not connected, and
    // the lists are shown anew instead.
    const qint64 in = indexOf(MIDIPORT_IN_NAME(), MIDIPORT_IN_COUNT(), rowEndpoint(cbi, cbi.selected));
    const qint64 out = indexOf(MIDIPORT_OUT_NAME(), MIDIPORT_OUT_COUNT(), rowEndpoint(Cbo, Cbo.selected));
    if (in < 0 || out < 0) {
        DisplayDevices();
        return;
    }
    MIDI_IN_NUMBER() = in;
    MIDI_OUT_NUMBER() = out;
    if (cbk.selected == cbi.selected && ChKbd) ChKbd = false;
    MIDI_IN_OSX_ACTIVATE();
    settle(MIDI_IN_NUMBER(), currentSource(), cbi, m_lastIn);
    MIDI_OUT_OSX_ACTIVATE();
    settle(MIDI_OUT_NUMBER(), currentDest(), Cbo, m_lastOut);
    notify();
    Poll();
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
    if (Declarations::GONOT || row < 0 || row == cbi.selected || !cbk.Choosable(row)) return;
    applyKeyboard(row);
}

// With ChKbd on, connects the keyboard port of the row; with it off,
// disconnects the keyboard port and forgets its name.
void MidiPortChoice::applyKeyboard(int row) {
    using namespace MIDI_Module;
    using namespace MIDI_OSX_Module;
    if (ChKbd) {
        const qint64 k = indexOf(MIDIPORT_IN_NAME(), MIDIPORT_IN_COUNT(), rowEndpoint(cbk, row));
        if (k < 0) {
            DisplayDevices();
            return;
        }
        MIDI_KBD_NUMBER() = k;
        MIDI_KBD_OSX_ACTIVATE();
        settle(MIDI_KBD_NUMBER(), currentSourceKBD(), cbk, m_lastKbd);
        if (MIDI_KBD_NUMBER() < 0) ChKbd = false;
    } else {
        MIDI_KBD_OSX_DEACTIVATE();
        MIDI_KBD_STRING().clear();
        MIDI_KBD_NUMBER() = -1;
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
        ProgramSelecting selecting;
        ChKbd = MIDI_Module::MIDI_KBD_NUMBER() >= 0;
    }
    notify();
    DisplayDevices();
}

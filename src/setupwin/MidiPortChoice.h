#pragma once
// The port choice of the "MIDI Setup" window without its widgets: the rows of
// the three port lists (cbi: the instrument's input, Cbo: the output to the
// instrument, cbk: the external keyboard's input), their selections, the
// keyboard box ChKbd, and what choosing in them does. The window shows this
// state and hands every choice of the user to it.
//
// Row k of a list is endpoint k of the latest enumeration (name k + 1 of the
// port tables of the MIDI state). After every enumeration the chosen numbers of
// the MIDI state follow the endpoints actually connected, found by display name:
// an endpoint that has gone gives -1 and no selected row, never another
// endpoint's row, and its port is closed; an endpoint that is there again
// under its remembered name is connected again. A row whose name could not
// be read is a placeholder that cannot be chosen.
//
// Main thread only. The loading flag it is given (the run's LoadingNow) is set
// while the lists are being filled and selected by the program; a choice
// that arrives meanwhile is shown but changes no connection.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/CoreState.h"
#include "midi/MidiPorts.h"

class MidiPortChoice {
public:
    MidiPortChoice(MidiPorts ports, Core::State::Loading& loading) : m_ports(ports), m_loading(loading) {}

    struct PortList {
        QStringList rows;   // display names; an empty one is a placeholder
        int selected = -1;  // -1: no row selected
        int Count() const { return static_cast<int>(rows.size()); }
        // In range and not a placeholder.
        bool Choosable(int row) const;
    };

    PortList cbi;   // sources, for the instrument's input
    PortList Cbo;   // destinations, for the output to the instrument
    PortList cbk;   // sources, for the external keyboard's input
    bool ChKbd = false;

    // Called after the logic has changed rows, a selection or the box.
    std::function<void()> Changed;

    // The device display: enumerates the endpoints, follows the connected
    // ports by name (closing those whose endpoint has gone, connecting again
    // those whose remembered endpoint is back), fills the three lists,
    // selects the connected ports and probes the instrument.
    void DisplayDevices();

    // The lists as the port tables and the chosen numbers stand now (after
    // the port watch let ports go or connected them again): nothing is
    // connected, chosen or probed.
    void ShowConnections();

    // Connects the instrument input and the output chosen in cbi and Cbo
    // (both must be chosen), then probes. Nothing while the loading flag is set.
    void CONNECT();

    // The user chose a row (-1: the selection was cleared).
    void cbi_Change(int row);
    void Cbo_Change(int row);
    // Keyboard input from the keyboard list; never onto the instrument's input.
    void cbk_Change(int row);
    // The keyboard box was clicked; `value` is its state after the click.
    void ChKbd_Clicked(bool value);
    // Sets the box without acting on it.
    void SetChKbd(bool value);

    // What the window does when it becomes active: the box from the keyboard
    // number, then the device display.
    void Activate();

private:
    void notify();
    void applyKeyboard(int row);
    // After a port was (re)connected: its number and row follow what the
    // layer actually connected.
    void settle(qint64& number, MidiPorts::Port port, PortList& list, MidiEndpoint& last);
    MidiState& state() const { return m_ports.State(); }

    MidiPorts m_ports;
    Core::State::Loading& m_loading;
    // The endpoint each port was last connected to (name and occurrence), so
    // that one of several equally named endpoints is found again.
    MidiEndpoint m_lastIn, m_lastOut, m_lastKbd;
};

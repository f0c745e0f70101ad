#pragma once
// The connection with the instrument as the editor follows it: the port
// search by the instrument's name, the endpoints the device display last
// showed, the MIDI system and the instrument's ports going away and coming
// back, and the set-up window's status line that tells of all of it (the
// window shows Status() and repaints on statusLineChanged). The MIDI service
// owns it beside the state, the layer, the on-line status and the timers it
// works with (midi/MidiService.h).
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/OnLineStatus.h"
#include "core/ServiceTimer.h"
#include "midi/MidiHooks.h"
#include "midi/MidiLayer.h"
#include "midi/MidiState.h"

class MidiConnection : public QObject {
    Q_OBJECT
public:
    // What the connection works with, owned by the MIDI service and
    // outliving it: the port tables, the layer in use, the on-line status,
    // the connection timer (TimerConn), the timer that opens the client again
    // (TimerReopen), and the set-up window installed (nullptr after logging
    // the empty seam).
    struct Parts {
        MidiState& state;
        const std::unique_ptr<MidiLayer>& layer;
        OnLineStatus& onLine;
        ServiceTimer& conn;
        ServiceTimer& reopen;
        std::function<MidiHooks::SetupWindow*()> window;
    };
    explicit MidiConnection(Parts parts);

    // --- the MIDI system going away ---------------------------------------------
    // The MIDI system went away under the editor (the JACK server stopped):
    // the on-line lamp shows "OFF-LINE" at once, the status line says what
    // happened (once, however long it stays away), the transfers going end
    // (instrumentGone), and the client is opened again every second
    // (TimerReopen) until it opens.
    void SystemGone();
    bool SystemIsGone() const { return m_system == System::Gone; }
    // The client opened again (after going away, or after a start that
    // could not open it): the system counts as open, the retries stop, and
    // the start's box that said there was no client goes.
    void SystemBack();
    // The start could not open a client: the user is told once, in a box
    // that waits for nothing (noClientBox), while the client is tried again
    // every second.
    void TellNoClient();
    static QString NoClientText() { return QStringLiteral("Couldn't create a MIDI Client..."); }
    static QString SystemGoneText() {
        return QStringLiteral("The MIDI server has gone away. The editor connects again when it is back.");
    }

    // --- the instrument's ports going away -----------------------------------------
    // The instrument's output or input port went away: the lamp shows
    // "OFF-LINE" at once, the status line says so, once however often its
    // ports are heard of meanwhile, and instrumentGone ends the transfers
    // going. The port watch connects them again when they are back
    // (MidiClient::ReconnectRemembered).
    void InstrumentGone();
    bool InstrumentIsGone() const { return m_instrumentGone; }
    // A port of the instrument is connected again (the probe that follows
    // puts the editor on line once the instrument answers).
    void InstrumentBack() { m_instrumentGone = false; }
    static QString InstrumentGoneText() {
        return QStringLiteral("The Rodazed 12's MIDI ports have gone away. The editor connects again when they are back.");
    }

    // --- the MIDI system's turns -----------------------------------------------------
    // Looked at by the port watch while a client is open (MidiClient::WatchPorts).
    // A system that gives turns (MidiLayer::Turns: JACK) and took at most one
    // since the look before (the one under way when it stopped may still end)
    // takes none: nothing can leave, and the lamp shows "OFF-LINE" at once,
    // once however long it stands. Once it takes turns again, an instrument
    // that was on line (or being tested) is probed, unless its ports went
    // meanwhile or a test already counts that began since: its answer puts
    // the editor on line again. A test that began while it stood (the
    // instrument's ports connected again meanwhile) is made anew, however
    // long it stood: its request waited for the turns, and its answer comes
    // after its count. Nothing for a system that gives no turns.
    void WatchTurns();

    // --- the port search and the device display ------------------------------------
    // Connects every source whose display name begins with "rodazed 12" (any
    // letter case) in turn, then the first such destination, and probes.
    void SearchForIF_Action();
    // The same search again, after the devices changed while no output is
    // connected (an instrument switched on after a start that remembered
    // none): once the start's search ran, and only when the port tables list
    // other endpoints than at the search before, so that a connection made
    // or lost (which the MIDI system tells of too) never starts it over.
    void SearchAgain();
    // While the status line reads "Not Connected": blinks it and, when the
    // number of endpoints changed, runs the device display. Otherwise: makes
    // the line plain white and stops.
    void TimerConn_Action();
    // True when the number of sources or destinations differs from those
    // the device display last showed (TakeDeviceList).
    bool DeviceList_Changed();
    // The numbers of sources and destinations of the port tables now become
    // those the connection timer compares with: at start-up and at each
    // device display. The port watch enumerates too, without filling the
    // set-up window's lists, so the tables' own numbers would hide a change.
    void TakeDeviceList();

    // True when a display name marks the instrument (first ten characters,
    // lower-cased, are "rodazed 12").
    static bool MatchesInstrument(const QString& displayName);

    // --- the set-up window's status line -----------------------------------
    struct StatusLine {
        QString text;
        unsigned rgb = 0xFFFFFF;
        bool bold = false;
        bool visible = true;
    };
    const StatusLine& Status() const { return m_status; }
    static constexpr unsigned OffLineColor = 0xFF5959;
    static QString NotConnectedText() { return QStringLiteral("Not Connected"); }
    static QString OnLineText() { return QStringLiteral("VOD:  Rodazed 12 ON-LINE"); }
    // Where the MIDI system stands: open (also before the start), never
    // opened (the start could not create its client), or gone (it went away
    // under the editor). One state: the status line's warning text and the
    // retries follow from it.
    enum class System { Open, Unavailable, Gone };
    System SystemState() const { return m_system; }
    // The start tells whether it could open a MIDI system.
    void SetMidiSystemOpen(bool open);
    bool MidiSystemOpen() const { return m_system == System::Open; }
    // Shown in place of the first text and of "Not Connected" while no MIDI
    // system is open (the start could not create its client).
    static QString NoMidiSystemText() {
        return QStringLiteral("MIDI unavailable: No MIDI system could be opened, so no ports can be listed.");
    }

    // "Not Connected", light red, bold; the connection timer starts repeating.
    // When the probe's count runs out unanswered and the MIDI system took no
    // turn since (MidiLayer::Turns: a JACK server stopped or hung), the line
    // says so instead (NoAnswerText, steady); the connection timer probes
    // again once the system takes turns again.
    void SetOffLine();
    static QString NoAnswerText() {
        return QStringLiteral("The MIDI server does not answer. The editor probes again when it answers.");
    }
    // The on-line text, white, not bold; the connection timer stops.
    void SetOnLine();
    // The same with another text: what the editor did once the instrument
    // was on line.
    void SetOnLine(const QString& text);
    // Another text (the device-inquiry answer's); colour and weight stay.
    void SetStatusText(const QString& text);

    // The set-up window came up with its first status text (the status line
    // starts from it and the connection timer starts), or went away (the
    // connection timer stops). SetupWindowOpen is true in between
    // (MidiAccess::Win_MIDI_IO).
    void SetupWindowOpened(const QString& firstText);
    void SetupWindowClosed();
    bool SetupWindowOpen() const { return m_setupWindowOpen; }

    // Everything as in a fresh connection (tests).
    void ResetForTests();

signals:
    // The instrument's ports went away, or the MIDI system with them: a
    // transfer going is over, and nothing of it may reach the instrument
    // once it is back.
    void instrumentGone();
    // The status line's text, colour, weight or visibility changed (Status()).
    void statusLineChanged();
    // The port watch let ports go whose endpoints went, or connected
    // remembered ones again, or the search connected the instrument: the
    // chosen numbers changed.
    void connectionsChanged();
    // The box with NoClientText is to stand (true) or, no longer true, to go
    // by itself (false).
    void noClientBox(bool standing);

private:
    // The MIDI system's turns now (none without a layer or without turns).
    std::optional<quint64> turns() const;
    // The count of an on-line test ran out.
    void countedOut();
    bool turnedSinceProbe() const;
    // The watch of the turns starts afresh (no client, or a new one).
    void forgetTurns();
    // The system takes turns again after taking none since `stood`.
    void turnsBack(quint64 stood);

    Parts m_parts;
    bool m_setupWindowOpen = false;
    StatusLine m_status;
    System m_system = System::Open;
    bool m_instrumentGone = false;
    bool m_noClientTold = false;
    qint64 m_listedSources = 0, m_listedDestinations = 0;  // TakeDeviceList
    std::optional<quint64> m_probeTurns;  // the system's turns at the last probe
    std::optional<quint64> m_watchedTurns;  // at the last look that found it taking turns
    bool m_turnsStopped = false;            // it took none since (WatchTurns)
    bool m_probeOnTurns = false;            // the instrument is probed when they come back
    // The port tables' sources and destinations the search last looked at.
    std::optional<std::pair<QStringList, QStringList>> m_searched;
};

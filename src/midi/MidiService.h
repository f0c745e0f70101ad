#pragma once
// The MIDI service: the state, timers and connection that the MIDI code
// shares for the whole run, whether or not the "MIDI Setup" window exists.
// Closing that window leaves every one of them running, so no note hangs and
// no received change is lost.
//
//   TimerNote       10 ms   note-offs of computer-keyboard notes once released
//   PArMIDITimer    10 ms   applies received parameter changes / program choice
//   SliderCCITimer  10 ms   applies received touch-slider values
//   SearchForIF   1000 ms   the port search after start-up
//   TimerConn      500 ms   blinks "Not Connected" and watches the endpoints
//   TimerReopen   1000 ms   opens the MIDI client again after the MIDI
//                           system went away (a stopped JACK server)
//   TimerWatch     500 ms   the port watch: ports that went are let go,
//                           remembered ports that are back are connected
//
// It owns the MIDI state of the run (MidiState: port tables, chosen ports,
// the sorter's state, sliders, the editor's channel), the MIDI layer in use,
// the activity lamps, the on-line status with its 500 ms count, and the
// set-up window's status line: the window shows Status() and repaints on
// statusLineChanged.
//
// The composition root (R12Services) owns the one service and attaches it;
// the MIDI code and the thin facades under the names the editor has always
// used (MIDI_Module, MIDI_OSX_Module, CC_Slider_Module, Key_Piano_Module,
// On_line_module, MIDIIndicator::M_INDI) reach it through instance() while
// it is attached. The windows' side of
// the MIDI code is installed here as small interfaces (midi/MidiHooks.h).
// SetKeyState ... install them (not owned; nullptr removes).
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

#include "core/LogLimit.h"
#include "core/MidiOut.h"
#include "core/OnLineStatus.h"
#include "core/ServiceTimer.h"
#include "midi/MIDIIndicator.h"
#include "midi/MidiHooks.h"
#include "midi/MidiLayer.h"
#include "midi/MidiState.h"

class MidiService : public QObject, public MidiOut {
    Q_OBJECT
public:
    // Made by the composition root, which attaches it.
    MidiService();
    // Stops the timers and drops the layer without writing anything.
    ~MidiService() override;
    MidiService(const MidiService&) = delete;
    MidiService& operator=(const MidiService&) = delete;

    // The service the MIDI code and the facades reach (not owned; nullptr
    // detaches; a service being destroyed detaches itself). The composition
    // root attaches its own; tests of the MIDI layer alone attach theirs.
    static void Attach(MidiService* service);
    // The attached service, or nullptr when none is.
    static MidiService* Current();
    // The same, for code that only runs while the editor's services exist;
    // ends the run with a message when there is none.
    static MidiService& instance();

    // --- what the service owns -------------------------------------------------
    MidiState& State() { return m_state; }
    const MidiState& State() const { return m_state; }
    MIDIIndicator& Lamps() { return m_lamps; }
    // Whether the instrument answers (the count of the on-line test).
    OnLineStatus& OnLine() { return m_onLine; }
    // The MIDI layer in use; nullptr before start-up and after shutdown.
    MidiLayer* Layer() const { return m_layer.get(); }
    // Takes a layer (the one before is shut down first).
    void TakeLayer(std::unique_ptr<MidiLayer> layer);
    // The layer shut down and dropped (its receiver and notices removed
    // first); nothing is written. Never throws.
    void DropLayer() noexcept;

    ServiceTimer TimerNote;
    ServiceTimer PArMIDITimer;
    ServiceTimer SliderCCITimer;
    ServiceTimer SearchForIF;
    ServiceTimer TimerConn;
    ServiceTimer TimerReopen;
    ServiceTimer TimerWatch;

    // --- received MIDI ---------------------------------------------------------
    // True while the editor handles what arrived from MIDI (from the layer's
    // receiver to the end of what that message set off). What the handling
    // tells the user then must not hold up the reception: no box waits.
    bool Receiving() const { return m_receiving > 0; }
    // Marks the handling of one received packet (nests).
    class Reception {
    public:
        explicit Reception(MidiService* service) : m_service(service) {
            if (m_service) ++m_service->m_receiving;
        }
        ~Reception() {
            if (m_service) --m_service->m_receiving;
        }
        Reception(const Reception&) = delete;
        Reception& operator=(const Reception&) = delete;

    private:
        MidiService* m_service;
    };
    // The log of received bytes that are dropped (cut or overlong messages,
    // stray bytes): a flood of junk writes a few lines a second, not one a
    // message.
    LogLimit& ReceiveLog() { return m_receiveLog; }

    // --- the MIDI system going away ---------------------------------------------
    // The MIDI system went away under the editor (the JACK server stopped):
    // the on-line lamp shows "OFF-LINE" at once, the status line says what
    // happened (once, however long it stays away), the transfers going end
    // (instrumentGone), and the client is opened again every second
    // (TimerReopen) until it opens.
    void SystemGone();
    bool SystemIsGone() const { return m_system == System::Gone; }
    // The client opened again (after going away, or after a start that
    // could not open it): the system counts as open, the retries stop.
    void SystemBack();
    static QString SystemGoneText() {
        return QStringLiteral("The MIDI server has gone away. The editor connects again when it is back.");
    }

    // --- the instrument's ports going away -----------------------------------------
    // The instrument's output or input port went away: the lamp shows
    // "OFF-LINE" at once, the status line says so, once however often its
    // ports are heard of meanwhile, and instrumentGone ends the transfers
    // going. The port watch connects them again when they are back
    // (MIDI_OSX_Module::ReconnectRemembered).
    void InstrumentGone();
    bool InstrumentIsGone() const { return m_instrumentGone; }
    // A port of the instrument is connected again (the probe that follows
    // puts the editor on line once the instrument answers).
    void InstrumentBack() { m_instrumentGone = false; }
    static QString InstrumentGoneText() {
        return QStringLiteral("The Rodazed 12's MIDI ports have gone away. The editor connects again when they are back.");
    }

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

    // --- what leaves (midi/MidiSends.cpp) ------------------------------------------
    // Each message is checked whole (anything malformed is refused and
    // logged), leaves only while SendAllowed, and lights the OUT lamp. True
    // when the whole message left.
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

    // --- the windows' side (not owned; nullptr removes) ---------------------
    void SetKeyState(MidiHooks::KeyState* keys) { m_keys = keys; }
    void SetComputerPiano(MidiHooks::ComputerPiano* piano) { m_piano = piano; }
    void SetSetupWindow(MidiHooks::SetupWindow* window) { m_setupWindow = window; }
    void SetSliderPanel(MidiHooks::SliderPanel* panel) { m_sliderPanel = panel; }
    // The installed consumer, or nullptr after logging the empty seam.
    MidiHooks::KeyState* Keys() const;
    MidiHooks::ComputerPiano* Piano() const;
    MidiHooks::SetupWindow* Window() const;
    // The installed set-up window, or nullptr without a word.
    MidiHooks::SetupWindow* WindowIfAny() const { return m_setupWindow; }
    MidiHooks::SliderPanel* Sliders() const;

    // --- timer actions -----------------------------------------------------
    // Sends the note-off of every note key ("b" to "z") no longer held; stops
    // when none of those keys is held.
    void TimerNote_Action();
    // Hands on what the sorter received: the queued NRPN pairs, oldest
    // first, in one batch (parameterChangesReceived), or the program chosen
    // by bank select and program change (programChoiceReceived).
    void PArMIDITimer_Action();
    void SliderCCITimer_Action();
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
    void SetOffLine();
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
    // (MIDI_Module::Win_MIDI_IO).
    void SetupWindowOpened(const QString& firstText);
    void SetupWindowClosed();
    bool SetupWindowOpen() const { return m_setupWindowOpen; }

    // Stops every timer, the lamps' and the on-line count's too (MIDI
    // shutdown: nothing more may fire).
    void StopTimers();

    // Everything as in a fresh service (tests): the timers stopped, the
    // layer dropped, the state, lamps, on-line status and status line new.
    // The installed windows' side stays.
    void ResetForTests();

signals:
    // One whole F0 ... F7 message from the instrument, as assembled.
    void sysexReceived(const QByteArray& message);
    // A batch of received NRPN (number, value) pairs, oldest first.
    void parameterChangesReceived(const QList<QPair<qint64, qint64>>& pairs);
    // Bank select (0-7) and program change (0-98) as they arrive.
    void bankSelected(qint64 bank);
    void programChanged(qint64 program);
    // The instrument chose a program: the stored one becomes the edit buffer.
    void programChoiceReceived();
    // The probe asks the instrument for its global parameters.
    void globalsRequested();
    // A failure the user must be told of (one message box).
    void userMessage(const QString& text);
    // The instrument's ports went away, or the MIDI system with them: a
    // transfer going is over, and nothing of it may reach the instrument
    // once it is back.
    void instrumentGone();
    // A message the destination refused, told once for its cause in a box
    // that waits for nothing (SysexRefused): it comes from whatever sent,
    // an activation or a timer as well.
    void sendRefused(const QString& text);

    // --- what windows show ---------------------------------------------------
    // The status line's text, colour, weight or visibility changed (Status()).
    void statusLineChanged();
    // The port tables were filled again (after every enumeration).
    void portTablesChanged();
    // The port watch let ports go whose endpoints went, or connected
    // remembered ones again: the chosen numbers changed.
    void connectionsChanged();
    // A key of the virtual piano shown pressed or released (note 0-127): a
    // note from the instrument, or from the external keyboard.
    void instrumentNote(int note, bool on);
    void keyboardNote(int note, bool on);
    // Touch slider 1 or 2 took a new value (the panel redraws it).
    void sliderChanged(int slider);
    // The editor followed the instrument's MIDI channel global; the channel
    // as the "MIDI Setup" window's chooser shows it (0 all channels, 1-16).
    void globalChannelShown(qint64 channel);
    // The on-line test's count ran out (OnLineStatus::shown); the top
    // panel's status canvas shows On_line_module::StatusShown().
    void onLineStatusShown();

private:
    void statusChanged();
    bool sendShort(const QByteArray& message);

    MidiState m_state;
    MIDIIndicator m_lamps;
    OnLineStatus m_onLine;
    std::unique_ptr<MidiLayer> m_layer;
    bool m_setupWindowOpen = false;
    StatusLine m_status;
    System m_system = System::Open;
    bool m_instrumentGone = false;
    qint64 m_listedSources = 0, m_listedDestinations = 0;  // TakeDeviceList
    // The port tables' sources and destinations the search last looked at.
    std::optional<std::pair<QStringList, QStringList>> m_searched;
    int m_receiving = 0;
    bool m_sendsHeld = false;
    bool m_holderSending = false;
    bool m_refusalTold = false;
    LogLimit m_receiveLog;
    LogLimit m_refusalLog{5, 1000};
    MidiHooks::KeyState* m_keys = nullptr;
    MidiHooks::ComputerPiano* m_piano = nullptr;
    MidiHooks::SetupWindow* m_setupWindow = nullptr;
    MidiHooks::SliderPanel* m_sliderPanel = nullptr;
};

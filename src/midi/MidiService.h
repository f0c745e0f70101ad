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
//   TimerConn      500 ms   blinks "Not Connected" and watches the endpoints;
//                           probes again once a server that did not answer
//                           takes turns again
//   TimerReopen   1000 ms   opens the MIDI client again after the MIDI
//                           system went away (a stopped JACK server), or
//                           when none could be opened at start
//   TimerWatch     500 ms   the port watch: ports that went are let go,
//                           remembered ports that are back are connected;
//                           a system that takes no turns shows "OFF-LINE"
//
// It owns the MIDI state of the run (MidiState: port tables, chosen ports,
// the sorter's state, sliders, the editor's channel), the MIDI layer in use,
// the activity lamps, the on-line status with its 500 ms count, the one
// sender of every message to the instrument (Sends(), midi/MidiSender.h) and
// the connection with the instrument: the port search, the ports and the
// MIDI system coming and going, and the set-up window's status line
// (Connection(), midi/MidiConnection.h).
//
// The composition root (R12Services) owns the one service and attaches it;
// the MIDI code and the thin facades under the names the editor has always
// used (MidiAccess, MidiClient, TouchSliderState, PianoState,
// OnLineCheck, MIDIIndicator::M_INDI) reach it through instance() while
// it is attached. The windows' side of
// the MIDI code is installed here as small interfaces (midi/MidiHooks.h).
// SetKeyState ... install them (not owned; nullptr removes).
#include <QList>
#include <QObject>
#include <QPair>
#include <memory>
#include <vector>

#include "core/LogLimit.h"
#include "core/OnLineStatus.h"
#include "core/ServiceTimer.h"
#include "midi/MIDIIndicator.h"
#include "midi/MidiConnection.h"
#include "midi/MidiHooks.h"
#include "midi/MidiLayer.h"
#include "midi/MidiSender.h"
#include "midi/MidiState.h"

class MidiService : public QObject {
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
    // first); nothing is written. Never throws, nor waits: a layer whose
    // client closes aside (JACK) is kept until the service goes, whose end
    // waits a bounded time for the close (the quit's saves come first).
    void DropLayer() noexcept;
    // The one sender of every message to the instrument (the MidiOut the
    // root hands on).
    MidiSender& Sends() { return m_sender; }
    // The port search, the ports and the MIDI system coming and going, and
    // the set-up window's status line.
    MidiConnection& Connection() { return m_connection; }
    const MidiConnection& Connection() const { return m_connection; }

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

    // --- what windows show ---------------------------------------------------
    // The port tables were filled again (after every enumeration).
    void portTablesChanged();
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
    // panel's status canvas shows OnLineCheck::StatusShown().
    void onLineStatusShown();

private:
    MidiState m_state;
    MIDIIndicator m_lamps;
    OnLineStatus m_onLine;
    std::unique_ptr<MidiLayer> m_layer;
    std::vector<std::unique_ptr<MidiLayer>> m_dropped;  // closing (DropLayer)
    MidiSender m_sender;
    MidiConnection m_connection;
    int m_receiving = 0;
    LogLimit m_receiveLog;
    MidiHooks::KeyState* m_keys = nullptr;
    MidiHooks::ComputerPiano* m_piano = nullptr;
    MidiHooks::SetupWindow* m_setupWindow = nullptr;
    MidiHooks::SliderPanel* m_sliderPanel = nullptr;
};

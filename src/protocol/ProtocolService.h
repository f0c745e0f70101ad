#pragma once
// The protocol's object for the whole run, owned by the composition root: the
// watchdog of the tool requests (Watchdog) and the protocol's notifications as
// Qt signals (which window any of them opens is the root's to decide). The
// root installs it in the protocol's state (protocol/ProtocolState.h),
// through which the protocol reaches it (Current()).
#include <QByteArray>
#include <QObject>
#include <QString>

#include "core/LogLimit.h"
#include "core/ServiceTimer.h"

class OnLineStatus;
namespace ProtocolSeams {
class EditBufferTools;
}
class MidiOut;

class ProtocolService : public QObject {
    Q_OBJECT
public:
    ProtocolService();
    ~ProtocolService() override;
    ProtocolService(const ProtocolService&) = delete;
    ProtocolService& operator=(const ProtocolService&) = delete;

    // The service installed in the attached protocol state, or nullptr.
    static ProtocolService* Current();

    // The watchdog of the tool requests (SysexExchange::Watchdog).
    ServiceTimer Watchdog;

    // Raises globalDumpReceived. The globals are stored before: a global
    // settings panel not made yet shows them when it is made, so nothing is
    // lost without one (the instrument's first dump comes before it).
    void GlobalDump(const QByteArray& message);

    // The tools that asked for the instrument's edit buffer (not owned;
    // installed by the composition root; nullptr removes).
    void SetEditBufferTools(ProtocolSeams::EditBufferTools* tools) { m_editBufferTools = tools; }
    ProtocolSeams::EditBufferTools* EditBufferTools() const { return m_editBufferTools; }

    // --- the MIDI layer's side (protocol/MidiLink) ------------------------------
    // The output to the instrument and the on-line status (not owned;
    // installed by the composition root; nullptr removes).
    void SetMidi(MidiOut* output, OnLineStatus* onLine) {
        m_midiOut = output;
        m_onLine = onLine;
    }
    MidiOut* Output() const { return m_midiOut; }
    OnLineStatus* OnLine() const { return m_onLine; }
    // Notes whether a MIDI link was missing at a use; true at the first use
    // of each stretch without one (which is then told once).
    bool TellMidiMissing(bool missing) {
        const bool tell = missing && !m_midiMissing;
        m_midiMissing = missing;
        return tell;
    }
    // The output or the status installed, or nullptr with one warning in the
    // log for each stretch without one (what names the use).
    MidiOut* OutputFor(const char* what);
    OnLineStatus* OnLineFor(const char* what);
    // Sends the request of a kind (SysexExchange::RequestKind; bank and
    // program count for a program request only); an edit-buffer or globals
    // request first starts the on-line test. False when nothing left: an
    // unknown kind, an address outside the instrument, no output.
    bool RequestDump(qint64 kind, qint64 bank = 0, qint64 program = 0);
    // --- a received playlist dump held back -----------------------------------
    // While the playlists hold edits not sent, a received playlist dump is
    // kept here (the latest one) and the user is asked, without waiting for
    // the answer (playListQuestion). True when it is held; false when nothing
    // can ask (nothing connected), and then it is not kept.
    bool HoldPlayLists(const QByteArray& dump);
    bool PlayListsHeld() const { return !m_heldPlayLists.isEmpty(); }
    // The held dump, given up (empty when none).
    QByteArray TakeHeldPlayLists();
    static QString PlayListQuestionText() {
        return QStringLiteral("Replace the playlists edited here with the instrument's?");
    }
    // The log of received messages that could not be applied: a few lines a
    // second at most.
    LogLimit& ReceiveLog() { return m_receiveLog; }

signals:
    // A global-parameter dump (the whole message) for the global settings
    // panel, which stores it and redraws (GlobalDumps::Main_Dump).
    void globalDumpReceived(const QByteArray& message);
    // The playlists were replaced: the browser pane's playlist panel redraws.
    void playListChanged();
    // A store bank changed: its lists redraw (BankSelection::UpdateProgramBanks).
    void bankChanged(int bank);
    // A bank program became the current program (BankSelection::
    // SelectBankProgram): the bank lists select its row without raising
    // their own selection action.
    void programSelected(int bank, int program);
    // The program lists switch to a view mode (Change_List_View_Mode).
    void viewModeChanged(qint64 mode);
    // The instrument answered the request for its global parameters: the
    // "MIDI Setup" window, when it exists, shows it on line.
    void globalsAnswered();
    // The instrument (or another device) answered a device inquiry: the
    // text for the "MIDI Setup" window's status line.
    void deviceAnswered(const QString& text);
    // A playlist dump arrived while the playlists hold edits not sent: the
    // question to ask (OK replaces them, SysexExchange::ReplacePlayLists).
    void playListQuestion(const QString& text);
    // The edit buffer asked for on behalf of the write-program action never
    // came (the watchdog ran out after "Check connection."): the root opens
    // the write-program window all the same.
    void writeRequestUnanswered();

private:
    ProtocolSeams::EditBufferTools* m_editBufferTools = nullptr;
    MidiOut* m_midiOut = nullptr;
    OnLineStatus* m_onLine = nullptr;
    bool m_midiMissing = false;
    QByteArray m_heldPlayLists;
    LogLimit m_receiveLog;
};

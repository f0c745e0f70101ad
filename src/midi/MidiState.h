#pragma once
// What the MIDI layer keeps for one run of the editor, in one object the MIDI
// service owns (MidiService::State): the port tables and the chosen ports,
// the set-up window's switches, the sorter's state, the touch sliders, the
// editor's MIDI channel and the piano's keys. A fresh service holds a fresh
// state. The names the editor has always used (MidiAccess::MIDI_IN_NUMBER(),
// EditorChannel::Channel(), TouchSliderState::Slider_1_Value(), ...) are
// thin facades over the state of the service the root attached.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <utility>

// The queue of received (NRPN number, value) pairs, oldest first. It has no
// fixed size: a long burst from the instrument is kept whole.
class NrpnQueue {
public:
    void Add(qint64 a, qint64 b) { m_pairs.emplace_back(a, b); }
    // Drops the oldest pair; nothing when empty.
    void Remove() {
        if (!m_pairs.empty()) m_pairs.pop_front();
    }
    qint64 Count() const { return static_cast<qint64>(m_pairs.size()); }
    // The oldest pair; (0, 0) when empty.
    std::pair<qint64, qint64> First() const { return m_pairs.empty() ? std::pair<qint64, qint64>{} : m_pairs.front(); }
    void Clear() { m_pairs.clear(); }

private:
    std::deque<std::pair<qint64, qint64>> m_pairs;
};

// An endpoint as the layer knows it: its display name and, among endpoints
// of the same name, its occurrence. Empty name: none.
struct MidiEndpoint {
    QString name;
    int occurrence = 0;
    bool IsNone() const { return name.isEmpty(); }
};

struct MidiState {
    // --- port tables (filled by MidiClient) -------------------------------
    // Display names of the sources and destinations found at the latest
    // enumeration: endpoint k at index k + 1 (index 0 unused), up to the count.
    QStringList MIDIPORT_IN_NAME;
    QStringList MIDIPORT_OUT_NAME;
    qint64 MIDIPORT_IN_COUNT = 0;
    qint64 MIDIPORT_OUT_COUNT = 0;
    // The chosen instrument source, destination and keyboard source: 0-based
    // indexes into the tables, -1 for none.
    qint64 MIDI_IN_NUMBER = 0;
    qint64 MIDI_OUT_NUMBER = 0;
    qint64 MIDI_KBD_NUMBER = 0;
    // Display names of the connected ports, kept in the port file between runs.
    QString MIDI_IN_STRING;
    QString MIDI_OUT_STRING;
    QString MIDI_KBD_STRING;
    // The port file was read into the above (once a run: the start reads it
    // before the platform's layer is made, so that a quit before the layer
    // came writes back what it held).
    bool portFileRead = false;
    // The connected destination, instrument source and keyboard source (none
    // while unconnected).
    MidiEndpoint currentDest;
    MidiEndpoint currentSource;
    MidiEndpoint currentSourceKBD;

    // --- options of the set-up window -------------------------------------------
    bool ClockOn = false;      // clock and system messages of the keyboard go on to the instrument
    bool RealTmCnt = true;     // "Enable editor's controls real time update." (on until the port file says "off")
    bool VsysexOn = false;     // "Use Sysex parameter messages"
    bool CCMapActive = false;  // "Activate CC Mapping" (this run only)
    bool XP_ON = false;        // the port file's line 10, written back at quit; nothing else reads it

    // --- incoming ----------------------------------------------------------------
    // The system-exclusive message being assembled, and whether one is open.
    QByteArray sMIDIMes;
    bool assembling = false;
    // The NRPN number being received (controllers 99 and 98): 255 means no
    // number received yet; a pair completed from that state carries a number
    // of 1024 or more and is not applied. The value halves (controllers 6 and
    // 38).
    int PAR_MSB = 255;
    int PAR_LSB = 255;
    qint64 VAL_MSB = 0;
    qint64 VAL_LSB = 0;
    // What the received-parameter timer applies: 0 nothing, 1 the queued
    // pairs, 2 the program chosen by bank select / program change.
    qint64 PAR_ON = 0;
    NrpnQueue PRMC;

    // The instrument's operating-system update file as loaded (bytes).
    QByteArray SYSEXSTR;

    // --- touch sliders (TouchSliderState) ----------------------------------------
    qint64 Slider_1_Value = 0, Slider_1_Pressure = 0;    // as last sent or applied
    qint64 Slider_2_Value = 0, Slider_2_Pressure = 0;
    qint64 mSlider_1_Value = 0, mSlider_1_Pressure = 0;  // as last received
    qint64 mSlider_2_Value = 0, mSlider_2_Pressure = 0;

    // --- the editor's channel and the piano (PianoState) ---------------------
    // The channel (0-15) of every channel message the editor sends, the
    // touch-slider controllers excepted.
    qint64 MIDI_CH = 0;
    // Velocity (0-127) of the notes played from the computer keyboard and the
    // virtual piano; start-up sets 100 before the settings are read.
    qint64 MIDIVolume = 0;
    // The MIDI note of the computer keyboard's lowest note key; 36 from start-up.
    qint64 octave = 0;
    // True once the virtual piano window has been opened; never cleared.
    bool VPiano_Win = false;
    // By character code: 1 while that computer key holds a sounding note.
    std::array<qint64, 256> notes{};
};

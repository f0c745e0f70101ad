#pragma once
// A simulated Rodazed 12 keyboard: the instrument's side of every exchange the
// editor has with it. Feed it the bytes of incoming MIDI messages; it answers
// with the messages the instrument would send back.
//
// It holds 8 banks of 99 program images, an edit buffer, the 42 global
// parameters and the four playlists (320 bytes in dump layout), and answers:
//   F0 01 2A 05 bank prog F7  -> program dump  F0 01 2A 02 bank prog <1171> F7
//   F0 01 2A 06 F7            -> edit-buffer dump F0 01 2A 03 <1171> F7
//   F0 01 2A 0E F7            -> global dump   F0 01 2A 0F <42> F7
//   F0 01 2A 5D F7            -> playlist dump F0 01 2A 5C <320> F7
//   F0 7E dev 06 01 F7        -> device answer F0 7E 00 06 02 01 fam 00 00 00 15 04 01 00 F7
// It stores program dumps (02) in their slot, edit-buffer dumps (03) in its
// edit buffer and playlist dumps (5C) in its playlists. It applies NRPN
// changes (controllers 99, 98, 6, 38 on any channel) of every parameter of the
// parameter table, in both layers, and of the arpeggiator steps to its edit
// buffer, each value 0-255 in its one byte; a program change (after a bank
// select, controller 32) copies that bank's slot into its edit buffer.
// It plays: Note On / Off per channel (a Note On of velocity 0 is a Note
// Off), the modulation wheel (controller 1), pitch bend and All Notes Off
// (controller 123), and keeps the notes sounding on each channel.
//
// A message it cannot take (a foreign header, a wrong length, a data byte of
// 80 hex or above, an address outside banks 0-7 / programs 0-98) changes
// nothing, gets no answer and is counted in rejected().
#include <QByteArray>
#include <QList>
#include <array>

class SimInstrument {
public:
    static constexpr int Banks = 8;
    static constexpr int Programs = 99;
    static constexpr int ImageSize = 1024;
    static constexpr int GlobalCount = 42;
    static constexpr int PlaylistBytes = 320;
    static constexpr quint8 KeyboardFamily = 0x2A;
    static constexpr quint8 ModuleFamily = 0x2B;

    static constexpr int NrpnCount = 1024;  // program parameters: NRPN 0-1023

    // Every slot and the edit buffer get a distinct image (named "SIM Bb Ppp"
    // and "SIM EDIT"); globals and playlists get known patterns.
    SimInstrument();

    // One or more incoming MIDI messages (sysex, or channel messages with or
    // without running status). Returns the reply messages, in order.
    QList<QByteArray> feed(const QByteArray& bytes);

    // --- what the instrument holds ------------------------------------------
    QByteArray program(int bank, int prog) const;  // 1024 bytes; empty outside range
    void setProgram(int bank, int prog, const QByteArray& image);
    QByteArray editBuffer() const { return m_edit; }
    void setEditBuffer(const QByteArray& image);
    QByteArray globals() const { return m_globals; }
    void setGlobals(const QByteArray& values);       // 42 values 0-127
    QByteArray playlists() const { return m_playlists; }
    void setPlaylists(const QByteArray& dumpLayout); // 320 bytes
    void setFamily(quint8 family) { m_family = family; }
    // When false the instrument stays silent (a switched-off instrument).
    void setAnswering(bool on) { m_answering = on; }

    // --- what it saw ----------------------------------------------------------
    int rejected() const { return m_rejected; }
    int programWrites() const { return m_programWrites; }
    int editBufferWrites() const { return m_editWrites; }
    struct NrpnChange {
        int nrpn;
        int value;
        int channel;
    };
    const QList<NrpnChange>& nrpnChanges() const { return m_nrpn; }
    // The program choices and requests, in the order they came:
    // "BANK b" (controller 32), "PROGRAM p" (program change; the instrument
    // then plays and edits bank b, program p), "REQUEST b p" (program request),
    // "PLAYLISTS" (a whole playlist dump stored); what it plays: "NOTE ON n v c",
    // "NOTE OFF n c", "CC 1 v c", "CC 123 v c" (all notes off), "BEND v c".
    const QList<QByteArray>& events() const { return m_events; }
    int currentBank() const { return m_bank; }
    int currentProgram() const { return m_program; }
    // What it plays: the notes sounding on a channel (ascending), on all
    // channels, the channel's last modulation (controller 1) and pitch bend
    // (0-16383); -1 before any came.
    QList<int> sounding(int channel) const;
    int soundingCount() const;
    int modulation(int channel) const { return channelOk(channel) ? m_modulation[size_t(channel)] : -1; }
    int pitchBend(int channel) const { return channelOk(channel) ? m_bend[size_t(channel)] : -1; }

    // --- building blocks the tests share ---------------------------------------
    // A distinct, valid program image (bytes of every value 0-255 appear).
    static QByteArray makeImage(int seed, const QByteArray& name);
    static QByteArray programDump(int bank, int prog, const QByteArray& image);
    static QByteArray editBufferDump(const QByteArray& image);
    // The device-inquiry answer for a family.
    static QByteArray deviceAnswer(quint8 family);

private:
    void takeSysex(const QByteArray& msg, QList<QByteArray>& out);
    void takeChannel(quint8 status, quint8 d1, quint8 d2);
    void reject() { ++m_rejected; }
    static bool cleanData(const QByteArray& msg);
    static bool channelOk(int channel) { return channel >= 0 && channel < 16; }
    void note(int channel, int key, int velocity);
    void buildParameterMap();
    // The byte position an NRPN number changes, or -1.
    int positionOf(int nrpn) const;

    std::array<QByteArray, Banks * Programs> m_programs;
    QByteArray m_edit;
    QByteArray m_globals;
    QByteArray m_playlists;
    quint8 m_family = KeyboardFamily;
    bool m_answering = true;
    std::array<int, NrpnCount> m_position{};

    int m_rejected = 0;
    int m_programWrites = 0;
    int m_editWrites = 0;
    QList<NrpnChange> m_nrpn;
    QList<QByteArray> m_events;
    int m_bank = 0, m_program = 0;
    std::array<std::array<bool, 128>, 16> m_sounding{};
    std::array<int, 16> m_modulation = filled(-1);
    std::array<int, 16> m_bend = filled(-1);
    static constexpr std::array<int, 16> filled(int v) {
        std::array<int, 16> a{};
        a.fill(v);
        return a;
    }

    // NRPN receiver, per the instrument: number from 99/98, value from 6/38.
    int m_parMsb = -1, m_parLsb = -1, m_valMsb = 0;
};

// The external keyboard: what goes on to the instrument, what the piano
// shows, the KBD and OUT lamps; and the note-offs of computer-keyboard notes.
#include "MidiFixture.h"

#include <QSet>

namespace {

// Plays packets into input 1, the external keyboard, and checks what is sent on, what keyboardNote
// reports to the piano and which lamps light. Each ThruCase is one packet with its expected
// outcome, and Thru runs them all with the piano open. NoteTimer covers the computer keyboard
// instead: the fixture itself is the KeyState and ComputerPiano given to the service, so its held
// set and the notes table decide which notes are released when TimerNote fires.
struct ThruCase {
    const char* name;
    const char* packet;
    bool clockOn;
    bool passed;
    const char* shown;  // what the piano shows, "" for nothing
    int kbdLamps;
};
// Test names carry the case's name; print nothing more of it.
void PrintTo(const ThruCase& c, std::ostream* os) { *os << c.name; }

class Thru : public MidiTest, public ::testing::WithParamInterface<ThruCase> {};

TEST_P(Thru, PassesChannelMessagesOnly) {
    connected();
    QStringList shown;
    QObject::connect(&services->Midi(), &MidiService::keyboardNote, services.get(),
                     [&](int n, bool on) { shown << QStringLiteral("%1 %2").arg(on ? "on" : "off").arg(n); });
    services->Midi().State().VPiano_Win = true;
    // Counted from 0, so the piano shows 91 and 81; a note on 93 is passed on but not shown.
    services->Midi().State().MIDI_CH = 1;
    services->Midi().State().ClockOn = GetParam().clockOn;

    const QByteArray packet = hex(GetParam().packet);
    layer->Play(1, packet);
    // A packet goes on whole and unchanged as one message, or not at all.
    EXPECT_EQ(sent(), GetParam().passed ? QList<QByteArray>{packet} : QList<QByteArray>{});
    EXPECT_EQ(lamps(MIDIIndicator::OUT), GetParam().passed ? 1 : 0);
    EXPECT_EQ(shown.join(u','), QString::fromLatin1(GetParam().shown));
    EXPECT_EQ(lamps(MIDIIndicator::KBD), GetParam().kbdLamps);
    EXPECT_EQ(lamps(MIDIIndicator::IN), 0);
}

// ClockOn lets F8 and F2 through, but they light no KBD lamp, and system-exclusive data stays
// behind even then. A packet is judged as a whole: in sysex_after_a_note the valid note is held
// back with the rest, and in bad_data_byte the 90 stands where a value below 80 hex is needed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Thru,
    ::testing::Values(ThruCase{"note_on_shown", "913C64", false, true, "on 60", 1},
                      ThruCase{"note_off_shown", "813C40", false, true, "off 60", 1},
                      ThruCase{"velocity_zero_releases", "913C00", false, true, "off 60", 1},
                      ThruCase{"other_channel_not_shown", "933C64", false, true, "", 1},
                      ThruCase{"modulation", "B00140", false, true, "", 1},
                      ThruCase{"pitch_bend", "E00040", false, true, "", 1},
                      ThruCase{"two_messages_in_one_packet", "913C64B00140", false, true, "on 60", 1},
                      ThruCase{"clock_off", "F8", false, false, "", 0},
                      ThruCase{"clock_on", "F8", true, true, "", 0},
                      ThruCase{"song_position_on", "F20102", true, true, "", 0},
                      ThruCase{"sysex_never", "F07E7F0601F7", true, false, "", 0},
                      ThruCase{"continuation_never", "1234F7", true, false, "", 0},
                      ThruCase{"cut_short", "913C", false, false, "", 0},
                      ThruCase{"bad_data_byte", "913C90", false, false, "", 0},
                      ThruCase{"sysex_after_a_note", "913C64F00102F7", true, false, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MidiTest, KeyboardPacketsGoOnInTheirOrder) {
    connected();
    layer->Play(1, hex("903C64"));
    layer->Play(1, hex("803C00"));
    // The order matters: a note-off sent ahead of its note-on would leave the note sounding.
    EXPECT_EQ(sent(), (QList<QByteArray>{hex("903C64"), hex("803C00")}));
}

TEST_F(MidiTest, KeyboardWithoutDestinationSendsNothing) {
    connected();
    services->Midi().State().MIDI_OUT_NUMBER = -1;
    // Takes up the number set above, where -1 means no destination. KBD still lights because it
    // reports what arrived, while OUT reports what was sent.
    MidiClient::ConnectOutput();
    layer->Play(1, hex("903C64"));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(lamps(MIDIIndicator::OUT), 0);
    EXPECT_EQ(lamps(MIDIIndicator::KBD), 1);
}

// The note-off timer of computer-keyboard notes.
class NoteTimer : public MidiTest, public MidiHooks::KeyState, public MidiHooks::ComputerPiano {
protected:
    QSet<int> held;
    QList<int> released;
    ServiceTimer* timer = nullptr;

    void SetUp() override {
        MidiTest::SetUp();
        // Taken after MidiTest::SetUp, which has to provide the services first; the pointer is
        // good only as long as they live.
        timer = &services->Midi().TimerNote;
        services->Midi().SetKeyState(this);
        services->Midi().SetComputerPiano(this);
    }
    bool KeyDown(int code) const override { return held.contains(code); }
    void PlayNoteOff(int code) override {
        // Clears the mark as well as recording the release, so the note no longer counts as
        // sounding.
        services->Midi().State().notes[code] = 0;
        released << code;
    }
    // Puts a note in the state the timer looks for: key down, note marked, timer repeating. The
    // character serves both as key code and as index into notes.
    void press(char key) {
        held.insert(key);
        services->Midi().State().notes[key] = 1;
        timer->SetMode(ServiceTimer::Repeating);
    }
};

TEST_F(NoteTimer, ReleasedKeysGetTheirNoteOffAndTheTimerStops) {
    press('z');
    press('x');
    // Time for several firings, none of which may end a note whose key is still down.
    ManualClock::Advance(30);
    EXPECT_TRUE(released.isEmpty());
    held.remove('z');
    ManualClock::Advance(10);
    EXPECT_EQ(released, QList<int>{'z'});
    EXPECT_TRUE(timer->IsRunning());
    held.remove('x');
    ManualClock::Advance(10);
    EXPECT_EQ(released, (QList<int>{'z', 'x'}));
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(NoteTimer, AnyHeldLetterKeepsItRunning) {
    press('c');
    // Held without a note of its own. The timer must go on for it, yet letting it go later adds no
    // note-off, so released stays at one entry.
    held.insert('p');
    held.remove('c');
    ManualClock::Advance(50);
    EXPECT_EQ(released, QList<int>{'c'});
    EXPECT_TRUE(timer->IsRunning());
    held.clear();
    ManualClock::Advance(10);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(released.size(), 1);
}

TEST_F(NoteTimer, WithoutKeyStateEveryNoteEnds) {
    // With nobody to ask, no key counts as held, and a single firing ends both notes and stops the
    // timer.
    services->Midi().SetKeyState(nullptr);
    press('v');
    press('b');
    ManualClock::Advance(10);
    EXPECT_EQ(released.size(), 2);
    EXPECT_FALSE(timer->IsRunning());
}

}  // namespace

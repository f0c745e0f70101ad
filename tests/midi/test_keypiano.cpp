// The computer keyboard's notes: the key map, the held key that sounds once,
// the release found by the note timer, the velocity and octave keys, the
// space bar, and notes that end as they were started.
#include <QSet>

#include "MidiFixture.h"
#include "SeamScope.h"
#include "midi/KeyPiano.h"

namespace {

// The casts keep only the low eight bits, so a status such as 0x90 survives as a negative char and
// still prints as "90" in hex.
QByteArray bytes3(qint64 s, qint64 a, qint64 b) {
    QByteArray m;
    m.append(char(s)).append(char(a)).append(char(b));
    return m;
}

// The fixture is itself the key state handed to the service, so the set of held keys plays the
// part of the keyboard. Pressing goes straight to the piano; letting go only changes the set, and
// the note timer has to find that out when the manual clock moves on. Whatever the piano sends is
// collected in order for the tests to compare.
class KeyPianoTest : public MidiTest, public MidiHooks::KeyState {
protected:
    QSet<int> held;
    QList<QByteArray> out;
    std::unique_ptr<KeyPiano> piano;
    std::optional<SeamScope<MidiHooks::KeyState>> keys;
    std::optional<SeamScope<MidiHooks::ComputerPiano>> player;

    void SetUp() override {
        MidiTest::SetUp();
        // With these values "z" plays note 36 at velocity 100, which is the "90 24 64" the tests
        // expect.
        PianoState::octave() = 36;
        PianoState::MIDIVolume() = 100;
        piano = std::make_unique<KeyPiano>(services->Midi(), [this](qint64 s, qint64 a, qint64 b) {
            out << bytes3(s, a, b);
        });
        keys.emplace(services->Midi(), &MidiService::SetKeyState, this);
        player.emplace(services->Midi(), &MidiService::SetComputerPiano, piano.get());
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the player scope was given a bare pointer to
        // the piano, and both scopes were made on the service, so they go first.
        player.reset();
        keys.reset();
        piano.reset();
        MidiTest::TearDown();
    }
    // The match is exact: a key put in as 'z' is not found as 'Z'.
    bool KeyDown(int code) const override { return held.contains(code); }
    void down(char key) {
        // Marked as held before the note starts, so that a timer tick never finds a sounding note
        // whose key is up.
        held.insert(key);
        piano->PlayNoteON(QString(QChar(key)));
    }
    void up(char key) {
        held.remove(key);
        // Nothing tells the piano of the release; this step of the clock gives the timer its tick
        // to notice it.
        ManualClock::Advance(10);
    }
    // Messages run together without a boundary, and nothing is cleared, so a test empties the list
    // itself before the part it checks.
    QByteArray sent() const {
        QByteArray all;
        for (const QByteArray& m : out) all += m;
        return all.toHex(' ').toUpper();
    }
};

TEST_F(KeyPianoTest, EveryNoteKeyAtTheStartOctave) {
    const std::pair<char, const char*> keys[] = {{'z', "90 24 64"}, {'s', "90 25 64"}, {'x', "90 26 64"},
                                                 {'d', "90 27 64"}, {'c', "90 28 64"}, {'v', "90 29 64"},
                                                 {'g', "90 2A 64"}, {'b', "90 2B 64"}, {'h', "90 2C 64"},
                                                 {'n', "90 2D 64"}, {'j', "90 2E 64"}, {'m', "90 2F 64"}};
    for (const auto& [key, message] : keys) {
        out.clear();
        down(key);
        EXPECT_EQ(sent(), message) << key;
        up(key);
    }
}

TEST_F(KeyPianoTest, AHeldKeySoundsOnceAndEndsOnTheNextTick) {
    down('z');
    piano->PlayNoteON("z");  // auto-repeat
    piano->PlayNoteON("z");
    EXPECT_EQ(sent(), "90 24 64");
    ManualClock::Advance(50);
    EXPECT_EQ(out.size(), 1);
    out.clear();
    up('z');
    EXPECT_EQ(sent(), "80 24 64");
    EXPECT_FALSE(services->Midi().TimerNote.IsRunning());
}

TEST_F(KeyPianoTest, TwoHeldKeysEndApart) {
    down('z');
    down('c');
    out.clear();
    up('z');
    EXPECT_EQ(sent(), "80 24 64");
    // The timer has to run on while "c" is held, or its release would go unnoticed.
    EXPECT_TRUE(services->Midi().TimerNote.IsRunning());
    out.clear();
    up('c');
    EXPECT_EQ(sent(), "80 28 64");
}

TEST_F(KeyPianoTest, ANoteEndsAsItWasStartedAfterOctaveOrChannelChanges) {
    down('z');
    // Raises the octave from 36 to 48. The sounding note must still end as 24 on the first
    // channel, while the next "z" starts as 30 with status 95.
    piano->PlayNoteON("p");
    EditorChannel::Channel() = 5;
    out.clear();
    up('z');
    EXPECT_EQ(sent(), "80 24 64");
    out.clear();
    down('z');
    EXPECT_EQ(sent(), "95 30 64");
}

TEST_F(KeyPianoTest, ReleaseAllEndsEverySoundingNoteOnce) {
    down('z');
    down('m');
    out.clear();
    piano->ReleaseAll();
    EXPECT_EQ(sent(), "80 2F 64 80 24 64");  // by key: "m" before "z"
    out.clear();
    // Both keys still count as held here, yet neither a second call nor later ticks may send
    // anything.
    piano->ReleaseAll();
    ManualClock::Advance(20);
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(KeyPianoTest, VelocityAndOctaveKeysStopAtTheirLimits) {
    QStringList shown;
    QObject::connect(piano.get(), &KeyPiano::statusShown, [&](const QString& t) { shown << t; });
    struct Case {
        char key;
        int presses;
        qint64 velocity, octave;
        const char* text;
    };
    // The presses run past the limits: at 12 a press, "p" gets from 36 to 120 in seven of its
    // nine. The presses that change nothing still show their text.
    const Case cases[] = {{'i', 6, 125, 36, "Note Velocity: 125"},
                          {'u', 30, 0, 36, "Note Velocity: 0"},
                          {'p', 9, 100, 120, "Octave 8"},
                          {'o', 12, 100, 0, "Octave -2"}};
    for (const Case& c : cases) {
        PianoState::MIDIVolume() = 100;
        PianoState::octave() = 36;
        shown.clear();
        for (int i = 0; i < c.presses; ++i) piano->PlayNoteON(QString(QChar(c.key)));
        EXPECT_EQ(PianoState::MIDIVolume(), c.velocity) << c.key;
        EXPECT_EQ(PianoState::octave(), c.octave) << c.key;
        EXPECT_EQ(shown.size(), c.presses) << c.key;
        EXPECT_EQ(shown.last(), QString::fromLatin1(c.text)) << c.key;
    }
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(KeyPianoTest, AtTheTopOctaveOnlyNotesUpTo127Play) {
    PianoState::octave() = 120;
    // These eight keys give 120 to 127; "h" would be 128, which does not fit a MIDI data byte.
    for (char key : {'z', 's', 'x', 'd', 'c', 'v', 'g', 'b'}) down(key);
    for (char key : {'h', 'n', 'j', 'm'}) down(key);
    EXPECT_EQ(sent(), "90 78 64 90 79 64 90 7A 64 90 7B 64 90 7C 64 90 7D 64 90 7E 64 90 7F 64");
}

TEST_F(KeyPianoTest, OtherKeysPlayNothing) {
    for (const char* key : {"Z", "1", "a", "q", ""}) piano->PlayNoteON(QString::fromLatin1(key));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(services->Midi().TimerNote.IsRunning());
}

TEST_F(KeyPianoTest, SpaceSilencesEveryChannelAndKeepsHeldNotes) {
    down('z');
    out.clear();
    piano->PlayNoteON(" ");
    QByteArray expected;
    // Controller 123 is All Notes Off, sent once on each channel, B0 to BF.
    for (int ch = 0; ch < 16; ++ch) expected += bytes3(0xB0 + ch, 123, 0);
    EXPECT_EQ(sent(), expected.toHex(' ').toUpper());
    out.clear();
    // The piano must still remember "z" after the space bar, so its release sends its own note
    // off.
    up('z');
    EXPECT_EQ(sent(), "80 24 64");
}

TEST_F(KeyPianoTest, ThePianoWindowSeesNotesOnceOpened) {
    QList<std::pair<int, bool>> shown;
    QObject::connect(piano.get(), &KeyPiano::noteShown, [&](int n, bool on) { shown.append({n, on}); });
    down('z');
    up('z');
    EXPECT_TRUE(shown.isEmpty());
    PianoState::VPiano_Win() = true;
    down('x');
    up('x');
    // Only "x" is reported, as 36 + 2; the notes played before the flag was set are not made up
    // for.
    EXPECT_EQ(shown, (QList<std::pair<int, bool>>{{38, true}, {38, false}}));
}

}  // namespace

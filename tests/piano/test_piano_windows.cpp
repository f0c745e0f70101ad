// The "V-Piano" and "Split Point" windows over a recording note sender and
// parameter path: what a key, a wheel, the settings slider and a split click
// send, that no note is left sounding, and how each window looks.
#include <gtest/gtest.h>

#include <QDir>
#include <QHideEvent>

#include "QStringPrinter.h"
#include "TestSeams.h"
#include "model/ModelState.h"
#include "model/NoteSender.h"
#include "piano/SplitPointWindow.h"
#include "piano/PianoWindow.h"

namespace {

// Runs both windows against recorders instead of a MIDI port. What the piano window sends is kept
// as hex text, so a test compares whole messages in order, and the split window's changes are kept
// as pairs of position and value. Tests call the controls' mouse methods directly. A window that
// closes itself is deleted only once the posted events are delivered, so the split tests deliver
// them by hand.
QByteArray bytes3(qint64 s, qint64 a, qint64 b) {
    QByteArray m;
    m.append(char(s)).append(char(a)).append(char(b));
    return m;
}

struct RecordingNotes : Model::NoteSender {
    qint64 channel = 0, velocity = 100;
    QStringList sent;
    int releases = 0, silences = 0;
    qint64 Channel() const override { return channel; }
    void SetChannel(qint64 c) override { channel = c; }
    qint64 Velocity() const override { return velocity; }
    void SetVelocity(qint64 v) override { velocity = v; }
    void Send(qint64 s, qint64 a, qint64 b) override {
        sent << QString::fromLatin1(bytes3(s, a, b).toHex(' ').toUpper());
    }
    void ReleaseKeys() override { ++releases; }
    void Silence() override { ++silences; }
};

// Only writes the picture. The test fails if it can't be saved, but the look is not compared with
// anything.
void shot(QWidget& w, const char* name) {
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(w.grab().save(QStringLiteral(R12_SHOT_DIR "/") + QLatin1String(name)));
}

class PianoWindowTest : public ::testing::Test {
protected:
    // Declared before the window, which holds on to it, so that it is destroyed after the window.
    RecordingNotes notes;
    std::unique_ptr<PianoWindow> piano;
    void SetUp() override { piano = std::make_unique<PianoWindow>(notes); }
};

TEST_F(PianoWindowTest, AKeyPlaysAndItsReleaseEndsIt) {
    piano->GrandP->MouseDown(5, 80);
    // Note on, note 0x24 = 36, velocity 0x64 = 100. Channels count from 0 in the message and from
    // 1 in the text.
    EXPECT_EQ(notes.sent, QStringList{"90 24 64"});
    EXPECT_EQ(piano->Stat->text(), "Play Chn: 1 Key: C3 Vel: 100");
    piano->GrandP->MouseUp();
    EXPECT_EQ(notes.sent, (QStringList{"90 24 64", "80 24 00"}));
}

TEST_F(PianoWindowTest, KeysAboveNote127SendNothingAndLitKeysGetTheirNoteOff) {
    notes.channel = 15;
    // The number picks what the slider sets: 1 the channel, 2 the velocity, 3 the octave.
    piano->ShowSlider(3);
    piano->Slid->setValue(6);
    // Octave 6 times 12. A key's note is its number plus this, so note 75 lights key 3.
    EXPECT_EQ(piano->Transp, 72);
    EXPECT_EQ(piano->LabOct->text(), " Oct + 6");
    piano->NoteON(75);  // lit from elsewhere: key 3
    piano->GrandP->MouseDown(PianoKeyboard::KeyLeft(55) + 3, 80);
    // Key 55 is note 127, the highest MIDI has. Key 57 would be 129, so neither a note on nor a
    // note off may go out for it.
    piano->GrandP->MouseDown(PianoKeyboard::KeyLeft(57) + 3, 80);
    EXPECT_EQ(notes.sent, QStringList{"9F 7F 64"});
    piano->GrandP->MouseUp();
    EXPECT_EQ(notes.sent, (QStringList{"9F 7F 64", "8F 4B 00", "8F 7F 00"}));
}

TEST_F(PianoWindowTest, TheSliderSetsChannelVelocityAndOctave) {
    piano->ShowSlider(1);
    EXPECT_TRUE(piano->Slid->isVisibleTo(piano.get()));
    piano->Slid->setValue(15);
    EXPECT_EQ(notes.channel, 15);
    EXPECT_EQ(piano->MIDIbox->text(), "Chn. 16");
    piano->ShowSlider(2);
    piano->Slid->setValue(0);
    EXPECT_EQ(notes.velocity, 0);
    EXPECT_EQ(piano->LabVol->text(), "Vel.0");
    EXPECT_EQ(notes.channel, 15);  // setting up the slider changed nothing
    piano->GrandP->MouseDown(5, 80);
    // Velocity 0 is still sent as a note on, which MIDI receivers take as a note off.
    EXPECT_EQ(notes.sent, QStringList{"9F 24 00"});
}

TEST_F(PianoWindowTest, WheelsSendInRangeAndThePitchWheelComesBack) {
    piano->ModC11->MouseDrag(10);
    piano->WheelC11->MouseDrag(500);
    EXPECT_EQ(piano->Stat->text(), "Pitch: 0");
    emit piano->WheelC11->released();
    // The wheel's value goes into the high data byte and the low one stays 0, so the middle, 64,
    // is sent as 00 40, a bend of 8192.
    EXPECT_EQ(notes.sent, (QStringList{"B0 01 7F", "E0 00 00", "E0 00 40"}));
    EXPECT_EQ(piano->WheelC11->Value, 64);
    // The return to the middle is sent but not shown: the text keeps the last dragged value.
    EXPECT_EQ(piano->Stat->text(), "Pitch: 0");
}

TEST_F(PianoWindowTest, HidingEndsEveryNoteItStarted) {
    piano->show();
    piano->GrandP->MouseDown(5, 80);
    piano->GrandP->MouseDown(25, 80);  // no drag without the button held: a second press
    // Drops the two note ons, so that only what hiding sends is compared.
    notes.sent.clear();
    piano->hide();
    EXPECT_EQ(notes.sent, (QStringList{"80 24 00", "80 26 00"}));
    EXPECT_GE(notes.releases, 1);
    EXPECT_FALSE(piano->GrandP->KeyOn(0));
    piano->show();
    piano->GrandP->MouseUp();  // the keys are up: nothing more
    EXPECT_EQ(notes.sent.size(), 2);
}

TEST_F(PianoWindowTest, IncomingNotesLightKeysOnTheKeyboardOnly) {
    // At the opening octave key 0 is note 36, so 35 lies below the keyboard and lights nothing.
    piano->NoteON(35);
    for (int key = 0; key < 128; ++key) EXPECT_FALSE(piano->GrandP->KeyOn(key)) << key;
    piano->NoteON(36);
    EXPECT_TRUE(piano->GrandP->KeyOn(0));
    piano->NoteOFF(36);
    EXPECT_FALSE(piano->GrandP->KeyOn(0));
    // Notes that come in are only shown. Sending them on would echo them back.
    EXPECT_TRUE(notes.sent.isEmpty());
}

TEST_F(PianoWindowTest, ResizingMovesTheLabels) {
    piano->show();
    piano->resize(977, 120);
    piano->resize(976, 120);
    // These positions belong to the last width, 976: the channel box starts 70 pixels and the
    // slider 22 pixels from the right edge.
    EXPECT_EQ(piano->GrandP->width(), 830);
    EXPECT_EQ(piano->MIDIbox->x(), 906);
    EXPECT_EQ(piano->Slid->x(), 954);
}

TEST_F(PianoWindowTest, Screenshot) {
    for (int note : {36, 40, 43, 49, 61}) piano->NoteON(note);
    piano->WheelC11->MouseDrag(30);
    piano->ModC11->MouseDrag(60);
    shot(*piano, "v_piano.png");
}

class SplitTest : public ::testing::Test {
protected:
    Model::StateScope scope;
    RecordingNotes notes;
    ScriptedEdits edits;
    QList<std::pair<qint64, qint64>> changes;
    void SetUp() override {
        // The window is handed these edits directly, and the model's state is given the same ones.
        scope.state().Edits = &edits;
        edits.edit = [this](const Model::ParameterEdits::Edit& e) { changes.append({e.position, e.value}); };
    }
};

TEST_F(SplitTest, AClickSilencesAndSetsTheSplitPointASecondClickCloses) {
    // The window deletes itself, and this pointer turns null when it does.
    QPointer<SplitPointWindow> split = new SplitPointWindow(&edits, &notes);
    split->ShowMe(424);
    split->Piano_C->MouseDown(190, 40);
    split->Piano_C->MouseUp();
    EXPECT_EQ(notes.silences, 1);
    EXPECT_EQ(changes, (QList<std::pair<qint64, qint64>>{{424, 36}}));
    EXPECT_FALSE(split.isNull());
    // x 191 is still key 36. The second click on it sends the change again and then closes the
    // window.
    split->Piano_C->MouseDown(191, 40);
    split->Piano_C->MouseUp();  // the same key: the window goes once the handler returned
    EXPECT_EQ(changes.size(), 2);
    EXPECT_FALSE(split.isNull());
    // No event loop runs in the test, so the pending deletion has to be delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(split.isNull());
}

TEST_F(SplitTest, KeyZeroFirstClosesAndTheNameFollowsThePointer) {
    QPointer<SplitPointWindow> split = new SplitPointWindow(&edits, &notes);
    // Moving the pointer only names the key, here 37, and changes nothing.
    split->Piano_C->MouseMove(201, 10);
    EXPECT_EQ(split->STAT->text(), "C#3");
    split->Piano_C->MouseDown(3, 40);
    split->Piano_C->MouseUp();
    // ShowMe was not called, so 424 is the position the window starts with. Key 0 closes on the
    // first click, without a second one.
    EXPECT_EQ(changes, (QList<std::pair<qint64, qint64>>{{424, 0}}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(split.isNull());
}

TEST_F(SplitTest, Screenshot) {
    SplitPointWindow split(&edits, &notes);
    split.Piano_C->MouseMove(201, 10);
    // Pressed and not released, so the picture shows the key held down: a black one here, a white
    // one in the second picture.
    split.Piano_C->MouseDown(201, 10);
    shot(split, "split_point.png");
    split.Piano_C->MouseDown(260, 40);
    shot(split, "split_point_white.png");
}

}  // namespace

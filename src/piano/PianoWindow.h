#pragma once
// The "V-Piano" window: a drawn keyboard that plays notes on the editor's
// channel, a pitch wheel and a modulation wheel at its left, three labels at
// its right (channel, velocity, octave) that one shared slider sets, and a
// status line. It lights the keys of the notes played from the computer
// keyboard and arriving from the instrument or the external keyboard
// (NoteON / NoteOFF, joined by the application). Every message leaves
// through the editor's note sender.
//
// The close box only hides it. Hiding it, or the focus leaving it, ends
// every note it started (and those of the computer keyboard), so none hangs.
#include <QLabel>
#include <QSlider>
#include <QWidget>
#include <set>

#include "controls/PianoKeyboard.h"
#include "controls/PianoWheel.h"

namespace Model {
class NoteSender;
}

class PianoWindow : public QWidget {
    Q_OBJECT
public:
    explicit PianoWindow(Model::NoteSender& notes, QWidget* parent = nullptr);
    ~PianoWindow() override;

    // The octave offset: the note of key 0 (0-72 in steps of 12).
    qint64 Transp = 36;
    // What the slider sets: 0 nothing, 1 channel, 2 velocity, 3 octave.
    qint64 Adj = 0;

    PianoWheel* WheelC11 = nullptr;
    PianoWheel* ModC11 = nullptr;
    PianoKeyboard* GrandP = nullptr;
    QLabel* MIDIbox = nullptr;
    QLabel* LabVol = nullptr;
    QLabel* LabOct = nullptr;
    QSlider* Slid = nullptr;
    QLabel* Stat = nullptr;

    // Sends Note On (note below 128).
    void FirePiano(qint64 note, qint64 velocity);
    // Lays the controls out for the window's width.
    void ResizeMe();
    // A note shown pressed or released (from MIDI or the computer keyboard):
    // lights or darkens its key when it lies on the keyboard. Sends nothing.
    void NoteON(qint64 note);
    void NoteOFF(qint64 note);
    // A click on the channel (1), velocity (2) or octave (3) label.
    void ShowSlider(int which);
    // The note-off of every note the window's keys sound.
    void ReleaseNotes();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyOn(int key);
    void keyOff(int key);
    void sliderMoved(int value);
    void showLabels();

    Model::NoteSender& m_notes;
    // The notes the keyboard started and not yet ended (note, channel).
    std::set<std::pair<qint64, qint64>> m_sounding;
};

/*
 * Turns the mouse on a drawn keyboard, two wheels and a shared slider into MIDI messages and
 * settings of one note sender, and lights keys for notes reported from outside. Key numbers and
 * notes differ by Transp, which the paths add or subtract. A key press sends a Note On and records
 * note and channel; the release, or the hiding or destruction of the window, uses that record to
 * end the note on the channel it began on. The slider serves three labels, and Adj tells which
 * setting its movement changes.
 */
#include "piano/PianoWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "controls/FloatingWindow.h"
#include "model/CaptionModule.h"
#include "model/NoteSender.h"

namespace {
QFont systemFont(int pixels, bool bold = false) {
    QFont f = QApplication::font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QLabel* label(QWidget* parent, const QRect& bounds, const QString& tip) {
    auto* l = new QLabel(parent);
    l->setGeometry(bounds);
    l->setFont(systemFont(12));
    l->setStyleSheet(QStringLiteral("color: #A6A6FF; background: transparent;"));
    l->setToolTip(tip);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}
}  // namespace

PianoWindow::PianoWindow(Model::NoteSender& notes, QWidget* parent) : QWidget(parent), m_notes(notes) {
    setWindowTitle(QStringLiteral("V-Piano"));
    FloatingWindow::Make(*this, Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 120);
    setMaximumSize(1480, 120);
    resize(976, 120);

    WheelC11 = new PianoWheel(PianoWheel::Pitch, 0, 127, this);
    WheelC11->setGeometry(11, 13, 18, 90);
    ModC11 = new PianoWheel(PianoWheel::Modulation, 0, 127, this);
    ModC11->setGeometry(39, 13, 19, 90);
    GrandP = new PianoKeyboard(this);
    GrandP->setGeometry(70, 11, 810, 92);
    GrandP->DragMe = true;
    MIDIbox = label(this, QRect(892, 40, 51, 13), QStringLiteral("MIDI Channel"));
    LabVol = label(this, QRect(892, 64, 53, 13), QStringLiteral("Piano Note Velocity"));
    LabOct = label(this, QRect(892, 85, 53, 13), QStringLiteral("Keyboard Octave"));
    Slid = new QSlider(Qt::Vertical, this);
    Slid->setGeometry(940, 30, 30, 82);
    Slid->setRange(0, 100);
    Slid->setSingleStep(1);
    Slid->setPageStep(20);
    Slid->setTracking(true);
    Slid->setFocusPolicy(Qt::NoFocus);
    Slid->hide();
    Stat = new QLabel(QStringLiteral("-"), this);
    Stat->setGeometry(70, 106, 297, 12);
    Stat->setFont(systemFont(10));
    Stat->setStyleSheet(QStringLiteral("color: #C0C0C0; background: transparent;"));

    // A QLabel has no click signal, so eventFilter catches the labels' mouse events, and also the
    // slider's Leave event.
    for (QLabel* l : {MIDIbox, LabVol, LabOct}) l->installEventFilter(this);
    Slid->installEventFilter(this);

    connect(GrandP, &PianoKeyboard::Key_ON, this, &PianoWindow::keyOn);
    connect(GrandP, &PianoKeyboard::Key_OFF, this, &PianoWindow::keyOff);
    connect(ModC11, &PianoWheel::ValueChanged, this, [this] {
        Stat->setText(QStringLiteral("Modul: ") + QString::number(ModC11->Value));
        m_notes.Send(0xB0 + m_notes.Channel(), 1, ModC11->Value);
    });
    // The wheel's value is the high data byte of a pitch bend and the low byte stays 0, so 64 is
    // the centre: 64 x 128 = 8192 in a range of 0 to 16383.
    connect(WheelC11, &PianoWheel::ValueChanged, this, [this] {
        Stat->setText(QStringLiteral("Pitch: ") + QString::number(WheelC11->Value));
        m_notes.Send(0xE0 + m_notes.Channel(), 0, WheelC11->Value);
    });
    connect(WheelC11, &PianoWheel::released, this, [this] {
        WheelC11->SetValue(64);
        m_notes.Send(0xE0 + m_notes.Channel(), 0, 64);
    });
    connect(Slid, &QSlider::valueChanged, this, &PianoWindow::sliderMoved);

    // Opening.
    WheelC11->Prepare();
    ModC11->Prepare();
    Transp = 36;
    LabOct->setText(QStringLiteral(" Oct + 3"));
    showLabels();
}

// The child widgets are deleted later, in the base destructor, so the keyboard can still be
// repainted here. The note sender must outlive the window.
PianoWindow::~PianoWindow() { ReleaseNotes(); }

void PianoWindow::FirePiano(qint64 note, qint64 velocity) {
    if (note < 128) m_notes.Send(0x90 + m_notes.Channel(), note, velocity);
}

// Key 24 with Transp 36 is note 60. Keys whose note would pass 127 stay silent and unrecorded, and
// keyOff leaves them out by the same test.
void PianoWindow::keyOn(int key) {
    const qint64 note = key + Transp;
    if (note > 127) return;
    const qint64 channel = m_notes.Channel();
    FirePiano(note, m_notes.Velocity());
    m_sounding.insert({note, channel});
    Stat->setText(QStringLiteral("Play Chn: ") + QString::number(channel + 1) + QStringLiteral(" Key: ") +
                  CaptionModule::KeyListCol(note) + QStringLiteral(" Vel: ") + QString::number(m_notes.Velocity()));
}

void PianoWindow::keyOff(int key) {
    const qint64 note = key + Transp;
    if (note > 127) return;
    // The note ends on the channel it was started on; a key lit from
    // elsewhere gets its note-off on the channel of now.
    qint64 channel = m_notes.Channel();
    for (auto it = m_sounding.begin(); it != m_sounding.end(); ++it)
        if (it->first == note) {
            channel = it->second;
            m_sounding.erase(it);
            break;
        }
    m_notes.Send(0x80 + channel, note, 0);
}

// Works on a copy with the set already emptied, so a call that comes back here during the sending
// or repainting finds nothing to end a second time.
void PianoWindow::ReleaseNotes() {
    const auto sounding = m_sounding;
    m_sounding.clear();
    for (const auto& [note, channel] : sounding) {
        m_notes.Send(0x80 + channel, note, 0);
        GrandP->PaintKeyUP(int(note - Transp), true);
    }
}

// At Transp 36, note 60 lights key 24; note 30 would be key -6 and is left out.
void PianoWindow::NoteON(qint64 note) {
    const qint64 key = note - Transp;
    if (key >= 0 && key <= 127) GrandP->PaintKeyDN(int(key), true);
}

void PianoWindow::NoteOFF(qint64 note) {
    const qint64 key = note - Transp;
    if (key >= 0 && key <= 127) GrandP->PaintKeyUP(int(key), true);
}

void PianoWindow::ShowSlider(int which) {
    // Adj is 0 while range and value are set, so that the valueChanged they raise changes no
    // setting. Going from velocity 100 to the channel, the new range 0 to 15 would otherwise cut
    // the value to 15 and store that as the velocity.
    Adj = 0;
    const int max[] = {0, 15, 127, 6};
    const qint64 value[] = {0, m_notes.Channel(), m_notes.Velocity(), Transp / 12};
    if (which < 1 || which > 3) return;
    Slid->setRange(0, max[which]);
    Slid->setValue(int(value[which]));
    Adj = which;
    Slid->show();
    Slid->raise();
}

// Channel and velocity are read back from the note sender, so the labels show what it holds.
// Channels count from 0 inside and from 1 on the label; slider value 3 for the octave makes Transp
// 36.
void PianoWindow::sliderMoved(int value) {
    switch (Adj) {
    case 1:
        m_notes.SetChannel(value);
        MIDIbox->setText(QStringLiteral("Chn. ") + QString::number(m_notes.Channel() + 1));
        break;
    case 2:
        m_notes.SetVelocity(value);
        LabVol->setText(QStringLiteral("Vel.") + QString::number(m_notes.Velocity()));
        break;
    case 3:
        Transp = qint64(value) * 12;
        LabOct->setText(QStringLiteral(" Oct + ") + QString::number(Transp / 12));
        break;
    default:
        break;
    }
}

void PianoWindow::showLabels() {
    LabVol->setText(QStringLiteral("Vel.") + QString::number(m_notes.Velocity()));
    MIDIbox->setText(QStringLiteral("Chn. ") + QString::number(m_notes.Channel() + 1));
}

// At width 976 the keyboard gets 830 pixels and ends at 900, which puts the labels at 906 and the
// slider at 954. The vertical positions stay as they are.
void PianoWindow::ResizeMe() {
    GrandP->resize(width() - 146, GrandP->height());
    const int r = GrandP->x() + GrandP->width();
    for (QLabel* l : {MIDIbox, LabOct, LabVol}) l->move(r + 6, l->y());
    Slid->move(r + 54, Slid->y());
}

void PianoWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x29, 0x29, 0x29));
}

void PianoWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->oldSize().isValid()) ResizeMe();
}

void PianoWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        // Channel and velocity belong to the note sender and can change outside this window, so
        // they are read afresh on activation.
        showLabels();
        setFocus();
    } else {
        // The focus went elsewhere: the keys held here end now.
        m_notes.ReleaseKeys();
    }
}

void PianoWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_notes.ReleaseKeys();
    ReleaseNotes();
}

void PianoWindow::keyPressEvent(QKeyEvent* event) {
    // Every key that reaches the window counts as handled (the computer
    // keyboard plays it through the start's filter).
    event->accept();
}

// Refusing the close keeps the window; hide() leads to hideEvent, where the notes are ended.
void PianoWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

bool PianoWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Slid && event->type() == QEvent::Leave) {
        Slid->hide();
        setFocus();
    }
    const int which = watched == MIDIbox ? 1 : watched == LabVol ? 2 : watched == LabOct ? 3 : 0;
    if (which) {
        if (event->type() == QEvent::MouseButtonPress) return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            ShowSlider(which);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Lets the user pick the split point on a drawn keyboard. The keyboard turns pointer positions
 * into key numbers, draws held keys as pressed and reports presses, releases and the key under the
 * pointer. The window turns a press into an edit, after silencing the notes, and shows the name of
 * the key pointed at. The same key released twice in a row hides the window and leaves its
 * deletion to the event loop.
 */
#include "piano/SplitPointWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "core/ResourcePictures.h"
#include "model/CaptionModule.h"
#include "model/NoteSender.h"
#include "model/ParameterEdits.h"
#include "model/ProgramFields.h"

namespace {
// Per semitone: the key's left within its octave of 63 pixels, and its kind.
constexpr int KeyX[12] = {0, 6, 9, 15, 18, 27, 33, 36, 42, 45, 51, 54};
constexpr int Kind[12] = {0, 1, 2, 1, 3, 0, 1, 2, 1, 2, 1, 3};
constexpr int Octave = 63;

QImage pressedPicture(int kind) {
    switch (kind) {
    case 0: return ResourcePictures::keyGC();
    case 1: return ResourcePictures::keyGS();
    case 2: return ResourcePictures::keyGD();
    case 3: return ResourcePictures::keyGB();
    default: return QImage();
    }
}
}  // namespace

SplitKeyboard::SplitKeyboard(QWidget* parent) : QWidget(parent) {
    setCursor(ResourcePictures::MousePointer_Cross());
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves with no button held would not arrive, and mouseMoveEvent uses no
    // others.
    setMouseTracking(true);
    // Promises Qt that paintEvent covers every pixel, which its fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Splits x into an octave and a rest and tests the black keys first, since they lie over the white
// ones. x 100 is octave 1, rest 37: at y 10 that is semitone 6, key 18, with CurX 96; at y 40 it
// is semitone 7, key 19, with CurX 99.
int SplitKeyboard::PianoZone(int x, int y) {
    if (x < 0 || x > 676) return -1;
    const int o = x / Octave;
    const int d = x - Octave * o;
    int s = -1;
    if (y <= 28) {
        const std::pair<int, int> black[] = {{1, 6}, {3, 15}, {6, 33}, {8, 42}, {10, 51}};
        for (const auto& [semitone, left] : black)
            if (d >= left && d <= left + 7) {
                s = semitone;
                break;
            }
    }
    if (s < 0) {
        // The seven ranges cover a rest of 0 to 62 without a gap, so s is set before it indexes
        // KeyX. Neighbours share an edge and the first match wins: 9 is still C, 10 is D.
        const int whites[] = {0, 2, 4, 5, 7, 9, 11};
        for (int w = 0; w < 7; ++w)
            if (d >= 9 * w && d <= 9 * w + 9) {
                s = whites[w];
                break;
            }
    }
    CurX = KeyX[s] + Octave * o;
    CurK = Kind[s];
    return 12 * o + s;
}

bool SplitKeyboard::MouseDown(int x, int y) {
    if (x == m_dragX) return false;
    m_dragX = x;
    const int key = PianoZone(x, y);
    // PianoZone can answer 128 or 129 near its right end, past the 128 entries of m_on.
    if (key < 0 || key > 127) return false;
    Value = key;
    m_on[std::size_t(key)] = true;
    update();
    emit KeyON(key);
    return true;
}

void SplitKeyboard::MouseUp() {
    // Signals last: a handler may close the window.
    QList<int> released;
    for (int key = 0; key < 128; ++key)
        if (m_on[std::size_t(key)]) {
            m_on[std::size_t(key)] = false;
            released << key;
        }
    update();
    m_dragX = -1;
    for (int key : released) emit KeyOFF(key);
}

// Signals a change of key, not each move within the same one.
void SplitKeyboard::MouseMove(int x, int y) {
    const int key = PianoZone(x, y);
    if (key < 0 || key > 127 || key == m_shown) return;
    m_shown = key;
    emit ShowKey(key);
}

void SplitKeyboard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x29, 0x29, 0x29));
    p.drawImage(0, 0, ResourcePictures::OctaveLG127());
    // A held key stays down until the release.
    for (int key = 0; key < 128; ++key)
        if (m_on[std::size_t(key)]) {
            const int s = key % 12;
            p.drawImage(KeyX[s] + Octave * (key / 12), 0, pressedPicture(Kind[s]));
        }
}

void SplitKeyboard::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Remembers whether the press was taken, so that the release after a refused press ends
    // nothing.
    m_pressed = event->button() == Qt::LeftButton && MouseDown(at.x(), at.y());
    if (!m_pressed) event->ignore();
}

void SplitKeyboard::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) return;
    const QPoint at = event->position().toPoint();
    MouseMove(at.x(), at.y());
}

void SplitKeyboard::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed || event->button() != Qt::LeftButton) return;
    m_pressed = false;
    MouseUp();
}

SplitPointWindow::SplitPointWindow(Model::ParameterEdits* edits, Model::NoteSender* notes, QWidget* parent)
    : QWidget(parent), m_edits(edits), m_notes(notes) {
    setWindowTitle(QStringLiteral("Split Point"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(696, 48);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x29, 0x29, 0x29));
    setPalette(pal);
    setAutoFillBackground(true);
    Piano_C = new SplitKeyboard(this);
    // At 656 pixels wide the last key in reach is 124; the remaining 40 pixels of the window hold
    // the name.
    Piano_C->setGeometry(0, 0, 656, 48);
    STAT = new QLabel(QStringLiteral("C#12"), this);
    STAT->setGeometry(656, 0, 40, 48);
    QFont f = QApplication::font();
    f.setPixelSize(12);
    f.setBold(true);
    STAT->setFont(f);
    STAT->setAlignment(Qt::AlignCenter);
    STAT->setStyleSheet(QStringLiteral("color: #C0C0C0; background: transparent;"));
    connect(Piano_C, &SplitKeyboard::KeyON, this, &SplitPointWindow::keyOn);
    connect(Piano_C, &SplitKeyboard::KeyOFF, this, &SplitPointWindow::keyOff);
    connect(Piano_C, &SplitKeyboard::ShowKey, this,
            [this](int key) { STAT->setText(CaptionModule::KeyListCol(key)); });
}

void SplitPointWindow::ShowMe(qint64 parameter) {
    ParamX = parameter;
    setFixedWidth(696);
    show();
}

void SplitPointWindow::keyOn(int key) {
    if (m_notes) m_notes->Silence();
    if (m_edits) m_edits->Change(Model::ParameterEdits::Edit{ProgramFields::SplitPoint, key});
}

// Releases of 60, 64, 60 keep the window open; 60, 60 closes it. mValue must be compared before it
// takes the new key.
void SplitPointWindow::keyOff(int key) {
    // The window closes once the release handler has returned.
    if (key == mValue && !m_closing) {
        m_closing = true;
        hide();
        deleteLater();
    }
    mValue = key;
}

void SplitPointWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes both for gaining and for losing activation; isActiveWindow() picks
    // the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) QApplication::beep();
}

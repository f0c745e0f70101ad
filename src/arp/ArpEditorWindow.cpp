/*
 * Shows and edits the steps and knobs of one arpeggiator layer. ShowMe fixes the layer, finds its
 * controls and loads the steps from the edit buffer; later signals of the buffer reload the steps
 * or repaint a single knob. The step adjusters work in three stages: entering one takes a
 * snapshot, moving it previews values computed from that snapshot, and releasing the thumb commits
 * them and returns the bar to rest. Bulk changes reach only the columns selected in the note grid.
 * The knobs are drawn into the Face picture, while the step controls are child widgets.
 */
#include "arp/ArpEditorWindow.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "arp/StepCaptionRow.h"
#include "arp/ArpEditParts.h"
#include "arp/NoteKeyColumn.h"
#include "arp/ArpNoteGrid.h"
#include "arp/ArpVelocityBars.h"
#include "controls/CaptionSpace.h"
#include "controls/ScrollBars.h"
#include "controls/DrawnControl.h"
#include "controls/WheelDirection.h"
#include "core/Fonts.h"
#include "core/Backdrops.h"
#include "core/ResourcePictures.h"
#include "model/EditBuffer.h"
#include "model/ParameterEdits.h"
#include "model/R12Module.h"

namespace {
constexpr int kOpenOffset = 36;
// The largest offset: 36 rows shown from 92 on end at 92 + 36 = 128, the number of MIDI notes.
constexpr int kScrollerMax = 92;
constexpr int kScrollerPage = 12;
// The band of the panel background laid over the lower part of the face.
constexpr int kBandTop = 280, kBandWidth = 950, kBandHeight = 60, kBandFrom = 320, kBandStep = 40, kBandEnd = 950;
// The left column where the arpeggiator's controls stand, above the chords.
const QRectF kControlColumn(0, 0, 160, 336);

void place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(left, top, width, height); }
}  // namespace

ArpEditorWindow::ArpEditorWindow(R12Module::ParamTable& params, EditBuffer& edit, Model::ParameterEdits& edits,
                 const Core::State::Preferences& prefs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      m_params(params),
      m_edit(edit),
      m_edits(edits),
      m_prefs(prefs) {
    // Qt deletes the window when it closes, so it must be made with new, and no pointer to it may
    // be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(WindowWidth, WindowHeight);
    setWindowTitle(QStringLiteral("Untitled"));

    // In the order of creation, which is the tab order.
    buildCanvases();
    buildAdjusters();
    buildLabels();
    openControls();
    connectControls();
    followEditBuffer();
    Face = QImage(WindowWidth, WindowHeight, QImage::Format_RGB32);
}

// The note grid, its scroll bar, the velocity bars, the key column, the step
// numbers and the two caption rows.
void ArpEditorWindow::buildCanvases() {
    Arp_Surf = new ArpNoteGrid(&m_edits, this);
    place(Arp_Surf, 202, 52, 736, 400);
    Arp_Surf->Cols = ArpMath::Steps;
    Arp_Surf->Rows = 36;
    Arp_Surf->Offset = kOpenOffset;
    Arp_Surf->EditOn = false;

    Scroller = new ScrollBar(this);
    place(Scroller, 942, 52, 16, 400);
    Scroller->Max = kScrollerMax;
    Scroller->LargeChange = kScrollerPage;
    Scroller->Value = 0;

    Arp_Vel = new ArpVelocityBars(&m_edits, this);
    place(Arp_Vel, 201, 456, 736, 127);
    Arp_Vel->Cols = ArpMath::Steps;
    Arp_Vel->EditOn = false;

    Arp_Note = new NoteKeyColumn(this);
    Arp_Note->setBounds(169, 52, 30, 400);
    Arp_Note->Rows = 36;
    Arp_Note->Offset = kOpenOffset;

    Canvas1 = new StepNumbers(this);
    place(Canvas1, 201, 4, 736, 14);
    // Takes its column count from the grid, which must therefore be made first.
    Canvas1->Cols = Arp_Surf->Cols;

    Arp_Cap = new StepCaptionRow(this);
    place(Arp_Cap, 202, 587, 736, 20);
    Arp_Cap->Cols = ArpMath::Steps;
    Arp_Cap->ShowNotes = false;

    Arp_NoteNum = new StepCaptionRow(this);
    place(Arp_NoteNum, 202, 21, 736, 27);
    Arp_NoteNum->Cols = ArpMath::Steps;
    Arp_NoteNum->ShowNotes = true;
    Arp_NoteNum->setToolTip(QStringLiteral("Click to reset"));
}

// The three step adjusters: rotation, transposition, velocity.
void ArpEditorWindow::buildAdjusters() {
    Adj_pos = new ArpAdjuster(this);
    place(Adj_pos, 202, 611, 736, 16);
    Adj_pos->Orient = 1;
    Adj_pos->Max = ArpMath::RotateMax;
    Adj_pos->LargeChange = 1;

    Adj_note = new ArpAdjuster(this);
    place(Adj_note, 148, 52, 16, 400);
    Adj_note->Max = ArpMath::TransposeMax;
    Adj_note->LargeChange = 1;

    Adj_Vel = new ArpAdjuster(this);
    place(Adj_Vel, 183, 456, 16, 151);
    Adj_Vel->Max = ArpMath::VelocityMax;
    Adj_Vel->LargeChange = 1;
}

// The note at the foot and the chord list with its title.
void ArpEditorWindow::buildLabels() {
    StaticText1 = new QLabel(ImportantNote, this);
    place(StaticText1, 20, 633, 931, 53);
    StaticText1->setFont(Fonts::Face(QStringLiteral("Arial"), 12));
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));

    List1 = new ChordList(ArpMath::ChordNames(), this);
    place(List1, 20, 360, 100, 128);

    Chords = new QLabel(QStringLiteral("Chords:"), this);
    place(Chords, 26, 338, 100, 20);
    Chords->setFont(Fonts::System(12));
    Chords->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
}

// The controls' own opening: the grid's pictures, the captions' buffers, the
// adjusters at rest.
void ArpEditorWindow::openControls() {
    Arp_Surf->InitializeMe();
    Arp_Cap->Prepare();
    Arp_NoteNum->Prepare();
    Adj_pos->Value = ArpMath::RotateNeutral;
    Adj_note->Value = ArpMath::TransposeNeutral;
    Adj_Vel->Value = ArpMath::VelocityNeutral;
}

void ArpEditorWindow::connectControls() {
    // The two signals order their arguments differently: the grid reports note then column, the
    // velocity bars column then velocity. Both are qint64, so the compiler would not notice a
    // swap.
    connect(Arp_Surf, &ArpNoteGrid::ValueChanged, this,
            [this](qint64 note, qint64 column) { Arp_NoteNum->setCaption(int(column), note, true); });
    connect(Arp_Vel, &ArpVelocityBars::ValueChanged, this,
            [this](qint64 column, qint64 velocity) { Arp_Cap->setCaption(int(column), velocity, true); });
    connect(Arp_NoteNum, &StepCaptionRow::ValueChanged, this, [this](qint64 column) {
        // A step reset: no note.
        Arp_Surf->SetValue(int(column), ArpMath::NoNote, true);
        Arp_NoteNum->setCaption(int(column), ArpMath::NoNote, true);
    });
    connect(Scroller, &ScrollBar::Changed, this, &ArpEditorWindow::SetArpPosition);
    connect(List1, &ChordList::CellClick, this, [this](int row) {
        if (row >= 0) ApplyChord(row);
    });
    connect(Adj_pos, &ArpAdjuster::MouseEnter, this, &ArpEditorWindow::Adj_pos_MouseEnter);
    connect(Adj_pos, &ScrollBar::Changed, this, &ArpEditorWindow::Adj_pos_Changed);
    connect(Adj_pos, &ArpAdjuster::MouseUp, this, &ArpEditorWindow::Adj_pos_MouseUp);
    connect(Adj_note, &ArpAdjuster::MouseEnter, this, &ArpEditorWindow::Adj_note_MouseEnter);
    connect(Adj_note, &ScrollBar::Changed, this, &ArpEditorWindow::Adj_note_Changed);
    connect(Adj_note, &ArpAdjuster::MouseUp, this, &ArpEditorWindow::Adj_note_MouseUp);
    connect(Adj_Vel, &ArpAdjuster::MouseEnter, this, &ArpEditorWindow::Adj_Vel_MouseEnter);
    connect(Adj_Vel, &ScrollBar::Changed, this, &ArpEditorWindow::Adj_Vel_Changed);
    connect(Adj_Vel, &ArpAdjuster::MouseUp, this, &ArpEditorWindow::Adj_Vel_MouseUp);
}

// The edit buffer brings every change back: a program shown reloads the
// steps, a setting of this layer repaints its control.
void ArpEditorWindow::followEditBuffer() {
    // Reads LayerType when the signal comes, so the reload follows the layer last given to ShowMe.
    connect(&m_edit, &EditBuffer::shown, this, [this] { setArpeggio(LayerType); });
    connect(&m_edit, &EditBuffer::parameterApplied, this, &ArpEditorWindow::followApplied);
}

ArpEditorWindow::~ArpEditorWindow() = default;

// --- opening ------------------------------------------------------------------------------

void ArpEditorWindow::ShowMe(qint64 layer) {
    // Set before InitializeMe, which picks the controls by layer. The grid and the velocity bars
    // keep their own copy of the layer and must be told as well.
    LayerType = layer;
    Arp_Surf->SetLayerType(layer);
    Arp_Vel->SetLayerType(layer);
    InitializeMe();
    if (Offset == 0) Offset = kOpenOffset;
    SetOffset(kOpenOffset);
    Arp_Vel->InitializeMe();
    // Comes last: its setArpeggio replaces the opening offset with one fitted to the notes. When
    // the edit buffer is not ready, setArpeggio returns at once and the offset of 36 stays.
    Event_Activate();
}

void ArpEditorWindow::Event_Activate() {
    // Runs from ShowMe and again whenever the window becomes active, so each activation reloads
    // the steps and takes the keyboard focus. Layer 0 is A; any other value counts as B.
    setWindowTitle(LayerType == 0 ? QStringLiteral("ARPEGGIATOR A") : QStringLiteral("ARPEGGIATOR B"));
    setArpeggio(LayerType);
    setFocus();
}

void ArpEditorWindow::InitializeMe() {
    CntNo = ArpMath::ArpControls(m_params, LayerType);
    // ParEnd is the last valid place in CntNo: 10 controls give 9, and an empty list gives -1. The
    // loops over the controls take ParEnd + 1 entries, which is none for the empty list.
    ParEnd = CntNo.size() - 1;
    placeCaptions();
}

void ArpEditorWindow::SetArpeggioA() { setArpeggio(0); }
void ArpEditorWindow::SetArpeggioB() { setArpeggio(1); }

void ArpEditorWindow::setArpeggio(qint64 layer) {
    // Without a program in the buffer the controls keep what they show.
    if (!m_edit.Ready()) return;
    const ProgramImage& program = m_edit.Program();
    // Layer 0 reads at the base addresses, any other layer LayerOffset bytes further on. The notes
    // and the velocities shift by the same amount.
    const int shift = layer != 0 ? ArpMath::LayerOffset : 0;
    ArpMath::StepValues loaded{};
    for (int i = 0; i < ArpMath::Steps; ++i) {
        const qint64 note = program.Byte(ArpMath::NoteBase + shift + i);
        loaded[size_t(i)] = note;
        // Written straight into the grid's array, with no SetValue for each step; the grid and the
        // bars are repainted once after the loop.
        Arp_Surf->Value()[i] = note;
        Arp_NoteNum->setCaption(i, note, true);
        const qint64 velocity = program.Byte(ArpMath::VelocityBase + shift + i);
        Arp_Vel->Value()[i] = velocity;
        Arp_Cap->setCaption(i, velocity, true);
    }
    // Must come before Paint_Me, so that the grid draws with the new offset. The scroll bar's
    // maximum is passed as the limit.
    SetOffset(ArpMath::OffsetForNotes(loaded, int(Scroller->Max)));
    Arp_Surf->Paint_Me();
    Arp_Vel->reDraw(false);
    // The knobs show the buffer's values with their texts: a program shown
    // stores only the descriptors' values, and the texts are made when a
    // value is set. Nothing is sent.
    for (qint64 i : CntNo.mid(0, qMax<qint64>(0, ParEnd + 1)))
        if (ParameterControl* d = descriptor(i)) d->setValue(program.Byte(int(i)));
    // The key column and the scroll bar follow the offset at once.
    Arp_Note->reDraw(false);
    Scroller->reDraw(false);
    reDraw(false);
}

// Moves the scroll bar, the key column and the grid to the same offset but repaints none of them;
// the caller does that.
void ArpEditorWindow::SetOffset(qint64 offset) {
    Offset = offset;
    // The bar runs against the offset: with Max 92, offset 36 gives 56, and the highest offset,
    // 92, puts the thumb at 0.
    Scroller->Value = Scroller->Max - offset;
    Arp_Note->Offset = int(offset);
    Arp_Surf->Offset = int(offset);
}

void ArpEditorWindow::SetArpPosition() {
    // The reverse of the sum in SetOffset: with Max 92, a bar at 56 gives offset 36. The key
    // column and the grid must get the same offset, or the keys no longer stand beside their rows.
    const qint64 offset = Scroller->Max - Scroller->Value;
    Arp_Note->Offset = int(offset);
    Arp_Surf->Offset = int(offset);
    Arp_Note->reDraw(false);
    Arp_Surf->Paint_Me();
}

// --- the knobs ------------------------------------------------------------------------------

ParameterControl* ArpEditorWindow::descriptor(qint64 index) const {
    // Null for an index outside the table. Callers with an index from a signal or from an earlier
    // press rely on this test.
    if (index < 0 || index >= R12Module::ParCount) return nullptr;
    return &m_params.Descriptors[size_t(index)];
}

qint64 ArpEditorWindow::FindControl(qint64 x, qint64 y) const {
    // The qMax matters because mid takes a length of -1 as the rest of the list; a ParEnd below -1
    // would otherwise search every control in place of none.
    return ArpMath::FindControl(m_params, CntNo.mid(0, qMax<qint64>(0, ParEnd + 1)), x, y);
}

void ArpEditorWindow::followApplied(int index, int value) {
    // The buffer reports changes for all parameters; those that do not belong to this window's
    // layer stop here.
    if (ArpMath::Follows(m_params, index, LayerType)) Par_SetValue(index, value);
}

void ArpEditorWindow::Par_SetValue(qint64 index, qint64 value) {
    ParameterControl* d = descriptor(index);
    if (!d) return;
    // Before the drawing, since setting the value also makes the text that GetImage shows.
    d->setValue(value);
    QPainter g(&Face);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    DrawnControl::GetImage(*d, g, m_captionShift.value(index));
    // An image takes one active painter at a time, and PaintFace opens its own on Face, so this
    // one ends before the repaint is asked for.
    g.end();
    // Asks for the control's own rectangle only, in window coordinates.
    reDrawRect(d->Left, d->Top, d->Width, d->Height, false);
}

void ArpEditorWindow::PaintFace() {
    QPainter g(&Face);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    const QImage back = ResourcePictures::ParGBack();
    // Painted from back to front: the backdrop, the bands, then the controls. Another order would
    // cover the knobs.
    Backdrops::MakeBackGround(g, Face.width(), Face.height());
    if (!back.isNull()) {
        const QImage strip = back.copy(0, kBandTop, kBandWidth, kBandHeight);
        // Strips of 60 pixels set 40 apart, so each covers the last 20 rows of the one before.
        // They start at 320, 360 and so on up to 920, 16 in all; 960 would pass the end at 950.
        // Without the picture the plain backdrop remains.
        for (int y = kBandFrom; y < kBandEnd; y += kBandStep) g.drawImage(QPoint(0, y), strip);
    }
    for (qint64 i : CntNo.mid(0, qMax<qint64>(0, ParEnd + 1)))
        if (const ParameterControl* d = descriptor(i)) DrawnControl::GetImage(*d, g, m_captionShift.value(i));
}

void ArpEditorWindow::placeCaptions() {
    // The captions kept off the other controls' values and pictures, once:
    // the controls' places never change.
    QList<QRectF> captions, obstacles;
    // Runs parallel to captions: entry k names the control that caption k belongs to. A control
    // may add several captions, so the position in CntNo would not do as an index. Both lists must
    // grow together.
    QList<qint64> owners;
    for (qint64 i : CntNo.mid(0, qMax<qint64>(0, ParEnd + 1))) {
        const ParameterControl* d = descriptor(i);
        if (!d) continue;
        const DrawnControl::Places places = DrawnControl::PlacesOf(*d);
        for (const QRectF& r : places.captions) {
            captions.append(r);
            owners.append(i);
        }
        obstacles << places.values << places.pictures;
    }
    const QList<QPointF> shifts = CaptionSpace::Separate(captions, obstacles, kControlColumn);
    m_captionShift.clear();
    // Only captions that moved are kept. For the others, m_captionShift.value gives a default
    // point of (0, 0), so they are drawn at their own place.
    for (qsizetype k = 0; k < shifts.size(); ++k)
        if (!shifts[k].isNull()) m_captionShift.insert(owners[k], shifts[k]);
}

// The flag has no effect here: update only schedules a paint event, and Qt may join several
// requests into one.
void ArpEditorWindow::reDraw(bool) { update(); }

void ArpEditorWindow::reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool) { update(QRect(int(x), int(y), int(w), int(h))); }

// --- chords and bulk changes ----------------------------------------------------------------------

ArpMath::StepValues ArpEditorWindow::notes() const { return Arp_Surf->Steps().Steps(); }

ArpMath::StepValues ArpEditorWindow::velocities() const { return Arp_Vel->Steps().Steps(); }

void ArpEditorWindow::Arp_Change_Notes(const ArpMath::StepValues& values, bool send) {
    for (int j = 0; j < ArpMath::Steps; ++j) {
        // values holds an entry for every step, but only selected columns take theirs; with
        // columns 2 and 5 selected, the other entries are ignored. With nothing selected the call
        // changes nothing.
        if (!Arp_Surf->Selected()[size_t(j)]) continue;
        if (send)
            Arp_Surf->SetValueS(j, values[size_t(j)]);
        else
            Arp_Surf->SetValue(j, values[size_t(j)], false);
    }
}

void ArpEditorWindow::Arp_Change_Velocities(const ArpMath::StepValues& values, bool send) {
    // The selection is the grid's, for the velocities too.
    for (int j = 0; j < ArpMath::Steps; ++j) {
        if (!Arp_Surf->Selected()[size_t(j)]) continue;
        if (send)
            Arp_Vel->SetValueS(j, values[size_t(j)]);
        else
            Arp_Vel->SetValue(j, values[size_t(j)], false);
    }
}

// Computes from the notes now in the grid, not from a snapshot, and commits at once. A second
// chord therefore starts from the result of the first.
void ArpEditorWindow::ApplyChord(int pattern) { Arp_Change_Notes(ArpMath::ChordNotes(pattern, notes()), true); }

// --- the step adjusters -----------------------------------------------------------------------------

void ArpEditorWindow::Adj_pos_MouseEnter() {
    // Copies the steps as they stand before a drag. Rotation moves notes and velocities together,
    // so it needs both nVal and nValv.
    BlockMe = false;
    nVal = notes();
    nValv = velocities();
}

void ArpEditorWindow::Adj_pos_Changed() {
    if (BlockMe) return;
    // Always computed from the snapshot, never from the grid's present values. Moving one position
    // and then a second gives the result for 2, not 1 + 2 = 3, and going back to neutral starts
    // again from the same notes. Passing false makes this a preview.
    Arp_Change_Notes(ArpMath::Rotated(nVal, Adj_pos->Value), false);
    Arp_Change_Velocities(ArpMath::Rotated(nValv, Adj_pos->Value), false);
}

void ArpEditorWindow::Adj_pos_MouseUp() {
    // Set before SetPosition moves the bar back to neutral. A Changed signal from that move would
    // otherwise compute the neutral result from the snapshot and put the old steps back over the
    // ones just committed.
    BlockMe = true;
    // The preview has already left the final values in the grid, so they are read back and written
    // once more with send on.
    Arp_Change_Notes(notes(), true);
    Arp_Change_Velocities(velocities(), true);
    Adj_pos->SetPosition(ArpMath::RotateNeutral);
    BlockMe = false;
}

void ArpEditorWindow::Adj_note_MouseEnter() {
    BlockMe = false;
    nVal = notes();
}

void ArpEditorWindow::Adj_note_Changed() {
    if (BlockMe) return;
    // Transposition changes the notes only; the velocities stay, so neither the snapshot nor the
    // release deals with them.
    Arp_Change_Notes(ArpMath::Transposed(nVal, Adj_note->Value), false);
}

void ArpEditorWindow::Adj_note_MouseUp() {
    BlockMe = true;
    Arp_Change_Notes(notes(), true);
    Adj_note->SetPosition(ArpMath::TransposeNeutral);
    BlockMe = false;
}

void ArpEditorWindow::Adj_Vel_MouseEnter() {
    BlockMe = false;
    // Here nVal holds velocities, while the other two adjusters keep notes in it. They can share
    // it because each fills it on its own MouseEnter, before its Changed handler reads it.
    nVal = velocities();
}

void ArpEditorWindow::Adj_Vel_Changed() {
    if (BlockMe) return;
    Arp_Change_Velocities(ArpMath::VelocityShifted(nVal, Adj_Vel->Value), false);
}

void ArpEditorWindow::Adj_Vel_MouseUp() {
    BlockMe = true;
    // Follows the same order as the other adjusters: block, commit, return to neutral, unblock.
    Arp_Change_Velocities(velocities(), true);
    Adj_Vel->SetPosition(ArpMath::VelocityNeutral);
    BlockMe = false;
}

// --- window events ------------------------------------------------------------------------------------

bool ArpEditorWindow::Event_MouseDown(qint64 x, qint64 y) {
    const qint64 index = FindControl(x, y);
    if (index < 0) return false;
    // Remembered so that the drag and the release go to the control that was pressed, even when
    // the pointer has left its rectangle. A press beside every control returns before this line
    // and leaves CurControl alone.
    CurControl = index;
    ParameterControl& d = *descriptor(index);
    // Controls work in coordinates of their own: a press at (130, 210) on a control with Left 120
    // and Top 200 arrives as (10, 10). Drag and release convert in the same way, so values can be
    // negative once the pointer is left of or above the control.
    return DrawnControl::MouseDown(d, x - d.Left, y - d.Top, host());
}

void ArpEditorWindow::Event_MouseDrag(qint64 x, qint64 y) {
    if (ParameterControl* d = descriptor(CurControl)) DrawnControl::MouseDrag(*d, x - d->Left, y - d->Top, host());
}

void ArpEditorWindow::Event_MouseUp(qint64 x, qint64 y) {
    if (ParameterControl* d = descriptor(CurControl)) DrawnControl::MouseUp(*d, x - d->Left, y - d->Top, host());
}

void ArpEditorWindow::Event_MouseMove(qint64 x, qint64 y) {
    // Kept for the wheel, which looks up its control from this position and not from CurControl.
    msX = x;
    msY = y;
}

bool ArpEditorWindow::Event_MouseWheel(qint64 deltaY) {
    const qint64 index = FindControl(msX, msY);
    if (index < 0) return false;
    return DrawnControl::MouseWheel(*descriptor(index), deltaY, host());
}

void ArpEditorWindow::paintEvent(QPaintEvent*) {
    // The whole face is drawn anew for each paint event, then copied to the window. Whatever must
    // stay visible therefore has to come from PaintFace or from the descriptors; a mark made on
    // Face alone would be lost at the next paint.
    PaintFace();
    QPainter g(this);
    g.drawImage(QPoint(0, 0), Face);
}

void ArpEditorWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses activation; only the
    // gain reloads the steps.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void ArpEditorWindow::mousePressEvent(QMouseEvent* event) { m_mouse.Press(*this, event); }
void ArpEditorWindow::mouseMoveEvent(QMouseEvent* event) { m_mouse.Move(*this, event); }
void ArpEditorWindow::mouseReleaseEvent(QMouseEvent* event) { m_mouse.Release(*this, event); }

void ArpEditorWindow::wheelEvent(QWheelEvent* event) {
    const qint64 delta = WheelDirection::Towards(*event);
    // No movement to act on: the event is left unaccepted and the stored pointer position does not
    // change.
    if (delta == 0) return event->ignore();
    // Where the wheel turns: a canvas that leaves the wheel to the window
    // never passed on the move that brought the pointer there.
    const QPoint p = event->position().toPoint();
    Event_MouseMove(p.x(), p.y());
    // Accepted only when a control under the pointer used the turn, so a turn over empty
    // background stays unaccepted.
    event->setAccepted(Event_MouseWheel(delta));
}

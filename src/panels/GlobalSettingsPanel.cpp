/*
 * Shows the instrument's global settings and routes mouse and wheel input to controls that are
 * plain objects, not widgets. InitializeMe lists the slots in use in CntNo, and painting, hit
 * tests and Display_Main all walk that list. Values from the instrument arrive as a whole dump,
 * through Display_Main, or one at a time, through MAIN_Parameter, and neither sends anything back.
 * A press stores its control in CurControl, and drag and release then act on that control wherever
 * the pointer is.
 */
#include "panels/GlobalSettingsPanel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>

#include "controls/DrawnControl.h"
#include "controls/WheelDirection.h"
#include "core/Backdrops.h"
#include "midi/MidiService.h"
#include "model/GlobalParams.h"
#include "model/Selection.h"
#include "panels/GlobalControls.h"
#include "protocol/ProtocolService.h"
#include "protocol/SysexExchange.h"
#include "core/Fonts.h"

namespace {
// The last slot InitializeMe looks at: a control in a higher slot never enters CntNo, so it is
// neither painted nor found by the mouse.
constexpr qint64 LastSlotLooked = 34;
constexpr int OffScreenTop = -10100;
}  // namespace

GlobalSettingsPanel::GlobalSettingsPanel(const Parts& parts, QWidget* parent)
    : QWidget(parent), TimerStat(StatusMs, [this] { TimerStat_Action(); }, this), m_parts(parts) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // Without tracking, Qt reports moves only while a button is down.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    resize(DesignWidth, DesignHeight);

    Stat = new QLabel(QStringLiteral("---"), this);
    Stat->setGeometry(145, 95, 601, 15);
    Stat->setFont(Fonts::System(12));
    Stat->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    Stat->setWordWrap(true);
    Stat->hide();

    PushButton1 = new QPushButton(QStringLiteral("Untitled"), this);
    // Above the top edge, hidden and disabled, the button takes no clicks; showGlobal calls its
    // action directly.
    PushButton1->setGeometry(803, -25, 80, 22);
    PushButton1->hide();
    PushButton1->setEnabled(false);
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

    LB = new QListWidget(this);
    LB->setGeometry(479, -25, 305, 13);
    LB->hide();
    LB->setEnabled(false);

    // The order matters: ConstructMain sets the groups, InitializeMe reads them to fill CntNo, and
    // Display_Main walks CntNo. Filled later, the list would leave Display_Main with nothing to
    // show.
    GlobalControls::ConstructMain(m_controls);
    InitializeMe();
    Display_Main();

    // Each stored global dump is shown; globals the instrument changes on its
    // own (NRPN 1024 and up) are applied like a change made here, unsent.
    connect(&m_parts.protocol, &ProtocolService::globalDumpReceived, this, [this] { Display_Main(); });
    // One batch can mix globals with other parameters, so each number is looked up and those
    // without a slot are passed over.
    connect(&m_parts.midi, &MidiService::parameterChangesReceived, this,
            [this](const QList<QPair<qint64, qint64>>& pairs) {
                for (const auto& [number, value] : pairs)
                    if (GlobalTable::IndexOfNrpn(number)) MAIN_Parameter(number, value);
            });
}

void GlobalSettingsPanel::InitializeMe() {
    CntNo.clear();
    const GlobalControls::Controls& controls = m_controls;
    for (qint64 i = 0; i <= LastSlotLooked && i < qint64(controls.size()); ++i)
        if (controls[size_t(i)].Group == GlobalTable::GlobalGroup) CntNo << i;
    // An index into CntNo, not a slot number; -1 when no control is in use.
    ParEnd = CntNo.size() - 1;
}

void GlobalSettingsPanel::Display_Main() {
    // The store is indexed by slot, as the controls are, and not by position in CntNo.
    for (qint64 i : CntNo) Par_SetValue(i, m_parts.globals.values[size_t(i)]);
}

void GlobalSettingsPanel::Par_SetValue(qint64 index, qint64 value) {
    if (index < 0 || index >= GlobalTable::Slots) return;
    control(index).setValue(value);
    repaintControl(index);
}

void GlobalSettingsPanel::MAIN_Parameter(qint64 nrpn, qint64 value) {
    if (const std::optional<int> index = GlobalControls::ApplyGlobal(m_parts.globals, m_controls, nrpn, value)) repaintControl(*index);
}

// All four comparisons are strict, so the border itself doesn't count: a control at Left 100 with
// Width 40 is hit from x = 101 to 139. The lowest slot wins where controls overlap, and -1 means
// none was hit.
qint64 GlobalSettingsPanel::FindControl(qint64 x, qint64 y) const {
    for (qint64 i : CntNo) {
        const GlobalParameterControl& c = control(i);
        if (c.Left < x && x < c.Left + c.Width && c.Top < y && y < c.Top + c.Height) return i;
    }
    return -1;
}

QString GlobalSettingsPanel::RefusedText(const QString& caption) {
    return QStringLiteral("Changing ") + caption +
           QStringLiteral(" may affect operation of the editor. Change this settting manually.");
}

// The timer runs once for StatusMs, and TimerStat_Action then hides the message.
void GlobalSettingsPanel::TurnOnStat(const QString& message) {
    Stat->setText(message);
    Stat->show();
    Stat->raise();
    TimerStat.SetMode(ServiceTimer::Single);
}

void GlobalSettingsPanel::TimerStat_Action() { Stat->hide(); }

void GlobalSettingsPanel::PushButton1_Action() {
    // Returns without the values: the answer comes later as globalDumpReceived, which runs
    // Display_Main.
    m_parts.protocol.RequestDump(SysexExchange::GlobalRequest, m_parts.selection.Bank, m_parts.selection.Program);
}

void GlobalSettingsPanel::repaintControl(qint64 index) {
    const GlobalParameterControl& c = control(index);
    reDrawRect(c.Left, c.Top, c.Width, c.Height, false);
}

// A control at (100, 60) of 40 x 40 repaints from (60, 36) over 120 x 64. The extra 40 on either
// side leaves room for a caption wider than its control.
void GlobalSettingsPanel::reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool /*erase*/) {
    // The captions stand above the controls: their band is repainted with them.
    update(QRect(int(x) - 40, int(y) - 24, int(width) + 80, int(height) + 24));
}

void GlobalSettingsPanel::setBounds(qint64 left, qint64 top, qint64 width, qint64 height) {
    if (x() != left) move(int(left), y());
    if (y() != top) move(x(), int(top));
    if (this->width() != width) resize(int(width), this->height());
    if (this->height() != height) resize(this->width(), int(height));
}

// The panel appears with the values it has and is brought up to date when the requested dump
// arrives.
void GlobalSettingsPanel::showGlobal(qint64 left, qint64 top, qint64 width, qint64 height) {
    setBounds(left, top, width, height);
    show();
    raise();
    PushButton1_Action();
}

void GlobalSettingsPanel::hideGlobal() {
    hide();
    // Only the vertical position changes; showGlobal sets it again through setBounds.
    move(x(), OffScreenTop);
}

// --- mouse ----------------------------------------------------------------------------

bool GlobalSettingsPanel::refused(qint64 index) {
    // This test has a side effect, the status message, so call it only for a real attempt to
    // change the control. The index must be valid: callers rule out the -1 of FindControl first.
    if (!control(index).DontChange) return false;
    TurnOnStat(RefusedText(control(index).Caption));
    return true;
}

bool GlobalSettingsPanel::Event_MouseDown(qint64 x, qint64 y) {
    const qint64 i = FindControl(x, y);
    if (i < 0 || refused(i)) return false;
    // Set only for a press on a control that may change. After a miss or a refusal it still names
    // the earlier control, so drag and release should follow only a press that returned true.
    CurControl = i;
    GlobalParameterControl& c = control(i);
    const bool taken = c.MouseDown(x - c.Left, y - c.Top);
    repaintControl(i);
    return taken;
}

void GlobalSettingsPanel::Event_MouseDrag(qint64 x, qint64 y) {
    GlobalParameterControl& c = control(CurControl);
    // Tested without refused(), which would put up the message again at every move.
    if (c.DontChange) return;
    // Relative to the control's corner, so the values turn negative or exceed its size once the
    // pointer leaves it.
    c.MouseDrag(x - c.Left, y - c.Top, m_parts.globals);
    repaintControl(CurControl);
}

void GlobalSettingsPanel::Event_MouseUp(qint64 x, qint64 y) {
    GlobalParameterControl& c = control(CurControl);
    if (c.DontChange) return;
    c.MouseUp(x - c.Left, y - c.Top, m_parts.globals);
    repaintControl(CurControl);
}

bool GlobalSettingsPanel::Event_MouseWheel(qint64 deltaY) {
    // Uses the position stored by Event_MouseMove, as only the wheel's delta is passed in.
    const qint64 i = FindControl(msX, msY);
    if (i < 0) return false;
    // A refused control keeps the wheel too: its message shows where the
    // hand is.
    if (refused(i)) return true;
    const bool taken = control(i).MouseWheel(deltaY, m_parts.globals);
    repaintControl(i);
    return taken;
}

void GlobalSettingsPanel::Event_MouseMove(qint64 x, qint64 y) {
    msX = x;
    msY = y;
}

void GlobalSettingsPanel::mousePressEvent(QMouseEvent* event) { m_mouse.Press(*this, event); }
void GlobalSettingsPanel::mouseMoveEvent(QMouseEvent* event) { m_mouse.Move(*this, event); }
void GlobalSettingsPanel::mouseReleaseEvent(QMouseEvent* event) { m_mouse.Release(*this, event); }

void GlobalSettingsPanel::wheelEvent(QWheelEvent* event) {
    const qint64 delta = WheelDirection::Towards(*event);
    if (delta == 0) return event->ignore();
    const QPoint p = event->position().toPoint();
    // Must come before Event_MouseWheel, which would otherwise look for a control at an older
    // position.
    Event_MouseMove(p.x(), p.y());
    // Used up by the control that took it; between the controls it goes on
    // to the page.
    event->setAccepted(Event_MouseWheel(delta));
}

// --- painting --------------------------------------------------------------------------

void GlobalSettingsPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter g(this);
    PaintFace(g);
}

void GlobalSettingsPanel::PaintFace(QPainter& g) {
    // The widget has no system background, so this has to cover the whole area before the controls
    // are drawn. The labels come last and lie on top.
    Backdrops::MakeBackGround(g, width(), height());
    for (qint64 i : CntNo) control(i).GetImage(g);
    PrintLabels(g);
}

namespace {
struct Label {
    QPointF at;  // the left end of the baseline
    QString text;
};
// The labels over (or beside) the controls, in the label font's metrics.
QList<Label> labels(const GlobalControls::Controls& controls, const QList<qint64>& shown,
                    const QFontMetrics& metrics) {
    // PrintLabels and TextBoxes both take their positions from here, so the reported boxes match
    // the drawn text as long as both use the same font.
    QList<Label> out;
    for (qint64 i : shown) {
        const GlobalParameterControl& c = controls[size_t(i)];
        const qint64 tw = metrics.horizontalAdvance(c.Caption);
        // A caption wider than its control sticks out evenly: 60 pixels of text over a width of 40
        // start 10 to the left of it.
        const qint64 centred = c.Left + (c.Width - tw) / 2;
        qint64 x = 0, y = 0;
        switch (c.CntType) {
        case GlobalTable::Knob: x = centred; y = c.Top - 8; break;
        case GlobalTable::ValueBox:
            x = c.Vert ? centred : c.Left - 100;
            y = c.Vert ? c.Top - 8 : c.Top + 12;
            break;
        case GlobalTable::OnOff:
            x = c.Vert ? centred : c.Left + 40;
            y = c.Vert ? c.Top - 8 : c.Top + 16;
            break;
        default: continue;
        }
        out.append({QPointF(double(x), double(y)), c.Caption});
    }
    return out;
}
}  // namespace

void GlobalSettingsPanel::PrintLabels(QPainter& g) {
    // Set before labels() is called, since the metrics are made from the painter's current font.
    g.setFont(Fonts::System(12));
    g.setPen(Qt::white);
    for (const Label& l : labels(m_controls, CntNo, QFontMetrics(g.font()))) g.drawText(l.at, l.text);
}

QList<QRectF> GlobalSettingsPanel::TextBoxes() const {
    const QFontMetrics metrics(Fonts::System(12));
    QList<QRectF> boxes;
    // Each label's y is its baseline, so the box reaches up by the ascent and down by the descent:
    // a baseline at 92 with ascent 12 and descent 3 gives 80 to 95.
    for (const Label& l : labels(m_controls, CntNo, metrics))
        boxes.append(QRectF(l.at.x(), l.at.y() - metrics.ascent(), metrics.horizontalAdvance(l.text),
                            metrics.ascent() + metrics.descent()));
    for (qint64 i : CntNo) {
        // Adds the text places inside each control, which labels() doesn't cover.
        const DrawnControl::Places places = DrawnControl::PlacesOf(control(i));
        boxes << places.captions << places.values;
    }
    return boxes;
}

/*
 * Turns mouse drags over a square into changes of up to four parameters. The square's mouse events
 * reach PadPress, PadMove and PadRelease; PadMove calls Pad_Drag at once or leaves it to a timer,
 * and Pad_Drag scales the position, compares it with the last step and hands new values to send.
 * The four rows live in the current preset of m_presets, and the buttons mirror them in Tag and
 * caption. Menus, the wheel and loaded records change rows through setAssignment, which announces
 * recordChanged.
 */
#include "generator/PadControl.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "controls/LedToggle.h"
#include "controls/CommandButton.h"
#include "core/ResourcePictures.h"
#include "model/ModelAccess.h"
#include "model/ModelEvents.h"
#include "model/ParameterEdits.h"
#include "model/R12Module.h"

namespace {
constexpr int Side = 170;
}

PadControl::Square::Square(PadControl& pad) : QWidget(&pad), m_pad(pad) {
    setCursor(Qt::CrossCursor);
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PadControl::Square::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x10, 0x10, 0x12));
    p.drawImage(QPoint(0, 0), ResourcePictures::morphpic(), QRect(0, 0, Side, Side));
    p.setPen(QColor(0xEE, 0xBB, 0x51));
    p.drawLine(int(m_pad.Pad_X), 0, int(m_pad.Pad_X), Side);
    p.drawLine(0, int(m_pad.Pad_Y), Side, int(m_pad.Pad_Y));
}

void PadControl::Square::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pad.PadPress();
}

void PadControl::Square::mouseMoveEvent(QMouseEvent* event) {
    // A move event carries no button of its own, so the held buttons are asked.
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    m_pad.PadMove(at.x(), at.y());
}

void PadControl::Square::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    m_pad.PadRelease(at.x(), at.y());
}

PadControl::PadControl(const Parts& parts, QWidget* parent)
    : QWidget(parent),
      TimePar(100, [this] { Pad_Drag(XXX, YYY); }),
      m_parts(parts),
      m_presets(std::make_unique<PadPresets>()) {
    resize(184, 397);
    P_A_D = new Square(*this);
    auto button = [this](int left, int top, int width) {
        auto* b = new CommandButton(this);
        b->setGeometry(left, top, width, 18);
        b->SetMe(QString(), CommandButton::RaiseChanged, 202);
        // Wheel turns over the button come to eventFilter before the button sees them.
        b->installEventFilter(this);
        return b;
    };
    Presets = button(14, 201, 160);
    Pad_X_assign_A = button(34, 234, 140);
    Pad_X_assign_B = button(34, 258, 140);
    Pad_Y_assign_A = button(34, 288, 140);
    Pad_Y_assign_B = button(34, 312, 140);
    ParSync = new LedToggle(this);
    ParSync->setGeometry(34, 341, 30, 12);
    ParSync->setToolTip(QStringLiteral("Layer A and B parameter sync."));
    ResetB = new LedToggle(this);
    ResetB->setGeometry(34, 364, 30, 12);
    ResetB->setToolTip(QStringLiteral("Switch this on when the instrument's USB connection drops out while it works "
                                      "through many commands, above all with its clock set to \"Master Out\": the "
                                      "pad can send many parameter changes at once."));
    ParSync->Prepare();
    ResetB->Prepare();

    connect(Presets, &CommandButton::Changed, this, [this] {
        const QPoint at = QCursor::pos();
        // A dismissed menu gives -1, which Set_Preset ignores.
        Set_Preset(m_presets->Select_Preset(m_parts.popups, at.x(), at.y()));
    });
    const std::array<CommandButton*, 4> assigns{Pad_X_assign_A, Pad_X_assign_B, Pad_Y_assign_A, Pad_Y_assign_B};
    for (int i = 0; i < 4; ++i)
        connect(assigns[std::size_t(i)], &CommandButton::Changed, this, [this, i] {
            const QPoint at = QCursor::pos();
            const qint64 row = m_presets->GPC().Pad_Pop(m_parts.popups, at.x(), at.y());
            // A result above 999 assigns nothing, while a negative one passes and is shown as
            // NONE.
            if (row <= 999) Assign(i, row);
        });
    connect(ParSync, &LedToggle::Clicked, this, [this] {
        // Calling an empty std::function would throw, so it is tested first.
        if (m_parts.setLayerSync) m_parts.setLayerSync(ParSync->Value);
    });
    connect(&m_parts.events, &ModelEvents::padSyncChecks, this, [this](bool on) { ParSync->SetValue(on); });

    // Opening.
    P_A_D->setGeometry((width() - Side) / 2, 4, Side, Side);
    // Comes after the buttons are made, because it writes their captions and tags.
    Set_Preset(0);
}

PadControl::~PadControl() = default;

// A number outside 0-3 gives the Presets button; Wheel relies on this for its button 4.
CommandButton* PadControl::assignButton(int button) const {
    switch (button) {
    case 0: return Pad_X_assign_A;
    case 1: return Pad_X_assign_B;
    case 2: return Pad_Y_assign_A;
    case 3: return Pad_Y_assign_B;
    default: return Presets;
    }
}

void PadControl::Set_Preset(qint64 n) {
    if (n < 0) return;
    Presets->Tag = n;
    // The index has to change first: the getters below read the current preset, and SetMousePad
    // writes the rows back into it.
    m_presets->set_CurPad(n);
    SetMousePad(m_presets->get_Pad_Name(), m_presets->get_Pad_XA(), m_presets->get_Pad_XB(),
                m_presets->get_Pad_YA(), m_presets->get_Pad_YB());
}

void PadControl::SetMousePad(const QString& name, qint64 xa, qint64 xb, qint64 ya, qint64 yb) {
    Presets->SetCaption(name);
    QSignalBlocker quiet(this);  // one change for the four
    Set_PadX_A(xa);
    Set_PadX_B(xb);
    Set_PadY_A(ya);
    Set_PadY_B(yb);
    // The blocker swallows the recordChanged of each of the four setters and must be lifted before
    // the one emit below.
    quiet.unblock();
    emit recordChanged();
}

void PadControl::LoadPad(const QByteArray& record) {
    m_presets->Pad_Add(record);
    Set_Preset(m_presets->Size());
}

QString PadControl::Get_ParDescription(qint64 row) const {
    if (row < 0 || row > ProgramGenerator::GenPar_Count) return QStringLiteral("NONE");
    return m_presets->GPC().GenPar_Desc(int(row)) + QStringLiteral("  (") + QString::number(row) +
           QLatin1Char(')');
}

// Writes into the current preset itself, a factory one included, so the change is still there when
// the user comes back to it. Tag must follow the row because Wheel steps from it.
void PadControl::setAssignment(int button, qint64 row) {
    switch (button) {
    case 0: m_presets->set_Pad_XA(row); break;
    case 1: m_presets->set_Pad_XB(row); break;
    case 2: m_presets->set_Pad_YA(row); break;
    case 3: m_presets->set_Pad_YB(row); break;
    default: return;
    }
    CommandButton* b = assignButton(button);
    b->Tag = row;
    b->SetCaption(Get_ParDescription(row));
    emit recordChanged();
}

void PadControl::Set_PadX_A(qint64 row) { setAssignment(0, row); }
void PadControl::Set_PadX_B(qint64 row) { setAssignment(1, row); }
void PadControl::Set_PadY_A(qint64 row) { setAssignment(2, row); }
void PadControl::Set_PadY_B(qint64 row) { setAssignment(3, row); }

// An A button overwrites its B button: row 74 on A-X puts 74 on both, and 77 on B-X afterwards
// leaves A-X at 74. For different rows, assign A before B.
void PadControl::Assign(int button, qint64 row) {
    switch (button) {
    case 0:
        Set_PadX_A(row);
        Set_PadX_B(row);
        break;
    case 1: Set_PadX_B(row); break;
    case 2:
        Set_PadY_A(row);
        Set_PadY_B(row);
        break;
    case 3: Set_PadY_B(row); break;
    default: break;
    }
}

void PadControl::Wheel(int button, int verticalDelta) {
    if (verticalDelta == 0) return;
    CommandButton* b = assignButton(button);
    // Only the sign of the delta counts, so 120 and 360 both move one step.
    const qint64 next = b->Tag + (verticalDelta < 0 ? -1 : 1);
    if (button == 4) {
        // Back from preset 0 gives -1, which Set_Preset ignores, so the first preset stays.
        Set_Preset(ModelAccess::ClampTo(next, -1, m_presets->Size()));
        return;
    }
    // Here -1 is a real choice, no assignment. Unlike Assign, the wheel on an A button leaves the
    // B button alone.
    setAssignment(button, ModelAccess::ClampTo(next, -1, ProgramGenerator::GenUsablePar_Count));
}

// Scales by max / 170 and drops the fraction: with max 127, position 85 gives 63.5 and so 63. The
// product must be rounded to float before it is cut: at 170 the float factor yields slightly less
// than 127, which the rounding brings back to 127, where cutting the double would give 126.
qint64 PadControl::AxisValue(qint64 p, qint64 max) {
    const float factor = float(double(max) / double(Side));
    return qint64(float(double(p) * double(factor)));
}

void PadControl::send(qint64 position, qint64 value) {
    // The range test must come before the table lookup below. Layer B positions, 512 and up, are
    // held to their own descriptor's range.
    if (position < 0 || position >= 1024 || !m_parts.edits) return;
    const ParameterControl& d = m_parts.params.Descriptors[std::size_t(position)];
    // Held to the parameter's range: the left or bottom part of the square
    // gives a parameter that starts above 0 its lowest value.
    const qint64 held = value < d.Min ? d.Min : value > d.Max ? d.Max : value;
    m_parts.edits->Change(Model::ParameterEdits::Edit{position, held});
}

void PadControl::Pad_Drag(qint64 x, qint64 y) {
    Pad_X = x;
    Pad_Y = y;
    const qint64 pXA = m_presets->Par_Pad_XA(), pXB = m_presets->Par_Pad_XB();
    const qint64 pYA = m_presets->Par_Pad_YA(), pYB = m_presets->Par_Pad_YB();
    const auto& table = m_parts.params.Descriptors;
    auto max = [&](qint64 pos) { return pos >= 0 && pos < 512 ? table[std::size_t(pos)].Max : 0; };
    // A none assignment has the factor -1 (its test value moves every pixel).
    auto value = [&](qint64 p, qint64 pos) {
        return pos >= 0 ? AxisValue(p, max(pos)) : qint64(float(double(p) * -1.0));
    };
    const qint64 vXA = value(x, pXA), vXB = value(x, pXB);
    // Widget y grows downwards, so it is turned round: y 0 at the top gives 170 and the full Max,
    // y 170 gives 0.
    const qint64 vYA = value(Side - y, pYA), vYB = value(Side - y, pYB);
    Pad_ValueX = vXA;
    Pad_ValueY = vYA;
    // The layer A value decides for its axis whether both layers are sent. With A-X at none, x 40
    // gives the test value -40, so B-X still follows the mouse.
    const bool xChanged = Pad_ValueX != m_Pad_ValueX, yChanged = Pad_ValueY != m_Pad_ValueY;
    if (xChanged) {
        if (pXA >= 0) send(pXA, vXA);
        // The presets give layer A positions; the same parameter in layer B lies 512 further on,
        // so 74 is sent as 586.
        if (pXB >= 0) send(pXB + 512, vXB);
    }
    if (yChanged) {
        if (pYA >= 0) send(pYA, vYA);
        if (pYB >= 0) send(pYB + 512, vYB);
    }
    m_Pad_ValueX = Pad_ValueX;
    m_Pad_ValueY = Pad_ValueY;
    if (xChanged || yChanged) P_A_D->update();
}

void PadControl::PadPress() { Pad_ON = true; }

void PadControl::PadMove(int x, int y) {
    if (!Pad_ON) return;
    // Qt keeps sending moves to the pressed widget when the pointer leaves it, so x can be
    // negative or above 170. The limit of 170 lies one past the last pixel, and there a value
    // reaches its Max.
    XXX = qBound(0, x, Side);
    YYY = qBound(0, y, Side);
    if (!ResetB->Value) {
        Pad_Drag(XXX, YYY);
        return;
    }
    // Started once per drag; later moves just refresh XXX and YYY, which the timer's callback
    // reads at its next tick.
    if (TimePar.GetMode() != ServiceTimer::Repeating) TimePar.SetMode(ServiceTimer::Repeating);
}

void PadControl::PadRelease(int x, int y) {
    emit Pad_Mouse_Up(x, y);
    if (ResetB->Value) TimePar.SetMode(ServiceTimer::Off);
}

void PadControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QColor(0xF4, 0xF4, 0xF4));
    p.drawText(4, Presets->y() - 8, QStringLiteral("Presets:"));
    const std::pair<CommandButton*, const char*> labels[] = {
        {Pad_X_assign_A, "A-X:"}, {Pad_X_assign_B, "B-X:"}, {Pad_Y_assign_A, "A-Y:"}, {Pad_Y_assign_B, "B-Y:"}};
    for (const auto& [b, text] : labels) p.drawText(4, b->y() + 12, QString::fromLatin1(text));
    p.setPen(QColor(0x60, 0x60, 0x60));
    const QRect square = P_A_D->geometry();
    // A rectangle's far line falls at its start plus its width: x - 4 + 177 is x + 173, four
    // pixels beyond the last column x + 169, as on the left.
    p.drawRect(square.x() - 4, square.y() - 4, 177, 177);
    p.drawRect(square.x() - 2, square.y() - 2, 173, 173);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QColor(0xF7, 0xF7, 0xF7));
    p.drawText(ParSync->x() + 26, ParSync->y() + 10, QStringLiteral("Layer A-B Sync "));
    p.drawText(ResetB->x() + 26, ResetB->y() + 10, QStringLiteral("Timed reset"));
}

bool PadControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const int button = watched == Pad_X_assign_A   ? 0
                           : watched == Pad_X_assign_B ? 1
                           : watched == Pad_Y_assign_A ? 2
                           : watched == Pad_Y_assign_B ? 3
                           : watched == Presets        ? 4
                                                       : -1;
        // Qt reports a turn towards the user as negative, so -120 becomes 120 and Wheel steps
        // forward. A purely sideways turn has y 0 and goes on to the base class.
        const int turned = -static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (button >= 0 && turned != 0) {
            // Turned down (towards the user) is the next row or preset; the
            // wheel is used up there, at the first and last too.
            Wheel(button, turned);
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

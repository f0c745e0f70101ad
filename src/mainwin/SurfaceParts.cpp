/*
 * Draws plain placeholders that meet the same interfaces as the working panels, so the window can
 * call them without knowing which kind it holds. Each placeholder is widget and part in one
 * object, and Widget() returns the object itself. Setters for values it cannot show do nothing;
 * the others store what they get or ask for a repaint. The base ShowView and HideView place, show
 * and park whatever panel they are given.
 */
#include "mainwin/SurfaceParts.h"

#include <QPainter>

#include <algorithm>

#include "core/Fonts.h"
#include "mainwin/MainLayout.h"
#include "model/R12Module.h"

namespace {

// A titled frame in the instrument's look: what a group panel shows until
// its controls are built.
class FramePanel final : public QWidget, public GroupPanelPart {
public:
    FramePanel(int group, int layer, QWidget* parent) : QWidget(parent), m_group(group), m_layer(layer) {
        // paintEvent fills the whole rectangle, so Qt need not erase it first.
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        // A panel takes the size of its group; group 20 keeps its design size.
        resize(MainLayout::PanelSize(group).value_or(layer == 0 ? QSize(86, 78) : QSize(88, 94)));
    }
    QWidget* Widget() override { return this; }
    void ShowMe() override {
        // Kept apart from Qt's visibility, which is also false while a parent is hidden; IsShown
        // tells what was last asked for.
        m_shown = true;
        setVisible(true);
        update();
    }
    void HideMe() override {
        m_shown = false;
        setVisible(false);
    }
    bool IsShown() const override { return m_shown; }
    void setPosition(int left, int top) override {
        m_left = left;
        m_top = top;
        if (x() != left || y() != top) move(left, top);
    }
    int mLeft() const override { return m_left; }
    int mTop() const override { return m_top; }
    void ParamS_SetValueS() override { update(); }
    void Par_SetValue(int, int) override {}
    void ZoneS_SetValue(int, int) override {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        // Qt's one-pixel outline reaches one pixel past a QRect to the right and bottom. At 86
        // pixels wide the frame covers columns 1 to 84, leaving a one-pixel margin on both sides.
        const QRect r = rect().adjusted(1, 1, -2, -2);
        g.fillRect(rect(), QColor(0x2A2A2A));
        g.setPen(QColor(0x4A4A52));
        g.setBrush(QColor(0x202024));
        g.drawRoundedRect(r, 6, 6);
        g.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 1, 18), QColor(0x352E43));
        g.setPen(QColor(0xE8E8E8));
        g.setFont(Fonts::System(11, true));
        // A group outside the table gets an empty name instead of a read past its end.
        const QString name = m_group >= 0 && m_group < R12Module::GroupCount ? R12Module::GrpName[m_group] : QString();
        // Groups 15 and 16 carry no layer letter; elsewhere layer 0 reads "A" and any other layer
        // "B".
        const QString title = m_group == 15 || m_group == 16 ? name : name + (m_layer == 0 ? "  A" : "  B");
        g.drawText(QRect(r.left() + 8, r.top(), r.width() - 16, 20), Qt::AlignVCenter | Qt::AlignLeft, title);
    }

private:
    int m_group, m_layer;
    bool m_shown = false;
    int m_left = 0, m_top = 0;
};

// An empty graph area until the envelope graphs are built.
class FrameEnvelope final : public QWidget, public EnvelopePart {
public:
    explicit FrameEnvelope(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    QWidget* Widget() override { return this; }
    void InitializePar(int, int, int, int) override {}
    void InitializeNR(int, int, int, int) override {}
    void SetValueX(int, qint64) override {}
    void SetValueY(int, qint64) override {}
    void SetValue(int, qint64) override {}
    void PaintMeP() override {}
    void ParEnvel() override { update(); }
    void setBounds(int left, int top, int width, int height) override { setGeometry(left, top, width, height); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), QColor(0x141418));
        g.setPen(QColor(0x3A3A44));
        g.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The steps of one layer until the arpeggiator's own canvases are built: the
// note grid marks each step's note (60 rows from note 32), the velocity bars
// each step's velocity.
class FrameArp final : public QWidget, public ArpPart {
public:
    // 33 zeros, because entries 0 to 32 must exist before the caller writes through Value().
    FrameArp(bool grid, QWidget* parent) : QWidget(parent), m_grid(grid), m_value(33, 0) {
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    QWidget* Widget() override { return this; }
    void setBounds(int left, int top, int width, int height) override { setGeometry(left, top, width, height); }
    void InitializeMe() override {}
    QList<qint64>& Value() override { return m_value; }
    void Paint_Me() override { update(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), QColor(0x141418));
        g.setPen(QColor(0x2E2E36));
        // Kept fractional so rounding does not add up: at width 400 a step is 12.5, and the first
        // lines fall at 12, 25 and 37.
        const double step = width() / 32.0;
        for (int i = 1; i < 32; ++i) g.drawLine(int(i * step), 0, int(i * step), height());
        const QColor mark(0x2D8CBA);
        // The size is checked too, since holders of Value() can shorten the list.
        for (int i = 0; i < 32 && i < m_value.size(); ++i) {
            const double x = i * step + 2;
            if (m_grid) {
                constexpr int rows = 60, offset = 32;
                // Row 0 is the lowest. At height 120 a row is 2 high: note 32 is drawn at y 118
                // and note 91 at y 0. A step of 0 gives row -32 and leaves its column empty.
                const qint64 row = m_value[i] - offset;
                if (row < 0 || row >= rows) continue;
                const double h = double(height()) / rows;
                g.fillRect(QRectF(x, height() - (row + 1) * h, step - 3, h), mark);
            } else {
                // Clamped so a bar stays inside the canvas: 64 fills about half the height, 200
                // counts as 127.
                const double level = std::clamp<qint64>(m_value[i], 0, 127) / 127.0;
                g.fillRect(QRectF(x, height() * (1 - level), step - 3, height() * level), mark);
            }
        }
        g.setPen(QColor(0x3A3A44));
        g.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    bool m_grid;
    QList<qint64> m_value;
};

}  // namespace

// The returned object is also a child of parent, so the unique_ptr must let go before the parent
// deletes its children. A member of the parent's own class does so, as members are destroyed
// before the QWidget base.
std::unique_ptr<GroupPanelPart> SurfaceParts::MakeGroupPanel(int group, int layer, QWidget* parent) {
    return std::make_unique<FramePanel>(group, layer, parent);
}

std::unique_ptr<EnvelopePart> SurfaceParts::MakeEnvelope(int, int, QWidget* parent) {
    return std::make_unique<FrameEnvelope>(parent);
}

std::unique_ptr<ArpPart> SurfaceParts::MakeArp(bool grid, int, QWidget* parent) {
    return std::make_unique<FrameArp>(grid, parent);
}

// Goes with MakesView below: no panel here, and false there.
QWidget* SurfaceParts::MakeView(View, QWidget*) { return nullptr; }

bool SurfaceParts::MakesView(View) const { return false; }

// panel must not be null. It is placed before it is made visible, so it does not appear at its
// parked place first.
void SurfaceParts::ShowView(View, QWidget* panel, const QRect& area) {
    if (panel->geometry() != area) panel->setGeometry(area);
    panel->setVisible(true);
}

// Keeps x and size; the next ShowView finds the geometry changed and puts the panel back.
void SurfaceParts::HideView(View, QWidget* panel, int parkedTop) {
    panel->setVisible(false);
    panel->move(panel->x(), parkedTop);
}

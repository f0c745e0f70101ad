#include "controls/AppLook.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QIconEngine>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QRegion>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTextEdit>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace AppLook {

namespace {

// An icon fetched from its maker when it is first drawn or measured.
class IconWhenDrawn final : public QIconEngine {
public:
    explicit IconWhenDrawn(std::function<QIcon()> make) : m_make(std::move(make)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QIconEngine* clone() const override { return new IconWhenDrawn(*this); }
    QString key() const override { return QStringLiteral("IconWhenDrawn"); }

private:
    const QIcon& icon() {
        if (!m_icon) m_icon = m_make();
        return *m_icon;
    }
    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};

// Fusion, except that the arrow a menu bar shows when its menus do not fit is
// read when it is first drawn (reading it makes Qt load every picture plugin
// it has, and every menu bar asks for it when it is made), and that the
// focus frame is a ring of the look's own.
class Style final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    using QProxyStyle::polish;
    // The application's palette is the style's: Qt takes it as its own
    // (nothing the user set), and every widget draws with that palette
    // itself. A palette set on the application instead is copied into every
    // widget made, each copy a palette of its own to the style, whose cache
    // of drawn buttons, bars and sliders (keyed by the palette) then grew with
    // every window opened, up to Qt's 10 MB.
    void polish(QPalette& palette) override { palette = Palette(); }
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        const bool arrow = icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
        if (!arrow || option) return QProxyStyle::standardIcon(icon, option, widget);
        return QIcon(new IconWhenDrawn([base = QPointer<const QStyle>(baseStyle()), icon] {
            return base ? base->standardIcon(icon) : QIcon();
        }));
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) return FocusGap + FocusWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    // The frame stands over its control and its neighbours, reaching
    // FocusGap + FocusWidth beyond the control, and takes only its outer band,
    // the ring: nothing near can hide it, and it hides nothing of the control.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_FocusFrame_AboveWidget) return 1;
        if (hint == SH_FocusFrame_Mask) {
            auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returned);
            if (!mask || !option) return 0;
            const QRect inner = option->rect.adjusted(FocusWidth, FocusWidth, -FocusWidth, -FocusWidth);
            mask->region = QRegion(option->rect).subtracted(QRegion(inner));
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element != CE_FocusFrame) return QProxyStyle::drawControl(element, option, painter, widget);
        const QRectF band = QRectF(option->rect).adjusted(FocusWidth / 2.0, FocusWidth / 2.0, -FocusWidth / 2.0,
                                                          -FocusWidth / 2.0);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(QColor::fromRgb(FocusRing), FocusWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(band);
        painter->restore();
    }
};

// The controls that are ringed when they have the keyboard focus.
bool ringed(const QWidget* w) {
    if (!w || w->isWindow() || (w->window()->windowType() == Qt::Popup)) return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

// Qt's focus frame, which hides where its control lies outside the frame's
// parent as it takes the focus, and otherwise shows again only when the
// control is shown: this one shows again too when the control is moved
// into sight, as a scroll area brings a control into view after the Tab key
// gave it the focus.
class Ring final : public QFocusFrame {
public:
    using QFocusFrame::QFocusFrame;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool taken = QFocusFrame::eventFilter(watched, event);
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && widget() && widget()->isVisible() &&
            isHidden() && parentWidget() && parentWidget()->rect().intersects(geometry())) {
            raise();
            show();
        }
        return taken;
    }
};

// Keeps a focus frame on the ringed control that has the focus; it goes
// with the application. The frame lives among the control's siblings (and
// goes with them).
class FocusRings final : public QObject {
public:
    static constexpr QLatin1StringView Name{"AppLook focus rings"};
    explicit FocusRings(QApplication& app) : QObject(&app) {
        setObjectName(Name);
        connect(&app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    }

private:
    void follow(QWidget* now) {
        if (!ringed(now)) {
            if (m_frame) m_frame->setWidget(nullptr);
            return;
        }
        if (!m_frame) m_frame = new Ring(now->parentWidget());
        m_frame->setWidget(now);
    }
    QPointer<QFocusFrame> m_frame;
};

double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}
}  // namespace

double Contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette Palette() {
    const QColor ground = QColor::fromRgb(Ground), field = QColor::fromRgb(Field), raised = QColor::fromRgb(Raised);
    const QColor text = QColor::fromRgb(Text), chosen = QColor::fromRgb(Chosen);
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        const QColor words = off ? QColor::fromRgb(DisabledText) : text;
        p.setColor(group, QPalette::Window, ground);
        p.setColor(group, QPalette::WindowText, words);
        p.setColor(group, QPalette::Base, field);
        p.setColor(group, QPalette::AlternateBase, QColor(0x24, 0x24, 0x24));
        p.setColor(group, QPalette::Text, words);
        p.setColor(group, QPalette::PlaceholderText, QColor::fromRgb(DisabledText));
        p.setColor(group, QPalette::Button, raised);
        p.setColor(group, QPalette::ButtonText, words);
        p.setColor(group, QPalette::BrightText, QColor(0xFF, 0x8A, 0x80));
        p.setColor(group, QPalette::Highlight, off ? raised : chosen);
        p.setColor(group, QPalette::HighlightedText, off ? QColor::fromRgb(DisabledText) : QColor(Qt::white));
        p.setColor(group, QPalette::ToolTipBase, QColor(0x20, 0x23, 0x28));
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::Link, QColor(0x8C, 0xC6, 0xFF));
        p.setColor(group, QPalette::LinkVisited, QColor(0xC0, 0xA8, 0xFF));
        // The bevels of buttons, frames and menus.
        p.setColor(group, QPalette::Light, QColor(0x5A, 0x5A, 0x5A));
        p.setColor(group, QPalette::Midlight, QColor(0x46, 0x46, 0x46));
        p.setColor(group, QPalette::Mid, QColor(0x30, 0x30, 0x30));
        p.setColor(group, QPalette::Dark, QColor(0x18, 0x18, 0x18));
        p.setColor(group, QPalette::Shadow, QColor(0x0A, 0x0A, 0x0A));
    }
    return p;
}

void Apply(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(new Style(fusion));
    QToolTip::setPalette(Palette());
    if (!app.findChild<QObject*>(FocusRings::Name, Qt::FindDirectChildrenOnly)) new FocusRings(app);
}

}  // namespace AppLook

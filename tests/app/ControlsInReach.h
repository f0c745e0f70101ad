#pragma once
// Whether a hand can reach every control of a window on the screen: what
// the window's own design shows of each control (a widget that takes input,
// or a parameter drawn on a panel) is brought into view in each scrolling
// area it lies in, as the area's bars would bring it, and must then lie
// wholly in view, on the screen's available area (the size the screen left
// the window cuts none of it), drawn whole and the widget the window finds
// under its centre: no ground, panel or bar of the window over it.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

#include "RunningRoot.h"
#include "controls/DrawnControl.h"
#include "controls/PictureCanvases.h"
#include "model/ModelState.h"
#include "model/R12Module.h"
#include "panels/GlobalSettingsPanel.h"
#include "panels/ParameterGroupPanel.h"

// One control: the widget that draws it, where in it, and what it is.
struct Reachable {
    QPointer<QWidget> host;
    QRect rect;
    QString name;
};

// What a drawn parameter shows (caption, value, the control itself).
inline QRect drawnPlace(const ParameterControl& c) {
    const DrawnControl::Places p = DrawnControl::PlacesOf(c);
    QRectF all;
    for (const QList<QRectF>* part : {&p.captions, &p.values, &p.pictures})
        for (const QRectF& r : *part) all = all.united(r);
    return all.toAlignedRect();
}

// A widget that takes input: Qt's buttons, lists, fields, boxes and sliders
// (not the bars of a scrolling area: they go with it), and every drawn
// widget of the editor's own that holds no other (its buttons, lamps,
// displays, canvases, keyboards), but for the pictures at the window's sides.
inline bool takesInput(const QWidget& w) {
    if (qobject_cast<const QScrollBar*>(&w))
        return !(w.parentWidget() && qobject_cast<const QAbstractScrollArea*>(w.parentWidget()->parentWidget()));
    if (qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QComboBox*>(&w) ||
        qobject_cast<const QAbstractItemView*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
        qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w) ||
        qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QAbstractSlider*>(&w))
        return true;
    // Inside one of Qt's own (a list's viewport, a box's field): it is that one.
    for (const QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        const bool list = qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p);
        if (list || qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)) return false;
    }
    const QMetaObject* kind = w.metaObject();
    if (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject || qobject_cast<const QLabel*>(&w) ||
        qobject_cast<const WoodPanel*>(&w) || qobject_cast<const QScrollArea*>(&w) ||
        w.objectName() == QLatin1String("qt_scrollarea_viewport"))
        return false;
    for (const QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden()) return false;
    return true;
}

inline QString described(const QWidget& w) {
    QString name = QString::fromLatin1(w.metaObject()->className());
    if (!w.objectName().isEmpty()) name += QLatin1Char(' ') + w.objectName();
    if (auto* b = qobject_cast<const QAbstractButton*>(&w); b && !b->text().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(b->text());
    const QRect at(w.mapTo(w.window(), QPoint(0, 0)), w.size());
    return name + QStringLiteral(" at %1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
}

// A group panel of which the voice editor shows no more than a sliver: it
// begins under the ground the editor lays over that sliver.
inline bool underTheGround(const QWidget& panel) {
    const QWidget* surface = panel.parentWidget();
    const auto* ground =
        surface ? surface->findChild<QWidget*>(QStringLiteral("SurfaceGround"), Qt::FindDirectChildrenOnly) : nullptr;
    return ground && ground->isVisible() && panel.x() >= ground->x();
}

// The controls the window shows now.
inline QList<Reachable> controlsOf(QWidget& window) {
    QList<Reachable> found;
    R12Module::ParamTable& table = RunningServices().State().Params();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != &window) continue;
        if (auto* panel = qobject_cast<ParameterGroupPanel*>(w)) {
            if (underTheGround(*panel)) continue;
            for (qint64 i : panel->CntNo)
                if (const ParameterControl* c = table.At(i); c && c->Visible)
                    found.append({panel, drawnPlace(*c),
                                  QStringLiteral("layer %1 group %2 \"%3\" (byte %4)")
                                      .arg(QLatin1Char(panel->LayerType ? 'B' : 'A'))
                                      .arg(panel->GroupType)
                                      .arg(c->Caption)
                                      .arg(i)});
        } else if (auto* globals = qobject_cast<GlobalSettingsPanel*>(w)) {
            for (qint64 i : globals->CntNo) {
                const ParameterControl& c = globals->Controls()[size_t(i)];
                found.append({globals, drawnPlace(c), QStringLiteral("global \"%1\"").arg(c.Caption)});
            }
        } else if (takesInput(*w)) {
            found.append({w, w->rect(), described(*w)});
        }
    }
    return found;
}

// The widget whose size the window's size sets: a scrolling area's body, a
// main window's central widget, else the window itself. What stands in it
// is laid out by the window's own design, which may keep a control out of
// sight (a page not shown, a box parked past the window's edge).
inline const QScrollArea* scrolledBy(const QWidget& w) {
    const QWidget* viewport = w.parentWidget();
    auto* area = viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->widget() == &w ? area : nullptr;
}

inline bool isBody(const QWidget& w) {
    auto* main = qobject_cast<const QMainWindow*>(w.parentWidget());
    return w.isWindow() || scrolledBy(w) || (main && main->centralWidget() == &w);
}

inline QRect inWindow(const QWidget& w, const QRect& r) { return {w.mapTo(w.window(), r.topLeft()), r.size()}; }

// How the window stands: at its own size, where what its body cuts of a
// control is its design; or made smaller by the screen, where the screen's
// size cuts its body (a body that scrolls keeps its size either way).
enum class Sizing { Own, Smaller };

// What the window's design shows of the control, in the window: the
// control cut by what it stands in, up to the body.
inline QRect shownByDesign(const Reachable& c, Sizing sizing) {
    QRect shown = inWindow(*c.host, c.rect);
    const QWidget* p = c.host;
    for (; !isBody(*p); p = p->parentWidget()) shown &= inWindow(*p, p->rect());
    if (sizing == Sizing::Own || scrolledBy(*p)) shown &= inWindow(*p, p->rect());
    return shown;
}

// What covers the control at its place in the window, when something does:
// the widget the window finds under its centre, which takes the click there,
// unless it is the control (its host or a widget inside it); else one that
// draws over a corner of it (a caption of a see-through ground beside it
// leaves it whole). Empty when the control is drawn whole and takes the
// click at its centre.
inline QString coverOf(const Reachable& c, const QRect& place) {
    const QWidget& window = *c.host->window();
    const auto other = [&](const QPoint& p) {
        const QWidget* found = window.childAt(p);
        return found == c.host || c.host->isAncestorOf(found) ? nullptr : found ? found : &window;
    };
    const QRect inside = place.adjusted(1, 1, -1, -1);
    if (const QWidget* over = other(inside.center())) return described(*over);
    for (const QPoint& p : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()})
        if (const QWidget* over = other(p); over && !over->testAttribute(Qt::WA_TranslucentBackground))
            return described(*over);
    return {};
}

// How much of the area's viewport its shown bars stand over, across (the
// vertical bar's) and down (the horizontal bar's): the part of the viewport
// in sight is that much smaller.
inline QSize underBars(const QScrollArea& area) {
    const QWidget& viewport = *area.viewport();
    const QRect view(viewport.mapTo(&area, QPoint()), viewport.size());
    const auto over = [&](const QScrollBar* bar) {
        return bar->isVisible() ? view.intersected(QRect(bar->mapTo(&area, QPoint()), bar->size())) : QRect();
    };
    return {over(area.verticalScrollBar()).width(), over(area.horizontalScrollBar()).height()};
}

// Brings what the design shows of the control into view in each scrolling
// area it lies in, innermost first; true when it then lies wholly in view
// (not cut by the body, the area or the window), on the screen and drawn
// whole, nothing of the window over it. A control the design keeps out of
// sight counts as in view.
inline bool broughtIntoView(const Reachable& c, Sizing sizing, QString* cover = nullptr) {
    if (!c.host) return false;
    QWidget& window = *c.host->window();
    if (shownByDesign(c, sizing).isEmpty()) return true;
    for (QWidget* p = c.host->parentWidget(); p && p != &window; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(c.host)) {
            const QRect design = shownByDesign(c, sizing);
            const QRect r(area->widget()->mapFrom(&window, design.topLeft()), design.size());
            const QSize under = underBars(*area);
            area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1 + under.width(),
                                r.height() / 2 + 1 + under.height());
        }
    const QRect design = shownByDesign(c, sizing);
    QRect seen = design;
    for (const QWidget* p = c.host; p; p = p->parentWidget()) seen &= inWindow(*p, p->rect());
    const QRect onScreen(window.mapToGlobal(design.topLeft()), design.size());
    if (seen != design || !QGuiApplication::primaryScreen()->availableGeometry().contains(onScreen)) return false;
    const QString over = coverOf(c, design);
    if (cover) *cover = over;
    return over.isEmpty();
}

// The controls of the window that can't be brought into view, or are
// covered there (with what covers them).
inline QStringList outOfReach(QWidget& window, Sizing sizing) {
    QStringList out;
    for (const Reachable& c : controlsOf(window)) {
        QString cover;
        if (!broughtIntoView(c, sizing, &cover))
            out << (cover.isEmpty() ? c.name : c.name + QStringLiteral(" under ") + cover);
    }
    return out;
}

// True once every scrolling area of the window shows its bars as its range
// asks (it shows or hides them a turn of the event loop after a resize).
inline bool barsLaidOut(const QWidget& window) {
    for (const QScrollArea* area : window.findChildren<QScrollArea*>())
        for (const QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            if (area->isVisible() && bar->isVisible() != (bar->maximum() > bar->minimum())) return false;
    return true;
}

// The scrolling areas of the window that show a bar.
inline QStringList barsShown(const QWidget& window) {
    QStringList shown;
    for (const QScrollArea* area : window.findChildren<QScrollArea*>())
        if (area->window() == &window &&
            (area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible()))
            shown << described(*area);
    return shown;
}

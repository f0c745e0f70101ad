#pragma once
// The editor's windows on an X display under a window manager
// (tests/common/run_under_wm.sh), read and driven as a user sees and drives
// them: the order the window manager stacks them in, the windows named by
// what they show, a spot of a window's title bar in sight, and the
// pointer's clicks through the X server.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "Patience.h"
#include "dialogs/MessageDialog.h"

inline QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Runs an X tool to its end (a round trip to the X server: what it did is
// done).
inline void x(const QString& tool, const QStringList& arguments) {
    QProcess p;
    p.start(tool, arguments);
    ASSERT_TRUE(p.waitForFinished(Patient(20000))) << tool.toStdString() << " did not end";
    ASSERT_EQ(p.exitCode(), 0) << tool.toStdString() << ": " << p.readAllStandardError().toStdString();
}
inline void xdotool(const QStringList& arguments) { x(QStringLiteral("xdotool"), arguments); }

// The windows the window manager stacks, bottom first; read while the
// editor's event loop turns, or while it stands still.
inline QList<WId> stacking(bool loopTurns = true) {
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    EXPECT_TRUE(loopTurns ? QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, Patient(20000))
                          : p.waitForFinished(Patient(20000)))
        << "xprop did not end";
    QList<WId> order;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& m : id.globalMatch(QString::fromLatin1(p.readAllStandardOutput())))
        order << WId(m.captured().toULongLong(nullptr, 16));
    return order;
}

// The state the window manager keeps the window in (WM_STATE: "Normal",
// "Iconic" once minimised, "Withdrawn"); empty while it keeps none.
inline QString wmState(const QWidget& window) {
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("WM_STATE")});
    EXPECT_TRUE(p.waitForFinished(Patient(20000))) << "xprop did not end";
    static const QRegularExpression state(QStringLiteral("window state: (\\w+)"));
    return state.match(QString::fromLatin1(p.readAllStandardOutput())).captured(1);
}

// A window of the editor by its title, a box by its first words, a window
// without a title by its class.
inline QString nameOf(const QWidget& w) {
    if (const auto* box = qobject_cast<const MessageDialog*>(&w))
        return QStringLiteral("box \"%1\"").arg(box->Label->text().left(24));
    return w.windowTitle().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.windowTitle();
}

// A read of the stacking, bottom first, each window of the editor by its
// name, others by their ids.
inline QString named(const QList<WId>& order) {
    QStringList names;
    for (const WId id : order) {
        QString name = QStringLiteral("0x%1").arg(id, 0, 16);
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            if (w->internalWinId() != id) continue;
            name = nameOf(*w);
            if (!w->isVisible()) name += QStringLiteral(" (hidden)");
        }
        names << name;
    }
    return names.join(QStringLiteral(" < "));
}

// A spot of the window's title bar clear of the places given, on the screen,
// away from the bar's buttons at its ends (a null point when none is).
inline QPoint titleSpot(const QWidget& window, const QList<QRect>& clear) {
    const QRect frame = window.frameGeometry();
    const int y = (frame.top() + window.geometry().top()) / 2;
    for (int x = frame.left() + 60; x < frame.right() - 100; x += 8) {
        const QPoint spot(x, y);
        if (available().contains(spot) &&
            std::none_of(clear.cbegin(), clear.cend(), [&](const QRect& r) { return r.contains(spot); }))
            return spot;
    }
    return {};
}

// A click of the pointer at a spot of the screen (the X server takes the
// move before the click; no --sync: it would wait for a move that does not
// come when the pointer is there).
inline void clickAt(const QPoint& spot) {
    xdotool({QStringLiteral("mousemove"), QString::number(spot.x()), QString::number(spot.y()), QStringLiteral("click"),
             QStringLiteral("1")});
}
inline QPoint centreOf(const QWidget& control) { return control.mapToGlobal(control.rect().center()); }

// An item of the window's menu bar (by its name) chosen by the pointer: a
// click on its menu's title, then on the item once the menu shows.
inline void chooseWithThePointer(QMainWindow& window, const char* itemName) {
    QMenuBar* bar = window.menuBar();
    auto* item = bar->findChild<QAction*>(QString::fromLatin1(itemName));
    auto* menu = item ? qobject_cast<QMenu*>(item->parent()) : nullptr;
    ASSERT_NE(menu, nullptr) << "no item " << itemName << " in a menu of the bar";
    ASSERT_NO_FATAL_FAILURE(clickAt(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, Patient(5000)) &&
                QTest::qWaitForWindowExposed(menu))
        << "the menu of " << itemName << " did not open";
    ASSERT_NO_FATAL_FAILURE(clickAt(menu->mapToGlobal(menu->actionGeometry(item).center())));
}

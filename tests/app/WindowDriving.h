#pragma once
// The whole editor driven as a user drives it, every key and click going
// through the platform so that a window blocked by a modal one refuses them
// as it does on a screen; what another program does to its windows on the
// screen; the main window's input checked afterwards.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <xcb/xcb.h>

#include "Patience.h"
#include "WholeEditor.h"
#include "WindowActivation.h"
#include "app/Startup.h"
#include "app/ToolRegistry.h"
#include "dialogs/MessageDialog.h"
#include "mainwin/EditorWindow.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"
#include "transfer/ReceiveWindow.h"
#include "RunningRoot.h"

inline constexpr int WaitMs = Patient(5000);

// A click on a control as the mouse gives it: through its window, so that a
// window a modal one blocks never gets it.
inline void click(QWidget* control) {
    QWidget* window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, control->rect().center()));
}

inline void key(QWidget* window, Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window->windowHandle(), k, modifiers);
}

inline void type(QWidget* window, const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(window->windowHandle(), *c);
}

// What a window manager does when its close box is pressed.
inline void closeAsWindowManager(QWidget* window) {
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// What the X server tells the editor when another program destroyed one of
// its windows on the screen.
inline void destroyedByAnotherProgram(QWidget* window) {
    xcb_destroy_notify_event_t event{};
    event.response_type = XCB_DESTROY_NOTIFY;
    event.event = event.window = xcb_window_t(window->winId());
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
}

// The box that shows the text, while one does.
inline MessageDialog* boxShowing(const QString& text) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MessageDialog*>(w);
        if (box && box->isVisible() && box->Label->text() == text) return box;
    }
    return nullptr;
}

// Answers the box that shows the text with a click on a button, from the
// event loop (the loop of the box itself, when the box waits), once it is up.
class BoxAnswer {
public:
    BoxAnswer(const QString& text, int button) {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, text, button] {
            MessageDialog* box = boxShowing(text);
            if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
            m_poll.stop();
            parent = box->parentWidget();
            modal = box->isModal();
            click(box->cmdOK[size_t(button)]);
            answered = !box->isVisible();
        });
        m_poll.start();
    }
    QPointer<QWidget> parent;
    bool modal = false;
    bool answered = false;

private:
    QTimer m_poll;
};

class WindowRoads : public WholeEditor {
protected:
    void SetUp() override {
        WholeEditor::SetUp();
        main = App::OpenMainWindow();
        main->TimerIntr.stop();  // no splash over the window: it is not what is tested here
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        registry = &RunningServices().Tools();
    }
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class W>
    W* shown(Tool tool) {
        auto* w = qobject_cast<W*>(registry->Window(tool));
        return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
    }
    // The "Receive" window opened for the bank its request's kind names,
    // once it is on the screen.
    ReceiveWindow* shownReceive(qint64 kind) {
        ToolRequest request;
        request.kind = kind;
        registry->OpenFor(Tool::ReceiveWindow, request);
        return shown<ReceiveWindow>(Tool::ReceiveWindow);
    }
    // No modal window is left, and the main window, given the focus back as
    // a window manager gives it, takes a shortcut (Ctrl+P: "V-Piano") and a
    // click ("BANKS").
    void expectMainWindowTakesInput() {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        main->OrganizeEdit(ViewSwitch::Voice);
        EXPECT_TRUE(Activate(main, WaitMs)) << "the main window is not active";
        registry->Close(Tool::PianoWindow);
        key(main, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return registry->IsOpen(Tool::PianoWindow); }, WaitMs)) << "Ctrl+P went nowhere";
        registry->Close(Tool::PianoWindow);
        EXPECT_TRUE(Activate(main, WaitMs));
        click(main->DSPL->ParamBar->BUTB);
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->Display_Type() == ViewSwitch::Banks; }, WaitMs))
            << "the click on BANKS went nowhere";
    }

    EditorWindow* main = nullptr;
    ToolRegistry* registry = nullptr;
};

inline bool partOfTheMainWindow(Tool tool) {
    switch (tool) {
    case Tool::MainWindow:
    case Tool::VoiceEditor:
    case Tool::BanksView:
    case Tool::GlobalView:
    case Tool::GeneticsView:
    case Tool::MorpherView: return true;
    default: return false;
    }
}

// What the tools that serve something are opened for.
inline ToolRequest requestFor(Tool tool) {
    ToolRequest r;
    if (tool == Tool::Rename) r.kind = RenameKind::EditBuffer;
    if (tool == Tool::ReceiveWindow) r.kind = 1;
    if (tool == Tool::SplitPoint) r.kind = 1;
    if (tool == Tool::AddToLibrarian) r.subject = Model::Current().Edit().Program();
    return r;
}


// The editor's look as the editor itself starts it (the application object
// sets it): the texts of the menu bar, its drop-downs, the pop-up menus,
// message boxes, Preferences and the combo boxes read at 4.5 : 1 or better,
// measured on grabs; every stop of the Tab key in every window is in sight and
// marked, and the button there takes Return and Space; a start without MIDI
// tells so in "MIDI Setup"; and the windows are grabbed for looking at
// (R12_SHOT_DIR).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "SeamScope.h"
#include "app/QuitSequence.h"
#include "app/R12Application.h"
#include "app/Startup.h"
#include "controls/AppLook.h"
#include "controls/StoreListView.h"
#include "transfer/BankStaging.h"
#include "transfer/Transfers.h"
#include "core/PreferencesFolder.h"
#include "core/Preferences.h"
#include "dialogs/FileUi.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/NoticeBox.h"
#include "mainwin/VoiceEditSurface.h"
#include "mainwin/EditorWindow.h"
#include "midi/MemoryMidiLayer.h"
#include "model/ModelAccess.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"
#include "model/ParamMenus.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"
#include "model/ValueTexts.h"
#include "protocol/BankSelection.h"
#include "protocol/FileServices.h"
#include "app/ToolRegistry.h"
#include "browser/BrowserPane.h"
#include "controls/CommandButton.h"
#include "mainwin/ViewSwitch.h"
#include "toolwin/ToolWindows.h"
#include "transfer/RenameWindow.h"
#include "midi/MidiService.h"
#include "setupwin/MidiSetupWindow.h"
#include "setupwin/PortListView.h"
#include "shellwin/About.h"
#include "shellwin/SplashOverlay.h"
#include "shellwin/PreferencesWindow.h"
#include "test_datafiles_support.h"
#include "InkContrast.h"
#include "QStringPrinter.h"
#include "RunningRoot.h"

namespace {

// The contrast of the text in a part of a grab: the ground is the part's most
// common colour, the ink the colour that stands out from it the most.
double inkContrast(const QImage& shot, const QRect& part) {
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    const QRect r = part.intersected(image.rect());
    std::map<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFF];
    if (counts.empty()) return 0;
    const QRgb ground =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto& [colour, n] : counts)
        best = std::max(best, AppLook::Contrast(QColor::fromRgb(ground), QColor::fromRgb(colour)));
    return best;
}

QImage grabbed(QWidget* w) { return w->grab().toImage(); }

// How the mark of the keyboard focus on a control stands out from the
// ground it lies on: its window grabbed with the control focused and again
// without, compared pixel by pixel over the band 2 and 3 pixels off the
// control (where the ring lies, a pixel clear of it); the contrast that nine
// pixels of the band in ten reach. The shot with the focus is kept in *shot.
double focusMarkContrast(QWidget* control, QImage* shot = nullptr) {
    QWidget* window = control->window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    const QRect place(control->mapTo(window, QPoint()), control->size());
    control->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }));
    QApplication::processEvents();
    const QImage focused = grabbed(window);
    control->clearFocus();
    QApplication::processEvents();
    const QImage ground = grabbed(window);
    if (shot) *shot = focused;
    const QRect outer = place.adjusted(-3, -3, 3, 3), inner = place.adjusted(-1, -1, 1, 1);
    std::vector<double> ratios;
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!inner.contains(x, y) && focused.rect().contains(x, y))
                ratios.push_back(InkContrast::Ratio(focused.pixelColor(x, y), ground.pixelColor(x, y)));
    if (ratios.empty()) return 0;
    const auto tenth = ratios.begin() + std::ptrdiff_t(ratios.size() / 10);
    std::nth_element(ratios.begin(), tenth, ratios.end());
    return *tenth;
}

class Look : public ::testing::Test {
protected:
    void TearDown() override {
        if (started) {
            App::QuitApp([] { return true; }, [](const QString&) {});
            telling.reset();
            App::Shutdown();
        }
        PreferencesFolder::SetFolderPreference({});
    }
    // The whole start over a MIDI layer in memory (closed: no MIDI system),
    // the message boxes of the start written down; then the main window,
    // without its splash: the splash's end, 2.6 s after the window opened,
    // brings the main window to the front and takes the keys from whichever
    // window is looked at then (on a busy machine, the first one walked with
    // the Tab key). Its timer is stopped before the event loop first turns.
    EditorWindow* start(bool midi) {
        // A preferences folder of the test's own.
        EXPECT_TRUE(prefs.isValid());
        PreferencesFolder::SetFolderPreference(prefs.path());
        auto layer = std::make_unique<MemoryMidiLayer>(midi);
        layer->sources = {"Rodazed 12 MIDI 1", "Keys"};
        layer->destinations = {"Rodazed 12 MIDI 1"};
        QList<App::StartStep> steps = App::StartSteps(std::move(layer));
        for (App::StartStep& step : steps)
            if (step.name == QLatin1String("the message boxes and file dialogs"))
                step.run = [this, original = step.run] {
                    const bool done = original();
                    telling.emplace(FileServices::Messages, FileServices::SetMessages, &told);
                    return done;
                };
        App::RunStartSteps(steps);
        started = true;
        EditorWindow* w = App::OpenMainWindow();
        w->TimerIntr.stop();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        App::FinishStart();
        return w;
    }
    static void save(QWidget* w, const QString& name) { save(grabbed(w), name); }
    static void save(const QImage& image, const QString& name) {
        QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
        EXPECT_TRUE(image.save(QStringLiteral(R12_SHOT_DIR "/") + name + QStringLiteral(".png")));
    }

    QTemporaryDir prefs;
    filetest::ScriptedMessages told;
    std::optional<SeamScope<MessageBoxService>> telling;
    bool started = false;
};

TEST_F(Look, TheApplicationCarriesTheDarkLook) {
    ASSERT_NE(qobject_cast<R12Application*>(QCoreApplication::instance()), nullptr);
    EXPECT_EQ(QApplication::palette(), AppLook::Palette());
    EXPECT_EQ(QToolTip::palette(), AppLook::Palette());
    // Every text role against the grounds it is drawn on, enabled and not.
    const QPalette p = AppLook::Palette();
    struct Pair {
        QPalette::ColorRole text, ground;
    };
    const Pair pairs[] = {{QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Base},
                          {QPalette::Text, QPalette::AlternateBase}, {QPalette::ButtonText, QPalette::Button},
                          {QPalette::ButtonText, QPalette::Window}, {QPalette::HighlightedText, QPalette::Highlight},
                          {QPalette::ToolTipText, QPalette::ToolTipBase}, {QPalette::PlaceholderText, QPalette::Base},
                          {QPalette::Link, QPalette::Window}};
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const Pair& pair : pairs)
            EXPECT_GE(AppLook::Contrast(p.color(g, pair.text), p.color(g, pair.ground)), 4.5)
                << "group " << g << " roles " << pair.text << "/" << pair.ground;
}

// Every widget of every window draws with the application's palette itself,
// however many windows were opened before: the style keeps what it drew of
// buttons, bars and sliders by the palette it drew them with, so a palette
// of each widget's own (which a palette set on the application gives every
// widget made) grew that cache with every window opened, a Transmit's and a
// Receive's at each bank transfer, up to Qt's 10 MB.
TEST_F(Look, EveryWindowDrawsWithTheApplicationsPaletteItself) {
    start(true);
    R12Services& root = RunningServices();
    const qint64 application = QApplication::palette().cacheKey();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        root.Transfers().ShowAndSend(
            Transfer::BankRuns::Write_Bank(root.Transfers().Staging(), root.State().Store(), 0, 0, false));
        QWidget* window = root.Tools().Window(Tool::Transmit);
        ASSERT_TRUE(window);
        QStringList ownPalette;
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets << window;
        for (QWidget* w : widgets)
            if (w->palette().cacheKey() != application) ownPalette << w->metaObject()->className();
        EXPECT_EQ(ownPalette, QStringList());
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A menu bar is made without reading the arrow it shows when its menus do not
// fit (reading it loads every picture plugin Qt has); drawn, the arrow is
// Fusion's own.
TEST_F(Look, AMenuBarReadsItsOverflowArrowOnlyWhenItIsDrawn) {
#ifdef Q_OS_LINUX
    const auto pluginsLoaded = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("imageformats");
    };
    ASSERT_FALSE(pluginsLoaded());
    QMenuBar bar;
    bar.addMenu(QStringLiteral("File"));
    EXPECT_FALSE(pluginsLoaded());
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (QStyle::StandardPixmap arrow : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                         QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon drawn = QApplication::style()->standardIcon(arrow);
        EXPECT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn.pixmap(16).toImage(), fusion->standardIcon(arrow).pixmap(16).toImage());
    }
#else
    GTEST_SKIP() << "the loaded libraries are read from /proc";
#endif
}

// The menu bar, a drop-down, the value menu, the message boxes, the quit
// question, Qt's file dialog, Preferences and its combo box, each grabbed:
// its text stands out at 4.5 : 1 or better.
TEST_F(Look, EveryWindowReadsAtAGlance) {
    EditorWindow* window = start(true);
    QMenuBar* bar = window->menuBar();
    ASSERT_FALSE(bar->actions().isEmpty());
    const QImage barShot = grabbed(bar);
    save(barShot, QStringLiteral("menubar"));
    for (QAction* a : bar->actions()) {
        if (!a->isVisible()) continue;
        EXPECT_GE(inkContrast(barShot, bar->actionGeometry(a)), 4.5) << a->text().toStdString();
    }
    QMenu* first = bar->actions().first()->menu();
    ASSERT_NE(first, nullptr);
    first->adjustSize();
    const QImage dropShot = grabbed(first);
    save(dropShot, QStringLiteral("menu_dropdown"));
    EXPECT_GE(inkContrast(dropShot, first->actionGeometry(first->actions().first())), 4.5);
    // The value menu of the delay's clock division.
    auto values = FileUi::MakePopMenu(R12Module::ParameterMenu(R12Module::TextDelaySync, 0, 11));
    values->adjustSize();
    const QImage valueShot = grabbed(values.get());
    save(valueShot, QStringLiteral("menu_values"));
    EXPECT_GE(inkContrast(valueShot, values->actionGeometry(values->actions().first())), 4.5);

    MessageDialog box;
    box.Prepare(QStringLiteral("Data not received or received incomplete - request again?"), true, true, false);
    box.show();
    const QImage boxShot = grabbed(&box);
    save(boxShot, QStringLiteral("message_box"));
    EXPECT_GE(inkContrast(boxShot, box.Label->geometry()), 4.5);
    EXPECT_GE(inkContrast(boxShot, box.cmdOK[1]->geometry()), 4.5);

    QMessageBox quit(QMessageBox::Question, QString(), QuitSteps::QuitQuestion,
                     QMessageBox::Yes | QMessageBox::No);
    quit.show();
    const QImage quitShot = grabbed(&quit);
    save(quitShot, QStringLiteral("quit_question"));
    QLabel* quitText = quit.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(quitText, nullptr);
    EXPECT_GE(inkContrast(quitShot, quitText->geometry()), 4.5);

    QFileDialog files(nullptr, QStringLiteral("Open"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.resize(640, 400);
    files.show();
    const QImage filesShot = grabbed(&files);
    save(filesShot, QStringLiteral("file_dialog"));
    QLabel* look = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(look, nullptr);
    EXPECT_GE(inkContrast(filesShot, QRect(look->mapTo(&files, QPoint()), look->size())), 4.5);

    PreferencesWindow* prefsWindow =
        PreferencesWindow::Instance(Core::Current().Prefs, [](const auto& p) { return Preferences::Write(p); });
    prefsWindow->show();
    ASSERT_NE(prefsWindow, nullptr);
    const QImage prefsShot = grabbed(prefsWindow);
    save(prefsShot, QStringLiteral("preferences"));
    QComboBox* combo = prefsWindow->ECcom[0];
    EXPECT_GE(inkContrast(prefsShot, QRect(combo->mapTo(prefsWindow, QPoint()), combo->size())), 4.5);
    prefsWindow->close();
}

// The control that has the keyboard focus carries a mark that stands out
// from its ground at 3 : 1 or better, whatever its kind: the OK button of a
// message box, a port list of "MIDI Setup", the name field of "Rename", a
// combo box and the tab bar of Preferences.
TEST_F(Look, TheKeyboardFocusIsMarkedOnEveryKindOfControl) {
    start(true);
    MessageDialog box;
    box.Prepare(QStringLiteral("Data not received or received incomplete - request again?"), true, true, false);
    ToolWindows* tools = &RunningServices().Tools();
    const auto preferences = [] {
        PreferencesWindow* w =
            PreferencesWindow::Instance(Core::Current().Prefs, [](const auto& p) { return Preferences::Write(p); });
        w->show();
        return w;
    };
    // Each window is shown on its own (a modal one would keep the others
    // from the keyboard), its control given the focus, and closed.
    struct Case {
        const char* what;
        std::function<QWidget*()> open;  // shows the window, gives the control
        const char* shot;                // the grab kept for looking at, if any
    };
    const Case cases[] = {
        {"the message box's OK", [&] { return box.show(), box.cmdOK[1]; }, "focus_button"},
        {"the instrument's port list",
         [] {
             MidiSetupWindow* setup = MidiSetupWindow::Instance(MidiService::instance());
             setup->ShowWindow();
             return setup->cbi;
         },
         "focus_list"},
        {"the name field",
         [tools]() -> QWidget* {
             ToolRequest editBuffer;
             editBuffer.kind = RenameKind::EditBuffer;
             tools->OpenFor(Tool::Rename, editBuffer);
             for (QWidget* w : QApplication::topLevelWidgets())
                 if (auto* r = qobject_cast<RenameWindow*>(w); r && r->isVisible()) return r->EText;
             return nullptr;
         },
         "focus_field"},
        {"a combo box", [&] { return preferences()->ECcom[0]; }, "focus_combo"},
        {"a tab bar", [&] { return preferences()->TabPanel1->tabBar(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* control = c.open();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(control->window()));
        QImage shot;
        EXPECT_GE(focusMarkContrast(control, &shot), 3.0);
        if (c.shot) save(shot, QString::fromLatin1(c.shot));
        control->window()->close();
        QApplication::processEvents();
    }
}

// A control as a failure names it: its kind, its name where it has one, its
// caption and its place in its window.
std::string named(const QWidget* control) {
    if (!control) return "no control";
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    const QPoint at = control->mapTo(control->window(), QPoint());
    const QString name = control->objectName();
    return std::string(control->metaObject()->className()) + (name.isEmpty() ? "" : " " + name.toStdString()) + " \"" +
           (button ? button->text().toStdString() : std::string()) + "\" at " + std::to_string(at.x()) + "," +
           std::to_string(at.y()) + " " + std::to_string(control->width()) + "x" + std::to_string(control->height());
}

// Closes what a pressed button opened over its window meanwhile (a menu, a
// question, a file dialog), from the event loop those run, so that the keys
// can go on.
class OpenedMeanwhile {
public:
    explicit OpenedMeanwhile(QWidget* window) : m_window(window) {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
            } else if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_window) {
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        m_poll.start();
    }

private:
    QPointer<QWidget> m_window;
    QTimer m_poll;
};

// A view of the main window as a hand brings it up: the view shown, then
// a tab of the bank browser clicked or a page of the voice editor chosen.
struct MainView {
    int view;
    CommandButton* (BrowserPane::*tab)() const = nullptr;
    int page = -1;
};

// Every window the registry opens, "MIDI Setup" and every view of the main
// window, made the active window (whose keys reach its shortcuts too) and
// walked with the Tab key from where its focus stands when it opens (after
// the view before it, whose focus it may inherit; from the first Tab where no
// control has it yet), on a screen of 1024 by 768, round to a stop
// seen before: at every stop the control is whole in sight in its window and
// carries the mark of the focus, and the key goes on from it (no stop keeps
// it from the others); the window itself (whose keys play notes), or a part
// of it that is no stop (the bank grids' container, which takes the keys at
// an activation), holds the focus only where no control takes it, never as a
// stop among controls. On a push button Return and Space press that button,
// not the window's default one. Escape closes the bank loader, the SysEx
// saver and "Search", and no other.
TEST_F(Look, InEveryWindowTabStopsAreInSightAndMarkedAndTheKeysAnswerTheFocusedButton) {
    EditorWindow* main = start(true);
    ToolRegistry& registry = RunningServices().Tools();
    struct Case {
        std::variant<Tool, MainView> where;
        qint64 kind = 0;  // what the tool is opened for
        bool escapeCloses = false;
    };
    const Case cases[] = {
        {Tool::BankManager, 0},  {Tool::Snapshots, 0},     {Tool::PhantomBanks, 0},
        {Tool::WriteProgram, 0}, {Tool::Rename, RenameKind::EditBuffer},
        {Tool::SendWindow, 0},   {Tool::ReceiveWindow, 1}, {Tool::Transmit, 0},
        {Tool::TransmitQueue, 0}, {Tool::BankLoader, 0, true}, {Tool::SysexSaver, 0, true},
        {Tool::LibrarySearch, 0, true}, {Tool::ArpEditorA, 0}, {Tool::ArpTemplates, 0},
        {Tool::PatchMaker, 0},   {Tool::PianoWindow, 0},   {Tool::SplitPoint, 1},
        {Tool::XYPad, 0},        {Tool::MidiSetup, 0},     {Tool::Preferences, 0},
        {Tool::About, 0},        {Tool::OsUpdate, 0},      {Tool::AddToLibrarian, 0},
        // The bank browser as it first shows, its category and playlist
        // views, the voice editor, the global settings, the two generators
        // (wider than the window: it scrolls across), and the bank browser
        // again by its USER tab.
        {MainView{ViewSwitch::Banks}}, {MainView{ViewSwitch::Banks, &BrowserPane::BUT_CT}},
        {MainView{ViewSwitch::Banks, &BrowserPane::BUT_PL}}, {MainView{ViewSwitch::Voice, nullptr, 1}},
        {MainView{ViewSwitch::GlobalSettings}}, {MainView{ViewSwitch::Morpher}},
        {MainView{ViewSwitch::Genetics}}, {MainView{ViewSwitch::Banks, &BrowserPane::BUT_UB}},
    };
    for (const Case& c : cases) {
        const Tool* tool = std::get_if<Tool>(&c.where);
        const MainView* view = std::get_if<MainView>(&c.where);
        SCOPED_TRACE(tool ? "tool " + std::to_string(int(*tool)) : "main window view " + std::to_string(view->view));
        const auto windowNow = [&]() -> QWidget* {
            if (view) return main;
            return *tool == Tool::MidiSetup ? MidiSetupWindow::Existing(MidiService::instance())
                                            : registry.Window(*tool);
        };
        const auto shown = [&] {
            if (view) {
                main->OrganizeEdit(view->view);
                if (view->tab) {
                    auto* browser = qobject_cast<BrowserPane*>(main->PRBK());
                    if (!browser) return false;
                    QTest::mouseClick((browser->*view->tab)(), Qt::LeftButton);
                }
                if (view->page >= 0) main->EdP->ArrangeMe(view->page);
            } else {
                ToolRequest request;
                request.kind = c.kind;
                if (*tool == Tool::AddToLibrarian) request.subject = Model::Current().Edit().Program();
                registry.OpenFor(*tool, request);
            }
            const QPointer<QWidget> window = windowNow();
            if (!window) return false;
            // Active for the widgets, whose focus and shortcuts the keys
            // reach, not only for the window system: Qt takes a tool window
            // for active while the window it stands over is, and a window
            // shown again after it was hidden while active is the window
            // system's active one still, so that asking again changes
            // nothing: then the activation goes round by the main window.
            window->activateWindow();
            return QTest::qWaitFor([&] {
                if (!window) return false;
                if (QApplication::activeWindow() == window) return true;
                if (QGuiApplication::focusWindow() == window->windowHandle()) {
                    main->activateWindow();
                    window->activateWindow();
                }
                return false;
            });
        };
        const auto opened = [&] {
            if (tool) registry.Close(*tool);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return shown();
        };
        // The button with the focus again in its window, shown again where a
        // key hid it, found by its name in the window opened anew where a key
        // closed it.
        const auto backAt = [&](QPointer<QPushButton>& button, const std::string& name) {
            if (button && !button->window()->isVisible()) shown();
            if (!button || button->window() != windowNow()) {
                if (!opened()) return false;
                for (QPushButton* b : windowNow()->findChildren<QPushButton*>())
                    if (named(b) == name) button = b;
            }
            // The window system may hand the activation round meanwhile.
            return QTest::qWaitFor([&] {
                if (!button || button->window() != windowNow()) return false;
                if (!button->window()->isActiveWindow()) {
                    // A window shown again after it was hidden while active
                    // is taken for active still: the activation goes round.
                    main->activateWindow();
                    button->window()->activateWindow();
                } else if (QApplication::focusWidget() != button) {
                    button->setFocus(Qt::TabFocusReason);
                }
                return button->window()->isActiveWindow() && QApplication::focusWidget() == button;
            });
        };
        ASSERT_TRUE(opened());
        QTest::keyClick(windowNow()->windowHandle(), Qt::Key_Escape);
        EXPECT_EQ(!windowNow() || !windowNow()->isVisible(), c.escapeCloses)
            << (c.escapeCloses ? "Escape left the window open" : "Escape closed the window");
        ASSERT_TRUE(opened());
        QWidget* window = windowNow();
        SCOPED_TRACE(window->windowTitle().toStdString());
        // The window, or a part of it in sight that is no stop, holds the
        // focus at the opening: no stop.
        const auto holdsTheKeys = [&](const QWidget* w) {
            return w == window || (w->isVisible() && !(w->focusPolicy() & Qt::TabFocus));
        };
        QWidget* at = QApplication::focusWidget();
        if (!at) {
            // No control has the focus yet: the first Tab brings it to the
            // first stop.
            QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
            if (windowNow() != window || !window->isVisible()) continue;
            at = QApplication::focusWidget();
            if (!at) continue;  // a window that takes no keys
        }
        std::set<std::string> seen;
        for (int tabs = 0; tabs < 40; ++tabs) {
            if (tabs > 0) {
                QWidget* before = at;
                QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
                if (windowNow() != window || !window->isVisible()) break;  // a Tab that closes the window
                at = QApplication::focusWidget();
                if (at == before) {
                    // The only stop, or one that keeps the Tab key from the
                    // others (a table walking its cells); unless a box the
                    // last key opened over the window has the keys.
                    QStringList others;
                    for (QWidget* w : window->findChildren<QWidget*>())
                        if (w != at && w->window() == window && (w->focusPolicy() & Qt::TabFocus) &&
                            w->isVisible() && w->isEnabled() && !w->focusProxy())
                            others << QString::fromStdString(named(w));
                    const QWidget* modal = QApplication::activeModalWidget();
                    if (window->isActiveWindow() && (!modal || modal == window)) {
                        EXPECT_EQ(others, QStringList()) << "the Tab key stays on " << named(at);
                    }
                    break;
                }
                if (seen.count(named(at))) break;
                if (at == window) {
                    ADD_FAILURE() << "the Tab key stops on the window itself, where nothing shows it";
                    break;
                }
            } else if (holdsTheKeys(at)) {
                continue;
            }
            SCOPED_TRACE(named(at));
            if (!at || at->window() != window) {
                ADD_FAILURE() << "the Tab key took the focus out of the window";
                break;
            }
            seen.insert(named(at));
            // Whole in sight: within the window and within each of its
            // parents (a pane cuts what lies beyond its edge).
            const QRect place(at->mapTo(window, QPoint()), at->size());
            QRect inSight = place & window->rect();
            for (QWidget* p = at->parentWidget(); p && p != window; p = p->parentWidget())
                inSight &= QRect(p->mapTo(window, QPoint()), p->size());
            EXPECT_TRUE(at->isVisible() && inSight == place) << "a Tab stop out of sight";
            EXPECT_GE(focusMarkContrast(at), 3.0) << "a Tab stop without the mark of the focus";
            at->setFocus(Qt::TabFocusReason);
            QPointer<QPushButton> button = qobject_cast<QPushButton*>(at);
            if (!button) continue;
            const std::string name = named(button);
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
                SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Space");
                ASSERT_TRUE(backAt(button, name)) << "the button could not be reached again";
                window = windowNow();
                QPushButton* fallback = nullptr;
                for (QPushButton* b : window->findChildren<QPushButton*>())
                    if (b->isDefault() && b != button) fallback = b;
                QSignalSpy pressed(button.data(), &QPushButton::clicked);
                std::optional<QSignalSpy> defaultPressed;
                if (fallback) defaultPressed.emplace(fallback, &QPushButton::clicked);
                {
                    const OpenedMeanwhile closing(window);
                    QTest::keyClick(window->windowHandle(), key);
                }
                EXPECT_EQ(pressed.count(), 1) << "the key did not press the button that shows the focus";
                if (defaultPressed) {
                    EXPECT_EQ(defaultPressed->count(), 0) << "the key pressed the default button";
                }
            }
            // The walk goes on from the button.
            ASSERT_TRUE(backAt(button, name)) << "the button could not be reached again";
            window = windowNow();
            at = button;
        }
        if (tool) registry.Close(*tool);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A start without a MIDI system: the start tells it, and "MIDI Setup"
// says so in its status line and in its empty port lists.
TEST_F(Look, AStartWithoutMidiIsToldInMidiSetup) {
    start(false);
    // Told in a box that waits for nothing: the editor goes on looking.
    NoticeBox* notices = App::Notices();
    ASSERT_NE(notices, nullptr);
    EXPECT_EQ(notices->Shown(), QStringLiteral("Couldn't create a MIDI Client..."));
    ASSERT_TRUE(notices->Box() && notices->Box()->isVisible());
    save(notices->Box(), QStringLiteral("no_midi_client"));
    MidiSetupWindow* setup = MidiSetupWindow::Instance(MidiService::instance());
    setup->ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(setup));
    save(setup, QStringLiteral("midi_setup_no_midi"));
    EXPECT_TRUE(setup->StatC->isVisible());
    EXPECT_TRUE(setup->StatC->text().contains(QStringLiteral("No MIDI system could be opened")))
        << setup->StatC->text().toStdString();
    for (PortListView* list : {setup->cbi, setup->Cbo, setup->cbk}) {
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(list->EmptyText(), QStringLiteral("No MIDI ports found"));
    }
    setup->SetViews(1);
    save(setup, QStringLiteral("midi_setup_no_midi_keyboard"));
    setup->hide();
}

// Every window and page, grabbed for looking at.
TEST_F(Look, Screenshots) {
    EditorWindow* window = start(true);
    // A program with values spread over each range, so that knobs stand
    // everywhere on their travel (the bipolar ones left and right of 0).
    QByteArray image(ProgramFields::Size, '\0');
    for (int i = 0; i < ProgramFields::Size; ++i) {
        const ParameterControl& d = R12Module::ParV[i];
        if (d.Max > d.Min) image[i] = char(d.Min + (i * 37) % (d.Max - d.Min + 1));
    }
    ProgramImage spreadImage = ProgramImage::From(image).value();
    ProgramFields spread(spreadImage);
    spread.SetNameA("Spread Values");
    Model::Current().Edit().Load(spread.Image());
    // A bank program with the arpeggiator and unison on, in the row chosen.
    for (int program : {4, 5}) {
        ProgramImage p = *ModelAccess::Slot(1, program);
        p.SetByte(ProgramFields::ArpOn, 1);
        p.SetByte(ProgramFields::Unison, 1);
        ModelAccess::SetSlot(1, program, p);
    }
    VoiceEditSurface& surface = *window->EdP;
    for (int page = 0; page <= 11; ++page) {
        surface.ArrangeMe(page);
        save(window, QStringLiteral("page%1").arg(page, 2, 10, QLatin1Char('0')));
        if (page == 3)  // the filter's knobs, bipolar among them, three times their size
            save(grabbed(window).copy(100, 295, 350, 145).scaled(1050, 435), QStringLiteral("page03_knobs_zoomed"));
    }
    window->OrganizeEdit(1);
    BankSelection::SelectBankProgram(1, 4, false);
    save(window, QStringLiteral("banks_selected_row"));
    window->OrganizeEdit(5);
    save(window, QStringLiteral("global"));
    window->OrganizeEdit(2);
    surface.ArrangeMe(1);
    window->IntroPanel->ShowIntro(window->Content()->width(), window->Content()->height());
    save(window, QStringLiteral("splash"));
    window->IntroPanel->HideMe();

    MidiSetupWindow* setup = MidiSetupWindow::Instance(MidiService::instance());
    setup->ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(setup));
    save(setup, QStringLiteral("midi_setup_ports"));
    setup->hide();

    About* about = About::Instance();
    about->show();
    ASSERT_NE(about, nullptr);
    about->TimerCr_Action();
    save(about, QStringLiteral("about"));
    about->close();
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen, on the smallest screen the editor's windows are made for
    // (the platform's own is 800x800, where the bank manager is cut).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" R12_SMALL_SCREEN);
    R12Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "app/Startup.h"

#include "phantom/PhantomFile.h"

#include <QApplication>
#include <QDebug>
#include <QMenuBar>
#include <QMessageBox>
#include <memory>
#include <stdexcept>

#include "core/PreferencesFolder.h"
#include "core/KeptFiles.h"
#include "model/ModelAccess.h"
#include "model/ModelState.h"
#include "dialogs/FileUi.h"
#include "controls/WaitingBox.h"
#include "controls/WindowsOnScreen.h"
#include "dialogs/NoticeBox.h"
#include "protocol/FileServices.h"
#include "midi/KeyCodes.h"
#include "midi/KeyPiano.h"
#include "setupwin/MidiSetupWindow.h"
#include "midi/MidiLayer.h"
#include "midi/MidiService.h"
#include "app/R12Application.h"
#include "app/PianoServices.h"
#include "app/BrowserDrags.h"
#include "app/OutsideDestroy.h"
#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "app/AfterFirstFrame.h"
#include "app/StartObjects.h"
#include "app/ToolsMain.h"
#include "app/ToolsPiano.h"
#include "app/ToolRegistry.h"
#include "arp/ArpTemplateLibrary.h"
#include "app/AppSettings.h"
#include "app/QuitSequence.h"
#include "commands/CommandService.h"
#include "commands/ProgramCommands.h"
#include "mainwin/EditorWindow.h"
#include "mainwin/MainWindowSeams.h"
#include "mainwin/PanelParts.h"
#include "app/PanelWiring.h"
#include "menus/MenuBars.h"
#include "menus/QtMenuBar.h"
#include "shellwin/PreferencesWindow.h"

namespace App {

namespace {
struct MainWindow;
struct ApplicationBar;
// The objects of the run, held by the application object (below); the rest
// are in StartObjects.h.
std::unique_ptr<MainWindow>& mainWindow();
std::unique_ptr<ApplicationBar>& appBar();

// The computer keyboard's player and the piano windows' note sender: a child
// of the root, made with it.
PianoServices* pianoOf(R12Services* services) {
    return services ? services->findChild<PianoServices*>() : nullptr;
}

// The main window's way out: the quit question (Yes/No), then the saves.
class QuitRoad final : public EditorWindow::QuitRoad {
public:
    bool QuitApp() override {
        return App::QuitApp(
            [] {
                // Over the main window, so that it stays in front of it. The
                // log says that the editor waits for the answer.
                qInfo().noquote() << "asking:" << QuitSteps::QuitQuestion;
                QMessageBox question(QMessageBox::Question, QString(), QuitSteps::QuitQuestion,
                                     QMessageBox::Yes | QMessageBox::No, MainWindowWidget());
                question.setDefaultButton(QMessageBox::No);
                WaitingBox waiting(question, MainWindowWidget());
                return question.exec() == QMessageBox::Yes;
            },
            [](const QString& text) { ModelAccess::ShowMessage(text); });
    }
};

// The main window with what it is built of; the panels of other folders
// join through the parts as they are built. The window is registered as a
// tool with its views, and the objects over it stand in the seams of the
// lower layers, for as long as it exists.
struct MainWindow {
    explicit MainWindow(R12Services* root) : services(root) {
        if (services) {
            drags = std::make_unique<BrowserDrags>(services->Library().Drags(), nullptr);
            parts.BankDrags = drags.get();
            parts.Browser = &services->Browser();
            parts.Generators = &services->Generators();
            WirePanels(parts, *services);
            parts.SplitPoint = [this](qint64 parameter) {
                ToolRequest request;
                request.kind = parameter;
                services->Tools().OpenFor(Tool::SplitPoint, request);
            };
        }
        Model::State& state = services ? services->State() : Model::Current();
        if (!services) {
            ownPrograms = std::make_unique<ProgramCommands>(ProgramCommands::Parts{noTools, state.Store(), state.Edit(), state.Current(), nullptr, &state.Popups});
            ownCommands = std::make_unique<CommandService>(
                CommandService::Parts{state.Edit(), state.Clips(), state.Current(), noTools, *ownPrograms, {}});
        }
        CommandService& commands = services ? services->Commands() : *ownCommands;
        parts.Commands = &commands;
        window = std::make_unique<EditorWindow>(parts, services ? services->Tools() : noTools, commands, state.Edit(), &quit);
        seams = std::make_unique<MainWindowSeams>(*window, state.Edit(), state.Current(), state.CategoryLabels());
        commands.SetSurface(&seams->surface);
        if (services) {
            services->Midi().SetSliderPanel(&seams->sliders);
            RegisterMainWindow(services->Tools(), *window);
            if (PianoServices* piano = pianoOf(services)) {
                RegisterSplitPoint(services->Tools(), *window, services->State(), piano->Notes());
                piano->PlayKeysTypedIn(*window);
            }
            // Bound again: the commands of the views just registered.
            window->BindMenu();
        }
    }
    ~MainWindow() {
        if (services) {
            UnregisterMainWindow(services->Tools());
            services->Midi().SetSliderPanel(nullptr);
        }
        window->Commands().SetSurface(nullptr);
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    R12Services* services;  // outlives the window; none when its start failed
    ToolRegistry noTools;   // without the services: no tool opens
    std::unique_ptr<ProgramCommands> ownPrograms;  // without the services: the commands over noTools
    std::unique_ptr<CommandService> ownCommands;
    std::unique_ptr<BrowserDrags> drags;  // the browser pane's drags, over the root's broker
    PanelParts parts{services ? &services->Tools() : nullptr};
    QuitRoad quit;
    std::unique_ptr<EditorWindow> window;
    std::unique_ptr<MainWindowSeams> seams;
};


// The application's own bar: "Edit" > "Voice" shows the main window. On
// macOS it stands when no window of the editor is in front; elsewhere a bar
// belongs to a window, so there it only holds its binding.
struct ApplicationBar {
    Menus::MenuHandlers handlers;
    std::unique_ptr<Menus::AppMenuBar> tree = Menus::MenuBar::Make<Menus::AppMenuBar>();
    std::unique_ptr<QMenuBar> bar;
};

// What the application object holds for the editor's run: the composition
// root, the main window, the application's own bar, and the widget services
// of the file code and the computer keyboard's key state (made by their
// start steps), and from the first the watch that closes the windows other
// programs destroy on the screen and the one that keeps every window opening
// wholly on the screen. A child of the application object, made
// at its first use and freed by Shutdown (or with the application object);
// members go in the order Shutdown frees them.
struct AppObjects final : QObject {
    explicit AppObjects(QObject* application)
        : QObject(application),
          outsideDestroy(std::make_unique<OutsideDestroy>()),
          onScreen(std::make_unique<WindowsOnScreen>()) {}
    std::unique_ptr<OutsideDestroy> outsideDestroy;
    std::unique_ptr<WindowsOnScreen> onScreen;
    std::unique_ptr<KeyCodes> keys;
    std::unique_ptr<FileUi::Services> fileUi;
    std::unique_ptr<R12Services> services;
    // What the start leaves for after the main window's first frame; it
    // works on the services' objects, so it goes before them.
    std::unique_ptr<AfterFirstFrame> later;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<ApplicationBar> appBar;
};

AppObjects* existingObjects() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return nullptr;
    for (QObject* child : application->children())
        if (auto* objects = dynamic_cast<AppObjects*>(child)) return objects;
    return nullptr;
}

AppObjects& objects() {
    if (AppObjects* existing = existingObjects()) return *existing;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) throw std::logic_error("the editor started before its application object");
    return *new AppObjects(application);
}

std::unique_ptr<MainWindow>& mainWindow() { return objects().main; }
std::unique_ptr<ApplicationBar>& appBar() { return objects().appBar; }
}  // namespace

std::unique_ptr<R12Services>& root() { return objects().services; }
std::unique_ptr<FileUi::Services>& fileUi() { return objects().fileUi; }
std::unique_ptr<KeyCodes>& keys() { return objects().keys; }
std::unique_ptr<AfterFirstFrame>& later() { return objects().later; }
QWidget* MainWindowWidget() { return mainWindow() ? mainWindow()->window.get() : nullptr; }

QStringList RunStartSteps(const QList<StartStep>& steps) {
    QStringList failed;
    for (const StartStep& step : steps) {
        bool done = false;
        R12Application::Guard([&] { done = step.run && step.run(); });
        if (!done) {
            qWarning().noquote() << "start-up step failed:" << step.name;
            failed << step.name;
        }
    }
    if (!failed.isEmpty())
        FileServices::Tell(QStringLiteral("Some parts of the editor could not be started: %1. "
                                          "The editor goes on without them; some functions may not work.")
                               .arg(failed.join(QStringLiteral(", "))));
    return failed;
}

void Start(std::unique_ptr<MidiLayer> midiLayer) {
    RunStartSteps(StartSteps(std::move(midiLayer)));
}

bool QuitApp(const std::function<bool()>& confirm, const std::function<void(const QString&)>& tell) {
    // Before the start or after the end nothing is open and nothing to save.
    if (!root()) return false;
    // The files the start had still to take in are taken in whole first, so
    // that no save writes less than they hold (and one that could not be
    // read is held, and named below).
    FinishStart();
    QList<QuitSteps::SaveStep> saves = QuitSaves(&root()->Generators(), &root()->Library().Library());
    // Before MIDI stops: no note may go on sounding.
    saves.prepend({QString(), [](QString&) {
                       if (root()) root()->Tools().Close(Tool::PianoWindow);
                       if (PianoServices* piano = pianoOf(root().get())) piano->Piano().ReleaseAll();
                       return true;
                   }});
    if (root()) {
        // The arpeggiator templates, once their window was made this run.
        saves.append({ArpTemplateLibrary::LibraryFile,
                       [](QString& why) { return !root() || root()->ArpTemplates().SaveAtQuit(&why); }});
        // The phantom banks last.
        saves.append({PhantomFile::FileName, [](QString& why) {
                          return PhantomFile::Save(KeptFiles::Run(), root()->Phantom(),
                                                  PhantomFile::Path(PreferencesFolder::Path()), &why);
                      }});
    }
    // Every kept file still held is named once, whether or not a save above
    // came to it.
    for (const KeptFiles::Held& held : KeptFiles::Run().HeldFiles())
        saves.append({held.name, [why = held.why](QString& reason) {
                          reason = why;
                          return false;
                      }});
    return root()->Quit().Run(confirm, saves, tell);
}

bool Quited() { return root() && root()->Quit().Quited(); }

EditorWindow* OpenMainWindow() {
    if (!mainWindow()) mainWindow() = std::make_unique<MainWindow>(root().get());
    mainWindow()->window->show();
    // The first frame comes first; what the start left follows it.
    if (later()) later()->Watch(*mainWindow()->window);
    return mainWindow()->window.get();
}

void FinishStart() {
    if (later()) R12Application::Guard([] { later()->Finish(); });
    // A MIDI layer still being made is not waited for (its server may never
    // answer): MIDI does not start in the quit, which writes back the port
    // file the start read.
    if (root()) R12Application::Guard([] { root()->LeaveMidiOpening(); });
}

QMenuBar* ApplicationMenuBar() {
    if (!appBar() && root()) {
        appBar() = std::make_unique<ApplicationBar>();
        appBar()->handlers.Add(QStringLiteral("VoiceMenu"), [] {
            OpenMainWindow();
            return true;
        });
        appBar()->bar.reset(Menus::MakeQMenuBar(*appBar()->tree, appBar()->handlers, nullptr));
    }
    return appBar() ? appBar()->bar.get() : nullptr;
}

NoticeBox* Notices() { return root() ? root()->findChild<NoticeBox*>() : nullptr; }

void EndModalLoops() {
    // Every loop running now ends, and any opened from here on ends at once
    // (until the application's own loop starts anew).
    QCoreApplication::exit(0);
}

void Shutdown() {
    // The Preferences window writes its file when it closes; one still open
    // at the end closes here, so picks made in it are kept.
    R12Application::Guard([] {
        if (PreferencesWindow* prefs = PreferencesWindow::Existing()) prefs->close();
    });
    R12Application::Guard([] { appBar().reset(); });
    R12Application::Guard([] { mainWindow().reset(); });
    R12Application::Guard([] { later().reset(); });
    R12Application::Guard([] { if (MidiService* m = MidiService::Current()) MidiSetupWindow::Destroy(*m); });
    R12Application::Guard([] {
        if (root()) root()->StopTimers();
    });
    // Nothing asks for keys or dialogs any more (the pop-up menus go with the
    // root's state).
    if (fileUi()) {
        if (FileServices::Dialogs() == &fileUi()->dialogs) FileServices::SetDialogs(nullptr);
        if (FileServices::Messages() == &fileUi()->messages) FileServices::SetMessages(nullptr);
    }
    root().reset();
    fileUi().reset();
    keys().reset();
    delete existingObjects();
}

}  // namespace App

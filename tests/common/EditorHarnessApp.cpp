// The harness' steps that need the application's windows (r12_app): the
// main window, the tool windows of the start and the whole editor.
#include <QTest>

#include "EditorHarness.h"
#include "app/BrowserDrags.h"
#include "app/LibraryRoot.h"
#include "app/PanelWiring.h"
#include "app/PianoServices.h"
#include "app/R12Services.h"
#include "app/Startup.h"
#include "app/ToolRegistry.h"
#include "app/ToolsArp.h"
#include "app/ToolsLibrary.h"
#include "app/ToolsMain.h"
#include "app/ToolsPhantom.h"
#include "app/ToolsPiano.h"
#include "app/ToolsTransfer.h"
#include "commands/CommandService.h"
#include "controls/KnobFilm.h"
#include "mainwin/EditorWindow.h"
#include "mainwin/MainWindowSeams.h"
#include "mainwin/PanelParts.h"
#include "midi/MidiService.h"
#include "model/ModelState.h"
#include "protocol/FileServices.h"
#include "protocol/ProtocolState.h"
#include "setupwin/MidiSetupWindow.h"

using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

namespace {

// The main window with what it is built of; the seams go before the window,
// the window before its panels and the browser's drags.
struct HeldMainWindow {
    // The parts point at the drags in this same object, so it must stay where it was made; the
    // caller holds it by pointer. The root is kept by reference and must outlive it.
    explicit HeldMainWindow(R12Services& s) : drags(s.Library().Drags(), nullptr), parts(&s.Tools()) {
        parts.BankDrags = &drags;
        App::WirePanels(parts, s);  // as the start does
        // Set after the wiring, so this is the one that stands. The parameter's number travels as
        // the request's kind.
        parts.SplitPoint = [&s](qint64 parameter) {
            ToolRequest request;
            request.kind = parameter;
            s.Tools().OpenFor(Tool::SplitPoint, request);
        };
    }
    BrowserDrags drags;
    PanelParts parts;
    std::unique_ptr<EditorWindow> window;
    std::unique_ptr<MainWindowSeams> seams;
};

AssertionResult shown(EditorHarness& h, EditorWindow* window) {
    if (!window) return AssertionFailure() << "no main window";
    // Noted before the window is shown, so MainWindow() gives it even when the wait below fails.
    // That wait has Qt's own time limit, not the harness' patience.
    h.SetMainWindow(window);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return AssertionFailure() << "the main window was never shown";
    return AssertionSuccess();
}

// The computer keyboard's player and the piano windows' note sender, a child
// of the root as the start makes it.
PianoServices& pianoOf(R12Services& s) {
    // Looks for one already made, so steps that ask in turn share it. A new one belongs to the
    // root, which deletes it; callers only borrow it.
    if (auto* piano = s.findChild<PianoServices*>()) return *piano;
    return *new PianoServices(s.Midi(), &s);
}

// A registration with the root's registry, which goes with the root.
EditorHarness::Step registration(std::function<void(R12Services&)> enter) {
    // The services are asked for when the step runs, because no root exists yet while the builder
    // is being called. Such a step cannot fail.
    return [enter = std::move(enter)](EditorHarness& h) {
        enter(h.Services());
        return AssertionSuccess();
    };
}

}  // namespace

EditorHarness::Builder& EditorHarness::Builder::WithMainWindow() {
    // Runs late in build(), after the model is filled, the tool windows are registered and MIDI
    // has started.
    m_mainWindow = [](EditorHarness& h) -> AssertionResult {
        // The start loads the knobs' picture strip; the window alone does not.
        if (KnobFilm::KnobFilmImage_sm().isNull()) KnobFilm::Load_Knob_PH();
        // Here the application makes the window, and the harness only keeps a pointer to it;
        // nothing below is needed.
        if (h.m_wholeEditor) return shown(h, App::OpenMainWindow());
        R12Services& s = h.Services();
        // Shared, because the undo step is kept in a std::function, which must be copyable, and
        // the held object is not.
        auto main = std::make_shared<HeldMainWindow>(s);
        // Filled in before the window is made from the parts.
        main->parts.Commands = &s.Commands();
        main->window = std::make_unique<EditorWindow>(main->parts, s.Tools(), s.Commands(), s.State().Edit());
        main->seams = std::make_unique<MainWindowSeams>(*main->window, s.State().Edit(), s.State().Current(),
                                                        s.State().CategoryLabels());
        // Added first, so undone last of this step's four: the registration goes, then the
        // sliders' scope, then the surface's, and only then the window and the seams those scopes
        // point into.
        h.OnTeardown([main]() mutable { main.reset(); });
        h.Keep(SeamScope<ProtocolSeams::EditSurface>(s.Commands(), &CommandService::SetSurface, &main->seams->surface));
        h.Keep(SeamScope<MidiHooks::SliderPanel>(s.Midi(), &MidiService::SetSliderPanel, &main->seams->sliders));
        App::RegisterMainWindow(s.Tools(), *main->window);
        PianoServices& piano = pianoOf(s);
        App::RegisterSplitPoint(s.Tools(), *main->window, s.State(), piano.Notes());
        piano.PlayKeysTypedIn(*main->window);
        h.OnTeardown([&s] { App::UnregisterMainWindow(s.Tools()); });
        // Bound again: the commands of the views just registered.
        main->window->BindMenu();
        return shown(h, main->window.get());
    };
    return *this;
}

// Tool steps run in the order their calls were made, unlike the rest of the build. An `ask` left
// out is passed on empty.
EditorHarness::Builder& EditorHarness::Builder::WithTransferWindows(AskLater ask) {
    m_tools.push_back(registration([ask](R12Services& s) { App::RegisterTransferWindows(s.Tools(), s, ask); }));
    return *this;
}

EditorHarness::Builder& EditorHarness::Builder::WithArpWindows() {
    m_tools.push_back(
        registration([](R12Services& s) { App::RegisterArpWindows(s.Tools(), s.State(), s.ArpTemplates()); }));
    return *this;
}

EditorHarness::Builder& EditorHarness::Builder::WithPhantomWindows() {
    m_tools.push_back(registration([](R12Services& s) { App::RegisterPhantomWindows(s.Tools(), s); }));
    return *this;
}

EditorHarness::Builder& EditorHarness::Builder::WithBankManager() {
    m_tools.push_back(registration([](R12Services& s) { App::RegisterBankManager(s.Tools(), s); }));
    return *this;
}

EditorHarness::Builder& EditorHarness::Builder::WithSetupWindow() {
    // Written out rather than made with registration(), since it has something to undo. As a tool
    // step it runs before build() starts MIDI, so the hooks are there when the ports open.
    m_tools.push_back([](EditorHarness& h) {
        MidiSetupWindow::InstallHooks(h.Services().Midi(), Core::Current().LoadFlag);
        h.OnTeardown([] {
            // Looked up again at the end instead of kept from the start, and skipped when no
            // service is left.
            if (MidiService* m = MidiService::Current()) MidiSetupWindow::Destroy(*m);
        });
        return AssertionSuccess();
    });
    return *this;
}

EditorHarness::Builder& EditorHarness::Builder::WithWholeEditor(std::unique_ptr<MidiLayer> layer) {
    // Kept in the builder, because a step must be copyable and a unique_ptr captured in it would
    // not be.
    m_layer = std::move(layer);
    // Runs within Build(), while the builder lives.
    m_wholeEditor = [this](EditorHarness& h) -> AssertionResult {
        // Taken out of the builder, so the layer serves one build only.
        std::unique_ptr<MidiLayer> midi = std::move(m_layer);
        // With the simulator, the layer chosen by Over() replaces any layer given.
        if (m_simulator) midi = LayerOver(m_over);
        QList<App::StartStep> steps = App::StartSteps(std::move(midi));
        if (m_messages || m_dialogs)
            for (App::StartStep& step : steps)
                if (step.name == QLatin1String("the message boxes and file dialogs"))
                    step.run = [&h, messages = m_messages, dialogs = m_dialogs] {
                        if (messages)
                            h.Keep(SeamScope<MessageBoxService>(FileServices::Messages, FileServices::SetMessages,
                                                                messages));
                        if (dialogs)
                            h.Keep(
                                SeamScope<FileDialogService>(FileServices::Dialogs, FileServices::SetDialogs, dialogs));
                        return true;
                    };
        // Set before the steps run; build() reads it to leave MIDI alone, and the main window's
        // step to open the application's window.
        h.m_wholeEditor = true;
        // Only stored here; build() calls it once the main window, if wanted, is up.
        h.m_finishStart = [] { App::FinishStart(); };
        // The quit's saves first, then the scopes of the start, then the end.
        h.OnTeardown([] { App::Shutdown(); });
        const QStringList failed = App::RunStartSteps(steps);
        // Added after the steps have put their scopes on the list, so it runs before those scopes
        // end, and Shutdown, added before them, runs after. It is also added before the failures
        // are looked at, so a start that failed part way is still quit.
        h.OnTeardown([] { App::QuitApp(); });
        if (!failed.isEmpty()) return AssertionFailure() << "start steps failed: " << failed.join(", ").toStdString();
        return AssertionSuccess();
    };
    return *this;
}

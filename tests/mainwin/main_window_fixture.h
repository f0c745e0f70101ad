// The main window's test fixture: the window offscreen over the in-memory
// MIDI wire, with panels that record what they are given.
#pragma once

#include <gtest/gtest.h>
#include "generator/GeneratorRoot.h"
#include "model/ModelState.h"
#include "commands/CommandService.h"

#include <QDir>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>

#include "Patience.h"
#include "app/LibraryRoot.h"
#include "app/PianoServices.h"
#include "app/ToolsMain.h"
#include "app/ToolRegistry.h"
#include "controls/KnobFilm.h"
#include "controls/PictureCanvases.h"
#include "mainwin/EditorWindow.h"
#include "mainwin/MainWindowSeams.h"
#include "mainwin/MainLayout.h"
#include "mainwin/PanelParts.h"
#include "app/PanelWiring.h"
#include "mainwin/TopPanel.h"
#include "mainwin/ViewSwitch.h"
#include "controls/CommandButton.h"
#include "panels/ParameterGroupPanel.h"
#include "menus/MenuHandlers.h"
#include "model/ModelAccess.h"
#include "model/ModelSenders.h"
#include "commands/ProgramCommands.h"
#include "protocol/ParameterPath.h"
#include "model/ParamMenus.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"
#include "EditorHarness.h"
#include "proto_wire.h"
#include "files/KeptDataFiles.h"
#include "protocol/BankQueue.h"
#include "protocol/SysexExchange.h"
#include "midi/MidiService.h"
#include "shellwin/SplashOverlay.h"
#include "SimInstrument.h"
#include "protocol/ProtocolState.h"

// One fixture for every test file of the main window: a class of the same
// name in each file's unnamed namespace would be a different fixture to
// GoogleTest when the files are compiled one by one.
namespace MainWindowTests {

const QByteArray EditRequest = QByteArray::fromHex("F0012A06F7");

// Envelope graphs and arpeggiator canvases that remember what they were given.
struct RecordedEnvelope final : QWidget, EnvelopePart {
    explicit RecordedEnvelope(QWidget* p) : QWidget(p) {}
    QWidget* Widget() override { return this; }
    void InitializePar(int a, int d, int s, int r) override { par = {a, d, s, r}; }
    void InitializeNR(int a, int d, int s, int r) override { nrpn = {a, d, s, r}; }
    void SetValueX(int point, qint64 v) override { x[point] = v; }
    void SetValueY(int point, qint64 v) override {
        if (v >= 0 && v <= 127) y[point] = v;
    }
    void SetValue(int, qint64) override {}
    void PaintMeP() override { ++paints; }
    void ParEnvel() override {}
    void setBounds(int l, int t, int w, int h) override { setGeometry(l, t, w, h); }
    std::array<int, 4> par{}, nrpn{};
    std::map<int, qint64> x, y;
    int paints = 0;
};
struct RecordedArp final : QWidget, ArpPart {
    explicit RecordedArp(QWidget* p) : QWidget(p), value(33, -1) {}
    QWidget* Widget() override { return this; }
    void setBounds(int l, int t, int w, int h) override { setGeometry(l, t, w, h); }
    void InitializeMe() override {}
    QList<qint64>& Value() override { return value; }
    void Paint_Me() override { ++paints; }
    QList<qint64> value;
    int paints = 0;
};
struct RecordingParts : PanelParts {
    std::unique_ptr<EnvelopePart> MakeEnvelope(int, int, QWidget* parent) override {
        return std::make_unique<RecordedEnvelope>(parent);
    }
    std::unique_ptr<ArpPart> MakeArp(bool, int, QWidget* parent) override { return std::make_unique<RecordedArp>(parent); }
};

struct Refusing : EditorWindow::QuitRoad {
    bool refuse = true;
    int asked = 0;
    bool QuitApp() override {
        ++asked;
        return refuse;
    }
};

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The start loads the knobs' picture strip; the window alone does not.
        if (KnobFilm::KnobFilmImage_sm().isNull()) KnobFilm::Load_Knob_PH();
        image = SimInstrument::makeImage(3, "MAIN WINDOW");
        harness = EditorHarness::Builder().WithEditBuffer(image).Build();
        ASSERT_TRUE(harness->Started());
        services = &harness->Services();
        for (PanelParts* p : {static_cast<PanelParts*>(&parts), &plainParts}) App::WirePanels(*p, *services);
        QObject::connect(services, &R12Services::userMessage, services, [this](const QString& t) { messages << t; });
        wire.start(*services);
        harness->OnTeardown([this] { dropWindow(); });
        makeWindow(parts);
    }
    void TearDown() override {
        harness.reset();
        wire.stop();
    }
    // The window over the root's tool windows, registered there with its
    // views, and the objects over it in the seams of the lower layers, as
    // the start makes it.
    void makeWindow(SurfaceParts& with) {
        dropWindow();
        window = std::make_unique<EditorWindow>(with, services->Tools(), services->Commands(), services->State().Edit(), &quit);
        seams = std::make_unique<MainWindowSeams>(*window, services->State().Edit(), services->State().Current(),
                                                  services->State().CategoryLabels());
        surfaceSeam.emplace(services->Commands(), &CommandService::SetSurface, &seams->surface);
        sliderSeam.emplace(services->Midi(), &MidiService::SetSliderPanel, &seams->sliders);
        App::RegisterMainWindow(services->Tools(), *window);
        window->BindMenu();
    }
    void dropWindow() {
        App::UnregisterMainWindow(services->Tools());
        surfaceSeam.reset();
        sliderSeam.reset();
        seams.reset();
        window.reset();
    }
    // Shown as the start shows it, but without the splash unless the test is
    // about it: the splash comes up over the window 200 ms after it shows, and
    // a test that a busy machine holds that long would work under it.
    void open(bool splash = false) {
        window->show();
        if (!splash) window->TimerIntr.stop();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    int requests() const { return int(wire.sent().count(EditRequest)); }
    VoiceEditSurface& surface() { return *window->EdP; }
    bool panelShown(int layer, int group) { return window->PanelVisible(layer, group); }
    RecordedEnvelope& env(int layer, int group) {
        return *dynamic_cast<RecordedEnvelope*>(layer == 0 ? surface().EnvA(group) : surface().EnvB(group));
    }
    RecordedArp& arp(bool grid, int layer) {
        return *dynamic_cast<RecordedArp*>(grid ? surface().Arp_Surf(layer) : surface().Arp_Vel(layer));
    }
    bool choose(const char* item) {
        return window->Handlers().Run(QLatin1String(item)).has_value();
    }

    Wire wire;
    std::unique_ptr<EditorHarness> harness;
    R12Services* services = nullptr;
    RecordingParts parts;
    PanelParts plainParts;
    Refusing quit;
    std::unique_ptr<EditorWindow> window;
    std::unique_ptr<MainWindowSeams> seams;
    std::optional<SeamScope<ProtocolSeams::EditSurface>> surfaceSeam;
    std::optional<SeamScope<MidiHooks::SliderPanel>> sliderSeam;
    QByteArray image;
    QStringList messages;
};

}  // namespace MainWindowTests

using namespace MainWindowTests;

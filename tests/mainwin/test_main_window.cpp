// The main window offscreen over the in-memory MIDI wire: opening, views and
// what they ask of the instrument, pages of the edit surface with their
// graphs and canvases, the menu commands, keys, the layer-sync switch, and
// screenshots of the window at its default size.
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

#include "app/PianoServices.h"
#include "app/ToolsMain.h"
#include "app/ToolRegistry.h"
#include "controls/Rudidor_Knob.h"
#include "controls/WoodClass.h"
#include "mainwin/EditX.h"
#include "mainwin/MainWindowSeams.h"
#include "mainwin/MainLayout.h"
#include "mainwin/PanelParts.h"
#include "app/PanelWiring.h"
#include "mainwin/TopFrame.h"
#include "mainwin/ViewSwitch.h"
#include "controls/QorBut.h"
#include "panels/Group_Class.h"
#include "menus/MenuHandlers.h"
#include "model/Declaration_Module.h"
#include "model/ModuleNew.h"
#include "commands/ProgramCommands.h"
#include "protocol/ModuleNew_Path.h"
#include "model/ParamMenus.h"
#include "model/QOR_PROGRAM.h"
#include "model/R12Module.h"
#include "EditorHarness.h"
#include "proto_wire.h"
#include "files/VOD_FileL_Module.h"
#include "protocol/VOD_Format.h"
#include "protocol/VOD_MIDI_Module.h"
#include "midi/MidiService.h"
#include "shellwin/IntroCon.h"
#include "SimInstrument.h"
#include "protocol/ProtocolState.h"

namespace {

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

struct Refusing : EditX::QuitRoad {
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
        if (Rudidor_Knob::KnobFilmImage_sm().isNull()) Rudidor_Knob::Load_Knob_PH();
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
        window = std::make_unique<EditX>(with, services->Tools(), services->Commands(), services->State().Edit(), &quit);
        seams = std::make_unique<MainWindowSeams>(*window, services->State().Edit(), services->State().Current());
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
    void open() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    int requests() const { return int(wire.sent().count(EditRequest)); }
    EditACon& surface() { return *window->EdP; }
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
    std::unique_ptr<EditX> window;
    std::unique_ptr<MainWindowSeams> seams;
    std::optional<SeamScope<ProtocolSeams::EditSurface>> surfaceSeam;
    std::optional<SeamScope<MidiHooks::SliderPanel>> sliderSeam;
    QByteArray image;
    QStringList messages;
};

TEST_F(MainWindow, OpensOnPageOneWithTheEditBufferShownAndThreeRequests) {
    open();
    EXPECT_EQ(window->Content()->size(), QSize(1024, 742));
    EXPECT_EQ(window->Display_Type(), 2);
    EXPECT_EQ(window->DSPL->OLED->CurSndT, "MAIN WINDOW");
    EXPECT_EQ(surface().mParGroupIndex, 1);
    EXPECT_TRUE(panelShown(0, 1));
    EXPECT_TRUE(panelShown(1, 1));
    EXPECT_TRUE(panelShown(0, 2));  // begins at x 954
    EXPECT_FALSE(panelShown(0, 15));
    EXPECT_EQ(surface().ParGroupB(1)->Widget()->pos(), QPoint(0, 320));
    // Hiding banks, genetics and morpher: one edit-buffer request each.
    EXPECT_EQ(requests(), 3);
    EXPECT_TRUE(window->TimerIntr.isActive());
    // Placement at the default size.
    EXPECT_EQ(window->DSPL->geometry(), QRect(33, 0, 958, 100));
    EXPECT_EQ(surface().geometry(), QRect(33, 100, 958, 700));
    EXPECT_EQ(window->WoodL->geometry(), QRect(0, 0, 33, 742));
    EXPECT_EQ(window->WoodR->geometry(), QRect(991, 0, 33, 742));
    EXPECT_EQ(window->DSPL->Logo->x(), 770);
    EXPECT_EQ(window->DSPL->ParamBar->HorScr->width(), 209);
}

TEST_F(MainWindow, OnlyActivationsAfterTheFirstAskForTheEditBuffer) {
    window->Event_Activate();
    EXPECT_FALSE(window->Timer1.isActive());
    window->Event_Activate();
    EXPECT_TRUE(window->Timer1.isActive());
    wire.clear();
    emit window->Timer1.timeout({});
    EXPECT_EQ(wire.sent(), QList<QByteArray>{EditRequest});
    // The split-point window open: activating the main window closes it.
    QSignalSpy split(window.get(), &EditX::splitWindowCloseWanted);
    Declaration_Module::Win_split() = 1;
    window->Event_Activate();
    Declaration_Module::Win_split() = 0;
    EXPECT_EQ(split.size(), 1);
}

TEST_F(MainWindow, ViewsShareTheEditAreaAndHiddenOnesAreParked) {
    open();
    wire.clear();
    window->OrganizeEdit(1);
    EXPECT_EQ(requests(), 2);
    EXPECT_TRUE(window->EdP->isHidden());
    EXPECT_EQ(window->EdP->y(), -10100);
    EXPECT_FALSE(window->PRBK()->isHidden());
    EXPECT_EQ(window->PRBK()->geometry(), QRect(33, 100, 958, 642));
    EXPECT_EQ(surface().ParGroupA(1)->Widget()->x(), -2000);

    wire.clear();
    window->OrganizeEdit(5);
    EXPECT_EQ(requests(), 3);
    EXPECT_FALSE(window->GlbC()->isHidden());
    EXPECT_EQ(window->GlbC()->geometry(), QRect(33, 100, 958, 642));
    EXPECT_TRUE(window->PRBK()->isHidden());

    wire.clear();
    window->OrganizeEdit(5);  // shown already: nothing
    EXPECT_EQ(requests(), 0);

    window->OrganizeEdit(2);
    EXPECT_TRUE(window->GlbC()->isHidden());
    EXPECT_EQ(window->GlbC()->y(), -10100);
}

TEST_F(MainWindow, BackToThePageLaidOutLastShowsItsPanels) {
    open();
    // Every road back to the voice editor from another view, asking for the
    // page laid out last, shows that page's panels again.
    struct Road {
        const char* name;
        int fromView;
        std::function<void()> back;
    };
    const Road roads[] = {
        {"page button", 1, [&] { surface().ArrangeMe(2); }},
        {"page command code", 5, [&] { services->Commands().Dispatch(1002); }},
        {"menu item", 1, [&] { choose("ParametersCharacter"); }},
        {"scroll bar", 1, [&] { window->DSPL->ParamBar->HorScr->SetPosition(2); }},
        {"scroll bar", 5, [&] { window->DSPL->ParamBar->HorScr->SetPosition(2); }},
        {"last changed", 1, [&] {
             ModuleNew::CurParNo() = 2;
             services->Commands().Dispatch(776);
         }},
    };
    for (const Road& road : roads) {
        window->DSPL->ParamBar->HorScr->SetPosition(0);
        surface().ArrangeMe(2);
        window->OrganizeEdit(road.fromView);
        ASSERT_FALSE(panelShown(0, 2)) << road.name;
        road.back();
        EXPECT_EQ(window->Display_Type(), 2) << road.name;
        EXPECT_FALSE(surface().isHidden()) << road.name;
        EXPECT_TRUE(panelShown(0, 2)) << road.name << " from view " << road.fromView;
        EXPECT_TRUE(panelShown(1, 2)) << road.name << " from view " << road.fromView;
        EXPECT_EQ(surface().ParGroupA(2)->Widget()->pos(), QPoint(0, 0)) << road.name;
    }
    // Asking again while it is shown changes nothing.
    surface().ParGroupA(2)->Widget()->move(5, 5);
    surface().ArrangeMe(2);
    EXPECT_EQ(surface().ParGroupA(2)->Widget()->pos(), QPoint(5, 5));
}

TEST_F(MainWindow, PagesOutsideZeroToTwelveChangeNothing) {
    open();
    for (int code : {1013, 1020}) {
        services->Commands().Dispatch(code);
        EXPECT_EQ(surface().mParGroupIndex, 1) << code;
        EXPECT_TRUE(panelShown(0, 1)) << code;
    }
    // The command dispatcher lays page 1 out again for code 1001.
    surface().ParGroupA(1)->Widget()->move(7, 7);
    services->Commands().Dispatch(1001);
    EXPECT_EQ(surface().ParGroupA(1)->Widget()->pos(), QPoint(0, 0));
}

TEST_F(MainWindow, ResizingLaysThePageOutAgainForTheNewWidth) {
    open();
    surface().ArrangeMe(5);
    EXPECT_TRUE(panelShown(0, 8));  // at x 958 = width: counts as inside
    window->Content()->resize(1023, 742);  // the surface becomes 957 wide
    EXPECT_EQ(surface().width(), 957);
    EXPECT_EQ(surface().mParGroupIndex, 5);
    EXPECT_FALSE(panelShown(0, 8));
    window->Content()->resize(1725, 1050);
    EXPECT_EQ(window->DSPL->width(), 1659);
    EXPECT_EQ(window->WoodR->x(), 1692);
    EXPECT_EQ(window->DSPL->Logo->x(), 1659 - 230);
    EXPECT_EQ(window->DSPL->ParamBar->HorScr->width(), 1659 - 958);
    EXPECT_EQ(window->Edit_Height(), 950);
    window->Content()->resize(380, 64);
    EXPECT_EQ(window->Edit_Height(), 0);
}

TEST_F(MainWindow, ResizeHidesTheSplash) {
    open();
    if (!window->IntroPanel->ShowIntro(1024, 742)) GTEST_SKIP() << "no splash picture";
    ASSERT_FALSE(window->IntroPanel->isHidden());
    window->Content()->resize(1000, 700);
    EXPECT_TRUE(window->IntroPanel->isHidden());
}

TEST_F(MainWindow, GraphsTakeTheEnvelopesOfTheEditBufferAndSendNothing) {
    image[188] = char(200);  // a filter sustain level out of range
    image[189] = char(100);
    Declaration_Module::EVL_EDIT()->SetData(image);
    open();
    EXPECT_EQ(env(0, 3).par, (std::array<int, 4>{180, 184, 188, 192}));
    EXPECT_EQ(env(0, 3).nrpn, (std::array<int, 4>{117, 118, 119, 120}));
    EXPECT_EQ(env(1, 10).par, (std::array<int, 4>{695, 699, 703, 707}));
    EXPECT_EQ(env(1, 10).nrpn, (std::array<int, 4>{651, 652, 653, 654}));
    wire.clear();
    surface().ArrangeMe(3);
    auto u = [this](int pos) { return qint64(quint8(image[pos])); };
    EXPECT_EQ(env(0, 3).x[1], u(180));
    EXPECT_EQ(env(0, 3).x[2], u(184));
    EXPECT_EQ(env(0, 3).y.count(2), 0u);  // 200 is no level
    EXPECT_EQ(env(0, 5).y[2], u(189));
    EXPECT_EQ(env(1, 5).x[4], u(705));
    EXPECT_EQ(env(0, 5).Widget()->geometry(), QRect(426, 46, 218, 80));
    EXPECT_EQ(env(0, 3).Widget()->geometry(), QRect(426, 206, 218, 80));
    EXPECT_EQ(env(1, 5).Widget()->geometry(), QRect(426, 366, 218, 80));
    EXPECT_EQ(env(1, 3).Widget()->geometry(), QRect(426, 526, 218, 80));
    EXPECT_TRUE(env(0, 9).Widget()->isHidden());
    EXPECT_EQ(env(0, 9).Widget()->x(), -500);
    EXPECT_EQ(wire.sent().size(), 0);
    EXPECT_EQ(Declaration_Module::EVL_EDIT()->GetData(), image);
}

TEST_F(MainWindow, ChangesForAPanelThatDoesNotExistAreStoredAndSkipped) {
    open();
    surface().ArrangeMe(1);
    // The latches of the touch sliders have a panel in layer A only.
    struct Case {
        int index;
        int value;
    } const cases[] = {{422 + 512, 1}, {423 + 512, 1}, {422, 1}, {422 + 512, 0}};
    for (const Case& c : cases) {
        Model::Current().Edit().Apply(c.index, c.value);
        EXPECT_EQ(Declaration_Module::EVL_EDIT()->Byte(c.index), c.value) << c.index;
    }
    EXPECT_EQ(surface().ParGroupB(15), nullptr);
    EXPECT_EQ(R12Module::ParV[422].xValue, 1);  // the layer-A latch reached its control
    Model::Current().Edit().Show();
    EXPECT_FALSE(window->PanelVisible(1, 15));
}

TEST_F(MainWindow, ArpeggiatorCanvasesShowTheStepsOfTheirLayer) {
    open();
    wire.clear();
    surface().ArrangeMe(11);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(arp(true, 0).value[i], quint8(image[306 + i])) << i;
        EXPECT_EQ(arp(false, 0).value[i], quint8(image[338 + i])) << i;
        EXPECT_EQ(arp(true, 1).value[i], quint8(image[818 + i])) << i;
        EXPECT_EQ(arp(false, 1).value[i], quint8(image[850 + i])) << i;
    }
    EXPECT_EQ(arp(true, 0).value[32], -1);  // entry 32 is never written
    EXPECT_EQ(arp(true, 0).Widget()->geometry(), QRect(140, 24, 720, 240));
    EXPECT_EQ(arp(false, 0).Widget()->geometry(), QRect(140, 268, 720, 42));
    EXPECT_EQ(arp(true, 1).Widget()->geometry(), QRect(140, 344, 720, 240));
    EXPECT_EQ(arp(false, 1).Widget()->geometry(), QRect(140, 588, 720, 42));
    EXPECT_FALSE(arp(true, 1).Widget()->isHidden());
    EXPECT_EQ(wire.sent().size(), 0);
}

TEST_F(MainWindow, LoadersReadNothingFromAnEditBufferWithoutAWholeImage) {
    open();
    surface().ArrangeMe(3);
    const auto before = env(0, 3).x;
    *Declaration_Module::EVL_EDIT() = QOR_PROGRAM();  // no image
    surface().SetEnvelopesAVL();
    surface().SetArpeggioB();
    EXPECT_EQ(env(0, 3).x, before);
    EXPECT_EQ(arp(true, 1).value[0], -1);
}

TEST_F(MainWindow, LastChangedBringsUpThePageOfAHiddenGroup) {
    open();
    struct Case {
        int group;
        int pageBefore;
        int pageAfter;
    };
    const Case cases[] = {
        {5, 1, 3},    // amplifier hidden on page 1: page 3
        {5, 2, 2},    // shown on page 2: nothing
        {12, 1, 4},   // layer B of "DISTORTION" tests the layer-A panel too
        {15, 1, 1},   // "SLIDERS" has no page
        {0, 1, 1},    // nothing changed yet
    };
    for (const Case& c : cases) {
        surface().ArrangeMe(c.pageBefore);
        ModuleNew::CurParNo() = c.group;
        services->Commands().Dispatch(776);
        EXPECT_EQ(surface().mParGroupIndex, c.pageAfter) << c.group;
    }
}

TEST_F(MainWindow, PageBarChoosesPagesAndTheBanksView) {
    open();
    ParBar& bar = *window->DSPL->ParamBar;
    EXPECT_EQ(bar.BUT(3)->Caption, " LPF / HPF / VCA");
    EXPECT_EQ(bar.BUT(4)->CommandFlag, 1005);
    QTest::mouseClick(bar.BUT(8), Qt::LeftButton);
    EXPECT_EQ(surface().mParGroupIndex, 11);
    QTest::mouseClick(bar.BUTB, Qt::LeftButton);
    EXPECT_EQ(window->Display_Type(), 1);
    // The scroll bar brings the voice editor back before laying its page out.
    bar.HorScr->SetPosition(4);
    EXPECT_EQ(window->Display_Type(), 2);
    EXPECT_EQ(surface().mParGroupIndex, 4);
    EXPECT_TRUE(panelShown(0, 12));
}

TEST_F(MainWindow, HiddenTopPanelButtonsChooseTheirViews) {
    open();
    const std::pair<QorBut*, int> cases[] = {
        {window->DSPL->BUTBANKS, 1}, {window->DSPL->BUTGLOBALS, 5}, {window->DSPL->BUTBANKS, 1}};
    for (const auto& [button, view] : cases) {
        EXPECT_TRUE(button->isHidden()) << button->Caption.toStdString();
        button->Clicked();
        EXPECT_EQ(window->Display_Type(), view) << button->Caption.toStdString();
    }
}

TEST_F(MainWindow, ToolNamesAndCodesReachTheViewsThroughTheRegistry) {
    open();
    struct Case {
        const char* name;
        std::function<void()> ask;
        int view;
    };
    const Case cases[] = {
        {"Banks", [this] { services->Commands().ByName("Banks"); }, 1},
        {"Global", [this] { services->Commands().ByName("Global"); }, 5},
        {"code 99", [this] { services->Commands().Dispatch(99); }, 1},
        {"code 106", [this] { services->Commands().Dispatch(106); }, 5},
        {"voice editor", [this] { services->Tools().Open(Tool::VoiceEditor); }, 2},
        // The morpher and genetics panels are not built: no view, nothing.
        {"Morpher", [this] { services->Commands().ByName("Morpher"); }, 2},
        {"code 503", [this] { services->Commands().Dispatch(503); }, 2},
        {"Layer A", [this] { services->Commands().ByName("Layer A"); }, 2},
    };
    for (const Case& c : cases) {
        c.ask();
        EXPECT_EQ(window->Display_Type(), c.view) << c.name;
    }
    EXPECT_TRUE(services->Tools().IsOpen(Tool::MainWindow));
    EXPECT_TRUE(services->Tools().IsOpen(Tool::VoiceEditor));
    EXPECT_FALSE(services->Commands().CodeEnabled(503));
    EXPECT_FALSE(services->Commands().CodeEnabled(505));
}

TEST_F(MainWindow, MenuBindsTheCommandsWhoseToolsExist) {
    for (const char* on : {"ParametersOscillators", "FileQuit", "CopyLayerLayerA", "DisplayFullScreen",
                           "ProgramSaveSingleProgram", "mueMainSet", "MIDIReceiveCurrentProgram"})
        EXPECT_TRUE(window->Handlers().Has(on)) << on;
    // Their windows have no factory in the registry: disabled until then.
    const char* windows[] = {"AppleAbout", "FilePreferences", "meuMIDISet", "EditWriteProgram",
                             "ReceiveBankProgramBankU1", "TransmitBankAllBanks", "SoundGeneratorsPatchMaker",
                             "OptionsVPiano", "FilePhantomBanks", "OptionsMorpher", "EditRenameProgram",
                             "FileSaveAppendedBanksasSysExFile", "LoadProgramBankToProgramBankU1"};
    for (const char* off : windows) EXPECT_FALSE(window->Handlers().Has(off)) << off;
    for (Tool t : {Tool::About, Tool::Preferences, Tool::MidiSetup, Tool::WriteProgram, Tool::ReceiveWindow,
                   Tool::TransmitQueue, Tool::PatchMaker, Tool::VPiano, Tool::PhantomBanks, Tool::MorpherView,
                   Tool::Rename, Tool::SysexSaver, Tool::BankLoader})
        services->Tools().Register(t, [] { return new QWidget; });
    window->BindMenu();
    for (const char* on : windows) EXPECT_TRUE(window->Handlers().Has(on)) << on;
    EXPECT_EQ(window->Handlers().Run("FileProgramBanks"), false);  // acts, reports not handled
    EXPECT_EQ(window->Display_Type(), 1);
}

TEST_F(MainWindow, CommandsOpenTheirWindowsThroughTheRegistry) {
    ToolRegistry& tools = services->Tools();
    QList<qint64> receiveKinds;
    for (Tool t : {Tool::About, Tool::Preferences, Tool::MidiSetup, Tool::TransmitQueue, Tool::ArpTemplates})
        tools.Register(t, [] { return new QWidget; });
    tools.Register(Tool::ReceiveWindow, [] { return new QWidget; },
                   [&](QWidget&, const ToolRequest& r) { receiveKinds << r.kind; });
    window->BindMenu();
    const std::pair<const char*, Tool> cases[] = {{"AppleAbout", Tool::About},
                                                  {"FilePreferences", Tool::Preferences},
                                                  {"meuMIDISet", Tool::MidiSetup},
                                                  {"ReceiveBankProgramBankF2", Tool::ReceiveWindow},
                                                  {"TransmitBankProgramBankU2", Tool::TransmitQueue},
                                                  {"ParametersArpTemplates", Tool::ArpTemplates}};
    for (const auto& [item, tool] : cases) {
        EXPECT_FALSE(tools.IsOpen(tool)) << item;
        EXPECT_TRUE(choose(item)) << item;
        EXPECT_TRUE(tools.IsOpen(tool)) << item;
        tools.Close(tool);
    }
    EXPECT_EQ(receiveKinds, QList<qint64>{6});
    EXPECT_EQ(services->Transfer().Type(), 2);  // the transmit window's transfer
    // The top panel's way to "MIDI Setup".
    emit window->DSPL->midiSetupWanted();
    EXPECT_TRUE(tools.IsOpen(Tool::MidiSetup));
}

TEST_F(MainWindow, OscillatorsAlwaysBringsUpPageOne) {
    open();
    window->OrganizeEdit(1);
    ASSERT_TRUE(choose("ParametersOscillators"));
    EXPECT_EQ(window->Display_Type(), 2);
    EXPECT_TRUE(panelShown(0, 1));
    surface().ParGroupA(1)->Widget()->move(9, 9);
    choose("ParametersOscillators");
    EXPECT_EQ(surface().ParGroupA(1)->Widget()->pos(), QPoint(0, 0));
    choose("OptionsSliders");
    EXPECT_EQ(surface().mParGroupIndex, 0);
    EXPECT_TRUE(panelShown(0, 15));
}

TEST_F(MainWindow, LayerCommandsOnTheEditBuffer) {
    open();
    wire.clear();
    choose("PasteLayerLayerB");  // nothing copied yet
    EXPECT_EQ(Declaration_Module::EVL_EDIT()->GetData(), image);
    EXPECT_TRUE(wire.sent().isEmpty());
    choose("CopyLayerLayerA");
    choose("PasteLayerLayerB");
    const QByteArray now = Declaration_Module::EVL_EDIT()->GetData();
    for (int i = 0; i < 400; ++i) ASSERT_EQ(now[512 + i], image[i]) << i;  // the sound parameters
    ASSERT_EQ(wire.sent().size(), 1);
    EXPECT_EQ(quint8(wire.sent().first()[3]), 0x03);  // an edit-buffer dump
}

TEST_F(MainWindow, BankTransmitsFillTheQueueInBankOrder) {
    for (int bank = 0; bank < 4; ++bank)
        for (int p = 0; p < 99; ++p) {
            Model::Current().Store().Put(bank, p, QByteArrayView(SimInstrument::makeImage(bank * 100 + p, "Q")));
        }
    services->Commands().Run(*MenuCommands::Find("TransmitBankAllBanks"));
    EXPECT_EQ(services->Transfer().Type(), 10);
    ASSERT_EQ(VOD_Format::Q_BANK_Q().size(), 396);
    for (int i : {0, 98, 99, 395}) {
        EXPECT_EQ(quint8(VOD_Format::Q_BANK_Q()[i][4]), i / 99) << i;  // bank
        EXPECT_EQ(quint8(VOD_Format::Q_BANK_Q()[i][5]), i % 99) << i;  // program
    }
    services->Commands().Run(*MenuCommands::Find("TransmitBankProgramBankU3"));
    EXPECT_EQ(services->Transfer().Type(), 3);
    ASSERT_EQ(VOD_Format::Q_BANK_Q().size(), 99);
    EXPECT_EQ(quint8(VOD_Format::Q_BANK_Q()[0][4]), 2);
}

TEST_F(MainWindow, FullScreenAndKeys) {
    open();
    choose("DisplayFullScreen");
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_FALSE(window->menuBar()->isVisible());
    choose("DisplayFullScreen");
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->menuBar()->isVisible());

    choose("DisplayFullScreen");
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->menuBar()->isVisible());

    // Other keys play the computer keyboard through the filter the start
    // puts on the window, and go on to the framework; a modifier plays nothing.
    PianoServices piano(services->Midi(), nullptr);
    piano.PlayKeysTypedIn(*window);
    wire.clear();
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(window.get(), &z);
    EXPECT_FALSE(z.isAccepted());  // passed on
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString());
    QApplication::sendEvent(window.get(), &shift);
    const QList<QByteArray> sent = wire.sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(quint8(sent.first()[0]) & 0xF0, 0x90) << "no note-on";
}

TEST_F(MainWindow, LayerSyncSwitchShowsWhetherEditsGoToBothLayers) {
    open();
    LedCheckClass& sync = *window->DSPL->ParSync;
    // After each step the switch is lit exactly when an edit of layer A also
    // lands in layer B.
    struct Step {
        const char* name;
        std::function<void()> act;
        bool both;
    };
    const Step steps[] = {
        {"click", [&] { QTest::mouseClick(&sync, Qt::LeftButton); }, true},
        {"a pad takes the sync over", [] { R12Module::set_PAD_SYNC(true); }, true},
        {"the pad lets go", [] { R12Module::set_PAD_SYNC(false); }, false},
        {"click", [&] { QTest::mouseClick(&sync, Qt::LeftButton); }, true},
        {"the pad lets go of a sync it did not hold", [] { R12Module::set_PAD_SYNC(false); }, false},
        {"a pad syncs", [] { R12Module::set_PAD_SYNC(true); }, true},
        {"click on the lit switch", [&] { QTest::mouseClick(&sync, Qt::LeftButton); }, false},
    };
    constexpr int level = 8;  // oscillator 1 level of layer A
    int value = 10;
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(sync.Value, s.both) << s.name;
        ++value;
        services->State().Edits->Change(Model::ParameterEdits::Edit{level, value});
        ASSERT_EQ(Declaration_Module::EVL_EDIT()->Byte(level), value) << s.name;
        EXPECT_EQ(Declaration_Module::EVL_EDIT()->Byte(level + 512) == value, s.both) << s.name;
    }
}

TEST_F(MainWindow, CloseAsksTheQuitQuestion) {
    open();
    window->close();
    EXPECT_EQ(quit.asked, 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindow, OnLineLampAfterTheTest) {
    open();
    EXPECT_EQ(window->DSPL->STAT_OnLine->Text(), "OFF-LINE");
    wire.receive(SimInstrument::editBufferDump(image));
    EXPECT_EQ(window->DSPL->STAT_OnLine->Text(), "ON-LINE");
}

// Every page at the default width: no text of the panels shown sits on
// another (from the geometry the drawing uses), the page bar's captions keep
// clear of their buttons' ends, and of a column that would show but a sliver
// beyond the last one nothing is drawn: the surface's ground lies there.
TEST_F(MainWindow, PagesShowNoTextOnTextAndNoSliver) {
    makeWindow(plainParts);
    open();
    ParBar& bar = *window->DSPL->ParamBar;
    QList<QorBut*> buttons{bar.BUTB, bar.BUTA};
    for (int i = 1; i <= 8; ++i) buttons << bar.BUT(i);
    for (QorBut* b : buttons) {
        const QRect box = b->CaptionBox();
        EXPECT_GE(box.left(), QorBut::CaptionMargin) << b->Caption.toStdString();
        EXPECT_LE(box.right(), b->width() - 1 - QorBut::CaptionMargin) << b->Caption.toStdString();
    }
    EditACon& s = surface();
    for (int page = 0; page <= 12; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        s.ArrangeMe(page);
        const QImage shot = s.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRectF seen(0, 0, s.width(), s.height());
        QList<QRectF> boxes;
        for (int layer : {0, 1})
            for (int group : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
                GroupPanelPart* part = layer == 0 ? s.ParGroupA(group) : s.ParGroupB(group);
                if (!part || !part->IsShown()) continue;
                auto* panel = qobject_cast<Group_Class*>(part->Widget());
                ASSERT_NE(panel, nullptr);
                for (const QRectF& box : panel->TextBoxes()) {
                    const QRectF onSurface = box.translated(panel->pos());
                    if (onSurface.intersects(seen)) boxes << onSurface;
                }
            }
        for (qsizetype i = 0; i < boxes.size(); ++i)
            for (qsizetype j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << "boxes " << i << " and " << j;
        const auto arrangement = MainLayout::Arrange(page, s.width());
        ASSERT_TRUE(arrangement);
        for (int x = arrangement->seenRight; x < s.width(); ++x)
            for (int y = 0; y < shot.height(); y += 7)
                ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, 0x2A2A2Au) << x << "," << y;
    }
}

// At the window's first size every control of the generator views lies
// within the edit area, none under the wooden side panels.
// Each view's panel is made at its view's first showing (the first frame
// needs none); its commands are there from the start.
TEST_F(MainWindow, GeneratorViewsFitTheEditAreaAtTheFirstSize) {
    PanelParts generators(&services->State(), &services->Tools());
    generators.Generators = &services->Generators();
    makeWindow(generators);
    open();
    using V = SurfaceParts::View;
    for (V view : {V::Banks, V::Genetics, V::Morpher, V::Global}) EXPECT_EQ(window->MadePanel(view), nullptr);
    EXPECT_TRUE(window->HasView(ViewSwitch::Genetics) && window->HasView(ViewSwitch::Morpher));
    const QRect area(window->Edit_Left(), window->Edit_Top(), window->Edit_Width(), window->Edit_Height());
    EXPECT_EQ(area, QRect(33, 100, 958, 642));
    struct Case {
        const char* view;
        int display;
        QWidget* panel;
    };
    const Case cases[] = {{"genetics", ViewSwitch::Genetics, window->SndMut()}, {"morpher", ViewSwitch::Morpher, window->Morpher()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        window->OrganizeEdit(c.display);
        QApplication::processEvents();
        ASSERT_EQ(c.panel->geometry(), area);
        int controls = 0;
        for (QWidget* w : c.panel->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(c.panel) || w->isWindow()) continue;
            const QRect at(w->mapTo(window->Content(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(area.contains(at)) << w->metaObject()->className() << " " << w->objectName().toStdString()
                                           << " at " << at.x() << "," << at.y() << " " << at.width() << " x "
                                           << at.height();
            ++controls;
        }
        EXPECT_GT(controls, 20);
    }
    dropWindow();  // before the parts it was made of
}

TEST_F(MainWindow, Screenshots) {
    // The store as start-up leaves it on a first run: the factory set.
    VOD_FileL_Module::PreLoad_Falstory(QByteArray());
    VOD_FileL_Module::PreLoad_App(QByteArray());
    makeWindow(plainParts);
    open();
    const QString dir = QStringLiteral(R12_SHOT_DIR);
    QDir().mkpath(dir);
    auto shot = [&](const QString& name) { window->grab().save(dir + "/" + name + ".png"); };
    surface().ArrangeMe(1);
    shot("page01");
    surface().ArrangeMe(2);
    shot("page02");
    surface().ArrangeMe(11);
    shot("page11");
    window->OrganizeEdit(1);
    shot("banks");
    window->OrganizeEdit(5);
    shot("global");
    SUCCEED();
}

}  // namespace

// The "MIDI Setup" window offscreen on the in-memory MIDI layer: creation at
// start-up, showing and activation, both pages' layout (with screenshots), the
// port search, following the instrument away and back and the ports that
// appear, the channel chooser and the lamps.
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "setupwin/MidiSetupWindow.h"
#include "QStringPrinter.h"
#include "SetupFixture.h"

using namespace setupwin_test;

namespace {

// Runs each test with the window's hooks installed on the fixture's own MIDI service. Time moves
// only through ManualClock and traffic goes to the in-memory layer, so a test advances the clock,
// reads what was sent, and plays the instrument's answer itself.
class SetupWindow : public SetupTest {
protected:
    void SetUp() override {
        // A window may still belong to the service that was current before this test. It goes
        // before the base class sets up; with no current service there is nothing to destroy.
        if (MidiService* m = MidiService::Current()) MidiSetupWindow::Destroy(*m);
        SetupTest::SetUp();
        // Needs the service in midi, so it follows the base class's set-up.
        MidiSetupWindow::InstallHooks(*midi, Core::Current().LoadFlag);
    }
    void TearDown() override {
        // The reverse order of SetUp: the window goes while its service is still there.
        MidiSetupWindow::Destroy(*midi);
        SetupTest::TearDown();
    }

    // Started with the instrument and a keyboard; the search has run.
    MidiSetupWindow* startFound() {
        // The first list holds the inputs and the second the outputs. The instrument is at index 1
        // in both, which is the row the tests below expect to be selected.
        start({Keys, Instrument, Synth}, {Synth, Instrument});
        ManualClock::Advance(1000);
        return MidiSetupWindow::Existing(*midi);
    }

    // Shown and activated as the user brings it to the front.
    MidiSetupWindow* shown() {
        MidiSetupWindow::Instance(*midi)->ShowWindow();
        MidiSetupWindow* w = MidiSetupWindow::Instance(*midi);
        // The offscreen platform may not report the window as active. After a second the
        // activation handler is then called directly, so that the lists are filled and the
        // instrument is probed either way.
        if (!QTest::qWaitForWindowActive(w, 1000)) w->Event_Activate();
        return w;
    }

    // The assertion leaves only this function when saving fails; the calling test is marked as
    // failed but runs on.
    static void saveShot(QWidget* w, const QString& name) {
        QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
        ASSERT_TRUE(w->grab().save(QStringLiteral(R12_SHOT_DIR "/") + name));
    }

    // Keeps the order of sending and drops everything but the bytes, so a test can compare whole
    // sequences at once.
    QList<QByteArray> sentBytes() const {
        QList<QByteArray> out;
        for (const auto& s : layer->sent) out << s.bytes;
        return out;
    }
};

TEST_F(SetupWindow, StartUpCreatesItHiddenOnPortsPageAndTheSearchFindsTheInstrument) {
    start({Keys, Instrument, Synth}, {Synth, Instrument});
    MidiSetupWindow* w = MidiSetupWindow::Existing(*midi);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    // Counts the window as present as soon as it is created, although it is still hidden.
    EXPECT_EQ(MidiAccess::Win_MIDI_IO(), 1);
    EXPECT_EQ(w->Page(), 0);
    EXPECT_EQ(w->windowTitle(), "MIDI Setup");
    EXPECT_EQ(w->size(), QSize(606, 363));
    EXPECT_TRUE(MidiService::instance().TimerConn.IsRunning());
    // The opening text is not yet "Not Connected"; the search further down brings that.
    EXPECT_EQ(w->StatC->text(), MidiSetupWindow::FirstStatusText());

    ManualClock::Advance(500);  // the first tick sees no "Not Connected" and stops
    EXPECT_FALSE(MidiService::instance().TimerConn.IsRunning());
    EXPECT_TRUE(layer->sent.isEmpty());

    ManualClock::Advance(500);  // one second after start: the search
    EXPECT_EQ(layer->SourceName(MidiInput::Instrument), Instrument);
    EXPECT_EQ(layer->DestinationName(), Instrument);
    EXPECT_EQ(MidiAccess::MIDI_IN_STRING(), Instrument);
    // One request is out and unanswered, which is why the ports are already connected by name
    // while the status still reads "Not Connected".
    EXPECT_EQ(globalRequests(), 1);
    EXPECT_EQ(w->StatC->text(), "Not Connected");
    EXPECT_FALSE(w->isVisible());

    // Only the instrument's answer turns the status to on line; opening its ports was not enough.
    answerFrom(Instrument);
    EXPECT_EQ(w->StatC->text(), MidiConnection::OnLineText());
    EXPECT_FALSE(w->StatC->font().bold());
}

TEST_F(SetupWindow, ShownOnDemandItListsTheConnectedPortsAndProbes) {
    startFound();
    // Forgets the start-up search, so the requests counted below come from showing the window.
    layer->sent.clear();
    MidiAccess::Show_MIDI_Setup();
    MidiSetupWindow* w = shown();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->cbi->count(), 3);
    EXPECT_EQ(w->cbi->PortName.mid(0, 3), (QStringList{Keys, Instrument, Synth}));
    EXPECT_EQ(w->cbi->SelectedRow(), 1);
    EXPECT_EQ(w->Cbo->SelectedRow(), 1);
    // No keyboard port has been chosen, so no row is selected there and the lamp is off.
    EXPECT_EQ(w->cbk->SelectedRow(), -1);
    EXPECT_FALSE(w->ChKbd->mValue);
    // At least one, not an exact number, since the platform has a part in how the window is
    // activated.
    EXPECT_GE(globalRequests(), 1);
    EXPECT_EQ(w->StatC->text(), "Not Connected");
    EXPECT_TRUE(w->StatC->font().bold());
    EXPECT_EQ(w->StatC->palette().color(QPalette::WindowText), QColor(255, 89, 89));

    answerFrom(Instrument);
    EXPECT_EQ(w->StatC->text(), MidiConnection::OnLineText());
    EXPECT_EQ(w->StatC->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

// Where each control of a page stands and whether it is shown.
struct Placement {
    // Printed with a failed check, to tell which row of the table it was.
    const char* name;
    QWidget* control;
    // Relative to the control's parent, as geometry() reports it.
    QRect at;
    // Asked relative to the window, so the answer does not depend on the window itself being on
    // the screen.
    bool visible;
};

void expectPlacements(MidiSetupWindow* w, const std::vector<Placement>& table) {
    for (const Placement& p : table) {
        EXPECT_EQ(p.control->geometry(), p.at) << p.name;
        EXPECT_EQ(p.control->isVisibleTo(w), p.visible) << p.name;
    }
}

// The controls that keep their place on both pages. Each page's test checks these first and then
// adds its own table.
std::vector<Placement> common(MidiSetupWindow* w) {
    return {
        {"StatC", w->StatC, {5, 3, 579, 18}, true},
        {"MSButton1", w->MSButton1, {0, 24, 198, 16}, true},
        {"MSButton2", w->MSButton2, {201, 24, 198, 16}, true},
        {"MSButton3", w->MSButton3, {401, 24, 198, 16}, true},
        {"mSChanCap", w->mSChanCap, {27, 180, 122, 20}, true},
        {"MChannel", w->MChannel, {152, 180, 110, 18}, true},
        {"StatVIP", w->StatVIP, {27, 214, 501, 19}, true},
        {"StaticText2", w->StaticText2, {27, 247, 212, 105}, true},
        {"StaticText4", w->StaticText4, {251, 249, 318, 81}, true},
        {"Gtt", w->Gtt, {401, 336, 69, 20}, true},
        {"Welcl", w->Welcl, {494, 337, 69, 20}, true},
    };
}

TEST_F(SetupWindow, ThePortsPageShowsTheTwoListsUnderTheirCaptions) {
    startFound();
    MidiSetupWindow* w = shown();
    w->SetViews(0);
    expectPlacements(w, common(w));
    // The keyboard page's controls are not only hidden but parked outside the 606 by 363 window:
    // cbk ends at y -1056, and MIDIClock1 starts at x 612, right of the edge.
    expectPlacements(w, {
                            {"cbi_LB", w->cbi_LB, {20, 44, 270, 20}, true},
                            {"cbo_LB", w->cbo_LB, {302, 44, 270, 20}, true},
                            {"cbi", w->cbi, {20, 70, 270, 100}, true},
                            {"Cbo", w->Cbo, {302, 70, 270, 100}, true},
                            {"cbk", w->cbk, {239, -1156, 270, 100}, false},
                            {"cbk_LB", w->cbk_LB, {323, -196, 270, 20}, false},
                            {"ChKbd", w->ChKbd, {-1350, 264, 20, 20}, false},
                            {"MIDIClock1", w->MIDIClock1, {612, -1128, 20, 20}, false},
                        });
    EXPECT_EQ(w->cbi_LB->text(), "MIDI IN PORT");
    EXPECT_EQ(w->cbo_LB->text(), "MIDI OUT PORT");
    // The two page tabs; the third tab, beside them, has no caption and no action.
    EXPECT_EQ(w->MSButton1->Caption, "MIDI PORTS");
    EXPECT_EQ(w->MSButton2->Caption, "MIDI IN - KEYBOARD CONTROLLER");
    EXPECT_EQ(w->MSButton3->Caption, QString());
    EXPECT_EQ(w->MChannel->Cap, "Channel 1");
    saveShot(w, QStringLiteral("page0_ports.png"));
}

TEST_F(SetupWindow, TheKeyboardPageShowsItsListAndTheTwoLamps) {
    startFound();
    midi->State().ClockOn = true;
    // The window from start-up has already read the option, so changing the state alone would not
    // light its lamp.
    MidiSetupWindow::Destroy(*midi);  // a new window takes the clock option as it opens
    MidiSetupWindow* w = shown();
    // Row 0 is the first input, Keys. The port is chosen before the lamp is switched on, so that
    // the lamp has a port to stand for.
    w->Choice().cbk_Change(0);
    w->Choice().ChKbd_Clicked(true);
    QTest::mouseClick(w->MSButton2, Qt::LeftButton, {}, QPoint(100, 8));
    // A wrong page would make every placement below fail, so the test ends here instead.
    ASSERT_EQ(w->Page(), 1);
    expectPlacements(w, common(w));
    // The keyboard list takes over the place the input list had, at 20, 70. The input and output
    // lists move up by 226, from 70 to -156, and their captions by 220, from 44 to -176, which
    // puts them wholly above the window.
    expectPlacements(w, {
                            {"cbk", w->cbk, {20, 70, 270, 100}, true},
                            {"cbk_LB", w->cbk_LB, {20, 44, 270, 20}, true},
                            {"ChKbd", w->ChKbd, {350, 90, 20, 20}, true},
                            {"MIDIClock1", w->MIDIClock1, {350, 128, 20, 20}, true},
                            {"ChKbd_LB", w->ChKbd_LB, {380, 90, 213, 20}, true},
                            {"MIDIClock1_LB", w->MIDIClock1_LB, {380, 128, 213, 20}, true},
                            {"cbi", w->cbi, {20, -156, 270, 100}, false},
                            {"Cbo", w->Cbo, {302, -156, 270, 100}, false},
                            {"cbi_LB", w->cbi_LB, {20, -176, 270, 20}, false},
                            {"cbo_LB", w->cbo_LB, {302, -176, 270, 20}, false},
                        });
    EXPECT_TRUE(w->ChKbd->mValue);
    EXPECT_TRUE(w->MIDIClock1->mValue);
    EXPECT_EQ(w->cbk->SelectedRow(), 0);
    saveShot(w, QStringLiteral("page1_keyboard.png"));
}

TEST_F(SetupWindow, AnyOtherPageLeavesNoListVisible) {
    startFound();
    MidiSetupWindow* w = MidiSetupWindow::Instance(*midi);
    // There is no layout for page 2, so the controls of both pages must be hidden. The window was
    // never shown here; isVisibleTo answers all the same, as it asks only about the steps up to
    // the window.
    w->SetViews(2);
    for (QWidget* c : std::initializer_list<QWidget*>{w->cbi, w->Cbo, w->cbk, w->ChKbd, w->MIDIClock1, w->cbi_LB,
                                                      w->cbo_LB, w->cbk_LB, w->ChKbd_LB, w->MIDIClock1_LB})
        EXPECT_FALSE(c->isVisibleTo(w));
}

TEST_F(SetupWindow, TheHiddenOptionsLieOutsideTheWindowAndKeepTheirFlags) {
    // Both flags are set before the window is created and to opposite values, so a box that was
    // mixed up or wrote its own default back would be noticed.
    midi->State().RealTmCnt = true;
    midi->State().VsysexOn = false;
    startFound();
    MidiSetupWindow* w = shown();
    for (QWidget* c : std::initializer_list<QWidget*>{w->CheckMS, w->RealCheck, w->SysChk})
        EXPECT_GE(c->x(), 606);
    EXPECT_TRUE(w->RealCheck->isChecked());
    EXPECT_FALSE(w->SysChk->isChecked());
    EXPECT_TRUE(MidiAccess::RealTmCnt());
    EXPECT_FALSE(MidiAccess::VsysexOn());
    EXPECT_FALSE(MidiAccess::CCMapActive());
}

TEST_F(SetupWindow, ThePageSurvivesOkAndShowingAgain) {
    startFound();
    MidiSetupWindow* w = shown();
    QTest::mouseClick(w->MSButton2, Qt::LeftButton, {}, QPoint(50, 8));
    QTest::mouseClick(w->Welcl, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    // The same object, not a new one: OK hides the window, and this is what lets the page survive.
    EXPECT_EQ(MidiSetupWindow::Existing(*midi), w);
    MidiAccess::Show_MIDI_Setup();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Page(), 1);
}

TEST_F(SetupWindow, ReturnPressesOk) {
    startFound();
    MidiSetupWindow* w = shown();
    // The key goes to the window, not to the OK button, and must still close it as a click on
    // Welcl does.
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(SetupWindow, ClosingOnlyHidesItAndKeepsEverythingRunning) {
    startFound();
    MidiSetupWindow* w = shown();
    QTest::mouseClick(w->MSButton2, Qt::LeftButton, {}, QPoint(50, 8));
    w->Choice().DisplayDevices();  // off line: the connection timer watches
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(MidiSetupWindow::Existing(*midi), w);
    EXPECT_EQ(MidiAccess::Win_MIDI_IO(), 1);
    EXPECT_TRUE(MidiService::instance().TimerConn.IsRunning());
    // Raised by hand, as if a channel had arrived. The hidden window is still connected and
    // updates its chooser.
    emit MidiService::instance().globalChannelShown(7);
    EXPECT_EQ(w->MChannel->Cap, "Channel 7");
    MidiAccess::Show_MIDI_Setup();
    EXPECT_EQ(w->Page(), 1);
}

TEST_F(SetupWindow, RemovingAndAddingTheInstrumentBlinksAndReconnectsByName) {
    startFound();
    MidiSetupWindow* w = shown();
    ASSERT_EQ(w->StatC->text(), "Not Connected");
    ManualClock::Advance(500);
    // Each 500 ms tick flips the label's visibility while off line, so the text has to be checked
    // separately from whether it can be seen.
    EXPECT_FALSE(w->StatC->isVisibleTo(w));  // blinking
    ManualClock::Advance(500);
    EXPECT_TRUE(w->StatC->isVisibleTo(w));

    layer->sources.removeAll(Instrument);
    layer->destinations.removeAll(Instrument);
    // One tick is enough to notice the loss: the row disappears from both lists, the selections
    // are cleared and the output is closed.
    ManualClock::Advance(500);
    EXPECT_EQ(w->cbi->count(), 2);
    EXPECT_EQ(w->cbi->SelectedRow(), -1);
    EXPECT_EQ(w->Cbo->SelectedRow(), -1);
    EXPECT_EQ(MidiAccess::MIDI_OUT_NUMBER(), -1);
    EXPECT_FALSE(layer->DestinationOpen());
    EXPECT_EQ(w->StatC->text(), "Not Connected");

    // The inputs are now Instrument, Keys, Synth. A reconnection by the old index 1 would open
    // Keys, so row 0 below proves that the name is what counts.
    layer->sources.prepend(Instrument);  // back, at another place
    layer->destinations.append(Instrument);
    layer->sent.clear();
    ManualClock::Advance(500);
    EXPECT_EQ(w->cbi->SelectedRow(), 0);
    EXPECT_EQ(w->cbi->PortName.value(0), Instrument);
    EXPECT_EQ(w->Cbo->SelectedRow(), 1);
    EXPECT_EQ(layer->SourceName(MidiInput::Instrument), Instrument);
    EXPECT_EQ(layer->DestinationName(), Instrument);
    // The returned instrument is probed once, without the user doing anything.
    EXPECT_EQ(globalRequests(), 1);

    answerFrom(Instrument);
    // The tick after the answer ends the blinking. It must leave the label visible, whichever
    // phase it was in, and stop the timer.
    ManualClock::Advance(500);
    EXPECT_EQ(w->StatC->text(), MidiConnection::OnLineText());
    EXPECT_TRUE(w->StatC->isVisibleTo(w));
    EXPECT_FALSE(MidiService::instance().TimerConn.IsRunning());
}

// Off line, the open window's lists follow a device plugged in within one
// tick of the connection timer, and the instrument is probed again; whether
// the MIDI system tells of its ports (JACK) or the port watch finds them
// (ALSA), the watch enumerates too. On line they wait for the next activation.
class PortsAppear : public SetupWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(PortsAppear, OffLineTheListsFollowThem) {
    const QString Another = QStringLiteral("Another:Port");
    startFound();
    MidiSetupWindow* w = shown();
    ASSERT_EQ(w->StatC->text(), "Not Connected");
    ASSERT_EQ(w->cbi->count(), 3);
    // Both ways of learning about new ports run through the same expectations; only this switch
    // differs.
    layer->tellsPorts = GetParam();
    layer->sent.clear();
    // The new port turns up at the end of both lists, so the instrument keeps row 1 and its
    // selection.
    layer->PlugIn(Another);
    ManualClock::Advance(500);
    // Cut to the rows in use, because PortName may hold names past them.
    EXPECT_EQ(w->cbi->PortName.mid(0, w->cbi->count()), (QStringList{Keys, Instrument, Synth, Another}));
    EXPECT_EQ(w->Cbo->PortName.mid(0, w->Cbo->count()), (QStringList{Synth, Instrument, Another}));
    EXPECT_EQ(w->cbi->SelectedRow(), 1);
    EXPECT_EQ(w->Cbo->SelectedRow(), 1);
    EXPECT_EQ(globalRequests(), 1);

    answerFrom(Instrument);
    ASSERT_EQ(w->StatC->text(), MidiConnection::OnLineText());
    layer->PlugIn(QStringLiteral("Third:Port"));
    // Two periods of the connection timer pass, enough for a tick to have picked the port up if
    // the window were still watching.
    ManualClock::Advance(1000);
    EXPECT_EQ(w->cbi->count(), 4) << "on line nothing changes until the window is activated";
    w->Event_Activate();
    EXPECT_EQ(w->cbi->count(), 5);
}

// The generator replaces the running number in the test names, which end in Told or Watched.
// GoogleTest takes letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Systems, PortsAppear, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Told" : "Watched"); });

TEST_F(SetupWindow, ClickingARowConnectsThePort) {
    // No instrument is among the ports, and the clock is not advanced, so the connection comes
    // from the clicks alone.
    start({Keys, Synth}, {Synth});
    MidiSetupWindow* w = shown();
    w->Cbo->SetSelectedRow(0);  // as the user's choice (the list raises its change)
    // Cleared after the output is chosen, so the single request counted below belongs to the click
    // on the input row.
    layer->sent.clear();
    // Row 1 of the inputs is Synth, the same device as the only output.
    const QRect row1 = w->cbi->visualRect(w->cbi->model()->index(1, 0));
    QTest::mouseClick(w->cbi->viewport(), Qt::LeftButton, {}, row1.center());
    EXPECT_EQ(w->cbi->SelectedRow(), 1);
    EXPECT_EQ(layer->SourceName(MidiInput::Instrument), Synth);
    EXPECT_EQ(layer->DestinationName(), Synth);
    EXPECT_EQ(globalRequests(), 1);
}

TEST_F(SetupWindow, TheKeyboardLampFollowsTheKeyboardPortAtActivation) {
    startFound();
    MidiSetupWindow* w = shown();
    EXPECT_FALSE(w->ChKbd->mValue);
    w->SetViews(1);
    // Row 2 is Synth. The choice comes first, and the click on the lamp then opens that port as
    // the keyboard.
    w->Choice().cbk_Change(2);
    QTest::mouseClick(w->ChKbd, Qt::LeftButton);
    EXPECT_TRUE(w->ChKbd->mValue);
    EXPECT_EQ(layer->SourceName(MidiInput::Keyboard), Synth);
    // Activation reads the ports again. It must find the keyboard still connected and leave lamp
    // and row alone.
    w->Event_Activate();
    EXPECT_TRUE(w->ChKbd->mValue);
    EXPECT_EQ(w->cbk->SelectedRow(), 2);
    QTest::mouseClick(w->ChKbd, Qt::LeftButton);
    EXPECT_FALSE(w->ChKbd->mValue);
    // Switching the lamp off forgets the port's name, so the next activation has nothing to bring
    // back.
    EXPECT_TRUE(MidiAccess::MIDI_KBD_STRING().isEmpty());
    w->Event_Activate();
    EXPECT_FALSE(w->ChKbd->mValue);
}

TEST_F(SetupWindow, TheClockLampSetsTheClockOption) {
    startFound();
    MidiSetupWindow* w = shown();
    w->SetViews(1);
    // The option changes with the click itself; no OK is needed.
    QTest::mouseClick(w->MIDIClock1, Qt::LeftButton);
    EXPECT_TRUE(MidiAccess::ClockOn());
    QTest::mouseClick(w->MIDIClock1, Qt::LeftButton);
    EXPECT_FALSE(MidiAccess::ClockOn());
    saveShot(w, QStringLiteral("page1_lamps_off.png"));
}

TEST_F(SetupWindow, ChoosingAChannelSendsTheGlobalChannelParameter) {
    startFound();
    MidiSetupWindow* w = shown();
    // The state counts channels from 0, so 2 goes out as status byte B2, channel 3. The chooser is
    // not told and still shows "Channel 1".
    midi->State().MIDI_CH = 2;
    layer->sent.clear();
    QString chosenText = QStringLiteral("Channel 5");
    QString capWhenChanged;
    // Notes the caption at the moment the signal is raised, which shows the order of signal and
    // repaint.
    QObject::connect(w->MChannel, &ChannelChooser::Changed, w, [&] { capWhenChanged = w->MChannel->Cap; });
    struct Chooser : ChannelChooser::MenuRunner {
        // A reference to the test's string, so assigning a new text steers the same runner on the
        // next click.
        const QString& text;
        explicit Chooser(const QString& t) : text(t) {}
        // Stands in for the user at the menu: it returns the entry with the wanted text, or null
        // when there is none, which counts as a dismissed menu.
        QAction* Run(QMenu& menu, const QPoint&) override {
            for (QAction* a : menu.actions())
                if (a->text() == text) return a;
            return nullptr;
        }
    } chooser(chosenText);
    w->MChannel->SetMenuRunner(&chooser);
    QTest::mouseClick(w->MChannel, Qt::LeftButton, {}, QPoint(50, 9));
    // NRPN 1026 with the channel, on the editor's channel as it stood (3).
    EXPECT_EQ(sentBytes(), (QList<QByteArray>{hex("B26308"), hex("B26202"), hex("B20600"), hex("B22605")}));
    EXPECT_EQ(EditorChannel::Channel(), 4);
    EXPECT_EQ(w->MChannel->Cap, "Channel 5");
    EXPECT_EQ(capWhenChanged, "Channel 1");  // the handler ran before the field changed

    layer->sent.clear();
    chosenText = QStringLiteral("All Channels");
    QTest::mouseClick(w->MChannel, Qt::LeftButton, {}, QPoint(50, 9));
    // The status byte is now B4, since the previous choice moved the editor to channel 5. The
    // value 0 means all channels, and the editor itself goes to 0, its first channel.
    EXPECT_EQ(sentBytes(), (QList<QByteArray>{hex("B46308"), hex("B46202"), hex("B40600"), hex("B42600")}));
    EXPECT_EQ(EditorChannel::Channel(), 0);
    EXPECT_EQ(w->MChannel->Cap, "All Channels");

    layer->sent.clear();
    chosenText.clear();  // the menu is dismissed
    QTest::mouseClick(w->MChannel, Qt::LeftButton, {}, QPoint(50, 9));
    EXPECT_TRUE(layer->sent.isEmpty());
    EXPECT_EQ(w->MChannel->Cap, "All Channels");
}

TEST_F(SetupWindow, ANewWindowsChooserShowsTheEditorsChannel) {
    midi->State().MIDI_CH = 0;
    EXPECT_EQ(MidiSetupWindow::Instance(*midi)->MChannel->Cap, "Channel 1");
    // The chooser takes the channel when the window is created, so the second value needs a new
    // window.
    MidiSetupWindow::Destroy(*midi);
    EXPECT_EQ(MidiAccess::Win_MIDI_IO(), 0);
    midi->State().MIDI_CH = 15;
    EXPECT_EQ(MidiSetupWindow::Instance(*midi)->MChannel->Cap, "Channel 16");
    EXPECT_EQ(MidiAccess::Win_MIDI_IO(), 1);
}

TEST_F(SetupWindow, TheBackgroundIsPaintedOnlyInTheLightAppearance) {
    startFound();
    MidiSetupWindow* w = MidiSetupWindow::Instance(*midi);
    QPalette light = w->palette();
    // Only the window colour differs between the two halves, so DarkAppearance must go by it.
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    w->setPalette(light);
    EXPECT_FALSE(w->DarkAppearance());
    // The point (600, 300) is right of all the placed controls, so it shows the bare background.
    EXPECT_EQ(w->grab().toImage().pixelColor(600, 300), QColor(65, 65, 65));

    QPalette dark = w->palette();
    dark.setColor(QPalette::Window, QColor(30, 32, 36));
    w->setPalette(dark);
    EXPECT_TRUE(w->DarkAppearance());
    // In the dark case the palette's own colour comes through instead of the painted grey of 65.
    EXPECT_EQ(w->grab().toImage().pixelColor(600, 300), QColor(30, 32, 36));
}

}  // namespace

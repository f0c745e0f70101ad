// The main window over the in-memory MIDI wire and the simulated instrument,
// which goes away and comes back (or the MIDI system between them stops
// taking turns and takes them again): a program auditioned and a knob turned
// meanwhile stay on screen and reach the instrument's edit buffer once it is
// on line again, and the status line says so; without such edits the view
// switch's request shows the instrument's program as ever.
#include "main_window_fixture.h"

#include "core/OnLineStatus.h"
#include "protocol/ProgramSends.h"

namespace {

// How the instrument goes: its ports unplugged (the editor hears them go and
// connects them again by name when they are back), switched off behind ports
// that stay (only the on-line test notices), or the MIDI system stopped (a
// JACK server taking no turns: what is sent waits, and leaves once it runs).
enum class Away { Unplugged, SwitchedOff, SystemStopped };

struct ReturnCase {
    const char* name;
    Away away;
    bool edits;  // a morph step auditioned and a knob turned while it is away
};

class UnsentEdits : public MainWindow, public ::testing::WithParamInterface<ReturnCase> {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        if (HasFatalFailure()) return;
        wire.layer().turns = 0;  // a system that takes turns, as JACK
        // On line, showing the instrument's program.
        open();
        pump();
        countOut();
        ASSERT_EQ(lamp(), "ON-LINE");
        ASSERT_EQ(screen(), sim.editBuffer());
    }
    // Hands what the editor sent since the last call to the instrument, and
    // its answers back, until both are quiet; a switched-off instrument hears
    // nothing.
    void pump() {
        for (int rounds = 0; rounds < 1000 && taken < wire.sent().size(); ++rounds) {
            const QByteArray out = wire.sent()[taken++];
            if (switchedOff) continue;
            for (const QByteArray& reply : sim.feed(out)) wire.receive(reply);
        }
    }
    // The on-line test's count runs out.
    void countOut() { advance(OnLineStatus::CountMs); }
    // The clock steps on; the MIDI system takes a turn every 10 ms while it runs.
    void advance(int ms) {
        for (int t = 0; t < ms; t += 10) {
            if (!stopped) ++*wire.layer().turns;
            wire.advance(10);
        }
    }
    // A view switch and back, as the user clicks: its requests answered, and
    // the test's count run out.
    void switchViews() {
        window->OrganizeEdit(ViewSwitch::Banks);
        window->OrganizeEdit(ViewSwitch::Voice);
        pump();
        countOut();
        pump();
    }
    QString lamp() const { return services->Midi().OnLine().Shown(); }
    QByteArray screen() const { return services->State().Edit().Program().ToByteArray(); }
    int editDumpsSince(qsizetype from) const {
        int n = 0;
        for (const QByteArray& m : wire.sent().mid(from)) n += m.startsWith(QByteArray::fromHex("F0012A03"));
        return n;
    }

    void goAway() {
        switch (GetParam().away) {
        case Away::Unplugged: wire.layer().DropPort(Wire::PortName); break;
        case Away::SwitchedOff:
            switchedOff = true;
            switchViews();  // unanswered
            break;
        case Away::SystemStopped:
            stopped = wire.layer().holdSends = true;
            advance(1000);
            break;
        }
    }
    void comeBack() {
        switch (GetParam().away) {
        case Away::Unplugged:
            wire.layer().RestorePort(Wire::PortName);  // connected again, and probed
            break;
        case Away::SwitchedOff: switchedOff = false; return;
        case Away::SystemStopped:
            // What waited leaves; the watch of the turns probes.
            stopped = wire.layer().holdSends = false;
            wire.layer().Release();
            advance(OnLineStatus::CountMs);
            break;
        }
        pump();
        countOut();
        pump();
    }

    SimInstrument sim;
    qsizetype taken = 0;
    bool switchedOff = false;
    bool stopped = false;
};

TEST_P(UnsentEdits, TheProgramOnScreenReachesTheReturningInstrument) {
    goAway();
    ASSERT_EQ(lamp(), "OFF-LINE");
    // Meanwhile the musician picks another program on the instrument.
    const QByteArray picked = SimInstrument::makeImage(808, "PICKED THERE");
    sim.setEditBuffer(picked);
    QByteArray edited = screen();
    if (GetParam().edits) {
        parts.Audition(*ProgramImage::From(SimInstrument::makeImage(77, "MORPH STEP 41")));
        services->State().Edits->Change(Model::ParameterEdits::Edit{32, 123});  // FM
        pump();  // lost on the way, while it is away
        edited = screen();
        ASSERT_EQ(quint8(edited[32]), 123);
        EXPECT_TRUE(services->State().Edit().Unsent());
    }

    const qsizetype before = wire.sent().size();
    comeBack();
    // The next view switch asks for the instrument's edit buffer.
    switchViews();
    EXPECT_EQ(lamp(), "ON-LINE");
    const bool sent = wire.setupStatus() == ProgramSends::UnsentEditSentText;
    if (GetParam().edits) {
        EXPECT_EQ(screen(), edited);
        EXPECT_EQ(sim.editBuffer(), edited);
        // (The audition that waited in the stopped system leaves before it.)
        EXPECT_EQ(editDumpsSince(before), GetParam().away == Away::SystemStopped ? 2 : 1);
        EXPECT_TRUE(sent) << wire.setupStatus().toStdString();
        EXPECT_FALSE(services->State().Edit().Unsent());
    } else {
        // As the view switch always did: the instrument's program is shown.
        EXPECT_EQ(screen(), picked);
        EXPECT_EQ(sim.editBuffer(), picked);
        EXPECT_EQ(editDumpsSince(before), 0);
        EXPECT_FALSE(sent);
    }
    EXPECT_EQ(sim.rejected(), 0);
}

INSTANTIATE_TEST_SUITE_P(Returns, UnsentEdits,
                         ::testing::Values(ReturnCase{"UnpluggedWithEdits", Away::Unplugged, true},
                                           ReturnCase{"UnpluggedWithoutEdits", Away::Unplugged, false},
                                           ReturnCase{"SwitchedOffWithEdits", Away::SwitchedOff, true},
                                           ReturnCase{"SwitchedOffWithoutEdits", Away::SwitchedOff, false},
                                           ReturnCase{"SystemStoppedWithEdits", Away::SystemStopped, true},
                                           ReturnCase{"SystemStoppedWithoutEdits", Away::SystemStopped, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

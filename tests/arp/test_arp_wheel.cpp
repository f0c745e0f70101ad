// The wheel in the arpeggiator's windows as a hand brings it: the pointer
// rests somewhere, goes to another place (or something appears under it)
// and the wheel turns there. It acts on what lies under the wheel, never on
// the place where the window last saw the pointer: a wheel the note grid or
// the velocity bars leave unused turns no knob and sends nothing.
#include <QTest>
#include <functional>

#include "ArpFixture.h"
#include "HandWheel.h"
#include "app/ToolsArp.h"
#include "arp/ArpEditorWindow.h"
#include "arp/ArpTemplateLibrary.h"
#include "arp/ArpTemplatesWindow.h"
#include "arp/TemplateGridView.h"
#include "core/Preferences.h"

namespace {

using Sent = QList<std::pair<int, int>>;

class ArpWheel : public ArpTest {
protected:
    void SetUp() override {
        ArpTest::SetUp();
        Preferences::Pref_Control[Preferences::WheelStep] = 1;  // "Scroll Down to Increase values"
    }
    void TearDown() override {
        delete shown.data();
        ArpTest::TearDown();
    }
    // The window on screen, exposed.
    QWidget* show(QWidget* window) {
        shown = window;
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }
    ArpEditorWindow* editor() {
        auto* w = new ArpEditorWindow(state().Params(), edit(), *state().Edits, Core::Current().Prefs);
        w->ShowMe(0);
        show(w);
        return w;
    }
    ArpTemplatesWindow* templatesWindow() {
        auto* w = new ArpTemplatesWindow(App::ArpTemplateParts(state(), services->ArpTemplates()));
        show(w);
        return w;
    }
    QPointer<QWidget> shown;
};

// Places in the editor, window coordinates: the middle of layer A's "BPM"
// knob and "Mode" box, of the note grid and of the velocity bars.
const QPoint kBpm(53, 56), kMode(67, 197), kGrid(500, 250), kBars(500, 520);
// The template grid (6, 32, 321 wide) of "Arp Templates": its scroll bar.
const QPoint kTemplateBar(6 + 312, 100);

TEST_F(ArpWheel, ActsOnWhatLiesUnderIt) {
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
        QPoint rest;                      // a move that reaches the window
        std::function<void()> meanwhile;  // while the pointer rests
        QPoint wheel;                     // where the wheel turns
        int angle;                        // Qt's angle delta: < 0 towards the user
        std::function<qint64()> value;    // what the wheel may change
        qint64 expected;
        Sent sent;
    };
    ArpTemplatesWindow* library = nullptr;
    const auto bpm = [this] { return qint64(byte(256)); };
    const Case cases[] = {
        {"the note grid after the BPM knob", [&] { return editor(); }, kBpm, {}, kGrid, -120, bpm, 120, {}},
        {"the velocity bars after the Mode box", [&] { return editor(); }, kMode, {}, kBars, -120,
         [this] { return qint64(byte(294)); }, 0, {}},
        {"the BPM knob after the note grid", [&] { return editor(); }, kGrid, {}, kBpm, -120, bpm, 121, {{296, 121}}},
        {"the template grid shown under a still pointer on its scroll bar",
         [&] { return library = templatesWindow(); }, kTemplateBar,
         [&] {
             for (int k = 0; k < 12; ++k) services->ArpTemplates().Add(edit().Program().ToByteArray());
             ASSERT_TRUE(library->ArpGrid->isVisible());
         },
         kTemplateBar, 120, [&] { return library->ArpGrid->Grid.TopIndex; }, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* window = c.open();
        QTest::mouseMove(window, c.rest);
        if (c.meanwhile) c.meanwhile();
        wire.clear();
        WheelAt(*window, c.wheel, c.angle);
        EXPECT_EQ(c.value(), c.expected);
        EXPECT_EQ(nrpns(), c.sent);
        // The next case starts from the fixture's program and no templates.
        delete shown.data();
        services->ArpTemplates().Reset();
        edit().Program().SetByte(256, 120);
        edit().Show();
    }
}

}  // namespace

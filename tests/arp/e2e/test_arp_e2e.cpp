// The arpeggiator over a running JACK server, the simulated instrument as its
// own process: a press on the main editor's grid opens the editor; a step
// set on layer B's grid and a velocity dragged on its bars, a chord and an
// adjuster's release reach the instrument's edit buffer; a template sent
// from "Arp Templates" makes the instrument's arpeggiator bytes of both
// layers the template's. What the instrument holds is read back through its
// edit-buffer dump.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include "EditorHarness.h"
#include "EditorSide.h"
#include "Patience.h"
#include "app/R12Services.h"
#include "commands/CommandService.h"
#include "app/ToolRegistry.h"
#include "arp/ArpEditorWindow.h"
#include "arp/ArpEditParts.h"
#include "arp/TemplateGridView.h"
#include "arp/ArpNoteGrid.h"
#include "arp/ArpTemplateLibrary.h"
#include "arp/ArpVelocityBars.h"
#include "arp/ArpTemplatesWindow.h"
#include "mainwin/VoiceEditSurface.h"
#include "mainwin/EditorWindow.h"
#include "shellwin/SplashOverlay.h"
#include "mainwin/PanelParts.h"
#include "midi/MidiAccess.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"

namespace {

constexpr int Patience = Patient(8000);

using EditorSide::Mouse;

class ArpEndToEnd : public EditorTest {
protected:
    void SetUp() override {
        Start(EditorHarness::Builder().WithEditBuffer().WithArpWindows().WithSimulator().WithMainWindow().Patience(
            Patience));
    }
    EditBuffer& edit() { return services->State().Edit(); }
    // The instrument's edit buffer: asked for (as an activation of the main
    // window does) until its dump has replaced a marked copy of ours.
    QByteArray instrumentBuffer() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            edit().Program().SetByte(0, 0xEE);  // the instrument never holds this: its dump clears it
            window->Event_Activate();
            window->Event_Activate();
            if (QTest::qWaitFor([&] { return edit().Program().Byte(0) != 0xEE; }, Patience))
                return edit().Program().ToByteArray();
        }
        return {};
    }
    bool sawNrpn(int number, int value) {
        return sim->WaitFor("NRPN " + QByteArray::number(number) + ' ' + QByteArray::number(value) + " 0");
    }
    ArpEditorWindow* editor(Tool tool) { return qobject_cast<ArpEditorWindow*>(services->Tools().Window(tool)); }
};

TEST_F(ArpEndToEnd, TheEditorsChangesReachTheInstrument) {
    ASSERT_FALSE(instrumentBuffer().isEmpty());
    window->EdP->ArrangeMe(11);  // the arpeggiator page
    ASSERT_TRUE(window->PanelVisible(0, 14));
    // The opening's splash, when it came up, is gone before the picture.
    window->TimerIntr.stop();
    if (!window->IntroPanel->isHidden()) window->IntroPanel->HideMe();
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(window->grab().save(QStringLiteral(R12_SHOT_DIR "/main_arp_page.png")));

    // A press on layer A's grid opens its editor; a second press closes it.
    Mouse(window->EdP->Arp_Surf(0)->Widget(), QEvent::MouseButtonPress, QPoint(100, 100));
    ASSERT_TRUE(services->Tools().IsOpen(Tool::ArpEditorA));
    Mouse(window->EdP->Arp_Surf(0)->Widget(), QEvent::MouseButtonPress, QPoint(100, 100));
    EXPECT_FALSE(services->Tools().IsOpen(Tool::ArpEditorA));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Layer B: a grid press sets step 5, a drag on the bars step 9's velocity.
    Mouse(window->EdP->Arp_Surf(1)->Widget(), QEvent::MouseButtonPress, QPoint(100, 100));
    ArpEditorWindow* b = editor(Tool::ArpEditorB);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->windowTitle(), "ARPEGGIATOR B");
    Mouse(b->Arp_Surf, QEvent::MouseButtonPress, QPoint(5 * 23 + 5, 5));
    Mouse(b->Arp_Surf, QEvent::MouseButtonRelease, QPoint(5 * 23 + 5, 5));
    const int note = int(b->Arp_Surf->Value()[5]);
    EXPECT_EQ(note, b->Offset + 35);
    Mouse(b->Arp_Vel, QEvent::MouseButtonPress, QPoint(9 * 23 + 5, 100));
    Mouse(b->Arp_Vel, QEvent::MouseMove, QPoint(9 * 23 + 5, 27));
    Mouse(b->Arp_Vel, QEvent::MouseButtonRelease, QPoint(9 * 23 + 5, 27));
    EXPECT_TRUE(sawNrpn(818, note)) << sim->Seen().constData();
    EXPECT_TRUE(sawNrpn(854, 100)) << sim->Seen().constData();
    QByteArray held = instrumentBuffer();
    ASSERT_EQ(held.size(), 1024);
    EXPECT_EQ(quint8(held[818 + 5]), note);
    EXPECT_EQ(quint8(held[850 + 9]), 100);

    // "Major" over a first note of 60, every step holding a note: 32 notes as
    // the chord table says.
    ArpMath::StepValues sixty{};
    sixty.fill(60);
    b->Arp_Change_Notes(sixty, true);
    b->List1->CellClick(1);
    EXPECT_TRUE(sawNrpn(833, 67));  // step 20, the chord's last
    held = instrumentBuffer();
    ASSERT_EQ(held.size(), 1024);
    const int cycle[3] = {60, 64, 67};
    for (int k = 0; k < 32; ++k) EXPECT_EQ(quint8(held[818 + k]), k <= 20 ? cycle[k % 3] : 60) << k;

    // An adjuster's release sends its steps: every note one semitone up.
    b->Adj_note_MouseEnter();
    b->Adj_note->SetPosition(51);
    const int thumb = int(b->Adj_note->CalculateTop()) + 21;
    Mouse(b->Adj_note, QEvent::MouseButtonPress, QPoint(8, thumb));
    Mouse(b->Adj_note, QEvent::MouseButtonRelease, QPoint(8, thumb));
    EXPECT_TRUE(sawNrpn(844, 61));
    held = instrumentBuffer();
    EXPECT_EQ(quint8(held[818]), 61);
    EXPECT_EQ(quint8(held[818 + 1]), 65);
    b->close();
}

TEST_F(ArpEndToEnd, ATemplateSentFromArpTemplates) {
    const QByteArray before = instrumentBuffer();
    ASSERT_EQ(before.size(), 1024);
    // A template with settings in their ranges and steps of its own.
    QByteArray t = before;
    const int settings[2][7] = {{3, 2, 1, 1, 7, 2, 1}, {1, 0, 1, 0, 4, 3, 0}};  // 294-300, 806-812
    for (int layer = 0; layer < 2; ++layer) {
        const int o = 512 * layer;
        for (int i = 0; i < 7; ++i) t[294 + o + i] = char(settings[layer][i]);
        for (int k = 0; k < 32; ++k) {
            t[306 + o + k] = char(k == 13 ? 128 : 40 + (k * 5 + layer * 7) % 60);
            t[338 + o + k] = char((k * 11 + layer * 3) % 128);
        }
    }
    // The last byte it sends differs for sure.
    t[881] = char((quint8(before[881]) + 1) % 128);
    services->ArpTemplates().Add(t);
    services->Tools().Open(Tool::ArpTemplates);
    auto* library = qobject_cast<ArpTemplatesWindow*>(services->Tools().Window(Tool::ArpTemplates));
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(library->ArpGrid->Grid.Rows, 1);
    Mouse(library->ArpGrid, QEvent::MouseButtonPress, QPoint(100, 10));
    EXPECT_EQ(library->ArpGrid->Grid.Row, 0);
    library->ButSend_Changed();
    EXPECT_TRUE(sawNrpn(876, quint8(t[881])));  // the last step velocity of layer B
    const QByteArray held = instrumentBuffer();
    ASSERT_EQ(held.size(), 1024);
    for (int layer = 0; layer < 2; ++layer) {
        const int o = 512 * layer;
        for (int b = 294; b <= 300; ++b) EXPECT_EQ(quint8(held[b + o]), quint8(t[b + o])) << b + o;
        for (int b = 306; b <= 369; ++b) EXPECT_EQ(quint8(held[b + o]), quint8(t[b + o])) << b + o;
    }
}

}  // namespace

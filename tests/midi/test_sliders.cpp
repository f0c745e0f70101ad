// The touch sliders: what a drag sends, what a received value redraws.
#include "MidiFixture.h"

namespace {

// Drives the touch sliders from both sides. Set_Slider_1 and Set_Slider_2 with a last argument of
// true play a drag, whose result is read from sent(); layer->Play(0, ...) plays a received
// controller, which reaches the shown values only once ManualClock has advanced. redrawn collects
// the slider numbers from sliderChanged, and panel refers to visible, so a test can hide or show
// the sliders midway.
class Sliders : public MidiTest {
protected:
    bool visible = true;
    QList<int> redrawn;
    void SetUp() override {
        MidiTest::SetUp();
        connected();
        services->Midi().SetSliderPanel(&panel);
        QObject::connect(&services->Midi(), &MidiService::sliderChanged, services.get(), [this](int s) { redrawn << s; });
    }
    struct Panel : MidiHooks::SliderPanel {
        const bool& visible;
        explicit Panel(const bool& v) : visible(v) {}
        bool Visible() const override { return visible; }
    } panel{visible};
};

TEST_F(Sliders, DragSendsOnlyTheChangedHalvesOnChannelOne) {
    // The sliders ignore the editor's channel: with MIDI_CH at 2 the messages still start with B0.
    services->Midi().State().MIDI_CH = 2;
    TouchSliderState::Set_Slider_1(40, 0, true);
    EXPECT_EQ(sent(), QList<QByteArray>{hex("B00E28")});
    EXPECT_EQ(TouchSliderState::Slider_1_Value(), 40);
    EXPECT_EQ(redrawn, QList<int>{1});

    layer->sent.clear();
    TouchSliderState::Set_Slider_2(10, 20, true);
    EXPECT_EQ(sent(), (QList<QByteArray>{hex("B00F0A"), hex("B01114")}));

    layer->sent.clear();
    TouchSliderState::Set_Slider_2(10, 20, true);  // unchanged: nothing
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Sliders, DragValuesAreKeptWithinSevenBits) {
    // 300 is cut to 127, sent as 7F, and -5 to 0; the pressure was 0 already, so only one message
    // goes out.
    TouchSliderState::Set_Slider_1(300, -5, true);
    EXPECT_EQ(sent(), QList<QByteArray>{hex("B00E7F")});
    EXPECT_EQ(TouchSliderState::Slider_1_Value(), 127);
    EXPECT_EQ(TouchSliderState::Slider_1_Pressure(), 0);
}

TEST_F(Sliders, ReceivedValuesAreDrawnAndNotSentBack) {
    layer->Play(0, hex("B00E28"));
    layer->Play(0, hex("B01105"));
    // The received value is still waiting here; the shown one follows after 10 ms.
    EXPECT_EQ(TouchSliderState::Slider_1_Value(), 0);
    ManualClock::Advance(10);
    EXPECT_EQ(TouchSliderState::Slider_1_Value(), 40);
    EXPECT_EQ(TouchSliderState::Slider_2_Pressure(), 5);
    EXPECT_EQ(redrawn, (QList<int>{1, 2}));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Sliders, HiddenPanelKeepsReceivedValuesWaiting) {
    visible = false;
    layer->Play(0, hex("B00E28"));
    ManualClock::Advance(10);
    EXPECT_EQ(TouchSliderState::Slider_1_Value(), 0);
    // mSlider_1_Value is the value received, Slider_1_Value the one applied.
    EXPECT_EQ(TouchSliderState::mSlider_1_Value(), 40);
    EXPECT_TRUE(redrawn.isEmpty());
    visible = true;
    layer->Play(0, hex("B00F01"));  // the next change applies both
    ManualClock::Advance(10);
    EXPECT_EQ(TouchSliderState::Slider_1_Value(), 40);
    EXPECT_EQ(TouchSliderState::Slider_2_Value(), 1);
}

}  // namespace

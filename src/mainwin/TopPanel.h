#pragma once
// The top panel of the main window: the instrument-style display, the
// layer-mode panel ("AB MODE") with its "Layer A-B Sync" switch, the MIDI
// activity lamps, the on-line lamp, the "MIDI" button, the logo, and along
// its bottom edge the page bar.
#include <QLabel>
#include <QWidget>

#include <memory>

#include "controls/LedToggle.h"
#include "controls/InstrumentDisplay.h"
#include "controls/CommandButton.h"
#include "controls/ScrollBars.h"
#include "mainwin/SurfaceParts.h"

class MIDIIndicator;
class MidiService;

// The on-line lamp: "ON-LINE" or "OFF-LINE" as the on-line test last found.
class OnLineLamp : public QWidget {
    Q_OBJECT
public:
    // midi: whose on-line status it shows; none: "OFF-LINE".
    OnLineLamp(MidiService* midi, QWidget* parent);
    // Repaints (the test's count ran out).
    void Status();
    QString Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MidiService* m_midi;
};

// The three activity lamps drawn from the lamps' state: from left to right
// IN, KBD and OUT, 16 pixels apart, each a filled 7 x 7 circle on the top row
// of the widget, without caption or outline.
class MidiLamps : public QWidget {
    Q_OBJECT
public:
    // lamps: what it draws; none: three dark lamps.
    MidiLamps(const MIDIIndicator* lamps, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MIDIIndicator* m_lamps;
};

// The page bar: "BANKS", eight page buttons, "CHANGED" and the scroll bar over
// pages 0-12. Buttons hand their command codes to the command dispatcher.
class PageBar : public QWidget {
    Q_OBJECT
public:
    explicit PageBar(QWidget* parent);

    CommandButton* BUT(int index) const;   // 1-8, else nullptr
    CommandButton* BUTB = nullptr;
    CommandButton* BUTA = nullptr;
    WideScrollBar* HorScr = nullptr;

    struct ButtonDef {
        const char* caption;
        int command;
    };
    // The eight page buttons' captions and codes, in order.
    static const ButtonDef PageButtons[8];

signals:
    // The scroll bar moved to a page.
    void pageScrolled(int page);
    // A page button was clicked: its command code.
    void commandChosen(qint64 index, qint64 code);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CommandButton* m_buttons[8] = {};
};

class TopPanel : public QWidget {
    Q_OBJECT
public:
    TopPanel(SurfaceParts& parts, QWidget* parent);
    ~TopPanel() override;

    GroupPanelPart* ABMOD() const { return m_abmod.get(); }
    LedToggle* ParSync = nullptr;
    QLabel* StaticText1 = nullptr;
    InstrumentDisplay* OLED = nullptr;
    QWidget* Logo = nullptr;
    PageBar* ParamBar = nullptr;
    CommandButton* BUTM = nullptr;
    MidiLamps* M_INDI = nullptr;
    OnLineLamp* STAT_OnLine = nullptr;
    // Created hidden: the banks view (code 99) and the global settings view
    // (code 106), for the parts of the editor that name them.
    CommandButton* BUTBANKS = nullptr;
    CommandButton* BUTGLOBALS = nullptr;
    float ScaleWN = 0;

    void ScaleMe(float scale);
    void setBounds(int left, int top, int width, int height);
    // The switch shows whether edits go to both layers: its own sync or an
    // X/Y pad's (LayerSync::On).
    void ShowLayerSync();

signals:
    // "MIDI" was clicked: the "MIDI Setup" window is wanted.
    void midiSetupWanted();
    // A button of the frame or of its page bar was clicked: its command code.
    void commandChosen(qint64 index, qint64 code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<GroupPanelPart> m_abmod;
    const Model::LayerSync* m_sync = nullptr;  // the check's state; none: off
};

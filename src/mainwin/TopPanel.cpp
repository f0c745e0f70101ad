/*
 * Builds the strip at the top of the main window and keeps its parts in step with the MIDI service
 * and the layer sync state. The lamps hold no state of their own: a signal only asks for a
 * repaint, and painting reads the current value. Button presses travel upwards, from a
 * CommandButton through PageBar to TopPanel's commandChosen signal. The layer sync switch goes the
 * other way round as well, as ShowLayerSync sets it from the sync object after each padSyncChecks.
 * Without TopObjects the same widgets are built but stay unconnected to these services.
 */
#include "mainwin/TopPanel.h"

#include <QPainter>

#include "core/Fonts.h"
#include "core/Backdrops.h"
#include "core/ResourcePictures.h"
#include "mainwin/MainLayout.h"
#include "midi/MIDIIndicator.h"
#include "midi/MidiService.h"
#include "model/ModelEvents.h"
#include "model/LayerSync.h"
#include "model/R12Module.h"
#include "protocol/ParameterPath.h"

// --- the on-line lamp -------------------------------------------------------------

OnLineLamp::OnLineLamp(MidiService* midi, QWidget* parent) : QWidget(parent), m_midi(midi) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // Without a service the lamp never changes, and Text() supplies the fixed "OFF-LINE".
    if (m_midi) connect(m_midi, &MidiService::onLineStatusShown, this, &OnLineLamp::Status);
}

void OnLineLamp::Status() { update(); }

QString OnLineLamp::Text() const {
    return m_midi ? m_midi->OnLine().Text() : QStringLiteral("OFF-LINE");
}

void OnLineLamp::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setFont(Fonts::System(10, true));
    g.setPen(QColor(0xF0F0F0));
    const QString text = Text();
    const int w = g.fontMetrics().horizontalAdvance(text);
    // Centred by hand with the baseline 3 pixels above the bottom: a text 41 wide in a lamp 69
    // wide starts at x 14.
    g.drawText((width() - w) / 2, height() - 3, text);
}

// --- the activity lamps --------------------------------------------------------------

MidiLamps::MidiLamps(const MIDIIndicator* lamps, QWidget* parent) : QWidget(parent), m_lamps(lamps) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("MIDI IN, KBD and OUT"));
    // Any lamp's change repaints all three.
    if (m_lamps) connect(m_lamps, &MIDIIndicator::lampChanged, this, [this] { update(); });
}

void MidiLamps::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    // Each lamp is 7 wide, and they stand 16 apart.
    static constexpr struct {
        MIDIIndicator::Lamp lamp;
        int left;
    } lamps[3] = {{MIDIIndicator::IN, 11}, {MIDIIndicator::KBD, 27}, {MIDIIndicator::OUT, 43}};
    for (const auto& lamp : lamps) {
        g.setBrush(QColor::fromRgb(m_lamps ? m_lamps->Color(lamp.lamp) : MIDIIndicator::OffColor));
        g.drawEllipse(QRect(lamp.left, 0, 7, 7));
    }
}

// --- the page bar --------------------------------------------------------------------

const PageBar::ButtonDef PageBar::PageButtons[8] = {
    {"OSCILLATORS", 1001}, {"CHARACTER", 1002},     {" LPF / HPF / VCA", 1003}, {" FEEDBK / DELAY", 1005},
    {"LFO / UNISON", 1007}, {"AUX ENVELOPES", 1009}, {"MODULATION", 1010},      {"ARPEGGIATOR", 1011},
};

namespace {
// The pitch is one more than the width, which leaves a one-pixel gap between buttons.
constexpr int ButtonWidth = 94, ButtonPitch = 95, BarHeight = 15;
constexpr int ButtonStyle = 201;
}  // namespace

PageBar::PageBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // The bar is not visible yet, so Qt holds the resize event back until it is shown. By then
    // HorScr exists, which resizeEvent uses without a check.
    resize(1000, BarHeight);
    // Geometry, then Prepare, then SetMe: the order every CommandButton in these panels is set up
    // in.
    auto make = [this](int left, const QString& caption, int command, int index) {
        auto* b = new CommandButton(this);
        b->Index = index;
        b->setGeometry(left, 0, ButtonWidth, BarHeight);
        b->Prepare();
        b->SetMe(caption, command, ButtonStyle);
        connect(b, &CommandButton::Command, this, &PageBar::commandChosen);
        return b;
    };
    // Button i starts at 99 + 95 * i, so the last one starts at 764 and ends just before "CHANGED"
    // at 859. They get Index 1 to 8; the two outer buttons get 0.
    for (int i = 0; i < 8; ++i)
        m_buttons[i] = make(99 + i * ButtonPitch, QString::fromLatin1(PageButtons[i].caption), PageButtons[i].command, i + 1);
    BUTB = make(4, QStringLiteral("BANKS"), 99, 0);
    BUTA = make(859, QStringLiteral("CHANGED"), 776, 0);
    HorScr = new WideScrollBar(this);
    HorScr->Orient = 1;
    // The value is a page index counted from 0, so the last page is one less than the count.
    HorScr->Max = MainLayout::PageCount - 1;
    HorScr->LargeChange = 2;
    HorScr->setGeometry(958, 0, 209, BarHeight);
    connect(HorScr, &ScrollBarBase::Changed, this, [this] { emit pageScrolled(int(HorScr->Value)); });
}

// Counts from 1: BUT(1) is m_buttons[0], while 0 and 9 give nullptr, which callers must expect.
CommandButton* PageBar::BUT(int index) const { return index >= 1 && index <= 8 ? m_buttons[index - 1] : nullptr; }

void PageBar::resizeEvent(QResizeEvent*) {
    // When the layout gives no width for this size, the scroll bar keeps the one it has.
    if (const std::optional<int> w = MainLayout::PageScrollWidth(width())) HorScr->resize(*w, HorScr->height());
}

// --- the top panel ----------------------------------------------------------------------

namespace {
class LogoCanvas : public QWidget {
public:
    explicit LogoCanvas(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        // Clicks on the logo pass through to the panel beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        // The logo at its own size, or narrowed to the canvas, centred upright.
        const QImage logo = ResourcePictures::r12logo();
        if (logo.isNull()) return;
        QSize size = logo.size();
        // Only too great a width triggers scaling. On a canvas of 173 x 70, a logo of 346 x 100
        // becomes 173 x 50 and is drawn at y 10.
        if (size.width() > width()) size = logo.size().scaled(width(), height(), Qt::KeepAspectRatio);
        g.drawImage(QRect(QPoint(0, (height() - size.height()) / 2), size), logo);
    }
};
}  // namespace

TopPanel::TopPanel(SurfaceParts& parts, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(1000, MainLayout::TopHeight);

    // m_sync points into the objects of parts, and the lambda below keeps the top pointer itself,
    // so parts must outlive this panel.
    if (const SurfaceParts::TopObjects* top = parts.Top()) m_sync = &top->sync;
    m_abmod = parts.MakeGroupPanel(16, 0, this);
    m_abmod->Widget()->setGeometry(383, 9, 438, 67);
    // Gives the part the same place as the geometry above, so that its mLeft and mTop report it.
    m_abmod->setPosition(383, 9);

    // Lies within the layer-mode panel's area, as does the label after it. Both must be made after
    // that panel, because Qt stacks later siblings on top.
    ParSync = new LedToggle(this);
    ParSync->setGeometry(639, 52, 20, 13);
    ParSync->Prepare();
    ParSync->setToolTip(QStringLiteral("Layer A and B parameter sync."));
    if (const SurfaceParts::TopObjects* top = parts.Top())
        connect(ParSync, &LedToggle::Clicked, this, [this, top] {
            // The sync object is changed first, because the signal carries its PadSync and
            // ShowLayerSync, run by that signal, reads its state again.
            top->sync.SetPar(ParSync->Value);
            emit top->events.padSyncChecks(top->sync.PadSync);
        });

    StaticText1 = new QLabel(QStringLiteral("Layer A-B Sync"), this);
    StaticText1->setGeometry(664, 51, 133, 15);
    QFont arial = Fonts::Face(QStringLiteral("Arial"), 11);
    StaticText1->setFont(arial);
    StaticText1->setStyleSheet(QStringLiteral("color: #E8E8E8; background: transparent;"));
    StaticText1->setAttribute(Qt::WA_TranslucentBackground);

    OLED = new InstrumentDisplay(this);
    OLED->setGeometry(13, 9, 240, 70);

    Logo = new LogoCanvas(this);
    Logo->setGeometry(833, 3, 173, 70);

    ParamBar = new PageBar(this);
    connect(ParamBar, &PageBar::commandChosen, this, &TopPanel::commandChosen);
    ParamBar->setGeometry(0, 80, 1000, 15);

    BUTM = new CommandButton(this);
    BUTM->setGeometry(283, 28, 69, 15);
    const SurfaceParts::TopObjects* top = parts.Top();
    M_INDI = new MidiLamps(top ? &top->midi.Lamps() : nullptr, this);
    M_INDI->setGeometry(288, 15, 58, 12);
    STAT_OnLine = new OnLineLamp(top ? &top->midi : nullptr, this);
    STAT_OnLine->setGeometry(283, 0, 69, 14);
    // The parameter top is a y position here and hides the TopObjects pointer of the same name.
    auto hiddenButton = [this](int top, const QString& caption, int command) {
        auto* b = new CommandButton(this);
        b->setGeometry(283, top, 69, 15);
        b->Prepare();
        b->SetMe(caption, command, ButtonStyle);
        connect(b, &CommandButton::Command, this, &TopPanel::commandChosen);
        b->hide();
        return b;
    };
    BUTBANKS = hiddenButton(46, QStringLiteral("BANKS"), 99);
    BUTGLOBALS = hiddenButton(62, QStringLiteral("GLOBALS"), 106);

    // What the panel's Open event does.
    m_abmod->ShowMe();
    ScaleMe(1.0f);
    // Moves the display from x 13 to 10 and keeps its y.
    OLED->move(10, OLED->y());
    BUTM->Prepare();
    // Given RaiseChanged in place of a command number, so this button is wired through Changed and
    // does not take part in commandChosen.
    BUTM->SetMe(QStringLiteral("MIDI"), CommandButton::RaiseChanged, ButtonStyle);
    connect(BUTM, &CommandButton::Changed, this, &TopPanel::midiSetupWanted);

    // set_PAR_SYNC and set_PAD_SYNC both end here: the switch follows the
    // state that decides whether edits go to both layers.
    if (top) connect(&top->events, &ModelEvents::padSyncChecks, this, [this] { ShowLayerSync(); });
    // No signal has come yet, so the switch is set once from the present state.
    ShowLayerSync();
}

// m_abmod is released before the QWidget base deletes the children, which a part that is itself a
// child widget depends on.
TopPanel::~TopPanel() = default;

void TopPanel::ScaleMe(float scale) {
    // A repeated scale is dropped, so the display is rescaled only on a real change.
    if (scale == ScaleWN) return;
    ScaleWN = scale;
    OLED->ScaleMe(scale);
}

void TopPanel::setBounds(int left, int top, int width, int height) {
    if (x() != left || y() != top) move(left, top);
    if (this->width() != width || this->height() != height) resize(width, height);
}

void TopPanel::ShowLayerSync() {
    const bool on = m_sync && m_sync->On();
    // A switch that already agrees is left alone, so it is not set again after a click that it
    // shows already.
    if (ParSync->Value != on) ParSync->SetValue(on);
}

void TopPanel::paintEvent(QPaintEvent*) {
    QPainter g(this);
    Backdrops::MakeBackGround(g, width(), height());
}

void TopPanel::resizeEvent(QResizeEvent*) {
    // This resize makes PageBar work out its scroll bar's width in turn.
    ParamBar->resize(width(), ParamBar->height());
    // The logo's left edge follows the panel width; its y stays.
    Logo->move(MainLayout::LogoLeft(width()), Logo->y());
}

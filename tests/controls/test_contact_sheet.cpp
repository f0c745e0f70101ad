// A contact sheet of every control in its states, grabbed offscreen and saved
// for looking at (R12_SHOT_DIR/controls_sheet.png, and a 2x rendering).
#include <gtest/gtest.h>
#include "model/ModelState.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include "controls/LedToggle.h"
#include "controls/StoreListView.h"
#include "controls/InstrumentDisplay.h"
#include "controls/CommandButton.h"
#include "controls/KnobFilm.h"
#include "controls/ScrollBars.h"
#include "controls/SingleControlCanvas.h"
#include "TestSeams.h"
#include "controls/PictureCanvases.h"
#include "model/ModelAccess.h"
#include "model/R12Module.h"
#include "core/ResourcePictures.h"
#include "model/ProgramFields.h"

namespace {

// The panel background behind everything, as the windows draw it.
class Panel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        const QImage back = ResourcePictures::ParGBack();
        // The tiles step by the picture's own size, so it must not be empty: a width or height of
        // 0 would keep the loops from ending. Tiles that pass the right or bottom edge are
        // clipped.
        for (int y = 0; y < height(); y += back.height())
            for (int x = 0; x < width(); x += back.width()) g.drawImage(QPoint(x, y), back);
    }
};

// The sheet only draws: its controls' changes go nowhere.
Model::ParameterEdits& drawnOnly() {
    // One static object serves all the controls and lives to the end of the program, so it
    // outlasts the sheet and whatever stands on it.
    static ScriptedEdits edits;
    return edits;
}

// Makes one control, sets it up with its range, then gives it its value. w and h are the size
// handed to the control; the widget itself is 4 wider and 24 higher, so the default 68 by 68 takes
// 72 by 92 on the sheet.
SingleControlCanvas* control(QWidget* parent, int x, int y, qint64 kind, const char* caption, qint64 min, qint64 max,
                             qint64 value, int w = 68, int h = 68, qint64 param = 0) {
    auto* c = new SingleControlCanvas(drawnOnly(), Model::Current().Params(), Core::Current().Prefs, parent);
    c->setGeometry(x, y, w + 4, h + 24);
    c->InitializeMe(1000, 1, QString::fromLatin1(caption), 2, 20, w, h, min, max, kind, param, 0);
    c->Par_SetValue(0, value);
    return c;
}

ProgramImage named(const char* name, int category, bool arp) {
    ProgramImage image;
    ProgramFields p(image);
    // The name is filled with spaces to 20 characters, so "Deep Bass" gets 11 of them. A longer
    // name would not be cut.
    p.SetNameA(QByteArray(name).leftJustified(20, ' '));
    p.SetCat(category);
    image.SetByte(296, arp ? 1 : 0);
    return image;
}

}  // namespace

TEST(ContactSheet, EveryControlInItsStates) {
    Model::Current().Reset();
    R12Module::Load_R12_Parameters();
    KnobFilm::Load_Knob_PH();
    // The controls below are created with the sheet as their parent, and Qt deletes children with
    // their parent, so nothing here deletes them.
    Panel sheet;
    sheet.resize(900, 560);

    WoodPanel* woodL = new WoodPanel(&sheet);
    woodL->ScaleMe(900, 560);
    WoodPanel* woodR = new WoodPanel(&sheet);
    woodR->woodType = 1;
    woodR->ScaleMe(900, 560);

    const char* names[] = {"Cutoff", "Resonance", "Env Amt", "Attack", "Volume"};
    const qint64 values[] = {0, 32, 64, 100, 127};
    // The knobs stand 76 apart and are 72 wide, which leaves gaps of 4. The fifth starts at 354
    // and ends at 426, just before the BPM knob at 430.
    for (int i = 0; i < 5; ++i) control(&sheet, 50 + i * 76, 10, ParameterControl::Knob, names[i], 0, 127, values[i]);
    control(&sheet, 430, 10, ParameterControl::Knob, "BPM", 30, 250, 120);
    control(&sheet, 50, 110, ParameterControl::LedSwitch, "Unison", 0, 1, 0, 100, 20);
    control(&sheet, 160, 110, ParameterControl::LedSwitch, "Arp On", 0, 1, 1, 100, 20);
    control(&sheet, 270, 110, ParameterControl::LedButton, "Sync", 0, 1, 1, 60, 30);
    control(&sheet, 340, 110, ParameterControl::LedButton, "Latch", 0, 1, 0, 60, 30);
    control(&sheet, 50, 160, ParameterControl::ValueBox, "Wave", 0, 19, 1, 110, 36, 2);
    control(&sheet, 180, 160, ParameterControl::ABModeLeds, "", 0, 2, 2, 100, 36);
    control(&sheet, 290, 160, ParameterControl::ABModeLeds, "", 0, 2, 1, 100, 36);
    control(&sheet, 400, 165, ParameterControl::SmallValueBox, "Voices", 0, 11, 7, 100, 20);

    InstrumentDisplay* lcd = new InstrumentDisplay(&sheet);
    lcd->Prepare();
    lcd->move(530, 10);
    lcd->setLCD(QStringLiteral("  Glass Choir  "), QStringLiteral("Pads"), QStringLiteral("U1 P 12"));

    const char* captions[] = {"BANKS", "GLOBALS", "MIDI"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new CommandButton(&sheet);
        b->setBounds(530 + i * 82, 90, 78, 16);
        b->SetMe(QString::fromLatin1(captions[i]), 99, 201);
        b->Down = i == 2;
    }
    auto* tall = new CommandButton(&sheet);
    tall->setBounds(530, 112, 120, 18);
    tall->SetMe(QStringLiteral("CATEGORY"), 0, 202);
    auto* menu = new CommandButton(&sheet);
    menu->setBounds(656, 112, 120, 18);
    menu->SetMe(QStringLiteral("VIEW"), 0, 202);
    menu->AddMenuItem(QStringLiteral("Expanded"), true);
    auto* flat = new CommandButton(&sheet);
    flat->setBounds(530, 136, 120, 18);
    flat->SetMe(QStringLiteral("CHANGED"), 0, 0);
    flat->Justific = 1;
    flat->FontSize = 11;
    flat->topOffset = 2;
    flat->UpFrame = QColor(0x2D, 0x8C, 0xBA);
    flat->ForeColor = QColor(0xB6, 0xFF, 0xFD);
    flat->BackColor = QColor(0x35, 0x2E, 0x43);
    flat->SetValue(true, QColor(0x2D, 0x8C, 0xBA), Qt::white);

    for (int i = 0; i < 2; ++i) {
        auto* led = new LedToggle(&sheet);
        led->move(660 + i * 40, 140);
        led->Prepare();
        led->SetValue(i == 1);
    }
    for (int i = 0; i < 2; ++i) {
        auto* led = new CaptionedLedToggle(&sheet);
        led->setGeometry(530 + i * 140, 162, 130, 16);
        led->Caption = i ? QStringLiteral("Auto Audition") : QStringLiteral("Use Loaded Data");
        led->tSize = i ? 11 : 10;
        led->SetValue(i == 0);
    }

    auto* morphBar = new ScrollBar(&sheet);
    morphBar->Orient = 1;
    morphBar->setGeometry(50, 220, 280, 16);
    // The bar asks for its caption by passing a string to fill, so the answer must be written
    // before the signal returns, as a direct connection does. The lambda reads Value at that
    // moment, and the bar it captures is the sender, so the connection ends with it.
    QObject::connect(morphBar, &ScrollBarBase::GetCaption,
                     [morphBar](QString* text) { *text = QString::number(morphBar->Value) + QStringLiteral(" %"); });
    morphBar->SetPosition(50);
    auto* pageBar = new WideScrollBar(&sheet);
    pageBar->Orient = 1;
    pageBar->Max = 12;
    pageBar->setGeometry(350, 220, 209, 15);
    pageBar->SetPosition(5);
    auto* vertical = new ScrollBar(&sheet);
    vertical->setGeometry(350, 250, 16, 200);
    vertical->SetPosition(30);
    auto* empty = new ScrollBar(&sheet);
    empty->setGeometry(372, 250, 16, 200);
    empty->Max = 0;

    const char* programs[] = {"Glass Choir", "Deep Bass", "Arp Bells", "Brass Stack", "Night Drive", "Lead 5ths"};
    // The slots are filled before the lists below read the bank. The categories come out as 0, 3,
    // 6, 9, 12 and 15, and the programs with an even index have the arp byte set.
    for (int i = 0; i < 6; ++i) ModelAccess::SetSlot(0, i, named(programs[i], i * 3 % 26, i % 2 == 0));
    StoreListView* expanded = new StoreListView(Model::Current().Store(), Model::Current().View(),
                                                Model::Current().CategoryLabels(), &sheet);
    expanded->setGeometry(50, 250, 280, 200);
    // The three lists show the same bank at row heights of 48, 20 and 32. At 48 the six programs
    // named above need 288 pixels of the 200 there are, while at 20 their 120 fit into 130.
    expanded->SetRowHeight(48);
    expanded->Populate_Bank(0);
    expanded->setListindex(1);
    StoreListView* names20 = new StoreListView(Model::Current().Store(), Model::Current().View(),
                                               Model::Current().CategoryLabels(), &sheet);
    names20->setGeometry(400, 250, 200, 130);
    names20->SetRowHeight(20);
    names20->Populate_Bank(0);
    StoreListView* cats = new StoreListView(Model::Current().Store(), Model::Current().View(),
                                            Model::Current().CategoryLabels(), &sheet);
    cats->setGeometry(620, 250, 240, 130);
    cats->SetRowHeight(32);
    cats->Populate_Bank(0);
    cats->setListindex(2);

    auto* morph = new MorphScreen(&sheet);
    morph->setBounds(400, 400, 460, 130);
    {
        // The curve is painted straight into the screen's picture, and the block ends the painter
        // before the sheet is grabbed.
        QPainter p(&morph->PPP);
        p.drawImage(QRect(0, 0, 460, 130), ResourcePictures::morphpic());
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(70, 224, 236), 2));
        // The wave swings 40 around the middle, 65, so it stays between 25 and 105, and repeats
        // about every 188 pixels. The last piece starts at 456 and ends at 459, inside the
        // picture's width.
        for (int x = 0; x < 459; x += 3)
            p.drawLine(QPointF(x, 65 + 40 * std::sin(x / 30.0)), QPointF(x + 3, 65 + 40 * std::sin((x + 3) / 30.0)));
    }

    sheet.show();
    const QImage image = sheet.grab().toImage();
    ASSERT_FALSE(image.isNull());
    QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(R12_SHOT_DIR "/controls_sheet.png")));
    // The knobs at twice the size, as a high-DPI screen shows them.
    QImage zoom(900, 200, QImage::Format_ARGB32);
    // With a ratio of 2 the 900 by 200 pixels measure 450 by 100 for the painter, just the region
    // rendered below. The controls paint themselves anew at that scale instead of the grabbed
    // picture being enlarged. The region cuts the knob row at 100, 2 short of its end, and the BPM
    // knob at 450.
    zoom.setDevicePixelRatio(2.0);
    zoom.fill(Qt::black);
    {
        QPainter g(&zoom);
        sheet.render(&g, QPoint(), QRegion(0, 0, 450, 100));
    }
    EXPECT_TRUE(zoom.save(QStringLiteral(R12_SHOT_DIR "/controls_knobs_2x.png")));
    // The model is shared with the other tests of the process, so it is reset once the pictures
    // are saved. The sheet and its controls still exist here and go when the test returns.
    R12Module::Load_R12_Parameters();
    Model::Current().Reset();
}

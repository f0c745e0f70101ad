/*
 * Lays out the morpher panel and links its controls to m_control in both directions. Slider moves
 * go in through SetPosition; slider values, label texts and due graph steps come back as signals,
 * which update the widgets here. The graph is drawn into the picture held by the morph screen,
 * while frames and captions are kept in a background picture rebuilt when the view's size changes.
 * OpenMe sets up the first showing, and setBounds fits the lists and the filter panel to the
 * height.
 */
#include "generator/MorpherView.h"

#include <QLabel>
#include <QPainter>
#include <tuple>

#include "controls/LedToggle.h"
#include "generator/PadControl.h"
#include "controls/CommandButton.h"
#include "controls/ScrollBars.h"
#include "controls/PictureCanvases.h"
#include "core/Fonts.h"
#include "core/Backdrops.h"
#include "generator/GeneratorFilterPanel.h"
#include "generator/PanelButtons.h"
#include "generator/ProgramRowView.h"
#include "model/ProgramDrags.h"

namespace {
}

MorpherView::MorpherView(const Parts& parts, ProgramGenerator& generator, Generators::Audition audition,
                         QWidget* parent)
    : GeneratorView(parts, parent), m_control(parts.programs, generator, std::move(audition), this), m_graph(generator) {
    using namespace Generators;
    resize(Width, Height);
    GFT = new GeneratorFilterPanel(m_control.Filters(), this);
    GFT->setGeometry(629, 0, GeneratorFilterPanel::ViewWidth, 620);
    SCR = new ScrollBar(this);
    SCR->Orient = 1;
    SCR->Max = MorpherControl::Steps;
    SCR->setGeometry(172, 150, 280, 16);
    connect(SCR, &ScrollBar::GetCaption, this,
            [this](QString* text) { *text = MorpherControl::Caption(int(SCR->Value)); });
    connect(SCR, &ScrollBar::Changed, this, [this] { m_control.SetPosition(int(SCR->Value)); });
    connect(&m_control, &MorpherControl::sliderMoved, this, [this](int value) {
        // A value the bar already holds, such as one set by its own movement, is dropped here,
        // which saves a redraw.
        if (SCR->Value != value) {
            SCR->Value = value;
            SCR->reDraw(false);
        }
    });

    struct Place {
        int index, a, b, top, width;
    };
    // a and b are the lefts of the same button over the first and the second list. The index
    // serves as map key and as argument of ChooserFill.
    const Place places[] = {{0, 11, 407, 176, 50},  {1, 64, 460, 176, 50}, {2, 117, 513, 176, 50},
                            {3, 170, 566, 176, 50}, {4, 11, 408, 197, 50}, {5, 64, 460, 197, 50},
                            {6, 117, 513, 197, 50}, {7, 170, 566, 197, 50}, {10, 11, 408, 218, 50},
                            {11, 64, 460, 218, 70}};
    for (const Place& p : places) {
        // Pointers to the list and to the button map let one body serve both sides. The click
        // handler keeps the list pointer, which stays valid because the list is part of m_control.
        for (auto [list, set, left] : {std::tuple{&m_control.A(), &BUT_A, p.a}, std::tuple{&m_control.B(), &BUT_B, p.b}}) {
            CommandButton* b = GeneticsLook::PanelButton(this, ChooserCaption(p.index), {left, p.top, p.width, 18}, p.index);
            (*set)[p.index] = b;
            connect(b, &CommandButton::Changed, this, [this, list, i = p.index] { ChooserFill(*list, i, m_popups); });
        }
    }
    PadPanel = GeneticsLook::EmbeddedPad(this, parts.pad, generator, {221, 248, 184, 383});
    ResetMBut = new LedToggle(this);
    ResetMBut->setGeometry(144, 222, 76, 13);
    ResetMBut->setToolTip(QStringLiteral("If enabled, selecting preset will reset to 0%"));
    ResetDBut = new LedToggle(this);
    ResetDBut->setGeometry(542, 222, 76, 13);
    ResetDBut->setToolTip(QStringLiteral("If enabled, selecting preset will reset to 100%"));
    // Matches the starting values of ResetM and ResetD in m_control; the handlers below copy a
    // toggle's state across at a click and not before.
    ResetMBut->Value = ResetDBut->Value = true;
    connect(ResetMBut, &LedToggle::Clicked, this, [this] { m_control.ResetM = ResetMBut->Value; });
    connect(ResetDBut, &LedToggle::Clicked, this, [this] { m_control.ResetD = ResetDBut->Value; });

    int top = 176;
    // Loops over the addresses of the members so that each one receives its new label; the tops
    // come out as 176, 196 and 216.
    for (QLabel** label : {&mLabelT, &mLabelM, &mLabelB}) {
        *label = new QLabel(QStringLiteral("Morph"), this);
        (*label)->setGeometry(232, top, 163, 16);
        (*label)->setFont(Fonts::System(12, true));
        QPalette p = (*label)->palette();
        p.setColor(QPalette::WindowText, GeneticsLook::TextColour);
        (*label)->setPalette(p);
        top += 20;
    }
    connect(&m_control, &MorpherControl::labelsChanged, this, [this] {
        mLabelT->setText(m_control.LabelT());
        mLabelM->setText(m_control.LabelM());
        mLabelB->setText(m_control.LabelB());
    });

    Morph_Screen = new MorphScreen(this);
    Morph_Screen->setBounds(MorpherControl::GraphLeft, MorpherControl::GraphTop, MorpherControl::GraphWidth,
                            MorpherControl::GraphHeight);
    // Uses the same constants as the screen's bounds, so the back buffer, copied at 0, 0, matches
    // the screen in size.
    m_graph.mh_InitializeMe(MorpherControl::GraphLeft, MorpherControl::GraphTop, MorpherControl::GraphWidth,
                            MorpherControl::GraphHeight);
    // drawGraph uses Morph_Screen without a null check, so this connection has to come after the
    // screen is made.
    connect(&m_control, &MorpherControl::graphDue, this, &MorpherView::drawGraph);

    ParentA = new ProgramRowView(m_control.A(), parts.categories, 32, this);
    ParentA->setGeometry(11, 265, 200, 160);
    ParentB = new ProgramRowView(m_control.B(), parts.categories, 32, this);
    ParentB->setGeometry(407, 265, 200, 160);
    ParentB->AllowDrag(parts.drags, ProgramRowView::DragRows::Parents);
    GFT->Open();
    // Comes last because the picture takes its caption positions from the two toggles, which must
    // exist and be placed.
    InitFace();
}

void MorpherView::drawGraph(int step) {
    if (Morph_Screen->PPP.isNull()) return;
    QPainter g(&Morph_Screen->PPP);
    // The result is not needed: when there is nothing to show, the screen's picture keeps what it
    // had.
    m_graph.mh_SetGraph(g, step);
    // Ends painting on the picture before the screen is asked to show it; update merely queues the
    // repaint.
    g.end();
    Morph_Screen->update();
}

// The controls go before the lists and filters they show.
MorpherView::~MorpherView() { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }

void MorpherView::OpenMe() {
    // Goes first, since the scrolling below looks up the rows that this call has chosen.
    m_control.OpenMe();
    PadPanel->Set_Preset(StartPadPreset);
    // The preset's programs in sight.
    for (ProgramRowView* list : {ParentA, ParentB}) list->scrollTo(list->Rows().index(list->Rows().ListIndex()));
}

void MorpherView::UseTools(ToolWindows& tools, const EditBuffer& edit) { GFT->UseTools(tools, edit); }

void MorpherView::setBounds(int left, int top, int width, int height) {
    GeneticsLook::Place(*this, left, top, width, height);
    setSize();
}

void MorpherView::setSize() {
    const int h = height();
    if (h < 10) return;
    // At height 661 the lists get 661 - 265 - 10 = 386. Below 285 the method returns early and the
    // filter panel keeps its size as well.
    const int lists = h - ParentA->y() - 10;
    if (lists < 10) return;
    ParentA->resize(ParentA->width(), lists);
    ParentB->resize(ParentB->width(), lists);
    GFT->ResizeMe(h);
}

void MorpherView::InitFace() {
    // gWidth and gHeight start at 0, so the first call builds the picture. Size is the sole
    // trigger: a toggle moved at an unchanged size would leave its painted caption behind.
    if (width() == gWidth && height() == gHeight) return;
    m_face = QImage(width(), height(), QImage::Format_RGB32);
    gWidth = width();
    gHeight = height();
    QPainter g(&m_face);
    Backdrops::MakeBackGround(g, gWidth, gHeight);
    g.setPen(QColor(0x60, 0x60, 0x60));
    // Two nested frames around the graph, which covers x 10 to 616 and y 10 to 139. drawRect
    // reaches one pixel past its width and height, so the inner frame runs from 8 to 618 and 8 to
    // 141, a one-pixel gap all round.
    g.drawRect(6, 6, 614, 137);
    g.drawRect(8, 8, 610, 133);
    g.setPen(GeneticsLook::TextColour);
    g.setFont(Fonts::Face(QStringLiteral("Helvetical"), 11));
    g.drawText(ResetMBut->x() + 26, ResetMBut->y() + 10, QStringLiteral("Reset"));
    g.drawText(ResetDBut->x() + 26, ResetDBut->y() + 10, QStringLiteral("Reset"));
}

void MorpherView::paintEvent(QPaintEvent*) {
    // Catches size changes that did not come through setBounds; at an unchanged size it returns at
    // once, leaving a single image copy per repaint.
    InitFace();
    QPainter g(this);
    g.drawImage(0, 0, m_face);
}

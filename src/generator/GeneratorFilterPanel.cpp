/*
 * Builds the panel's widgets and turns clicks into calls on GenFilterState, which holds what is
 * excluded. The grid reads that state as its model, while the toggles are copies: showSwitches
 * fills them again when the state signals a change, and after an opening or a settings load. The
 * constructor leaves the group switches at the top edge, so Open has to run before they stand
 * beside the grid. Their labels are painted by the panel itself, at positions taken from the
 * toggles.
 */
#include "generator/GeneratorFilterPanel.h"

#include <QHeaderView>
#include <QPainter>

#include "controls/LedToggle.h"
#include "controls/CommandButton.h"
#include "controls/ListFocus.h"
#include "controls/NoSideScroll.h"
#include "core/Fonts.h"
#include "generator/PanelButtons.h"
#include "model/EditBuffer.h"
#include "generator/GenFilterState.h"
#include "toolwin/ToolWindows.h"

namespace {
constexpr int SwitchWidth = 146;
constexpr int SwitchStep = 19;
constexpr int NameSwitchOffset = 441;

LedToggle* led(QWidget* parent, int left, int top) {
    auto* l = new LedToggle(parent);
    l->move(left, top);
    l->Prepare();
    // The toggle is widened over the label that paintEvent draws from 23 pixels right of its left
    // edge, so a click on the label reaches the toggle too.
    l->resize(SwitchWidth, l->height());
    return l;
}
}  // namespace

GeneratorFilterPanel::GeneratorFilterPanel(GenFilterState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    resize(Width, Height);
    PPGrid = new QTableView(this);
    PPGrid->setGeometry(GridLeft, GridTop, GridWidth, 288);
    // The model comes before the column widths: a header without sections ignores a width set for
    // one.
    PPGrid->setModel(&state);
    PPGrid->horizontalHeader()->hide();
    PPGrid->verticalHeader()->hide();
    PPGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    PPGrid->verticalHeader()->setDefaultSectionSize(18);
    PPGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The columns add up to 218 pixels in a grid of 176, so at least 42 pixels of the caption
    // column lie outside.
    PPGrid->setColumnWidth(0, 30);
    PPGrid->setColumnWidth(1, 18);
    PPGrid->setColumnWidth(2, 170);
    // The caption's right part is cut: the number and the check box stay.
    NoSideScroll::Keep(*PPGrid);
    PPGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    PPGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PPGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The Tab key goes on to the view's next control, not from cell to cell
    // (the arrow keys walk the cells), and the focus coming in marks no row.
    ListFocus::Keep(*PPGrid);
    PPGrid->setFont(Fonts::System(12));
    PPGrid->setShowGrid(true);
    QPalette p = PPGrid->palette();
    p.setColor(QPalette::Base, QColor(0x21, 0x33, 0x3D));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::HighlightedText, Qt::black);
    PPGrid->setPalette(p);
    // A click on a row's number or caption flips the row.
    connect(PPGrid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // The mark column is left out because its check box already sets the mark through the
        // model; a flip on top would undo it.
        if (index.isValid() && index.column() != GenFilterState::MarkColumn) m_state.FlipRow(index.row());
    });

    ResetBut = GeneticsLook::PanelButton(this, QStringLiteral("Reset All"), {27, 545, 80, 15});
    connect(ResetBut, &CommandButton::Changed, this, [this] { m_state.ResetAll(); });
    for (const GenFilterState::Switch& s : GenFilterState::Switches()) {
        LedToggle* l = led(this, 2, 0);
        l->GroupType = s.group;
        EXCLF[s.index] = l;
        const int index = s.index;
        connect(l, &LedToggle::Clicked, this, [this, index] { m_state.ClickSwitch(index); });
    }
    for (int k = 0; k < 2; ++k) {
        INCLAY[k] = led(this, 27, 25 + 20 * k);
        connect(INCLAY[k], &LedToggle::Clicked, this, [this, k] { m_state.ClickLayer(k); });
    }
    BUT_ADD = GeneticsLook::PanelButton(this, QStringLiteral("Add to Lib"), {205, 5, 92, 16});
    // The function is looked up at the click, so UseTools may set it after construction.
    connect(BUT_ADD, &CommandButton::Changed, this, [this] {
        if (AddToLib) AddToLib();
    });
    BUT_WRITE = GeneticsLook::PanelButton(this, QStringLiteral("Write"), {205, 29, 92, 16});
    connect(BUT_WRITE, &CommandButton::Changed, this, [this] {
        if (Write) Write();
    });
    connect(&state, &GenFilterState::switchesChanged, this, &GeneratorFilterPanel::showSwitches);
}

// Both functions hold references, so the tool windows and the edit buffer must outlive their use
// here. The program is read at the click, not now.
void GeneratorFilterPanel::UseTools(ToolWindows& tools, const EditBuffer& edit) {
    AddToLib = [&tools, &edit] {
        // A copy: the dialog keeps nothing that points into the edit buffer.
        if (edit.Ready()) tools.OpenFor(Tool::AddToLibrarian, ToolRequest{.subject = edit.Program()});
    };
    Write = [&tools] { tools.Open(Tool::WriteProgram); };
}

void GeneratorFilterPanel::Open() {
    const int t = PPGrid->y();
    // With the grid at 79, switch 3 goes to 79 + 3 * 19 = 136. Index 100 would land at 1979, far
    // below the panel, so it has its own offset and goes to 520.
    for (auto& [index, l] : EXCLF) l->move(l->x(), index == 100 ? t + NameSwitchOffset : t + SwitchStep * index);
    m_state.Open();
    showSwitches();
}

void GeneratorFilterPanel::LoadPref() {
    m_state.LoadPref();
    showSwitches();
}

void GeneratorFilterPanel::showSwitches() {
    for (auto& [index, l] : EXCLF) l->SetValue(m_state.SwitchOn(index));
    for (int k = 0; k < 2; ++k) INCLAY[k]->SetValue(m_state.LayerOn(k));
}

void GeneratorFilterPanel::ResizeMe(int height) {
    if (height < 10) return;
    resize(width(), height);
    // The grid keeps 10 pixels free below it: a height of 568 gives 568 - 79 - 10 = 479. At 95
    // only 6 would be left, so the panel shrinks but the grid keeps its size.
    const int g = height - PPGrid->y() - 10;
    if (g >= 10) PPGrid->resize(PPGrid->width(), g);
}

void GeneratorFilterPanel::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setPen(GeneticsLook::TextColour);
    g.setFont(Fonts::Face(QStringLiteral("Helvetical"), 11, true));
    g.drawText(6, 12, QStringLiteral("Exclude Program Parameters"));
    g.setFont(Fonts::Face(QStringLiteral("Helvetical"), 11));
    g.drawText(INCLAY[0]->x() + 23, INCLAY[0]->y() + 11, QStringLiteral("Include Layer A"));
    g.drawText(INCLAY[0]->x() + 23, INCLAY[1]->y() + 11, QStringLiteral("Include Layer B"));
    const int base = PPGrid->y() - 5;
    g.drawText(PPGrid->x() + 8, base, QStringLiteral("No."));
    g.drawText(PPGrid->x() + 40, base, QStringLiteral("E"));
    g.drawText(PPGrid->x() + 70, base, QStringLiteral("Parameters"));
    // The group switches share one left edge, so switch 1 gives the label position for the whole
    // column.
    const int x = EXCLF.at(1)->x() + 23;
    for (const GenFilterState::Switch& s : GenFilterState::Switches())
        g.drawText(x, EXCLF.at(s.index)->y() + 12, s.label);
}

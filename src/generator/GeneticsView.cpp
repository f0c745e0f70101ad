/*
 * Builds the breeding panel in its constructor and turns the signals of its buttons into calls on
 * m_control, which owns the four row lists shown here. A bank button refills one parent list; a
 * method button breeds from the chosen parents, and a success brings up the offspring list and the
 * arrow that copies the chosen offspring to the top list. Menu commands go through a handler table
 * that looks up the tool windows when a command runs, so UseTools may come later. Placing the view
 * sets its bounds first, then stretches the lists and the filter panel to the new height.
 */
#include "generator/GeneticsView.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>

#include "controls/CommandButton.h"
#include "core/Fonts.h"
#include "core/Backdrops.h"
#include "generator/GeneratorFilterPanel.h"
#include "generator/PanelButtons.h"
#include "generator/ProgramRowView.h"
#include "model/ProgramDrags.h"
#include "toolwin/ToolWindows.h"

// m_control is a member built before this body runs, so its lists and filters exist when the row
// views and the filter panel below are handed references to them.
GeneticsView::GeneticsView(const Parts& parts, ProgramGenerator& generator, Generators::Audition audition,
                       Generators::Notice notice, QWidget* parent)
    : GeneratorView(parts, parent),
      m_control(parts.programs, generator, std::move(audition), std::move(notice),
                GeneratorRandom::SystemFactory(), this) {
    using namespace Generators;
    resize(Width, Height);
    AutoA = new QCheckBox(this);
    AutoA->setGeometry(403, 4, 15, 15);
    AutoA->setChecked(true);
    AutoA->setToolTip(QStringLiteral("Sends selected program to Cindral edit buffer for auditioning"));
    // Connected after setChecked(true), so the initial tick sends nothing; the box and
    // m_control.AutoA agree because both start as true.
    connect(AutoA, &QCheckBox::toggled, this, [this](bool on) { m_control.AutoA = on; });
    // Three columns and the filter panel, as in the morpher, so that all of
    // it fits the edit area of the window's first size (958 wide): the first
    // parent and the offspring, the pad (and the arrow under it), the second
    // parent and the top offspring.
    GFT = new GeneratorFilterPanel(m_control.Filters(), this);
    GFT->move(629, 0);
    GFT->resize(GeneratorFilterPanel::ViewWidth, 556);

    // The bank buttons over each parent list.
    struct Place {
        int index, left, top, width;
    };
    // The index is at once the argument of ChooserFill and ChooserCaption and the key in BUT_M and
    // BUT_D, so 8 and 9 simply have no button. Lefts are for the first parent; the second adds
    // DadShift, which puts button 12 at 139 + 403 = 542.
    const Place mom[] = {{0, 7, 28, 50},   {1, 60, 28, 50},  {2, 113, 28, 50}, {3, 166, 28, 50},
                         {4, 7, 49, 50},   {5, 60, 49, 50},  {6, 113, 49, 50}, {7, 166, 49, 50},
                         {10, 7, 70, 50},  {11, 60, 70, 76}, {12, 139, 70, 76}};
    for (const Place& p : mom) {
        CommandButton* m = GeneticsLook::PanelButton(this, ChooserCaption(p.index), {p.left, p.top, p.width, 18}, p.index);
        CommandButton* d = GeneticsLook::PanelButton(this, ChooserCaption(p.index), {p.left + DadShift, p.top, p.width, 18},
                                                     p.index);
        BUT_M[p.index] = m;
        BUT_D[p.index] = d;
        // The index is captured by value because p refers to an array local to the constructor.
        // m_popups is read at the click through this, so it may be set after construction.
        connect(m, &CommandButton::Changed, this, [this, i = p.index] { ChooserFill(m_control.Mom(), i, m_popups); });
        connect(d, &CommandButton::Changed, this, [this, i = p.index] { ChooserFill(m_control.Dad(), i, m_popups); });
    }
    const QString methods[] = {QStringLiteral("Mix"), QStringLiteral("Morph"), QStringLiteral("Mutate"),
                               QStringLiteral("Random")};
    // The position in methods is the number handed to Generate, so reordering the names would
    // change what each button breeds. Lefts run 6, 104, 202, 300; the last button ends at 396,
    // just short of the check box at 403.
    for (int i = 0; i < 4; ++i) {
        ButGen[i] = GeneticsLook::PanelButton(this, methods[i], {6 + 98 * i, 2, 96, 18}, i);
        connect(ButGen[i], &CommandButton::Changed, this, [this, i] {
            // On false, with a parent missing, focus and visibility stay as they were, so the
            // arrow does not appear before there are offspring to copy.
            if (m_control.Generate(i)) {
                List_Kids->setVisible(true);
                List_Kids->setFocus();
                AButton->setVisible(true);
            }
        });
    }
    BUT_CT = GeneticsLook::PanelButton(this, QStringLiteral("Clear"), {570, 276, 49, 18});
    BUT_CT->setToolTip(QStringLiteral("Clear Top Offspring"));
    connect(BUT_CT, &CommandButton::Changed, this, [this] { m_control.ClearTop(); });
    AButton = new ArrowButton(1, this);  // facing right
    AButton->setGeometry(299, 430, 28, 84);
    AButton->setVisible(false);
    connect(AButton, &ArrowButton::Action, this, [this] { m_control.AddChosenKid(); });

    ParentA = new ProgramRowView(m_control.Mom(), parts.categories, 32, this);
    ParentA->setGeometry(7, 110, 209, 162);
    ParentB = new ProgramRowView(m_control.Dad(), parts.categories, 32, this);
    ParentB->setGeometry(7 + DadShift, 110, 209, 162);
    ParentB->AllowDrag(parts.drags, ProgramRowView::DragRows::Parents);
    List_Kids = new ProgramRowView(m_control.KidList(), parts.categories, 20, this);
    List_Kids->setGeometry(5, 300, 211, 240);
    List_Kids->AllowDrag(parts.drags, ProgramRowView::DragRows::Kids);
    Top_List = new ProgramRowView(m_control.TopList(), parts.categories, 20, this);
    Top_List->setGeometry(7 + DadShift, 306, 209, 240);
    Top_List->AllowDrag(parts.drags, ProgramRowView::DragRows::Top);
    // The broker keeps what it takes (not top rows dropped back on their own list).
    Top_List->AcceptTopDrops(parts.drags);
    // The pad spans 221 to 405, filling the gap between the first column, which ends at 216, and
    // the second, which starts at 410. It ends at 422, leaving the arrow its place at 430.
    PadPanel = GeneticsLook::EmbeddedPad(this, parts.pad, generator, {221, 28, 184, 394});
    GFT->Open();
    AddMenuHandlers();
}

void GeneticsView::AddMenuHandlers() {
    auto open = [this](Tool tool) {
        // The inner function keeps its own copy of tool, since it outlives this call inside
        // m_handlers. It tests m_tools when run, so a command given before UseTools opens nothing
        // and still passes on.
        return [this, tool] {
            if (m_tools) m_tools->Open(tool);
            return false;
        };
    };
    m_handlers.Add(QStringLiteral("FileQuit"), [] { return false; });
    m_handlers.Add(QStringLiteral("FileBrenvikBankManagerLibrarian"), open(Tool::BankManager));
    m_handlers.Add(QStringLiteral("FilePhantomProgramBanks"), open(Tool::PhantomBanks));
    m_handlers.Add(QStringLiteral("EditClearToKids"), [this] {
        m_control.ClearTop();
        return false;
    });
}

void GeneticsView::UseTools(ToolWindows& tools, const EditBuffer& edit) {
    // Kept as a plain pointer and not owned: the tool windows must outlive any menu command run on
    // this view.
    m_tools = &tools;
    GFT->UseTools(tools, edit);
}

// The controls go before the lists and filters they show.
GeneticsView::~GeneticsView() { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }

void GeneticsView::OpenMe() { m_control.OpenMe(); }

void GeneticsView::setBounds(int left, int top, int width, int height) {
    GeneticsLook::Place(*this, left, top, width, height);
    // Must follow Place, because setSize works from the height the view has by then.
    setSize();
}

void GeneticsView::setSize() {
    const int h = height();
    if (h < 10) return;
    // Measured from the offspring list and used for both lists: at height 642 it gives 642 - 300 -
    // 20 = 322. The top list starts 6 pixels lower and so ends 6 lower, at 628.
    const int d = h - List_Kids->y() - 20;
    // Too small a height leaves the lists and also the filter panel at their last size; 330 is the
    // least that passes, giving 10.
    if (d < 10) return;
    List_Kids->resize(List_Kids->width(), d);
    Top_List->resize(Top_List->width(), d);
    const int e = h - GFT->y() - 20;
    if (e < 10) return;
    GFT->ResizeMe(e);
}

// Headings are placed from the controls' current positions, so moving a list or the check box in
// the constructor takes its text along.
void GeneticsView::paintEvent(QPaintEvent*) {
    QPainter g(this);
    Backdrops::MakeBackGround(g, width(), height());
    g.setPen(GeneticsLook::TextColour);
    g.setFont(Fonts::Face(QStringLiteral("Helvetical"), 11));
    g.drawText(ParentA->x() + 8, ParentA->y() - 5, QStringLiteral("Mommy"));
    g.drawText(ParentB->x() + 8, ParentB->y() - 5, QStringLiteral("Daddy"));
    g.drawText(List_Kids->x() + 8, List_Kids->y() - 5, QStringLiteral("The Kids"));
    g.drawText(Top_List->x() + 8, Top_List->y() - 5, QStringLiteral("Top Offspring"));
    g.drawText(AutoA->x() + 23, AutoA->y() + 12, QStringLiteral("Auto Audition"));
}

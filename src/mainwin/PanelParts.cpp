#include "mainwin/PanelParts.h"

#include "arp/ArpNoteGrid.h"
#include "arp/ArpTools.h"
#include "arp/ArpVelocityBars.h"
#include "browser/BankColumns.h"
#include "browser/BrowserPane.h"
#include "generator/GeneratorRoot.h"
#include "generator/MorpherView.h"
#include "generator/GeneticsView.h"
#include "library/ProgramLibrary.h"
#include "model/ModelEvents.h"
#include "toolwin/ToolWindows.h"
#include "panels/EnvelopeView.h"
#include "panels/GlobalSettingsPanel.h"
#include "panels/ParameterGroupPanel.h"

namespace {

// What the generator views reach of the root's objects and the generator.
GeneratorView::Parts generatorParts(const PanelParts::GeneratorObjects& objects, GeneratorRoot& generators) {
    // Filled by position, so the order must follow GeneratorView::Parts. The edit buffer is not
    // among them; it reaches a view through UseTools.
    return {generators.Programs(), objects.drags, objects.categories, objects.pad, objects.popups};
}

// A generator view's lists show category names given by a rename or read
// from a library file at once.
void followNames(ProgramLibrary* library, GeneratorView& view) {
    // The view is the receiver, so Qt drops the connection when either the view or the library is
    // destroyed.
    if (library) QObject::connect(library, &ProgramLibrary::namesChanged, &view, &GeneratorView::ShowCategoryNames);
}

class GroupPanel final : public GroupPanelPart {
public:
    GroupPanel(int group, int layer, const ParameterGroupPanel::Parts& parts, QWidget* parent,
               const std::function<void(qint64)>& split)
        : m_panel(new ParameterGroupPanel(group, layer, parts, parent)) {
        // The connection keeps its own copy of the function, so a later change of SplitPoint does
        // not reach this panel. An empty function is not connected, because calling one throws.
        if (split) QObject::connect(m_panel, &ParameterGroupPanel::splitPointRequested, m_panel, split);
    }
    QWidget* Widget() override { return m_panel; }
    void ShowMe() override { m_panel->ShowMe(); }
    void HideMe() override { m_panel->HideMe(); }
    // Qt counts a widget as visible only while its ancestors are too, so this is false as long as
    // the window itself is hidden.
    bool IsShown() const override { return m_panel->isVisible(); }
    void setPosition(int left, int top) override { m_panel->setPosition(left, top); }
    int mLeft() const override { return int(m_panel->mLeft); }
    int mTop() const override { return int(m_panel->mTop); }
    void ParamS_SetValueS() override { m_panel->ParamS_SetValueS(); }
    void Par_SetValue(int index, int value) override { m_panel->Par_SetValue(index, value); }
    void ZoneS_SetValue(int low, int high) override { m_panel->ZoneS_SetValue(low, high); }

private:
    ParameterGroupPanel* m_panel;  // owned by its parent widget
};

// Takes no group or layer: the graph learns which parameters it stands for from InitializePar and
// InitializeNR.
class Envelope final : public EnvelopePart {
public:
    Envelope(Model::ParameterEdits& edits, QWidget* parent) : m_graph(new EnvelopeView(edits, parent)) {}
    QWidget* Widget() override { return m_graph; }
    void InitializePar(int a, int d, int s, int r) override { m_graph->InitializePar(a, d, s, r); }
    void InitializeNR(int a, int d, int s, int r) override { m_graph->InitializeNR(a, d, s, r); }
    void SetValueX(int point, qint64 value) override { m_graph->SetValueX(point, value); }
    void SetValueY(int point, qint64 value) override { m_graph->SetValueY(point, value); }
    void SetValue(int kind, qint64 value) override { m_graph->SetValue(kind, value); }
    void PaintMeP() override { m_graph->PaintMeP(); }
    void ParEnvel() override { m_graph->ParEnvel(); }
    void setBounds(int left, int top, int width, int height) override { m_graph->setBounds(left, top, width, height); }

private:
    EnvelopeView* m_graph;  // owned by its parent widget
};

// The main editor's arpeggiator canvases: they show a layer's steps (60
// rows from note 32 on the grid) and a press toggles that layer's editor.
constexpr int kMainRows = 60, kMainOffset = 32;

class ArpGridPart final : public ArpPart {
public:
    ArpGridPart(int layer, QWidget* parent, ToolWindows* tools) : m_grid(new ArpNoteGrid(nullptr, parent)) {
        m_grid->Cols = ArpMath::Steps;
        m_grid->Rows = kMainRows;
        // With 60 rows from 32 the grid spans notes 32 to 91.
        m_grid->Offset = kMainOffset;
        m_grid->EditOn = true;
        m_grid->SetLayerType(layer);
        // The canvas is also the context object, so the connection ends with it; the captured
        // tools pointer must stay valid until then.
        if (tools)
            QObject::connect(m_grid, &ArpNoteGrid::toggleRequested, m_grid,
                             [tools](qint64 l) { ArpTools::ToggleEditor(*tools, l); });
    }
    QWidget* Widget() override { return m_grid; }
    void setBounds(int left, int top, int width, int height) override { m_grid->setBounds(left, top, width, height); }
    void InitializeMe() override { m_grid->InitializeMe(); }
    // Writing through this reference changes the steps but repaints nothing by itself; Paint_Me
    // does that.
    QList<qint64>& Value() override { return m_grid->Value(); }
    void Paint_Me() override { m_grid->Paint_Me(); }

private:
    ArpNoteGrid* m_grid;  // owned by its parent widget
};

// The same wiring as ArpGridPart, but without rows and offset, since a bar shows a level and not a
// note.
class ArpBarsPart final : public ArpPart {
public:
    ArpBarsPart(int layer, QWidget* parent, ToolWindows* tools) : m_bars(new ArpVelocityBars(nullptr, parent)) {
        m_bars->Cols = ArpMath::Steps;
        m_bars->EditOn = true;
        m_bars->SetLayerType(layer);
        if (tools)
            QObject::connect(m_bars, &ArpVelocityBars::toggleRequested, m_bars,
                             [tools](qint64 l) { ArpTools::ToggleEditor(*tools, l); });
    }
    QWidget* Widget() override { return m_bars; }
    void setBounds(int left, int top, int width, int height) override { m_bars->setBounds(left, top, width, height); }
    void InitializeMe() override { m_bars->InitializeMe(); }
    QList<qint64>& Value() override { return m_bars->Value(); }
    void Paint_Me() override { m_bars->reDraw(false); }

private:
    ArpVelocityBars* m_bars;  // owned by its parent widget
};

}  // namespace

std::unique_ptr<ArpPart> PanelParts::MakeArp(bool grid, int layer, QWidget* parent) {
    if (grid) return std::make_unique<ArpGridPart>(layer, parent, m_tools);
    return std::make_unique<ArpBarsPart>(layer, parent, m_tools);
}

std::unique_ptr<EnvelopePart> PanelParts::MakeEnvelope(int group, int layer, QWidget* parent) {
    if (!Groups) return SurfaceParts::MakeEnvelope(group, layer, parent);
    // The graph edits through the same ParameterEdits object that the group panels' parts carry.
    return std::make_unique<Envelope>(Groups->edits, parent);
}

// Each view is tested together with the objects it needs; when one is missing, control falls
// through to the base class and the caller gets nullptr. A new view needs the same condition in
// MakesView.
QWidget* PanelParts::MakeView(View view, QWidget* parent) {
    if (view == View::Global && Globals) return new GlobalSettingsPanel(*Globals, parent);
    if (view == View::Banks && Browser) {
        auto* banks = new BrowserPane(*Browser, Commands, parent);
        banks->BankHolder()->SetBroker(BankDrags);
        // Category names given by a rename or read from a library file.
        if (Library) QObject::connect(Library, &ProgramLibrary::namesChanged, banks, &BrowserPane::ShowCategoryNames);
        return banks;
    }
    // Copies Audition now, so it must be set before the view is made; the wrapper lets the views
    // call it even when it is empty. Before "::" only namespaces and types are looked up, so
    // Generators there is the namespace and not the member pointer.
    const Generators::Audition heard = [send = Audition](const ProgramImage& program) {
        if (send) send(program);
    };
    if (view == View::Genetics && GeneratorViews && Generators) {
        // Bound to the ModelEvents object itself, so the lambda's reference stays good after this
        // method returns.
        ModelEvents& events = GeneratorViews->pad.events;
        auto* genetics = new GeneticsView(generatorParts(*GeneratorViews, *Generators), Generators->GeneticsGenerator(),
                                        heard, [&events](const QString& text) { events.Tell(text); }, parent);
        if (m_tools) genetics->UseTools(*m_tools, GeneratorViews->edit);
        followNames(Library, *genetics);
        return genetics;
    }
    if (view == View::Morpher && GeneratorViews && Generators) {
        // Slider sweeps send their steps at the instrument's pace.
        auto* pacer = new Generators::StepPacer(heard, Generators::StepPacer::DumpMs);
        auto* morpher = new MorpherView(generatorParts(*GeneratorViews, *Generators), Generators->MorpherGenerator(),
                                        pacer->Paced(), parent);
        // The morpher's constructor needs the paced function, so the pacer is made first without a
        // parent and handed over here; the morpher then deletes it.
        pacer->setParent(morpher);
        if (m_tools) morpher->UseTools(*m_tools, GeneratorViews->edit);
        followNames(Library, *morpher);
        return morpher;
    }
    return SurfaceParts::MakeView(view, parent);
}

// Must give the same answer as MakeView's conditions, or a view would be offered that cannot be
// made.
bool PanelParts::MakesView(View view) const {
    if (view == View::Banks) return Browser != nullptr;
    if (view == View::Genetics || view == View::Morpher) return GeneratorViews && Generators;
    return view == View::Global && Globals;
}

void PanelParts::ShowView(View view, QWidget* panel, const QRect& area) {
    if (auto* global = view == View::Global ? qobject_cast<GlobalSettingsPanel*>(panel) : nullptr)
        return global->showGlobal(area.x(), area.y(), area.width(), area.height());
    // Recognised by the panel's type and not by the view, so one branch serves both the genetics
    // and the morpher view. The banks pane passes on to the base class.
    if (auto* generator = qobject_cast<GeneratorView*>(panel)) return generator->Shown(area);
    SurfaceParts::ShowView(view, panel, area);
}

void PanelParts::HideView(View view, QWidget* panel, int parkedTop) {
    if (auto* global = view == View::Global ? qobject_cast<GlobalSettingsPanel*>(panel) : nullptr) {
        global->hideGlobal();
        // Parked here because this branch skips the base class; only the top changes, x stays.
        global->move(global->x(), parkedTop);
        return;
    }
    // Told first, while the panel is still in place; the base class then hides and parks it.
    if (auto* generator = qobject_cast<GeneratorView*>(panel)) generator->Hidden();
    SurfaceParts::HideView(view, panel, parkedTop);
}

std::unique_ptr<GroupPanelPart> PanelParts::MakeGroupPanel(int group, int layer, QWidget* parent) {
    if (!Groups) return SurfaceParts::MakeGroupPanel(group, layer, parent);
    // The top panel's layer-mode panel comes through here as well, as group 16, so SplitPoint is
    // handed to every group panel.
    return std::make_unique<GroupPanel>(group, layer, *Groups, parent, SplitPoint);
}

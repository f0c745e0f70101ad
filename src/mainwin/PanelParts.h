#pragma once
// The main window's panels from the panels folder: the parameter-group panels
// (ParameterGroupPanel) of the edit surface and the top panel's layer-mode panel, the
// envelope graphs (EnvelopeView), the global settings panel (GlobalSettingsPanel), and the
// browser pane (BrowserPane) of the program banks view, and the arpeggiator's
// note grids and velocity bars (ArpNoteGrid, ArpVelocityBars), whose presses open or
// close the arpeggiator editor through the registry of tool windows.
#include <QString>
#include <functional>

#include <optional>

#include "generator/GeneratorView.h"
#include "mainwin/SurfaceParts.h"
#include "panels/GlobalSettingsPanel.h"
#include "panels/ParameterGroupPanel.h"

class CommandService;
struct BrowserParts;
class EditBuffer;
class GeneratorRoot;
class ProgramLibrary;
class ProgramDragBroker;
class ProgramDrags;
class ToolWindows;

class PanelParts : public SurfaceParts {
public:
    // tools: where a press on an arpeggiator canvas opens the editor and
    // "Write" of the generator views' filter panels opens the write window;
    // none: those presses do nothing. Not owned; it outlives the parts.
    explicit PanelParts(ToolWindows* tools = nullptr) : m_tools(tools) {}

    // Set before the panels are made: a click on the layer-mode panel's
    // key-zone strip (the parameter it sets: the split point).
    std::function<void(qint64 parameter)> SplitPoint;
    // The drag broker of the browser pane's bank grids (not owned; it
    // outlives the panels); none: no drag starts there.
    ProgramDragBroker* BankDrags = nullptr;
    // What the browser pane's tabs and row menus run (not owned; it outlives
    // the panels); none: they do nothing.
    CommandService* Commands = nullptr;
    // What the browser pane uses (not owned; it outlives the panels); none:
    // the banks view is not built.
    const BrowserParts* Browser = nullptr;
    // The generator's objects the generator views work on and the drag
    // broker of their lists (not owned; they outlive the panels); none:
    // those views are not built.
    GeneratorRoot* Generators = nullptr;
    // What else the generator views reach (they outlive the panels): the
    // drags of their lists, their pad's parts, the pop-up menus and the edit
    // buffer (what "Write" writes); set (emplace) before the views are made,
    // without it they are not built. A program chosen there goes to the
    // instrument through Audition (none: nowhere).
    struct GeneratorObjects {
        ProgramDrags& drags;
        const CategoryLabels& categories;
        PadControl::Parts pad;
        Popup::PopupMenu* const& popups;
        EditBuffer& edit;
    };
    std::optional<GeneratorObjects> GeneratorViews;
    Generators::Audition Audition;
    // The library whose category names the banks view shows as they change
    // (not owned; it outlives the panels); none: the names made at first.
    ProgramLibrary* Library = nullptr;
    // What the parameter-group panels use (they outlive the panels); set
    // (emplace) before the panels are made. Without them the group panels
    // are the plain stand-ins of SurfaceParts.
    std::optional<ParameterGroupPanel::Parts> Groups;
    // What the global settings panel uses, likewise; without it that view
    // is not made here.
    std::optional<GlobalSettingsPanel::Parts> Globals;
    // What the top panel uses (Top), likewise.
    std::optional<TopObjects> TopBar;
    const TopObjects* Top() const override { return TopBar ? &*TopBar : nullptr; }

    std::unique_ptr<GroupPanelPart> MakeGroupPanel(int group, int layer, QWidget* parent) override;
    std::unique_ptr<EnvelopePart> MakeEnvelope(int group, int layer, QWidget* parent) override;
    std::unique_ptr<ArpPart> MakeArp(bool grid, int layer, QWidget* parent) override;
    QWidget* MakeView(View view, QWidget* parent) override;
    bool MakesView(View view) const override;
    // The global settings panel also asks the instrument for its globals.
    void ShowView(View view, QWidget* panel, const QRect& area) override;
    void HideView(View view, QWidget* panel, int parkedTop) override;

private:
    ToolWindows* m_tools;
};

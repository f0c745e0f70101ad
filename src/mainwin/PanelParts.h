#pragma once
// The main window's panels from the panels folder: the parameter-group panels
// (Group_Class) of the edit surface and the top panel's layer-mode panel, the
// envelope graphs (EnvClass), the global settings panel (Glob_Con), and the
// browser pane (PRBK_cont) of the program banks view.
#include "mainwin/SurfaceParts.h"

class ToolWindows;
namespace Model {
class State;
}

class PanelParts : public SurfaceParts {
public:
    // The generator views work on the state; without one they are not built.
    // "Write" of their filter panels opens the write window through the tools.
    explicit PanelParts(Model::State* state = nullptr, ToolWindows* tools = nullptr)
        : m_state(state), m_tools(tools) {}
    std::unique_ptr<GroupPanelPart> MakeGroupPanel(int group, int layer, QWidget* parent) override;
    std::unique_ptr<EnvelopePart> MakeEnvelope(int group, int layer, QWidget* parent) override;
    QWidget* MakeView(View view, QWidget* parent) override;
    // The global settings panel also asks the instrument for its globals.
    void ShowView(View view, QWidget* panel, const QRect& area) override;
    void HideView(View view, QWidget* panel, int parkedTop) override;

private:
    Model::State* m_state;
    ToolWindows* m_tools;
};

#pragma once
// The main window's panels from the panels folder: the parameter-group panels
// (Group_Class) of the edit surface and the top panel's layer-mode panel, the
// envelope graphs (EnvClass), the global settings panel (Glob_Con), and the
// browser pane (PRBK_cont) of the program banks view.
#include "mainwin/SurfaceParts.h"

class PanelParts : public SurfaceParts {
public:
    std::unique_ptr<GroupPanelPart> MakeGroupPanel(int group, int layer, QWidget* parent) override;
    std::unique_ptr<EnvelopePart> MakeEnvelope(int group, int layer, QWidget* parent) override;
    QWidget* MakeView(View view, QWidget* parent) override;
    // The global settings panel also asks the instrument for its globals.
    void ShowView(View view, QWidget* panel, const QRect& area) override;
    void HideView(View view, QWidget* panel, int parkedTop) override;
};

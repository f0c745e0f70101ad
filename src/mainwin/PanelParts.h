#pragma once
// The main window's panels from the panels folder: the parameter-group panels
// (Group_Class) of the edit surface and the top panel's layer-mode panel.
#include "mainwin/SurfaceParts.h"

class PanelParts : public SurfaceParts {
public:
    std::unique_ptr<GroupPanelPart> MakeGroupPanel(int group, int layer, QWidget* parent) override;
};

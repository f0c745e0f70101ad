#include "mainwin/PanelParts.h"

#include "panels/Group_Class.h"

namespace {

class GroupPanel final : public GroupPanelPart {
public:
    GroupPanel(int group, int layer, QWidget* parent) : m_panel(new Group_Class(group, layer, parent)) {}
    QWidget* Widget() override { return m_panel; }
    void ShowMe() override { m_panel->ShowMe(); }
    void HideMe() override { m_panel->HideMe(); }
    bool IsShown() const override { return m_panel->isVisible(); }
    void setPosition(int left, int top) override { m_panel->setPosition(left, top); }
    int mLeft() const override { return int(m_panel->mLeft); }
    int mTop() const override { return int(m_panel->mTop); }
    void ParamS_SetValueS() override { m_panel->ParamS_SetValueS(); }
    void Par_SetValue(int index, int value) override { m_panel->Par_SetValue(index, value, false); }
    void ZoneS_SetValue(int low, int high) override { m_panel->ZoneS_SetValue(low, high); }

private:
    Group_Class* m_panel;  // owned by its parent widget
};

}  // namespace

std::unique_ptr<GroupPanelPart> PanelParts::MakeGroupPanel(int group, int layer, QWidget* parent) {
    return std::make_unique<GroupPanel>(group, layer, parent);
}

#pragma once
// The "Program Genetics" view: two parent choosers, the breeding buttons, the
// offspring and the top offspring, the filter panel. The logic is the
// GeneticsControl; this places the controls and paints the headings.
#include <map>

#include "menus/MenuHandlers.h"
#include "controls/ArrowButton.h"
#include "generator/GeneratorView.h"
#include "generator/GeneticsControl.h"

class GeneratorFilterPanel;
class PadControl;
class ProgramRowView;
class QCheckBox;
class CommandButton;
class EditBuffer;
class ToolWindows;

class GeneticsView : public GeneratorView {
    Q_OBJECT
public:
    static constexpr int Width = 958, Height = 642;
    // The second parent's column stands this far right of the first's.
    static constexpr int DadShift = 403;

    GeneticsView(const Parts& parts, ProgramGenerator& generator, Generators::Audition audition, Generators::Notice notice,
               QWidget* parent = nullptr);

    Generators::GeneticsControl& Control() { return m_control; }
    GeneratorFilterPanel* GFT = nullptr;
    QCheckBox* AutoA = nullptr;
    std::map<int, CommandButton*> BUT_M, BUT_D;
    CommandButton* ButGen[4]{};
    CommandButton* BUT_CT = nullptr;
    ArrowButton* AButton = nullptr;
    ProgramRowView* ParentA = nullptr;
    ProgramRowView* ParentB = nullptr;
    ProgramRowView* List_Kids = nullptr;
    ProgramRowView* Top_List = nullptr;
    PadControl* PadPanel = nullptr;

    bool Loaded() const { return m_control.Loaded; }
    ~GeneticsView() override;
    void OpenMe();
    void setBounds(int left, int top, int width, int height);
    void setSize();
    // The set-up, the settings file and the pad (GeneratorView.cpp).
    void Shown(const QRect& area) override;
    void Hidden() override;

    // The windows the panel opens: the bank manager, the phantom banks, and
    // through its filter panel "Add To Librarian:" and the write window.
    void UseTools(ToolWindows& tools, const EditBuffer& edit);
    // The panel's menu commands by item name: "FileQuit" (nothing: the main
    // window asks with the panel still shown, and the quit saves what its
    // hide step would), "FileBrenvikBankManagerLibrarian" (the bank
    // manager), "FilePhantomProgramBanks" (the phantom banks),
    // "EditClearToKids" (clears the top offspring, as "Clear"). Each returns
    // false, so the command goes on to the next owner's handler.
    const Menus::MenuHandlers& Handlers() const { return m_handlers; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AddMenuHandlers();

    Generators::GeneticsControl m_control;
    Menus::MenuHandlers m_handlers;
    ToolWindows* m_tools = nullptr;
};

#pragma once
// The "Morpher" view: programs A and B chosen from two lists, a slider over
// the 101 steps between them, the graph of the step and the filter panel.
// The logic is the MorpherControl; this places the controls, draws the graph
// into the morph screen and keeps the background picture.
#include <QImage>
#include <map>

#include "generator/MorphGraph.h"
#include "generator/GeneratorView.h"
#include "generator/GeneticsControl.h"

class GeneratorFilterPanel;
class LedToggle;
class ScrollBar;
class MorphScreen;
class PadControl;
class ProgramRowView;
class EditBuffer;
class ToolWindows;
class QLabel;
class CommandButton;

class MorpherView : public GeneratorView {
    Q_OBJECT
public:
    static constexpr int Width = 1000, Height = 661;
    static constexpr int StartPadPreset = 1;  // the pad's preset at the first showing

    MorpherView(const Parts& parts, ProgramGenerator& generator, Generators::Audition audition, QWidget* parent = nullptr);

    Generators::MorpherControl& Control() { return m_control; }
    GeneratorFilterPanel* GFT = nullptr;
    ScrollBar* SCR = nullptr;
    std::map<int, CommandButton*> BUT_A, BUT_B;
    LedToggle* ResetMBut = nullptr;
    LedToggle* ResetDBut = nullptr;
    QLabel* mLabelT = nullptr;
    QLabel* mLabelM = nullptr;
    QLabel* mLabelB = nullptr;
    MorphScreen* Morph_Screen = nullptr;
    ProgramRowView* ParentA = nullptr;
    ProgramRowView* ParentB = nullptr;
    PadControl* PadPanel = nullptr;

    bool Loaded() const { return m_control.Loaded; }
    ~MorpherView() override;
    void OpenMe();
    void setBounds(int left, int top, int width, int height);
    void setSize();
    // The set-up, the settings file and the pad (GeneratorView.cpp).
    void Shown(const QRect& area) override;
    void Hidden() override;
    // The filter panel's "Add to Lib" and "Write" open their windows.
    void UseTools(ToolWindows& tools, const EditBuffer& edit);

    // The background picture and the size it was built for.
    const QImage& Face() const { return m_face; }
    void InitFace();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawGraph(int step);

    Generators::MorpherControl m_control;
    MorphGraph m_graph;
    QImage m_face;
    int gWidth = 0, gHeight = 0;
};

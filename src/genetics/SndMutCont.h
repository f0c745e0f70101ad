#pragma once
// The "Program Genetics" view: two parent choosers, the breeding buttons, the
// offspring and the top offspring, the filter panel. The logic is the
// GeneticsControl; this places the controls and paints the headings.
#include <QWidget>
#include <map>

#include "controls/ArrowButton.h"
#include "model/GeneticsControl.h"

class GenFilters_cont;
class ProgramRowView;
class QCheckBox;
class QorBut;

namespace Model {
class State;
}

class SndMutCont : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 1147, Height = 600;

    SndMutCont(Model::State& state, Generators::Audition audition, Generators::Notice notice,
               QWidget* parent = nullptr);

    Generators::GeneticsControl& Control() { return m_control; }
    GenFilters_cont* GFT = nullptr;
    QCheckBox* AutoA = nullptr;
    std::map<int, QorBut*> BUT_M, BUT_D;
    QorBut* ButGen[4]{};
    QorBut* BUT_CT = nullptr;
    ArrowButton* AButton = nullptr;
    ProgramRowView* Prg_M = nullptr;
    ProgramRowView* Prg_D = nullptr;
    ProgramRowView* List_Kids = nullptr;
    ProgramRowView* Top_List = nullptr;

    bool Loaded() const { return m_control.Loaded; }
    ~SndMutCont() override;
    void OpenMe();
    void setBounds(int left, int top, int width, int height);
    void setSize();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Generators::GeneticsControl m_control;
};

#pragma once
// The editor's on-screen controls as the program model reaches them when it
// applies a parameter or shows a program: the instrument-style display, the
// parameter-group panels of both layers, the AB-mode panel with its
// keyboard-zone strip, the envelope graphs, the arpeggiator step views of the
// edit surface and the arpeggiator editor window.
//
// The start installs the main window's implementation. Every method does
// nothing by default, so the model works (and is tested) with no window.
#include <QByteArray>
#include <QString>

class EditorView {
public:
    virtual ~EditorView() = default;

    // The display: name (blanks kept), category text, bank and program label.
    virtual void SetLCD(const QByteArray& name, const QString& category, const QString& label);

    // Group panel `group` (1-15) of layer 0 (A) or 1 (B).
    virtual bool PanelVisible(int layer, int group) const;
    // Sets the panel's control of one byte position (send false) and repaints it.
    virtual void Panel_Par_SetValue(int layer, int group, int index, int value);
    // Reloads every control of the panel from the edit buffer and repaints.
    virtual void Panel_ParamS_SetValueS(int layer, int group);

    // The AB-mode panel of the top frame (group 16, positions 424 and 425).
    virtual void ABMOD_Par_SetValue(int index, int value);
    virtual void ABMOD_ParamS_SetValueS();
    virtual void ABMOD_ZoneS_SetValue(int leftKey, int rightKey);

    // Envelope graph `graph` (3, 5, 9 or 10) of a layer: kind 0 attack,
    // 1 decay, 2 sustain, 3 release.
    virtual void Env_SetValue(int layer, int graph, int kind, int value);
    // Reloads the envelope graphs from the edit buffer: 3 and 5 of layer A
    // (AVL) and B (BVL), 9 and 10 of layer A (AEV) and B (BEV).
    virtual void SetEnvelopesAVL();
    virtual void SetEnvelopesBVL();
    virtual void SetEnvelopesAEV();
    virtual void SetEnvelopesBEV();
    // Reloads the arpeggiator step views of the edit surface.
    virtual void SetArpeggioA();
    virtual void SetArpeggioB();

    // The arpeggiator editor window; reached only while
    // Declaration_Module::ArpEdit_ON is true.
    virtual int ArpEdit_LayerType() const;  // 0 layer A, 1 layer B
    virtual void ArpEdit_Par_SetValue(int index, int value);
    virtual void ArpEdit_SetArpeggioA();
    virtual void ArpEdit_SetArpeggioB();

    // The view in use: the installed one, else one that does nothing.
    static EditorView& Current();
    // Installs a view (not owned); nullptr goes back to the silent one.
    static void Install(EditorView* view);
};

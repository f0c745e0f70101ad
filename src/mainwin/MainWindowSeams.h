#pragma once
// The main window as the lower layers reach it: one small object per seam,
// each over the window, made and installed by the start (the window installs
// none and implements none):
//   MainEditorView    what shows the edit buffer (EditBufferView's targets):
//                     the display, the group panels, the AB-mode panel, the
//                     graphs and the step canvases
//   MainEditSurface   the protocol's edit surface (the dispatcher's pages)
//   MainSliderPanel   the MIDI layer's touch-slider panel ("SLIDERS" shown)
// Each lives no longer than the window and is removed from its seam before
// the window goes.
#include "midi/MidiHooks.h"
#include "mainwin/EditBufferView.h"
#include "protocol/ProtocolSeams.h"

class EditorWindow;

class MainEditorView final : public EditBufferView::Targets {
public:
    explicit MainEditorView(EditorWindow& window) : m_window(window) {}
    void SetLCD(const QByteArray& name, const QString& category, const QString& label) override;
    bool PanelVisible(int layer, int group) const override;
    void Panel_Par_SetValue(int layer, int group, int index, int value) override;
    void Panel_ParamS_SetValueS(int layer, int group) override;
    void ABMOD_Par_SetValue(int index, int value) override;
    void ABMOD_ParamS_SetValueS() override;
    void ABMOD_ZoneS_SetValue(int leftKey, int rightKey) override;
    void Env_SetValue(int layer, int graph, int kind, int value) override;
    void SetEnvelopesAVL() override;
    void SetEnvelopesBVL() override;
    void SetEnvelopesAEV() override;
    void SetEnvelopesBEV() override;
    void SetArpeggioA() override;
    void SetArpeggioB() override;

private:
    EditorWindow& m_window;
};

class MainEditSurface final : public ProtocolSeams::EditSurface {
public:
    MainEditSurface(EditorWindow& window, const EditBuffer& edit) : m_window(window), m_edit(edit) {}
    void ArrangeMe(int page) override;
    // The page of the parameter the edit buffer applied last.
    void LastChanged() override;
    void SetParGroupIndex(int page) override;

private:
    EditorWindow& m_window;
    const EditBuffer& m_edit;
};

class MainSliderPanel final : public MidiHooks::SliderPanel {
public:
    explicit MainSliderPanel(const EditorWindow& window) : m_window(window) {}
    bool Visible() const override;

private:
    const EditorWindow& m_window;
};

// The three together, as the start keeps them beside the window, and the
// window's following of the edit buffer (shown through the view).
struct MainWindowSeams {
    MainWindowSeams(EditorWindow& window, EditBuffer& edit, const Model::Selection& selection,
                    const CategoryLabels& categories)
        : view(window), surface(window, edit), sliders(window), follow(edit, selection, categories, view) {}
    MainEditorView view;
    MainEditSurface surface;
    MainSliderPanel sliders;
    EditBufferView follow;
};

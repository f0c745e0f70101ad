#pragma once
// How the main window follows the edit buffer: a parameter applied goes to
// the envelope graph of its position and to the panel of its group (the
// AB-mode panel and its keyboard-zone strip for group 16); a program shown
// fills the display and every visible panel, envelope graph and arpeggiator
// view again.
#include <QByteArray>
#include <QObject>
#include <QString>

#include "model/CategoryNames.h"

class EditBuffer;
namespace Model {
struct Selection;
}

class EditBufferView : public QObject {
    Q_OBJECT
public:
    // What shows the edit buffer: the main window's display and panels.
    class Targets {
    public:
        virtual ~Targets() = default;
        // The display: name (blanks kept), category text, bank and program label.
        virtual void SetLCD(const QByteArray& name, const QString& category, const QString& label) = 0;
        // Group panel `group` (1-15) of layer 0 (A) or 1 (B).
        virtual bool PanelVisible(int layer, int group) const = 0;
        virtual void Panel_Par_SetValue(int layer, int group, int index, int value) = 0;
        virtual void Panel_ParamS_SetValueS(int layer, int group) = 0;
        // The AB-mode panel of the top frame (group 16, positions 424 and 425).
        virtual void ABMOD_Par_SetValue(int index, int value) = 0;
        virtual void ABMOD_ParamS_SetValueS() = 0;
        virtual void ABMOD_ZoneS_SetValue(int leftKey, int rightKey) = 0;
        // Envelope graph `graph` (3, 5, 9 or 10): kind 0 attack .. 3 release.
        virtual void Env_SetValue(int layer, int graph, int kind, int value) = 0;
        // The envelope graphs 3 and 5 (AVL, BVL), 9 and 10 (AEV, BEV) of a
        // layer and the arpeggiator step views, loaded from the buffer.
        virtual void SetEnvelopesAVL() = 0;
        virtual void SetEnvelopesBVL() = 0;
        virtual void SetEnvelopesAEV() = 0;
        virtual void SetEnvelopesBEV() = 0;
        virtual void SetArpeggioA() = 0;
        virtual void SetArpeggioB() = 0;
    };

    // Follows the buffer for the targets; selection names the bank program
    // the display shows. All three outlive this object.
    EditBufferView(EditBuffer& edit, const Model::Selection& selection, const CategoryLabels& categories, Targets& targets,
                   QObject* parent = nullptr);

    void ParameterApplied(int index, int value);
    void Shown();

private:
    EditBuffer& m_edit;
    const Model::Selection& m_selection;
    const CategoryLabels& m_categories;
    Targets& m_window;
};

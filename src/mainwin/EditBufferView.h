#pragma once
// How the main window follows the edit buffer: a parameter applied goes to
// the envelope graph of its position and to the panel of its group (the
// AB-mode panel and its keyboard-zone strip for group 16); a program shown
// fills the display and every visible panel, envelope graph and arpeggiator
// view again.
#include <QObject>

class EditBuffer;
class EditX;
namespace Model {
struct Selection;
}

class EditBufferView : public QObject {
    Q_OBJECT
public:
    // Follows the buffer for the window; selection names the bank program
    // the display shows. Both outlive this object.
    EditBufferView(EditBuffer& edit, const Model::Selection& selection, EditX& window);

    void ParameterApplied(int index, int value);
    void Shown();

private:
    EditBuffer& m_edit;
    const Model::Selection& m_selection;
    EditX& m_window;
};

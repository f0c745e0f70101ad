#pragma once
// The "Arp Templates" window: the template collection in its grid, with
// "LOAD FROM..." (a template file, a bank of the program store, every bank
// program whose arpeggiator is on), "ADD" (the edit buffer), "EDIT" (copy,
// paste, delete, clear), "SAVE" (a template file) and "SEND" (the chosen
// template applied to both layers of the edit buffer, sent), or every choice
// applied at once while "Auto Send" is on.
//
// Made once, on first use: it reads the library file when made and keeps
// its templates, choice and Auto Send when its close box hides it; the
// library is written at quit (ArpTemplateLibrary::SaveAtQuit). Keys typed while
// it has the focus play as the main window's do.
#include <QWidget>
#include <functional>

#include "model/CategoryNames.h"

class TemplateGridView;
class ArpTemplateLibrary;
class QCheckBox;
class CommandButton;
class EditBuffer;
class ModelEvents;
class ProgramStore;
namespace Popup {
class PopupMenu;
}

class ArpTemplatesWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int WindowWidth = 414;
    static constexpr int WindowHeight = 314;
    static constexpr int MinimumHeight = 100;

    // The store's banks and the edit buffer feed the templates; the chosen
    // one goes into the edit buffer; the events tell what reading the
    // library found; "From File..." and "SAVE" run the template file's
    // open and save (none: nothing); the buttons' menus show through the
    // pop-up menus.
    struct Parts {
        ProgramStore& store;
        EditBuffer& edit;
        ModelEvents& events;
        ArpTemplateLibrary& templates;
        std::function<void()> loadFile;
        std::function<void()> saveFile;
        Popup::PopupMenu* const& popups;
        const CategoryLabels& categories;  // the grid's category column
    };
    explicit ArpTemplatesWindow(Parts parts, QWidget* parent = nullptr);
    ~ArpTemplatesWindow() override;

    bool AutoSend = false;

    CommandButton* ButAdd;
    CommandButton* ButLoad;
    CommandButton* ButSave;
    CommandButton* ButEdit;
    TemplateGridView* ArpGrid;
    CommandButton* ButSend;
    QCheckBox* CheckAuto;

    // --- handlers -------------------------------------------------------------------
    void ButAdd_Changed();
    void ButLoad_PopMenu(qint64 index);
    void ButSave_Changed();
    void ButEdit_PopMenu(qint64 index);
    QString ArpGrid_GetCaption(qint64 row, qint64 column) const;
    void ArpGrid_ValueChanged(qint64 row);
    void ButSend_Changed();
    void CheckAuto_Action();
    // The grid in whole rows down to the window's bottom, "SEND" level with
    // its foot.
    void ResizeMe();
    // Applies the chosen template to both layers of the edit buffer, sent.
    void Send_Arp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PreLoad_Lib();

    Parts m_parts;
    ArpTemplateLibrary& m_templates;
};

#pragma once
// The "Program Library" window: the library grid of one category, the
// category choice with each category's count, "Auto Audition", and the
// library's own commands: load and save a library file, a new library, and
// "Search..." (the search window of the bank programs). Files dropped on the
// grid are loaded into the library.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class Library_Class;
class ListBox_ProgLib_Class;
class ToolWindows;
namespace Model {
class State;
}

class LibraryWindow : public QWidget {
    Q_OBJECT
public:
    LibraryWindow(Model::State& state, ToolWindows& windows, QWidget* parent = nullptr);

    ListBox_ProgLib_Class* Grid() const { return m_grid; }
    QComboBox* Categories() const { return m_cats; }
    QCheckBox* Auto() const { return m_auto; }

    // The count text of a category: "-" for none, else "(n)".
    QString fun_getCatSizeString(qint64 cat) const;
    // Loads a library file (appended); false when it held no programs.
    bool LoadFile(const QString& path);
    // Saves the library as a file; false when nothing was written.
    bool SaveFile(const QString& path);
    // A file given by path (dropped on the grid): a library file, one
    // program or the program dumps of a sysex file, in that order; nothing
    // for a file under 1024 bytes. False when nothing was added.
    bool Drop_File_toLib(const QString& path);
    // The commands behind the buttons (their dialogs through FileServices).
    void Load_LibraryPrg_As();
    bool file_Save_Library_As();
    void fun_New_Library();

private:
    void fillCategories();

    Model::State& m_state;
    ToolWindows& m_windows;
    Library_Class& m_library;
    QComboBox* m_cats;
    QCheckBox* m_auto;
    ListBox_ProgLib_Class* m_grid;
};

#pragma once
// The "Program Library" window: the library grid of one category, the
// category choice with each category's count, "Auto Audition", and the
// library's own commands: load and save a library file, a new library.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class Library_Class;
class ListBox_ProgLib_Class;
namespace Model {
class State;
}

class LibraryWindow : public QWidget {
    Q_OBJECT
public:
    explicit LibraryWindow(Model::State& state, QWidget* parent = nullptr);

    ListBox_ProgLib_Class* Grid() const { return m_grid; }
    QComboBox* Categories() const { return m_cats; }
    QCheckBox* Auto() const { return m_auto; }

    // The count text of a category: "-" for none, else "(n)".
    QString fun_getCatSizeString(qint64 cat) const;
    // Loads a library file (appended); false when it held no programs.
    bool LoadFile(const QString& path);
    // Saves the library as a file; false when nothing was written.
    bool SaveFile(const QString& path);
    // The commands behind the buttons (their dialogs through FileServices).
    void Load_LibraryPrg_As();
    bool file_Save_Library_As();
    void fun_New_Library();

private:
    void fillCategories();

    Model::State& m_state;
    Library_Class& m_library;
    QComboBox* m_cats;
    QCheckBox* m_auto;
    ListBox_ProgLib_Class* m_grid;
};

#pragma once
// The bank manager's category boxes: the 26 boxes between bank and library
// (name and count of each category, the current one marked), the current
// category's name over the library grid, the notice line the boxes write
// and the field in which a category is renamed; the boxes' pop-up menu, the
// clicks on them and the drops of programs on them.
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "library/BankManagerWindow.h"

class BankManagerCategories : public QObject {
    Q_OBJECT
public:
    using Parts = BankManagerWindow::Parts;
    static constexpr int Boxes = BankManagerWindow::Boxes;
    // Builds the boxes, the labels and the name field on the window's
    // ground; a click on a box shows its category in the library grid.
    BankManagerCategories(const Parts& parts, LibraryGrid& library, QWidget* ground);

    CategoryBox* Box(int i) const { return i >= 0 && i < Boxes ? m_boxes[size_t(i)] : nullptr; }
    QLabel* CurrentLabel() const { return m_curLab; }
    QLabel* Notice() const { return m_notify; }
    QLineEdit* NameField() const { return m_catText; }

    // A category name as it is stored: printable characters only, at most
    // 20 bytes cut at a whole character; none when shorter than 2 bytes or
    // holding a library file's header ("CATEGORY" and two digits).
    static std::optional<QString> CategoryName(const QString& typed);
    // Stores the name of a category (0-25) when CategoryName takes it.
    bool RenameCategory(const QString& name, qint64 cat);
    // The category being renamed in the name field.
    qint64 CatToChange = 0;
    void CatText_Show();
    void CatText_Hide();
    // The box pop-up's entries 0-8 (empty: no item): 1 paste, 2 clear,
    // 6 rename, 7 reset the name.
    QStringList CatMenuTexts(qint64 cat) const;
    void RunCatMenu(qint64 cat, int entry);
    // A click on a box's name / anywhere on a box.
    void CatBox_MouseDown_Name(qint64 cat);
    void CatBox_MouseDown_NUM(qint64 cat);
    // The move target of the hidden move arrow.
    qint64 Cur_MoveTo = 0;
    // Something dropped on a category box (0-25): library programs move
    // there (one moved program is followed), others are appended as copies.
    // Anything that is not one of our drags is ignored.
    void CatBox_DropObject(qint64 cat, const QMimeData* item);

public slots:
    // The current category's name shown and every box redrawn whose name,
    // count or selection changed (the grid follows the library by itself).
    void DISPLAY_CATS();

signals:
    // The categories were shown anew: the grids take their heights.
    void shown();
    // A category was renamed: the bank's rows, which name categories, are
    // shown anew.
    void renamed();

private:
    void popUpBox(qint64 cat, int x, int y);
    QString countText(qint64 cat) const;

    const Parts& m_parts;
    ProgramLibrary& m_library;
    LibraryGrid& m_lib;
    std::array<CategoryBox*, Boxes> m_boxes{};
    QLabel* m_curLab = nullptr;
    QLabel* m_notify = nullptr;
    QLineEdit* m_catText = nullptr;
};

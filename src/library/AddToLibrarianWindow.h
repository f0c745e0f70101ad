#pragma once
// "Add To Librarian:": a small floating window in which a program gets a
// name and a library category before it is added to the library. It works
// on its own copy of the program it was opened with, so nothing typed or
// chosen reaches that program; OK appends the copy to the chosen category,
// makes that category the library's current one and shows the bank manager;
// Cancel adds nothing. Both close the window (it is made anew next time).
#include <QList>
#include <QPair>
#include <QWidget>
#include <optional>

#include "model/ProgramImage.h"

class QLabel;
class QLineEdit;
class QPushButton;
class ProgramLibrary;
class ToolWindows;
namespace Popup {
class PopupMenu;
}

class AddToLibrarianWindow : public QWidget {
    Q_OBJECT
public:
    // popups: the installed pop-up menus (none: the category pop-up does
    // not open).
    AddToLibrarianWindow(ProgramLibrary& library, Popup::PopupMenu* const& popups, ToolWindows& tools,
             QWidget* parent = nullptr);

    // Fills the window from a copy of the program: its name (trimmed), its
    // category (0 for a byte above 25); none: a blank program without a
    // name. A later call while open refills it.
    void AddToLib(const std::optional<ProgramImage>& program);
    // The items of the category pop-up: each non-empty library category name
    // of 0-30 with its number, in ascending order.
    QList<QPair<QString, qint64>> CategoryItems() const;
    // The category pop-up at the mouse; a choice becomes the category.
    void PopCatAP();
    // A category chosen (0-30; anything else is ignored).
    void ChooseCategory(qint64 cat);
    // OK: the copy, named and filed, into the library; the window closes.
    // False (the window stays open and says why) when the library is full.
    bool PushButton2_Action();
    // Cancel: the window closes, nothing is added.
    void PushButton1_Action();

    qint64 categX() const { return m_categX; }
    const ProgramImage& Copy() const { return m_program; }
    QLineEdit* EText() const { return m_name; }
    QLabel* Categ() const { return m_categ; }
    QLabel* SText() const { return m_title; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgramLibrary& m_library;
    Popup::PopupMenu* const& m_popups;
    ToolWindows& m_tools;
    ProgramImage m_program;
    qint64 m_categX = 0;
    QLabel* m_title;
    QLineEdit* m_name;
    QLabel* m_categ;
    QLabel* m_categLabel;
};

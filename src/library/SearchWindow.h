#pragma once
// The "Search" window: a combo box listing the names of the eight banks'
// programs (a snapshot taken when the window opens); as soon as the text,
// typed or moved to with the completion's arrow keys, equals a name
// (case-blind), the first program of that name, or when a row is chosen, that
// row's program, becomes the current program, shown in the editor and
// selected on the instrument once, and the label above names it
// ("U2 P 10   Brass Stab"). Return, Enter, Backspace, Tab, Delete and Esc
// close it, and so does "OK"; closing chooses nothing.
#include <QComboBox>
#include <QDialog>
#include <functional>

#include "library/ProgramSearch.h"

class QLabel;
class CommandButton;
class ProgramStore;

// Makes a bank program the current program, selected on the instrument.
using SelectProgram = std::function<void(qint64 bank, qint64 program)>;

class SearchCombo : public QComboBox {
    Q_OBJECT
public:
    SearchCombo(const ProgramStore& store, SelectProgram select, QWidget* parent = nullptr);

    const ProgramSearchList& List() const { return m_list; }
    void PREPARESEARCH(qint64 bank, const QString& mode);
    qint64 FindSelected(const QString& text) const { return m_list.FindSelected(text); }
    // Makes the entry's program current; FOUND names it.
    void SEARCH(qint64 index);

signals:
    void FOUND(qint64 bank, qint64 program, const QString& name);
    void CloseIt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void act(qint64 index);
    // True for the keys that close the window (their first byte 127 or below 20).
    static bool closes(const QKeyEvent& event);
    // True for the keys that move the completion's highlight, and with it the text.
    static bool movesCompletion(const QKeyEvent& event);

    const ProgramStore& m_store;
    SelectProgram m_select;
    ProgramSearchList m_list;
    bool m_moving = false;  // a key is moving the completion's highlight
};

class SearchWindow : public QDialog {
    Q_OBJECT
public:
    SearchWindow(const ProgramStore& store, SelectProgram select, QWidget* parent = nullptr);

    SearchCombo* SearchBox() const { return m_box; }
    QLabel* Stat() const { return m_stat; }
    CommandButton* OK() const { return m_ok; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_stat;
    SearchCombo* m_box;
    CommandButton* m_ok;
};

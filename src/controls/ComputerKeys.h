#pragma once
// The one road from a window's typed keys to the computer keyboard's notes:
// the start hands the main window and every tool window whose keys play to
// one KeyNotes (the registry's hook, app/ToolsPiano.cpp). A key plays when it
// reaches such a window, whichever control has the focus: a text field keeps
// its letters and a button the keys it presses by (Return, Space), while a
// list or a pop-up keeps only the keys that type no text (its arrows, pages
// and ends) and lets every typed key go on to the window, as the window's
// own keys. A window may keep more keys from its lists (KeepFromLists).
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

namespace ComputerKeys {

// The text of a pressed key; empty for modifiers, function keys and the
// control character 1 they may carry.
QString Pressed(const QKeyEvent& event);

// The keys (Qt::Key) that the lists and pop-ups of the window leave to it
// besides the typed ones (a Home the window answers itself).
void KeepFromLists(QWidget& window, const QList<int>& keys);

// Whether the control lets the key go on to its window untouched: true for
// a typed key (a character, no Control, Alt or Meta) or a key its window
// keeps, at a list or a pop-up that is no text field.
bool LeftToWindow(const QWidget& control, const QKeyEvent& event);

}  // namespace ComputerKeys

// Hands the text of every key press that reaches a window it serves to the
// player, once per press (an auto-repeat plays nothing); the window still
// gets the key. A list or a pop-up of a served window does not see the keys
// it leaves to the window (ComputerKeys::LeftToWindow): they go on to its
// parents as keys it ignored. The releases are the key state's
// (midi/KeyCodes.h), which sees every release wherever it goes.
class KeyNotes : public QObject {
public:
    // Filters the application's events (one must exist).
    explicit KeyNotes(std::function<void(const QString& key)> play, QObject* parent = nullptr);
    ~KeyNotes() override;

    // The keys typed in the window, wherever its focus stands, play from now
    // on, for as long as the window lasts.
    void Serve(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString& key)> m_play;
    QSet<const QObject*> m_windows;
};

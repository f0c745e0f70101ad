#pragma once
// The one road from a window's typed keys to the computer keyboard's notes:
// the start installs a KeyNotes filter on the main window and on every tool
// window whose keys play (the registry's hook, app/ToolsPiano.cpp). A key
// reaches the window when no control took it (a text field keeps its
// letters), as it reached the window's own key handler.
#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;

namespace ComputerKeys {

// The text of a pressed key; empty for modifiers, function keys and the
// control character 1 they may carry.
QString Pressed(const QKeyEvent& event);

}  // namespace ComputerKeys

// Hands the text of every key press that reaches a window it filters to the
// player, once per press (an auto-repeat plays nothing); the window still
// gets the key. The releases are the key state's (midi/KeyCodes.h).
class KeyNotes : public QObject {
public:
    explicit KeyNotes(std::function<void(const QString& key)> play, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString& key)> m_play;
};

#pragma once
// The widget services of the file code: the open and save dialogs, the
// message box and the pop-up menu. The start makes them (FileUi::Services)
// once the application object exists, keeps them for the whole run and puts
// them behind the seams of FileServices and Declaration_Module::Popups().
//
// A dialog or box stands over the window that asks for it (the active
// window), or over the home window (the main window) when none does; it is
// modal while the caller waits for it.
#include <QFileDialog>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "model/Declaration_Module.h"
#include "protocol/FileServices.h"

namespace FileUi {
// The window the dialogs and boxes stand over when no window asks.
using HomeWindow = std::function<QWidget*()>;
}  // namespace FileUi

class QtFileDialogService : public FileDialogService {
public:
    explicit QtFileDialogService(FileUi::HomeWindow home = {}) : m_home(std::move(home)) {}
    QString openPath(const QString& title, const QList<FileType>& types, const QString& suggestedName) override;
    QString savePath(const QString& title, const QList<FileType>& types, const QString& suggestedName) override;

private:
    FileUi::HomeWindow m_home;
};

class QtMessageBoxService : public MessageBoxService {
public:
    explicit QtMessageBoxService(FileUi::HomeWindow home = {}) : m_home(std::move(home)) {}
    int ask(const QString& message, bool showCancel, bool showOK, bool showNO) override;
    void beep() override;

private:
    FileUi::HomeWindow m_home;
};

namespace FileUi {

// The filter text of a file type: "Raw Sysex Data (*.syx)".
QString Filter(const FileType& type);
// The dialog as it is shown (exposed for tests). An open dialog with two
// types offers both together first; a save dialog offers each type and adds
// the extension of the type selected to a name that has none.
std::unique_ptr<QFileDialog> MakeFileDialog(bool save, const QString& title, const QList<FileType>& types,
                                            const QString& suggestedName, QWidget* parent = nullptr);
// The menu of a menu tree: separators, submenus, and every other entry a
// line whose data is its tag (exposed for tests).
std::unique_ptr<QMenu> MakePopMenu(const Declaration_Module::MenuItem& root);
// Shows the menu tree modally (Declaration_Module::Popups()): the tag of the
// chosen line, or none. While it is open, *open points to it.
std::optional<qint64> PopUp(const Declaration_Module::MenuItem& root, const Declaration_Module::PopupPlace& where,
                            QPointer<QMenu>* open = nullptr);
// Gives every line of a menu (and of its submenus) the text of the entry of
// root with the same tag; lines without such an entry keep theirs.
void RefreshTexts(QMenu& menu, const Declaration_Module::MenuItem& root);
// The window that asks now: the active window (for an active box of the
// editor's, the window below it), else the modal window in front, else the
// home window; null when there is none.
QWidget* AskingWindow(const HomeWindow& home);

// The pop-up menus of menu trees (PopUp).
class QtPopupMenu final : public Declaration_Module::PopupMenu {
public:
    std::optional<qint64> PopUp(const Declaration_Module::MenuItem& root,
                                const Declaration_Module::PopupPlace& where) override;
    // The open menu (if any) takes the texts of root.
    void Refresh(const Declaration_Module::MenuItem& root) override;

private:
    QPointer<QMenu> m_open;
};

// The dialogs, the message box and the pop-up menus together, owned by the
// one who installs them. Messages for the user (ModelEvents::userMessage)
// reach the message box through the composition root.
struct Services {
    explicit Services(const HomeWindow& home = {}) : dialogs(home), messages(home) {}
    QtFileDialogService dialogs;
    QtMessageBoxService messages;
    QtPopupMenu popups;
};

}  // namespace FileUi

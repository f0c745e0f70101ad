#pragma once
// The widget services of the file code: the open and save dialogs, the
// message box and the pop-up menu. The start makes them (FileUi::Services)
// once the application object exists, keeps them for the whole run and puts
// them behind the seams of FileServices and Popup::Popups().
//
// A dialog or box stands over the window that asks for it (the active
// window), or over the home window (the main window) when none does; it is
// modal while the caller waits for it. While it waits no window is deleted,
// and it ends unanswered when the window it stands over closes
// (controls/WaitingBox): the caller never runs on over a window that is gone.
#include <QFileDialog>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "model/PopupMenus.h"
#include "protocol/FileServices.h"

namespace FileUi {
// The window the dialogs and boxes stand over when no window asks.
using HomeWindow = std::function<QWidget*()>;

// The window that asks for a dialog or box, shared by the dialogs and the
// boxes.
class Askers {
public:
    explicit Askers(HomeWindow home = {});
    ~Askers();
    Askers(const Askers&) = delete;
    Askers& operator=(const Askers&) = delete;

    // The active window (for an active box of the editor's, the window below
    // it), else the modal window in front, else the window the last dialog or
    // box stood over while it is shown, until the window system makes a
    // window active again (it gives that window the focus back only a moment
    // after the dialog closed, and what the same road asks next belongs over
    // the same window), else the home window; null when there is none.
    QWidget* Now() const;
    // A dialog or box that stood over the window closed.
    void Closed(QWidget* over);

private:
    HomeWindow m_home;
    QPointer<QWidget> m_last;
    QMetaObject::Connection m_activation;
};
}  // namespace FileUi

class QtFileDialogService : public FileDialogService {
public:
    explicit QtFileDialogService(std::shared_ptr<FileUi::Askers> askers = std::make_shared<FileUi::Askers>())
        : m_askers(std::move(askers)) {}
    QString openPath(const QString& title, const QList<FileType>& types, const QString& suggestedName) override;
    QString savePath(const QString& title, const QList<FileType>& types, const QString& suggestedName) override;

private:
    QString run(bool save, const QString& title, const QList<FileType>& types, const QString& suggestedName);
    std::shared_ptr<FileUi::Askers> m_askers;
};

class QtMessageBoxService : public MessageBoxService {
public:
    explicit QtMessageBoxService(std::shared_ptr<FileUi::Askers> askers = std::make_shared<FileUi::Askers>())
        : m_askers(std::move(askers)) {}
    int ask(const QString& message, bool showCancel, bool showOK, bool showNO) override;
    void beep() override;

private:
    std::shared_ptr<FileUi::Askers> m_askers;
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
std::unique_ptr<QMenu> MakePopMenu(const Popup::MenuItem& root);
// Shows the menu tree modally (Popup::Popups()): the tag of the
// chosen line, or none. While it is open, *open points to it.
std::optional<qint64> PopUp(const Popup::MenuItem& root, const Popup::PopupPlace& where,
                            QPointer<QMenu>* open = nullptr);
// Gives every line of a menu (and of its submenus) the text of the entry of
// root with the same tag; lines without such an entry keep theirs.
void RefreshTexts(QMenu& menu, const Popup::MenuItem& root);

// The pop-up menus of menu trees (PopUp).
class QtPopupMenu final : public Popup::PopupMenu {
public:
    std::optional<qint64> PopUp(const Popup::MenuItem& root,
                                const Popup::PopupPlace& where) override;
    // The open menu (if any) takes the texts of root.
    void Refresh(const Popup::MenuItem& root) override;

private:
    QPointer<QMenu> m_open;
};

// The dialogs, the message box and the pop-up menus together, owned by the
// one who installs them. Messages for the user (ModelEvents::userMessage)
// reach the message box through the composition root.
struct Services {
    explicit Services(const HomeWindow& home = {})
        : askers(std::make_shared<Askers>(home)), dialogs(askers), messages(askers) {}
    std::shared_ptr<Askers> askers;
    QtFileDialogService dialogs;
    QtMessageBoxService messages;
    QtPopupMenu popups;
};

}  // namespace FileUi

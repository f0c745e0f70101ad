/*
 * Builds the file dialogs and pop-up menus, and runs them and the message box modally, so the
 * caller gets a plain result back. Both services take the window to stand over from Askers::Now()
 * and hand it back through Closed() once their box is deleted, which lets a follow-up question
 * find the same window. Menu trees become QMenus whose plain lines carry the entry's tag as data:
 * PopUp returns that tag, and RefreshTexts uses it to find the new text for a line.
 */
#include "dialogs/FileUi.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QWindow>
#include <algorithm>

#include "controls/WaitingBox.h"
#include "dialogs/MessageDialog.h"

namespace FileUi {

QString Filter(const FileType& type) { return FileTypes::Filter(type); }

std::unique_ptr<QFileDialog> MakeFileDialog(bool save, const QString& title, const QList<FileType>& types,
                                            const QString& suggestedName, QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, title);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    // With two types an open dialog lists three filters, the combined one first; with one type the
    // combined one would only repeat it.
    if (!save && types.size() > 1) filters << FileTypes::Filter(types);
    for (const FileType& t : types) filters << Filter(t);
    dialog->setNameFilters(filters);
    if (save && !types.isEmpty()) {
        // The suffix is set without its leading dot: mid(1) turns ".syx" into "syx". The first
        // type's is set here because the signal below comes only when a filter is selected.
        dialog->setDefaultSuffix(types.first().Extension.mid(1));
        QFileDialog* d = dialog.get();
        QObject::connect(d, &QFileDialog::filterSelected, d, [d, types](const QString& filter) {
            for (const FileType& t : types)
                if (Filter(t) == filter) d->setDefaultSuffix(t.Extension.mid(1));
        });
    }
    if (!suggestedName.isEmpty()) dialog->selectFile(suggestedName);
    return dialog;
}

namespace {
void fillMenu(QMenu& menu, const Popup::MenuItem& item) {
    for (const auto& child : item.Children) {
        if (child.Separator)
            menu.addSeparator();
        else if (!child.Children.isEmpty())
            fillMenu(*menu.addMenu(child.Text), child);
        else {
            QAction* action = menu.addAction(child.Text);
            action->setData(child.Tag);
            action->setEnabled(child.Enabled);
            if (child.Checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
    }
}
}  // namespace

std::unique_ptr<QMenu> MakePopMenu(const Popup::MenuItem& root) {
    auto menu = std::make_unique<QMenu>();
    fillMenu(*menu, root);
    return menu;
}

namespace {
// Searches depth first and returns the first match, so of two lines with the same tag the earlier
// one wins. Separators and submenu entries never match, whatever their tag. The pointer leads into
// the caller's tree and lives no longer than it.
const Popup::MenuItem* withTag(const Popup::MenuItem& item, qint64 tag) {
    for (const auto& child : item.Children) {
        if (!child.Separator && child.Children.isEmpty() && child.Tag == tag) return &child;
        if (const auto* found = withTag(child, tag)) return found;
    }
    return nullptr;
}
}  // namespace

void RefreshTexts(QMenu& menu, const Popup::MenuItem& root) {
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            // The whole root goes down, not the matching branch, since a tag is looked up anywhere
            // in the tree.
            RefreshTexts(*sub, root);
            continue;
        }
        // A separator has no data, which would read as 0 and pick up the text of an entry tagged
        // 0.
        if (!action->data().isValid()) continue;
        if (const auto* item = withTag(root, action->data().toLongLong())) action->setText(item->Text);
    }
}

std::optional<qint64> PopUp(const Popup::MenuItem& root, const Popup::PopupPlace& where,
                            QPointer<QMenu>* open) {
    auto menu = MakePopMenu(root);
    if (open) *open = menu.get();
    const auto actions = menu->actions();
    // A menu that is empty or holds only separators is not shown and counts as nothing chosen.
    if (std::none_of(actions.cbegin(), actions.cend(), [](const QAction* a) { return !a->isSeparator(); }))
        return std::nullopt;
    QPoint at = where.Screen ? *where.Screen : QCursor::pos();
    // A positive shift moves the menu left: x 300 with a shift of 20 opens it at 280.
    at.rx() -= where.LeftShift;
    // Over the window whose control was pressed.
    WaitingBox waiting(*menu, QApplication::activeWindow());
    const QAction* chosen = menu->exec(at);
    if (!chosen || !chosen->isEnabled() || !chosen->data().isValid()) return std::nullopt;
    // The action belongs to the menu, so its tag is read before the menu goes at return.
    return chosen->data().toLongLong();
}

Askers::Askers(HomeWindow home) : m_home(std::move(home)) {
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_activation = QObject::connect(application, &QGuiApplication::focusWindowChanged, [this](QWindow* window) {
            // A null window means the focus left the application or is between windows; the
            // remembered window is kept then.
            if (window) m_last.clear();
        });
}

// The connected lambda holds this without a context object, so the connection has to be cut here.
Askers::~Askers() { QObject::disconnect(m_activation); }

QWidget* Askers::Now() const {
    QWidget* asker = QApplication::activeWindow();
    if (!asker) asker = QApplication::activeModalWidget();
    if (!asker && m_last && m_last->isVisible()) asker = m_last;
    // A box that tells something asks nothing: the window it stands over does.
    while (qobject_cast<MessageDialog*>(asker)) asker = asker->parentWidget();
    return asker ? asker : m_home ? m_home() : nullptr;
}

void Askers::Closed(QWidget* over) { m_last = over; }

std::optional<qint64> QtPopupMenu::PopUp(const Popup::MenuItem& root,
                                         const Popup::PopupPlace& where) {
    // The guarded pointer turns null when the menu is destroyed at the end of the call, so a later
    // Refresh does nothing.
    return FileUi::PopUp(root, where, &m_open);
}

void QtPopupMenu::Refresh(const Popup::MenuItem& root) {
    if (m_open) RefreshTexts(*m_open, root);
}

}  // namespace FileUi

QString QtFileDialogService::run(bool save, const QString& title, const QList<FileType>& types,
                                 const QString& suggestedName) {
    // Held by the window that asks, which may go while the dialog waits.
    QPointer<QWidget> asker = m_askers->Now();
    // Released from the unique_ptr because a parent window deletes its dialogs too; the QPointer
    // turns null in that case and the delete below does nothing.
    QPointer<QFileDialog> dialog = FileUi::MakeFileDialog(save, title, types, suggestedName, asker).release();
    WaitingBox waiting(*dialog, asker);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QStringList files = dialog && accepted ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    // Recorded only after the dialog has ended, since the dialog taking the focus would have
    // cleared it.
    m_askers->Closed(asker);
    return files.isEmpty() ? QString() : files.first();
}

QString QtFileDialogService::openPath(const QString& title, const QList<FileType>& types, const QString& suggestedName) {
    return run(false, title, types, suggestedName);
}

QString QtFileDialogService::savePath(const QString& title, const QList<FileType>& types, const QString& suggestedName) {
    return run(true, title, types, suggestedName);
}

int QtMessageBoxService::ask(const QString& message, bool showCancel, bool showOK, bool showNO) {
    // A new box each time, so every call shows the buttons it asks for; held
    // by the window that asks, which may go while the box waits.
    QPointer<QWidget> asker = m_askers->Now();
    QPointer<MessageDialog> box = new MessageDialog(asker);
    box->Prepare(message, showCancel, showOK, showNO);
    WaitingBox waiting(*box, asker);
    box->exec();
    const int choice = box ? box->Choice() : -1;
    delete box.data();
    m_askers->Closed(asker);
    // No button pressed, or a box deleted while waiting, gives -1 and is returned as 0, the same
    // as Cancel.
    return choice < 0 ? 0 : choice;
}

void QtMessageBoxService::beep() { QApplication::beep(); }


/*
 * Gives the protocol its file access and its two ways of asking the user, a message box and a
 * pop-up menu. Both questions go to a service installed elsewhere, and its answer is checked
 * against what was offered before a caller sees it.
 */
#include "protocol/ProtocolFiles.h"
#include "core/WholeFiles.h"
#include "protocol/ProtocolFiles.h"

#include <QDebug>

#include "model/PopupMenus.h"
#include "model/ModelState.h"
#include "protocol/FileServices.h"



namespace ProtocolFiles {

QByteArray Open_File(const QString& path) { return WholeFiles::Read(path); }

bool Save_Settings(const QString& path, const QByteArray& data) { return WholeFiles::Write(path, data); }

qint64 MOKBox(const QString& message, bool showCancel, bool showOK, bool showNO) {
    if (!showCancel && !showOK && !showNO) showOK = true;
    qint64 answer = 0;
    if (MessageBoxService* box = FileServices::Messages()) {
        answer = box->ask(message, showCancel, showOK, showNO);
        // Only a button that was shown can have been pressed.
        const bool shown = (answer == 0 && showCancel) || (answer == 1 && showOK) || (answer == 2 && showNO);
        // An answer without a shown button becomes Cancel if shown, else NO, else OK: with OK and
        // NO shown, a returned 0 becomes 2.
        if (!shown) answer = showCancel ? 0 : (showNO ? 2 : 1);
    } else {
        // With no box installed the message is logged and the same order picks the answer without
        // waiting.
        qWarning().noquote() << message;
        answer = showCancel ? 0 : (showNO ? 2 : 1);
    }
    return answer;
}

}  // namespace ProtocolFiles

namespace PopupMenus {

qint64 PopMenu(const QStringList& items, qint64 x, qint64 y) {
    Popup::MenuItem root;
    bool selectable = false;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i] == QLatin1String("-")) {
            root.Children.append(Popup::MenuItem{{}, 0, true, {}});
        } else if (!items[i].isEmpty()) {
            // The entry carries its list index, so in {"A", "", "B"} choosing B returns 2.
            root.Append(items[i], i);
            selectable = true;
        }
    }
    // A menu of nothing but separators and empty entries is not opened.
    if (!selectable) return -1;
    Model::State* state = Model::Attached();
    const std::optional<qint64> chosen = Popup::PopUp(
        state ? state->Popups : nullptr, root, Popup::PopupPlace{QPoint(int(x), int(y)), 0});
    // Separators and empty entries can never be chosen.
    if (!chosen || *chosen < 0 || *chosen >= items.size()) return -1;
    const QString& item = items.at(int(*chosen));
    if (item.isEmpty() || item == QLatin1String("-")) return -1;
    return *chosen;
}

}  // namespace PopupMenus

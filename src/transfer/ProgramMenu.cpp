/*
 * Builds the context menu for the selected programs, shows it and carries out the choice. A text's
 * position in the list from Items is its identity: Pop passes that index to its callback, and
 * Chosen reads 0 as copy and 2 as audit. A new order in Items must therefore be matched in Chosen.
 */
#include "transfer/ProgramMenu.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "controls/WaitingBox.h"
#include "model/ModelAccess.h"
#include "model/ModelSenders.h"
#include "model/ProgramClipboard.h"

namespace ProgramMenu {

QStringList Items(qint64 bank, const QList<int>& rows, const RowProgram& program,
                  const std::function<QByteArray(const ProgramImage&)>& name) {
    int programs = 0;
    for (int r : rows) programs += program(r).has_value();
    // For a single row, a count above zero also guarantees that program(rows[0]) can be
    // dereferenced below.
    if (bank < 0 || programs == 0) return {};
    if (rows.size() > 1) return {QStringLiteral("Copy  Programs")};
    return {QStringLiteral("Copy  ") + ModelAccess::FormatPrg(bank, rows[0]) + QStringLiteral("  ") +
                QString::fromUtf8(name(*program(rows[0]))),
            QString(), QStringLiteral("Audit - send to edit buffer")};
}

void Chosen(int item, const QList<int>& rows, const RowProgram& program, ProgramClipboard& clipboard,
            ModelSenders::ProgramSenders& senders) {
    if (item == 0) {
        QList<QByteArray> blocks;
        for (int r : rows)
            if (const std::optional<ProgramImage> p = program(r)) blocks << p->ToByteArray();
        // Rows without a program are skipped; if none has one, the clipboard keeps its contents.
        if (!blocks.isEmpty()) clipboard.ReplaceBytes(blocks);
    } else if (item == 2 && rows.size() == 1) {
        if (const std::optional<ProgramImage> p = program(rows[0])) senders.EditProgram(*p, true);
    }
}

bool Pop(QWidget* parent, QEvent* contextEvent, const QStringList& items, const std::function<void(int)>& chosen) {
    if (items.isEmpty()) return false;
    QMenu menu(parent);
    QList<QAction*> actions;
    // Separators are kept in actions too, so its indexes match those of items.
    for (const QString& text : items) actions << (text.isEmpty() ? menu.addSeparator() : menu.addAction(text));
    WaitingBox waiting(menu, parent);
    // A dismissed menu gives null and calls nothing, yet Pop still returns true because the menu
    // was shown.
    if (const QAction* picked = menu.exec(static_cast<QContextMenuEvent*>(contextEvent)->globalPos()))
        chosen(int(actions.indexOf(const_cast<QAction*>(picked))));
    return true;
}

}  // namespace ProgramMenu

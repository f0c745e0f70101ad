/*
 * Recognises the editor's own drag items by format first, then by an exact match with a known tag.
 */
#include "model/ProgramDrags.h"

#include <QMimeData>

QString ProgramDrags::TagOf(const QMimeData* item) {
    if (!item || !item->hasFormat(MimeType)) return {};
    const QString tag = QString::fromLatin1(item->data(MimeType));
    for (QLatin1StringView ours : {TagBrowser, TagBank, TagLib, TagPhan, TagTop, TagKid})
        if (tag == ours) return tag;
    return {};
}

#include "core/ResourcePictures.h"

#include <QHash>

#include "core/ResourceFiles.h"
#include "core/WholeFiles.h"

namespace ResourcePictures {

namespace {
// Keyed by full path, so pointing the resources at another folder never
// serves a picture of the old one.
QHash<QString, QImage>& cache() {
    static QHash<QString, QImage> c;
    return c;
}
}  // namespace

QImage Picture(const QString& name) {
    const QString path = ResourceFiles::path(name);
    auto it = cache().constFind(path);
    if (it != cache().constEnd()) return *it;
    QImage image;
    // Read whole through the capped reader; the picture's format comes from
    // its content.
    if (!image.loadFromData(WholeFiles::Read(path))) return {};
    cache().insert(path, image);
    return image;
}

QImage MoLCD() { return Picture(QStringLiteral("MoLCD.bmp")); }

QImage MoLCD_sm() { return Picture(QStringLiteral("MoLCD_sm.bmp")); }

void ClearCache() { cache().clear(); }

}  // namespace ResourcePictures

#include "core/ResourcePictures.h"

#include <QHash>

#include "core/ResourceFiles.h"
#include "core/WholeFiles.h"

namespace ResourcePictures {

namespace {
// Keyed by name and dropped whenever the resources are pointed at another
// folder, so a lookup of a picture already loaded touches no file.
struct Cache {
    QHash<QString, QImage> images;
    quint64 generation = 0;
};

QHash<QString, QImage>& cache() {
    static Cache c;
    if (c.generation != ResourceFiles::generation()) {
        c.images.clear();
        c.generation = ResourceFiles::generation();
    }
    return c.images;
}
}  // namespace

QImage Picture(const QString& name) {
    QHash<QString, QImage>& images = cache();
    auto it = images.constFind(name);
    if (it != images.constEnd()) return *it;
    QImage image;
    // Read whole through the capped reader; the picture's format comes from
    // its content.
    if (!image.loadFromData(WholeFiles::Read(ResourceFiles::path(name)))) return {};
    images.insert(name, image);
    return image;
}

QImage MoLCD() { return Picture(QStringLiteral("MoLCD.bmp")); }

QImage MoLCD_sm() { return Picture(QStringLiteral("MoLCD_sm.bmp")); }

void ClearCache() { cache().clear(); }

}  // namespace ResourcePictures

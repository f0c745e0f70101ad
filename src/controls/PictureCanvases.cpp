#include "controls/PictureCanvases.h"

#include <QPainter>

#include "model/ModelAccess.h"
#include "core/ResourcePictures.h"

WoodPanel::WoodPanel(QWidget* parent) : QWidget(parent) {}

QRect WoodPanel::Placement(qint64 type, int windowWidth, int windowHeight, qint64 woodWidth) {
    const int left = type == 0 ? 0 : windowWidth - int(woodWidth);
    return QRect(left, 0, 33, windowHeight);
}

void WoodPanel::ScaleMe(int windowWidth, int windowHeight) {
    setGeometry(Placement(woodType, windowWidth, windowHeight, ModelAccess::Wood_Width));
}

void WoodPanel::paintEvent(QPaintEvent*) {
    if (!isVisible()) return;
    const QImage wood = woodType == 0 ? ResourcePictures::R12_Wood_L() : ResourcePictures::R12_Wood_R();
    if (wood.isNull()) return;
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn in bands of fewer rows than Qt's painter hands out to its thread
    // pool: the strip is narrow, and waking a thread for each few rows of it
    // cost more than the drawing. The picture's scale is the same in every
    // band, so the pixels are those of one drawing.
    constexpr int Band = 64;
    for (int top = 0; top < height(); top += Band) {
        g.setClipRect(QRect(0, top, width(), Band));
        g.drawImage(QRectF(0, 0, 33, height()), wood, QRectF(0, 0, 33, 740));
    }
}

MorphScreen::MorphScreen(QWidget* parent) : QWidget(parent) {}

void MorphScreen::setBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    PPP = QImage(qMax(1, width), qMax(1, height), QImage::Format_ARGB32_Premultiplied);
    PPP.fill(Qt::transparent);
    update();
}

void MorphScreen::paintEvent(QPaintEvent*) {
    if (PPP.isNull()) return;
    QPainter g(this);
    g.drawImage(QPoint(0, 0), PPP);
}

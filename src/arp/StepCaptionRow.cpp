/*
 * Keeps a row of step captions drawn in the image Face. setCaption redraws one column of it and
 * can ask for a repaint, and paintEvent only copies the image, so the captions are not laid out
 * again at each paint.
 */
#include "arp/StepCaptionRow.h"

#include <QFontMetrics>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/Fonts.h"

namespace {
constexpr QRgb kCapColumn = 0x0C0C0C;
constexpr QRgb kGap = 0x2A2A2A;
constexpr QRgb kCapText = 0xD3D3D3;
constexpr int kCapTextSize = 11;
}  // namespace

StepCaptionRow::StepCaptionRow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

// Face keeps the size the widget has now and starts blank, so after a resize this must be called
// again and the captions set anew. A zero size is raised to 1 because an empty QImage is null.
void StepCaptionRow::Prepare() {
    Face = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    Face.fill(QColor::fromRgb(kGap));
}

void StepCaptionRow::setCaption(int step, qint64 value, bool redraw) {
    if (step < 0 || step >= ArpMath::Steps || step >= Cols) return;
    if (Face.isNull()) Prepare();
    const ArpMath::Caption caption = ArpMath::CaptionOf(value, ShowNotes);
    Cap[size_t(step)] = caption.first;
    // When the caption keeps its second part, the text stored earlier stays in CapNu.
    if (!caption.keepsSecond) CapNu[size_t(step)] = caption.second;

    const float c = ArpMath::ColumnWidth(width(), Cols);
    const int w = ArpMath::ColumnPictureWidth(width(), Cols);
    const int x = ArpMath::ColumnLeft(step, width(), Cols);
    QPainter g(&Face);
    // The clip stops a text wider than its column from running into the next ones.
    g.setClipRect(QRect(x, 0, w, height()));
    g.fillRect(QRect(x, 0, w, height()), QColor::fromRgb(kCapColumn));
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setFont(Fonts::System(kCapTextSize));
    g.setPen(QColor::fromRgb(kCapText));
    const QFontMetrics metrics(g.font());
    const auto centred = [&](const QString& text) {
        // A column 31 wide and a text of 20 give (31 - 1 - 20) / 2 = 5 pixels from the left edge.
        return x + int(std::trunc((double(c) - 1.0 - metrics.horizontalAdvance(text)) / 2.0));
    };
    g.drawText(QPoint(centred(caption.first), caption.firstBaseline), caption.first);
    if (!caption.second.isEmpty()) g.drawText(QPoint(centred(caption.second), caption.secondBaseline), caption.second);
    g.end();
    if (redraw) reDrawRect(x, 0, int(c), height(), false);
}

int StepCaptionRow::getCol(qint64 x) const { return ArpMath::ColumnAt(x, width(), Cols); }

void StepCaptionRow::reDrawRect(int x, int y, int w, int h, bool) { update(QRect(x, y, w, h)); }

void StepCaptionRow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (Face.isNull())
        g.fillRect(rect(), QColor::fromRgb(kGap));
    else
        g.drawImage(QPoint(0, 0), Face);
}

void StepCaptionRow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // The column is worked out only if someone listens; the press is accepted either way and does
    // not pass to the parent.
    if (isSignalConnected(QMetaMethod::fromSignal(&StepCaptionRow::ValueChanged)))
        emit ValueChanged(getCol(qint64(event->position().x())));
}

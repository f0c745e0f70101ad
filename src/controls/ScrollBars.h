#pragma once
// The drawn scroll bars: ScrollBar (vertical or horizontal, ends, track
// and thumb from pictures, thumb 42 pixels) and WideScrollBar (its twin for
// the main window's horizontal bars: thumb 60 pixels, cut from the button
// picture). Both keep a position 0..Max, step it on arrow and page clicks,
// follow a thumb drag, step by one on the wheel (used up there, so the page
// under the bar keeps still) and report every change
// through Changed. A bar may be linked to a program list, whose rows it
// scrolls and from which it takes its range, height and visibility.
#include <QImage>
#include <QWidget>

#include "controls/ControlMath.h"

class StoreListView;

class ScrollBarBase : public QWidget {
    Q_OBJECT
public:
    qint64 Value = 0;
    qint64 Max = 100;
    qint64 Orient = 0;        // 0 vertical, anything else horizontal
    StoreListView* LSB = nullptr;
    qint64 LargeChange = 10;

    // Clamped to 0..Max (never below 0); a change repaints, raises Changed
    // and scrolls the linked list.
    void SetPosition(qint64 position);
    // With a linked list: Max, visibility and height from the list.
    void SetMax(bool redraw);
    void reDraw(bool erase);
    // The track picture of a vertical / horizontal bar, thumb (and caption)
    // included.
    QImage f_Scroll_Ver();
    QImage f_Scroll_Hor();

    // The bar's geometry along its length.
    ControlMath::ScrollGeometry Geometry() const;
    // The thumb start in the bar.
    qint64 CalculateTop() const;

signals:
    void Changed();
    // Asked once per paint of a horizontal track for the text on the thumb.
    void GetCaption(QString* text);

protected:
    ScrollBarBase(qint64 thumbLength, QWidget* parent);
    virtual QImage thumbPicture() = 0;
    virtual void paintHorizontalEnds(QPainter& g) = 0;
    virtual qint64 shortTrack(qint64 h) const = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    void Increase(qint64 step);
    qint64 m_thumbLength;
    bool m_grabbed = false;
};

class ScrollBar : public ScrollBarBase {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget* parent = nullptr);

protected:
    QImage thumbPicture() override;
    void paintHorizontalEnds(QPainter& g) override;
    qint64 shortTrack(qint64 h) const override;
};

class WideScrollBar : public ScrollBarBase {
    Q_OBJECT
public:
    explicit WideScrollBar(QWidget* parent = nullptr);
    // The 60 x 15 thumb: a slice of the button picture stretched.
    QImage f_Thumb_H();

protected:
    QImage thumbPicture() override;
    void paintHorizontalEnds(QPainter& g) override;
    qint64 shortTrack(qint64 h) const override;
};

#pragma once
// The template grid of the "Arp Templates" window: one row per template of
// the collection, a card of up to five texts over the row picture
// ("Plistrow.bmp"), the chosen row filled dark and bold, and a scroll bar
// of pictures along the right edge once the rows do not fit. It follows the
// collection (rows, visibility); presses, thumb drags, the wheel and the
// arrow keys go to its model (TemplateGrid). The window answers GetCaption
// for each cell drawn and hears ValueChanged for every row chosen.
#include <QColor>
#include <QImage>
#include <QWidget>

class QPainter;
#include <array>
#include <functional>

#include "arp/TemplateGrid.h"

class ArpTemplateLibrary;

class TemplateGridView : public QWidget {
    Q_OBJECT
public:
    TemplateGridView(ArpTemplateLibrary& templates, QWidget* parent = nullptr);

    TemplateGrid Grid;
    // The look installed when the grid opens (Set_Style).
    std::array<qint64, 6> TextSizes{};
    std::array<qint64, 6> TextLefts{};
    std::array<qint64, 6> TextTops{};
    std::array<QColor, 6> Color_Fore{};
    std::array<QColor, 6> Color_ForeSel{};
    QColor Color_Back, Color_BackSel, Color_Grid;
    QImage PPP;  // the rows area as last painted

    // The text of a cell (row, column); empty without an answer.
    std::function<QString(qint64 row, qint64 column)> GetCaption;

    void Set_Style();
    // The rows follow the collection; shown while it holds templates.
    void setVisible_();
    void reDraw(bool erase);
    QImage f_DrawRow(qint64 row);
    void PaintMe(QPainter& g);
    void Paint_Scroll(QPainter& g);

signals:
    void ValueChanged(qint64 row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ArpTemplateLibrary& m_templates;
    bool m_thumb = false;
};

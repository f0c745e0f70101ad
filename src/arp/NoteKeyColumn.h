#pragma once
// The key column beside the note grid: the name of the note of each grid row
// ("C3" ... "G10"), the bottom row naming Offset. Repainted whole.
#include <QWidget>

#include "arp/CanvasBounds.h"

class QPainter;

class NoteKeyColumn : public QWidget, public CanvasBounds {
    Q_OBJECT
public:
    explicit NoteKeyColumn(QWidget* parent = nullptr);

    int Offset = 0;
    int Rows = 1;

    void setBounds(int left, int top, int width, int height);
    void reDraw(bool erase);
    void PaintBack(QPainter& g);

protected:
    void paintEvent(QPaintEvent* event) override;
};

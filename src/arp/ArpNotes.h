#pragma once
// The key column beside the note grid: the name of the note of each grid row
// ("C3" ... "G10"), the bottom row naming Offset. Repainted whole.
#include <QWidget>

class QPainter;

class ArpNotes : public QWidget {
    Q_OBJECT
public:
    explicit ArpNotes(QWidget* parent = nullptr);

    int mLeft = 0, mTop = 0, mWidth = 0, mHeight = 0;
    int Offset = 0;
    int Rows = 1;

    void setBounds(int left, int top, int width, int height);
    void reDraw(bool erase);
    void PaintBack(QPainter& g);

protected:
    void paintEvent(QPaintEvent* event) override;
};

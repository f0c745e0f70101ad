#pragma once
// Two canvases that only show pictures: the wooden side panel at either edge
// of the main window, and the morpher panel's screen, which shows a back
// buffer the panel draws its morph graph into.
#include <QImage>
#include <QWidget>

class WoodPanel : public QWidget {
    Q_OBJECT
public:
    explicit WoodPanel(QWidget* parent = nullptr);

    qint64 woodType = 0;   // 0 left panel, anything else right panel

    // Places the panel for a window of that size: 33 wide, as high as the
    // window, at the left edge or Wood_Width before the right edge.
    void ScaleMe(int windowWidth, int windowHeight);
    // The panel's place for a window of that width.
    static QRect Placement(qint64 woodType, int windowWidth, int windowHeight, qint64 woodWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class MorphScreen : public QWidget {
    Q_OBJECT
public:
    explicit MorphScreen(QWidget* parent = nullptr);

    // The back buffer; null until setBounds.
    QImage PPP;

    // Moves and sizes the screen and gives it a new, empty back buffer.
    void setBounds(int left, int top, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
};

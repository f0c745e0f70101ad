#pragma once
// The small display that imitates the instrument's own: the bank and program
// label, the program name and the category name on a display picture
// ("MoLCD.bmp"), scaled with the window. A click asks for the rename window.
#include <QWidget>

class InstrumentDisplay : public QWidget {
    Q_OBJECT
public:
    explicit InstrumentDisplay(QWidget* parent = nullptr);

    QString CurSndT;  // program name
    QString CurSndC;  // category name
    float ScaleWN = 0;
    QString CurSndN;  // bank and program label
    bool ONLINE_V = false;
    bool No_ONLINE = false;

    // Scale 1: 240 x 62 at (60, 10).
    void Prepare();
    // Name trimmed of white space, category and label as given; repaints.
    void setLCD(const QString& name, const QString& category, const QString& label);
    void setProg(const QString& text);
    void setCat(const QString& text);
    void setNum(const QString& text);
    // Nothing when scale equals ScaleWN; else places the display at
    // trunc(60 s), trunc(10 s), trunc(240 s) x trunc(62 s) and repaints.
    void ScaleMe(float scale);
    void reDraw(bool erase);
    void reDrawRect(int x, int y, int width, int height, bool erase);
    void PaintMe(QPainter& g);

signals:
    // A press on the display was released (anywhere): rename the edit buffer.
    void RenameRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

#pragma once
// A caption row of the arpeggiator editor: one caption per step, in columns
// aligned with the note grid and the velocity bars. In note mode a step's
// note shows as its name over its octave ("C" over "5"), a step without a
// note as "*"; in number mode the value. The row keeps no step values: the
// host writes a caption whenever a step changes. A press reports the step
// under the pointer (ValueChanged), when the host listens.
#include <QImage>
#include <QString>
#include <QWidget>
#include <array>

#include "arp/ArpMath.h"

class StepCaptionRow : public QWidget {
    Q_OBJECT
public:
    explicit StepCaptionRow(QWidget* parent = nullptr);

    int Cols = 0;
    bool ShowNotes = false;
    // The caption last written for each step (the first line in note mode)
    // and the octave line of note mode.
    std::array<QString, ArpMath::Steps> Cap;
    std::array<QString, ArpMath::Steps> CapNu;
    QImage Face;

    // The back buffer for the present size (the host calls it once placed).
    void Prepare();
    // Writes step's caption into its column (step 0 to Cols - 1); with
    // redraw, invalidates the column.
    void setCaption(int step, qint64 value, bool redraw);
    int getCol(qint64 x) const;
    void reDrawRect(int x, int y, int width, int height, bool erase);

signals:
    void ValueChanged(qint64 step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

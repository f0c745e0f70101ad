#pragma once
// The small controls of the arpeggiator editor: the step adjusters (drawn
// scroll bars that report the pointer entering them and the release of a
// thumb press), the row of step numbers and the chord list.
#include <QStringList>
#include <QWidget>

#include "controls/ScrollBars.h"

// A scroll bar of the editor's step adjusters: MouseEnter when the pointer
// comes in, MouseUp for the release that follows a press on the thumb (a
// press on an arrow or the track is not followed by one).
class ArpAdjuster : public ScrollBar {
    Q_OBJECT
public:
    explicit ArpAdjuster(QWidget* parent = nullptr) : ScrollBar(parent) {}

signals:
    void MouseEnter();
    void MouseUp();

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The step numbers 1 to cols over the columns of the note grid.
class StepNumbers : public QWidget {
    Q_OBJECT
public:
    explicit StepNumbers(QWidget* parent = nullptr);
    int Cols = 32;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The chord list: one row per chord pattern, dark rows with white text; a
// press on a row selects it (black text on a light row) and reports it;
// leaving the list clears the selection.
class ChordList : public QWidget {
    Q_OBJECT
public:
    static constexpr int RowHeight = 14;
    explicit ChordList(const QStringList& rows, QWidget* parent = nullptr);
    const QStringList& Rows() const { return m_rows; }
    int Selected() const { return m_selected; }
    // The row under y, or -1 below the last row.
    int RowAt(int y) const;

signals:
    void CellClick(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QStringList m_rows;
    int m_selected = -1;
};

#pragma once
// The "Snapshots" window: the snapshots as a grid ("No.", "Program",
// "Category", "Send"), the File, Edit and Send buttons and a status line.
// Its close box only hides it, so its rows and state last for the run. The
// keys typed in it go to the computer-keyboard player.
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QWidget>

class SnapCommands;
class SnapShots;
class QPushButton;

class SnapGrid final : public QTableView {
    Q_OBJECT
public:
    explicit SnapGrid(QWidget* parent = nullptr);
signals:
    void cellPressed(int row, int column, bool contextual, QPoint at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class SnapWindow final : public QWidget {
    Q_OBJECT
public:
    SnapWindow(SnapShots& snaps, SnapCommands& commands, QWidget* parent = nullptr);
    ~SnapWindow() override;

    SnapGrid& Grid() { return *m_grid; }
    QLabel& Status() { return *m_stat; }
    // The grid's size for the window's (the width follows the window's).
    static QSize GridSize(QSize window);
    // The selected row, or -1.
    int SelectedRow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showStatus(const QString& text, bool timed);
    QList<int> selectedRows() const;

    SnapShots& m_snaps;
    SnapCommands& m_commands;
    SnapGrid* m_grid;
    QLabel* m_stat;
    QPushButton* m_file;
    QPushButton* m_edit;
    QPushButton* m_send;
    QTimer m_statTimer;
};

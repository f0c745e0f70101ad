#pragma once
// A list of MIDI ports in the look of the instrument's display: each row a
// number and a port name in light text on the dark panel picture, the chosen
// row in dark red. Row r stands for port number r and shows the number r + 1.
// A row with an empty name stands for a port whose name could not be read:
// it is drawn dimmed and cannot be chosen.
#include <QListWidget>
#include <QStringList>

class QPainter;

class PortListView : public QListWidget {
    Q_OBJECT
public:
    explicit PortListView(QWidget* parent = nullptr);

    // The names drawn in the rows, by row. Entries are overwritten as rows
    // are added and never cleared; only those below the row count are shown.
    QStringList PortName;

    static constexpr QRgb ChosenBack = 0xAA0000;
    static constexpr QRgb ChosenNumber = 0xF0C646;
    static constexpr QRgb ChosenName = 0xFFFFFE;
    static constexpr QRgb RowNumber = 0xECB613;
    static constexpr QRgb RowName = 0xF4F4F4;
    static constexpr QRgb RowLine = 0x8F8F8F;
    static constexpr QRgb Empty = 0x000000;
    static constexpr QRgb Placeholder = 0x6A6A6A;
    static constexpr QRgb EmptyNote = 0xB4B4B4;

    // What a list without rows says where its first row would be.
    static QString EmptyText() { return QStringLiteral("No MIDI ports found"); }

    // Row height 22, one column.
    void Prepare();
    // Removes every row, then adds one per name, in order; selects nothing.
    void SetRows(const QStringList& names);
    // Adds a row at the end and stores its name.
    void add_Row(const QString& name);
    // The selected row, -1 for none.
    int SelectedRow() const;
    // Selects a row (-1 clears the selection); raises Change like a user's
    // choice unless the caller blocks the list's signals.
    void SetSelectedRow(int row);
    // Draws one whole row into a cell of size w x h at the painter's origin.
    void ROW_DRAW(bool selected, int row, QPainter& g, int w, int h) const;

signals:
    // The selection changed.
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class RowDelegate;
};

#pragma once
// A list box of a few columns of text (slots, names, categories) that paints
// its own look: each cell of a row is backed by the left 240 pixels of the
// display picture ("MoLCD.bmp"), as tall as the row, stretched or squeezed to
// the cell's width; the area below the last row is black. Texts are amber in
// column 0, white in column 1 and blue in column 2 (columns beyond keep the
// list's own colour); every text of the first selected row is light cream.
//
// Not the program list (StoreListView): the owner supplies the rows as a
// model and the columns in its OpenMe handler; the class supplies the
// painting. Whatever the owner set, Prepare leaves rows 22 pixels high in
// "System" 12. The header never sorts.
#include <QColor>
#include <QTreeView>
#include <initializer_list>

class DisplayTableView : public QTreeView {
    Q_OBJECT
public:
    static constexpr int RowHeight = 22;
    static constexpr int FontPixels = 12;
    static constexpr int SliceWidth = 240;  // of the display picture, behind each cell
    static constexpr QRgb SelectedText = 0xFFFFEE;
    static constexpr QRgb NumberText = 0xD3A412;    // column 0
    static constexpr QRgb NameText = 0xFFFFFF;      // column 1
    static constexpr QRgb CategoryText = 0x6098D7;  // column 2

    explicit DisplayTableView(QWidget* parent = nullptr);

    // The owner sets its columns (OpenMe), then the row height and font
    // become the list's own. Runs when the list is first shown.
    void Prepare();
    // Repaints every row.
    void RefreshMe();
    void SetColumnWidths(std::initializer_list<int> widths);

    // The first selected row (the lowest), -1 for none.
    int FirstSelectedRow() const;
    // The text colour of a cell: `own` for columns beyond 2 of rows not the
    // first selected.
    static QColor TextColour(int row, int selectedRow, int column, const QColor& own);

signals:
    void OpenMe();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ownLook();

    bool m_opened = false;
};

#pragma once
// The rows of the program library, drawn in the three styles of the program
// rows (controls/ProgramRows.h) from the library's items.
#include <QPainter>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <memory>

class ProgramLibrary;

// A library row: the item number + 1 in place of the bank label, the name,
// and (expanded, names and category) the library's name of the program's
// category; expanded rows add "ARP", "UNI" and the tempo at width - 118,
// - 96 and - 74 on the third line. An item that is not there paints the
// background and the bottom line only. Nothing is written to the library.
void f_ROW_BOX_exp(QPainter& g, bool selected, const ProgramLibrary& library, qint64 cat, qint64 item,
                   const QRect& row);
void f_ROW_BOX_ncat(QPainter& g, bool selected, const ProgramLibrary& library, qint64 cat, qint64 item,
                    const QRect& row);
void f_ROW_BOX_nn(QPainter& g, bool selected, const ProgramLibrary& library, qint64 cat, qint64 item,
                  const QRect& row);
// The painter a library list of that row height uses (48, 20, any other).
void LibraryRow(QPainter& g, int rowHeight, bool selected, const ProgramLibrary& library, qint64 cat, qint64 item,
                const QRect& row);
// The same rows painted by a list that keeps one painter: the fonts, the
// fixed texts and the laid-out texts of the rows painted lately are made once
// and kept; the two background pictures are looked up once for each
// resources folder (a missing one is not looked for again on every row).
class LibraryRowPainter {
public:
    LibraryRowPainter();
    ~LibraryRowPainter();
    LibraryRowPainter(const LibraryRowPainter&) = delete;
    LibraryRowPainter& operator=(const LibraryRowPainter&) = delete;
    void Paint(QPainter& g, int rowHeight, bool selected, const ProgramLibrary& library, qint64 cat, qint64 item,
               const QRect& row);

private:
    struct Kept;
    std::unique_ptr<Kept> m_kept;
};
// The name of the category a library row shows for byte 426: the library's
// name for 0-30, nothing beyond.
QString LibraryCategoryText(const ProgramLibrary& library, int categoryByte);

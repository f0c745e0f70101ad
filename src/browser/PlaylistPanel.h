#pragma once
// The playlist panel: one of the instrument's four playlists as 40 rows
// (slot, label, program name, category), the four List buttons, "Insert
// Current", "Up", "Down" and "Send". The panel keeps no copy of a playlist:
// every edit goes at once into the playlist Cur_Play it was given, and the rows
// show what it holds. Hidden columns 4 and 5 carry each row's bank and
// program, so that a row moved by dragging rebuilds the playlist.
#include <QLabel>
#include <QTableWidget>
#include <QWidget>
#include <array>

#include "browser/BrowserParts.h"

class CommandButton;
class ScrollBar;

class PlaylistPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlaylistPanel(const BrowserParts& parts, QWidget* parent = nullptr);

    qint64 Cur_Play = 0;  // 0-3: the playlist shown
    bool Block = false;   // true while Up or Down move the selection

    QLabel* Stat() const { return m_stat; }
    QTableWidget* Play() const { return m_play; }
    CommandButton* BUT_list(int i) const { return i >= 0 && i < 4 ? m_lists[i] : nullptr; }
    CommandButton* BUT_insert() const { return m_insert; }
    CommandButton* BUT_UP() const { return m_up; }
    CommandButton* BUT_DN() const { return m_down; }
    CommandButton* BUT_send() const { return m_send; }
    ScrollBar* LS() const { return m_scroll; }

    void DisplayList();
    void ListNumbers();
    void Reorder();
    void PlayCount();
    // The current bank program into the selected slot (slot 1 without a
    // selection); refused (false) when the current program names no slot of
    // the store.
    bool InsertCurrent();
    void BUT_list_Changed(int index);
    void BUT_UP_Changed();
    void BUT_DN_Changed();
    bool BUT_send_Changed();
    // A dragged row from one place to another: the rows between shift by one,
    // then ListNumbers and Reorder (what a drop in the list does).
    void MoveRow(int from, int to);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Playlist& shown() const;
    void fillRow(int row, int entry);
    void swapRows(int a, int b);
    void select(int row);
    int selectedRow() const;
    QLabel* m_stat = nullptr;
    std::array<CommandButton*, 4> m_lists{};
    QTableWidget* m_play = nullptr;
    ScrollBar* m_scroll = nullptr;
    CommandButton* m_insert = nullptr;
    CommandButton* m_up = nullptr;
    CommandButton* m_down = nullptr;
    CommandButton* m_send = nullptr;
    BrowserParts m_parts;
};

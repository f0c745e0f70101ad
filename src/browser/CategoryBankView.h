#pragma once
// The category and bank view of the browser: 26 category buttons, 8 bank
// buttons and 3 AB-mode buttons, a status line, the program list PrCat (the
// programs of one category or one bank) and the playlist panel, hidden
// until the PLAY LIST tab shows it.
#include <QLabel>
#include <QWidget>
#include <array>

#include "browser/BrowserParts.h"

class StoreListView;
class PlaylistPanel;
class CommandButton;

class CategoryBankView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Categories = 26;
    static constexpr int Banks = 8;

    explicit CategoryBankView(const BrowserParts& parts, QWidget* parent = nullptr);

    CommandButton* ButC(int i) const { return i >= 0 && i < Categories ? m_cat[i] : nullptr; }
    CommandButton* ButS(int i) const { return i >= 0 && i < 3 ? m_ab[i] : nullptr; }
    CommandButton* ButB(int i) const { return i >= 0 && i < Banks ? m_bank[i] : nullptr; }
    QLabel* Stat() const { return m_stat; }
    StoreListView* PrCat() const { return m_list; }
    PlaylistPanel* PlayListC() const { return m_playList; }

    // The list of a category (0-25) / bank (0-7), shown from its first row,
    // then the status line.
    void ButC_Changed(int index);
    void ButB_Changed(int index);
    // The AB-mode buttons carry no action.
    void ButS_Changed(int index);
    // The category buttons take the category names as they stand now.
    void ShowCategoryNames();

    // The grid places of the buttons.
    static QRect CategoryButtonRect(int i);
    static QRect BankButtonRect(int i);
    static QRect ABButtonRect(int i);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<CommandButton*, Categories> m_cat{};
    std::array<CommandButton*, 3> m_ab{};
    std::array<CommandButton*, Banks> m_bank{};
    QLabel* m_stat = nullptr;
    PlaylistPanel* m_playList = nullptr;
    StoreListView* m_list = nullptr;
    BrowserParts m_parts;
};

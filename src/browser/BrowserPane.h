#pragma once
// The program-and-bank browser of the main window (its banks view): the tab
// strip VIEW, USER, FACTORY, CATEGORY, LIBRARIAN, PHANTOM, PLAY LIST and the
// bank scroller along the top, and below them either the bank grids
// (BankHolder) or the category and bank view (CatBank) with or without its
// playlist panel. The pane keeps no data: banks, categories and playlists
// belong to the store, the library and the playlists.
#include <QWidget>

#include "browser/BrowserParts.h"

class BankColumns;
class CommandService;
class CategoryBankView;
class WideScrollBar;
class CommandButton;

class BrowserPane : public QWidget {
    Q_OBJECT
public:
    // commands: what the LIBRARIAN and PHANTOM tabs open and the bank
    // grids' row menus run (not owned; none: the tabs stay disabled and no
    // row menu opens).
    explicit BrowserPane(const BrowserParts& parts, CommandService* commands = nullptr, QWidget* parent = nullptr);

    CategoryBankView* CatBank() const { return m_catBank; }
    BankColumns* BankHolder() const { return m_holder; }
    CommandButton* BUT_CT() const { return m_ct; }
    CommandButton* BUT_UB() const { return m_ub; }
    CommandButton* BUT_FB() const { return m_fb; }
    CommandButton* BUT_PL() const { return m_pl; }
    CommandButton* BUT_LB() const { return m_lb; }
    CommandButton* BUT_PH() const { return m_ph; }
    CommandButton* BUT_VIEW() const { return m_view; }
    WideScrollBar* BankScr() const { return m_scroll; }

    // Left, top, width and height, each set only when it differs.
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);
    // The category names as they stand now: the category buttons take them
    // and the lists, which show them in their rows, are redrawn.
    void ShowCategoryNames();

    // The tab handlers.
    void BUT_CT_Changed();
    void BUT_UB_Changed();
    void BUT_FB_Changed();
    void BUT_PL_Changed();
    void BUT_LB_Changed();
    void BUT_PH_Changed();
    void BUT_VIEW_Changed();
    void BankScr_Changed();

    // The three views the pane shows.
    enum class View { Category, PlayList, Bank };
    View CurrentView() const;
    // The VIEW menu's items and the mode each index passes (-1: none).
    static QStringList ViewMenuItems();
    static qint64 ModeOfViewItem(qint64 index);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showBank(int bank);
    // The list of the bank whole in the pane, its ring too, through the
    // bank scroller: it comes to the pane's left edge, or, where it lay
    // beyond the right one, as far left as keeps the lists before it whole.
    void bringIntoView(int bank);
    void updateToolTabs();
    CommandService* m_commands;
    CategoryBankView* m_catBank = nullptr;
    BankColumns* m_holder = nullptr;
    CommandButton* m_ct = nullptr;
    CommandButton* m_ub = nullptr;
    CommandButton* m_fb = nullptr;
    CommandButton* m_pl = nullptr;
    CommandButton* m_lb = nullptr;
    CommandButton* m_ph = nullptr;
    CommandButton* m_view = nullptr;
    WideScrollBar* m_scroll = nullptr;
    BrowserParts m_parts;
};

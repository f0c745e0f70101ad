/*
 * Switches the browser between the bank grids and the category and bank view, which share the
 * space below the tab strip and take turns there. The grids stand side by side in one wide child
 * that slides sideways, so USER, FACTORY, the bank scroller and a list reached by tabbing end in
 * showBank, which places the wanted grid at the left edge. The tabs for the category and playlist
 * views hide that child and show the other one instead. Choices that reach beyond the pane go out
 * through the command service or the callbacks in BrowserParts.
 */
#include "browser/BrowserPane.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

#include "browser/BankColumns.h"
#include "browser/BrowserLook.h"
#include "browser/CategoryBankView.h"
#include "browser/PlaylistPanel.h"
#include "controls/AppLook.h"
#include "controls/StoreListView.h"
#include "controls/CommandButton.h"
#include "controls/ScrollBars.h"
#include "model/BankNames.h"
#include "model/PopupMenus.h"
#include "commands/CommandService.h"
#include "commands/ProgramCommands.h"

namespace {
constexpr int PaneTop = 26;
constexpr int BankLeft = 4;
constexpr int ScrollLeft = 617;

CommandButton* tab(QWidget* parent, const QString& caption, int left, int width) {
    return BrowserLook::PushButton(parent, caption, QRect(left, 4, width, 15));
}
}  // namespace

BrowserPane::BrowserPane(const BrowserParts& parts, CommandService* commands, QWidget* parent)
    : QWidget(parent), m_commands(commands), m_parts(parts) {
    // With this attribute Qt doesn't clear the background first, so paintEvent has to fill the
    // whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // Qt holds back the resize event of a widget that isn't shown yet, so resizeEvent doesn't run
    // here while the child pointers it uses are still null.
    resize(915, 485);
    m_catBank = new CategoryBankView(m_parts, this);
    m_catBank->setGeometry(-512, 522, 961, 473);
    // The place given above doesn't matter for long: both tabs that show this view move it to (0,
    // PaneTop) first. Hidden here, it leaves the bank grids as the opening view.
    m_catBank->hide();
    m_holder = new BankColumns(m_parts, commands ? &commands->Programs() : nullptr, this);
    m_holder->setGeometry(0, PaneTop, 2609, 416);
    m_ct = tab(this, QStringLiteral("CATEGORY"), 237, 94);
    m_ub = tab(this, QStringLiteral("USER"), 47, 94);
    m_fb = tab(this, QStringLiteral("FACTORY"), 142, 94);
    m_pl = tab(this, QStringLiteral("PLAY LIST"), 522, 94);
    m_lb = tab(this, QStringLiteral("LIBRARIAN"), 332, 94);
    m_ph = tab(this, QStringLiteral("PHANTOM"), 427, 94);
    m_view = tab(this, QStringLiteral("VIEW"), 4, 42);
    m_scroll = new WideScrollBar(this);
    m_scroll->setGeometry(ScrollLeft, 4, 209, 15);
    // The scroller counts grids, not pixels: its value is the index of the grid at the left edge,
    // and bringIntoView clamps to this same Max.
    m_scroll->Max = 6;
    m_scroll->Orient = 1;
    m_scroll->LargeChange = 2;
    updateToolTabs();

    connect(m_ct, &CommandButton::Changed, this, &BrowserPane::BUT_CT_Changed);
    connect(m_ub, &CommandButton::Changed, this, &BrowserPane::BUT_UB_Changed);
    connect(m_fb, &CommandButton::Changed, this, &BrowserPane::BUT_FB_Changed);
    connect(m_pl, &CommandButton::Changed, this, &BrowserPane::BUT_PL_Changed);
    connect(m_lb, &CommandButton::Changed, this, &BrowserPane::BUT_LB_Changed);
    connect(m_ph, &CommandButton::Changed, this, &BrowserPane::BUT_PH_Changed);
    connect(m_view, &CommandButton::Changed, this, &BrowserPane::BUT_VIEW_Changed);
    connect(m_scroll, &ScrollBarBase::Changed, this, &BrowserPane::BankScr_Changed);
    connect(m_holder, &BankColumns::tabbedTo, this, &BrowserPane::bringIntoView);
    // The category list reads the store anew with the bank grids.
    connect(m_holder, &BankColumns::refreshed, this, [this] {
        // A list that isn't on screen is left alone here.
        if (m_catBank->isVisible()) m_catBank->PrCat()->RefreshMe();
    });
}

// While the pane is visible, a call that changes both width and height resizes it twice, and each
// resize runs the layout in resizeEvent.
void BrowserPane::setBounds(qint64 left, qint64 top, qint64 width, qint64 height) {
    if (x() != left) move(int(left), y());
    if (y() != top) move(x(), int(top));
    if (this->width() != width) resize(int(width), this->height());
    if (this->height() != height) resize(this->width(), int(height));
}

void BrowserPane::BUT_CT_Changed() {
    m_holder->hide();
    m_catBank->move(0, PaneTop);
    // Hidden before the view is shown, since the PLAY LIST tab may have left the panel open.
    m_catBank->PlayListC()->hide();
    m_catBank->show();
}

void BrowserPane::showBank(int bank) {
    m_catBank->hide();
    // Moved while it shows: hidden, it would hand the focus of its list on.
    const int grid = std::clamp(bank, 0, BankColumns::Grids - 1);
    // The holder moves left by the grid's own offset, so a grid at x 500 inside it puts the holder
    // at -496 and the grid at BankLeft, 4.
    m_holder->move(BankLeft - m_holder->PgGrid(grid)->x(), PaneTop);
    m_holder->show();
}

void BrowserPane::bringIntoView(int bank) {
    const StoreListView* list = m_holder->PgGrid(bank);
    if (!list) return;
    constexpr int ring = AppLook::FocusGap + AppLook::FocusWidth;
    const int left = list->mapTo(this, QPoint()).x();
    // Nothing moves when the list and the focus ring around it already lie within the pane.
    if (left >= ring && left + list->width() + ring <= width()) return;
    // How many lists fit whole before it, the first at the pane's edge.
    const int before = std::max(0, width() - BankLeft - list->width() - ring) / BankColumns::GridStep;
    const qint64 first = std::clamp<qint64>(left < ring ? bank : bank - before, 0, m_scroll->Max);
    if (m_scroll->Value != first)
        m_scroll->SetPosition(first);  // BankScr_Changed shows it
    else
        showBank(int(first));  // it stands there already: USER and FACTORY move the lists alone
}

// The user banks start at grid 0 and the factory banks at grid 4. Neither tab sets the scroller,
// whose value can therefore differ from the grid at the left edge.
void BrowserPane::BUT_UB_Changed() { showBank(0); }
void BrowserPane::BUT_FB_Changed() { showBank(4); }

void BrowserPane::BUT_PL_Changed() {
    m_holder->hide();
    m_catBank->move(0, PaneTop);
    m_catBank->show();
    m_catBank->PlayListC()->show();
    // The panel is filled at once from the playlists as they stand, before the instrument is asked
    // for its own; it fills again on the protocol's playListChanged.
    m_catBank->PlayListC()->DisplayList();
    if (m_parts.requestPlayLists) m_parts.requestPlayLists();
}

void BrowserPane::BUT_LB_Changed() {
    if (m_commands) m_commands->OpenTool(Tool::BankManager);
}
void BrowserPane::BUT_PH_Changed() {
    if (m_commands) m_commands->OpenTool(Tool::PhantomBanks);
}

QStringList BrowserPane::ViewMenuItems() {
    return {QStringLiteral("Names only "), QStringLiteral("Names and Categories"), QStringLiteral("Expanded")};
}

// The indexes follow the order of ViewMenuItems, so a reordered or added item needs the same
// change here.
qint64 BrowserPane::ModeOfViewItem(qint64 index) {
    switch (index) {
    case 0: return BankNames::NamesOnly;
    case 1: return BankNames::NamesAndCategories;
    case 2: return BankNames::Expanded;
    default: return -1;
    }
}

void BrowserPane::BUT_VIEW_Changed() {
    Popup::MenuItem menu;
    const QStringList items = ViewMenuItems();
    for (int i = 0; i < items.size(); ++i) menu.Append(items[i], i);
    Popup::PopupMenu* popups = m_parts.popups;
    // A missing pop-up menu and a dismissed one both give nullopt, and the view mode then stays as
    // it is.
    const std::optional<qint64> chosen = popups ? popups->PopUp(menu, {}) : std::nullopt;
    if (!chosen) return;
    const qint64 mode = ModeOfViewItem(*chosen);
    if (mode >= 0 && m_parts.setViewMode) m_parts.setViewMode(mode);
}

void BrowserPane::ShowCategoryNames() {
    m_catBank->ShowCategoryNames();
    // The lists paint their rows in their own viewports.
    for (StoreListView* list : findChildren<StoreListView*>()) list->viewport()->update();
    update();
}

void BrowserPane::BankScr_Changed() { showBank(int(m_scroll->Value)); }

BrowserPane::View BrowserPane::CurrentView() const {
    // isHidden tells whether a widget was itself hidden, whatever its parents do, so the answer
    // also holds while the pane is off screen; isVisible would be false for both views then.
    if (!m_catBank->isHidden()) return m_catBank->PlayListC()->isHidden() ? View::Category : View::PlayList;
    return View::Bank;
}

void BrowserPane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event comes when the window loses activation too, hence the isActiveWindow test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) setFocus();
}

void BrowserPane::updateToolTabs() {
    // The bank manager and phantom banks tabs work once their windows exist;
    // the main window installs its tools after it built this pane, so the
    // tabs are looked at again each time the pane is shown.
    for (auto [button, tool] : {std::pair{m_lb, Tool::BankManager}, std::pair{m_ph, Tool::PhantomBanks}}) {
        const bool enabled = m_commands && m_commands->ToolExists(tool);
        button->setEnabled(enabled);
        if (enabled) {
            // Passing null makes Qt delete the dimming effect, and the test below keeps an effect
            // that is already there from being rebuilt at each show.
            button->setGraphicsEffect(nullptr);
        } else if (!button->graphicsEffect()) {
            auto* dim = new QGraphicsOpacityEffect(button);
            dim->setOpacity(0.4);
            button->setGraphicsEffect(dim);
        }
    }
}

void BrowserPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateToolTabs();
}

void BrowserPane::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x2A, 0x2A, 0x2A));
}

void BrowserPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The scroller runs from ScrollLeft to the right edge: 298 pixels at a width of 915. Below a
    // width of 637 fewer than 20 would remain, and it is hidden.
    const int w = width() - ScrollLeft;
    if (w < 20) {
        m_scroll->hide();
    } else {
        m_scroll->resize(w, m_scroll->height());
        m_scroll->show();
    }
    // Below the tabs both panes take the rest of the height; their widths stay.
    const int h = std::max(0, height() - m_holder->y() - 2);
    m_holder->resize(m_holder->width(), h);
    m_catBank->resize(m_catBank->width(), h);
}

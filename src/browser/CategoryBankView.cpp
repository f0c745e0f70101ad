/*
 * Lists the programs of one category or one bank beside a grid of buttons that choose which. A
 * press fills the list, scrolls it to the top and then writes the name and the count to the status
 * line. A program picked in the list goes out through selectProgram, and a change of view mode
 * comes in from the protocol service. The playlist panel is a child laid over the right part,
 * which the pane shows or hides.
 */
#include "browser/CategoryBankView.h"

#include <QPainter>

#include "browser/BrowserLook.h"
#include "browser/PlaylistPanel.h"
#include "controls/StoreListView.h"
#include "controls/CommandButton.h"
#include "model/BankNames.h"
#include "protocol/ProtocolService.h"
#include "core/Fonts.h"

namespace {
constexpr QLatin1StringView ABCaptions[] = {QLatin1StringView("Normal"), QLatin1StringView("Split A | B"),
                                             QLatin1StringView("Stack A + B")};
}  // namespace

QRect CategoryBankView::CategoryButtonRect(int i) {
    // Three columns, 88 pixels apart, with rows 27 apart: button 7 stands at x 376, y 164. The
    // last two, 24 and 25, have a fixed y of 327, one pixel below where the formula would put
    // them.
    return QRect(288 + 88 * (i % 3), i < 24 ? 110 + 27 * (i / 3) : 327, 86, 18);
}
// Two rows of four: button 5 stands at x 354, y 66.
QRect CategoryBankView::BankButtonRect(int i) { return QRect(288 + 66 * (i % 4), i < 4 ? 22 : 66, 64, 18); }
QRect CategoryBankView::ABButtonRect(int i) { return QRect(288 + 88 * i, 372, 86, 18); }

CategoryBankView::CategoryBankView(const BrowserParts& parts, QWidget* parent) : QWidget(parent), m_parts(parts) {
    // Qt delivers no resize event to a widget not yet shown, so resizeEvent doesn't meet the null
    // child pointers here.
    resize(971, 534);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int i = 0; i < Categories; ++i) {
        m_cat[i] = BrowserLook::PushButton(this, m_parts.CategoryName(i), CategoryButtonRect(i), i);
        connect(m_cat[i], &CommandButton::Changed, this, [this, i] { ButC_Changed(i); });
    }
    for (int i = 0; i < 3; ++i) {
        m_ab[i] = BrowserLook::PushButton(this, ABCaptions[i], ABButtonRect(i), i);
        connect(m_ab[i], &CommandButton::Changed, this, [this, i] { ButS_Changed(i); });
    }
    m_stat = BrowserLook::StatusLabel(this, QStringLiteral("-"), QRect(25, 3, 245, 16));
    for (int i = 0; i < Banks; ++i) {
        m_bank[i] = BrowserLook::PushButton(this, BankNames::Bank_Name_Buttons(i), BankButtonRect(i), i);
        connect(m_bank[i], &CommandButton::Changed, this, [this, i] { ButB_Changed(i); });
    }
    m_playList = new PlaylistPanel(m_parts, this);
    m_playList->setGeometry(583, 0, 378, 534);
    m_playList->hide();
    m_list = new StoreListView(m_parts.store, m_parts.view, m_parts.categoryLabels, this);
    m_list->setGeometry(25, 27, 238, 409);
    m_list->setFont(Fonts::Face(QStringLiteral("System"), 12));
    m_list->Prepare();
    connect(m_list, &StoreListView::ACTION, this, [this](qint64 bank, qint64 program) {
        // The true asks for the instrument to be told as well.
        if (m_parts.selectProgram) m_parts.selectProgram(bank, program, true);
    });
    connect(&m_parts.protocol, &ProtocolService::viewModeChanged, this,
            [this](qint64 mode) { m_list->Change_View(mode); });
}

void CategoryBankView::ButC_Changed(int index) {
    if (index < 0 || index >= Categories) return;
    m_list->Populate_Cat(index);
    m_list->scrollToTop();
    // The status text as the editor has always spelt it.
    m_stat->setText(QStringLiteral("Caregory: %1   (%2)").arg(m_cat[index]->Caption).arg(m_list->count()));
}

void CategoryBankView::ButB_Changed(int index) {
    if (index < 0 || index >= Banks) return;
    m_list->Populate_Bank(index);
    m_list->scrollToTop();
    m_stat->setText(QStringLiteral("Bank: %1   (%2)").arg(m_bank[index]->Caption).arg(m_list->count()));
}

void CategoryBankView::ButS_Changed(int) {}

void CategoryBankView::ShowCategoryNames() {
    // Only the captions change; a status line already written keeps the old name until the next
    // press.
    for (int i = 0; i < Categories; ++i) m_cat[i]->SetCaption(m_parts.CategoryName(i));
}

void CategoryBankView::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x2A, 0x2A, 0x2A));
    g.setFont(Fonts::Face(QStringLiteral("System"), 12));
    g.setPen(QColor(0xE1, 0xE1, 0xE1));
    // Each heading hangs on the first button of its group, so it follows the grid functions. The y
    // is the text's baseline: 14 for the user banks and 58 for the factory banks, whose first
    // button is 4.
    g.drawText(m_bank[0]->x() + 2, m_bank[0]->y() - 8, QStringLiteral("User Banks:"));
    g.drawText(m_bank[0]->x() + 2, m_bank[4]->y() - 8, QStringLiteral("Factory Banks:"));
    g.drawText(m_cat[0]->x() + 2, m_cat[0]->y() - 8, QStringLiteral("Category:"));
    g.drawText(m_ab[0]->x() + 2, m_ab[0]->y() - 8, QStringLiteral("AB Mode:"));
}

void CategoryBankView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_playList->resize(m_playList->width(), height());
    // The list keeps 6 pixels free below it, 501 high at a height of 534, and its height doesn't
    // go below zero.
    m_list->resize(m_list->width(), std::max(0, height() - m_list->y() - 6));
}

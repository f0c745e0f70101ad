// The bank manager's categories: their names and renames, the category
// menus and pop-ups, clicks on the category boxes, drags from the bank
// grid and drops on a category.
#include "library/BankManagerWindow.h"

#include <QCloseEvent>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QStringEncoder>

#include "controls/ArrowButton.h"
#include "controls/CategoryBox.h"
#include "controls/LedToggle.h"
#include "controls/CommandButton.h"
#include "core/Declarations.h"
#include "files/Files_Module.h"
#include "files/VOD_FileL_Module.h"
#include "library/BankGrid.h"
#include "library/LibraryCommands.h"
#include "library/LibraryGrid.h"
#include "menus/QtMenuBar.h"
#include "model/BankNames.h"
#include "model/CategoryNames.h"
#include "model/Declaration_Module.h"
#include "library/DragBroker.h"
#include "library/ProgramLibrary.h"
#include "model/ModelEvents.h"
#include "controls/ProgramRows.h"
#include "model/ProgramStore.h"
#include "model/EditBuffer.h"
#include "model/Selection.h"
#include "protocol/BankSelection.h"
#include "protocol/FileServices.h"
#include "toolwin/ToolWindows.h"

// --- the categories ------------------------------------------------------------

void BankManagerWindow::DISPLAY_CATS() {
    m_curLab->setText(m_library.CatLabel(m_library.CurrentCat()));
    for (CategoryBox* box : m_boxes) box->update();
    ResizeMe();
}

std::optional<QString> BankManagerWindow::CategoryName(const QString& typed) {
    QString name;
    for (const QChar c : typed)
        if (c.isPrint()) name += c;
    // At most 20 bytes, cut before the character that would cross byte 20.
    QString cut;
    int bytes = 0;
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype n = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString one = name.mid(i, n);
        const int size = int(one.toUtf8().size());
        if (bytes + size > ProgramLibrary::NameLength) break;
        cut += one;
        bytes += size;
        i += n;
    }
    if (bytes < 2) return std::nullopt;
    // A header inside a name would cut the names at the next load.
    const QRegularExpression header(QStringLiteral("CATEGORY\\d\\d"), QRegularExpression::CaseInsensitiveOption);
    if (cut.contains(header)) return std::nullopt;
    return cut;
}

bool BankManagerWindow::RenameCategory(const QString& name, qint64 cat) {
    if (cat < 0 || cat >= Boxes) return false;
    const std::optional<QString> stored = CategoryName(name);
    if (!stored) return false;
    m_library.SetCatLabel(cat, *stored);
    m_boxes[size_t(cat)]->refreshMe();
    DISPLAY_BANK();
    DISPLAY_CATS();
    return true;
}

void BankManagerWindow::CatText_Show() {
    if (CatToChange < 1 || CatToChange >= Boxes) return;
    const CategoryBox* box = m_boxes[size_t(CatToChange)];
    m_catText->setText(m_library.CatLabel(CatToChange));
    m_catText->setGeometry(box->x(), box->y(), CategoryBox::NameWidth, box->height());
    m_catText->selectAll();
    m_catText->show();
    m_catText->raise();
    m_catText->setFocus();
}

void BankManagerWindow::CatText_Hide() {
    if (!m_catText->isVisible()) return;
    // Hidden first: the redisplay may move the focus, which comes back here.
    m_catText->hide();
    RenameCategory(m_catText->text(), CatToChange);
}

QStringList BankManagerWindow::CatMenuTexts(qint64 cat) const {
    QStringList texts(9);
    const QString name = m_library.CatLabel(cat);
    if (m_library.Clip().Count() > 0) texts[1] = QStringLiteral("Paste: ") + m_library.Clip().Copy_RangeString(true);
    if (m_library.getCatSize(cat) > 0) texts[2] = QStringLiteral("Clear ") + name + QStringLiteral(" Category");
    texts[6] = QStringLiteral("Rename -") + name + QStringLiteral("- Category");
    const QString def = NewLibrary_Module::Default_Category(int(cat));
    if (name.compare(def, Qt::CaseInsensitive) != 0)
        texts[7] = QStringLiteral("Reset Category Name to -") + def + QStringLiteral("-");
    return texts;
}

void BankManagerWindow::RunCatMenu(qint64 cat, int entry) {
    if (cat < 0 || cat >= Boxes) return;
    switch (entry) {
    case 1: {
        const QList<QByteArray> blocks = m_library.Clip().Blocks();
        if (blocks.isEmpty()) return;
        if (m_library.AddItems(blocks, cat) == 0) {
            tell(QStringLiteral("The library is full."));
            return;
        }
        if (blocks.size() == 1) m_library.SetCurrentCat(cat);
        DISPLAY_CATS();
        break;
    }
    case 2:
        m_library.ClearCat(cat);
        DISPLAY_CATS();
        break;
    case 6:
        if (cat == 0) return;
        CatToChange = cat;
        CatText_Show();
        break;
    case 7: RenameCategory(NewLibrary_Module::Default_Category(int(cat)), cat); break;
    default: break;
    }
}

std::optional<int> BankManagerWindow::popUpTexts(const QStringList& texts, QPoint screen) const {
    Declaration_Module::MenuItem menu;
    for (int i = 0; i < texts.size(); ++i)
        if (!texts[i].isEmpty()) menu.Append(texts[i], i);
    if (menu.Children.isEmpty() || !m_parts.popups) return std::nullopt;
    Declaration_Module::PopupPlace where;
    where.Screen = screen;
    const std::optional<qint64> chosen = m_parts.popups->PopUp(menu, where);
    return chosen ? std::optional<int>(int(*chosen)) : std::nullopt;
}

void BankManagerWindow::popUpBox(qint64 cat, int x, int y) {
    const QPoint at = m_boxes[size_t(cat)]->mapToGlobal(QPoint(x, y));
    if (const std::optional<int> chosen = popUpTexts(CatMenuTexts(cat), at)) RunCatMenu(cat, *chosen);
}

void BankManagerWindow::CatBox_MouseDown_Name(qint64 cat) {
    if (!m_lib->isEnabled()) return;
    if (m_catText->isVisible() && CatToChange != cat) CatText_Hide();
    m_library.SetCurrentCat(cat);
    m_lib->scrollToTop();
    DISPLAY_CATS();
}

void BankManagerWindow::CatBox_MouseDown_NUM(qint64 cat) {
    if (!m_lib->isEnabled()) return;
    CatText_Hide();
    Cur_MoveTo = cat;
}

// --- drags ---------------------------------------------------------------------

bool BankManagerWindow::PrgGrid_DragRow(int row) {
    QList<qint64> rows = m_prg->get_Selected();
    if (row >= 0 && !rows.contains(row)) rows = {row};
    return m_parts.drags.drag_row_PRG(DragBroker::TagBank, m_parts.current.Bank, rows, row);
}

void BankManagerWindow::startBankDrag(int row) {
    if (!PrgGrid_DragRow(row)) return;
    DragBroker& broker = m_parts.drags;
    auto* drag = new QDrag(m_prg);
    drag->setMimeData(broker.DragItem());
    drag->setPixmap(QPixmap::fromImage(DragPicture(broker.Held())));
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    // Dropped or not, the broker holds nothing afterwards.
    broker.DragEnded();
}

bool BankManagerWindow::bankGridDrag(QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (DragBroker::TagOf(drop->mimeData()).isEmpty()) return false;
    const QModelIndex at = m_prg->indexAt(drop->position().toPoint());
    const qint64 row = at.isValid() ? at.row() : -1;
    DragBroker& broker = m_parts.drags;
    const qint64 bank = m_parts.current.Bank;
    broker.Source_B(DragBroker::TagBank, bank, row);
    if (event->type() == QEvent::Drop) broker.drop_toBanks(bank, DragBroker::TagBank, row);
    drop->acceptProposedAction();
    return true;
}

void BankManagerWindow::CatBox_DropObject(qint64 cat, const QMimeData* item) {
    if (cat < 0 || cat >= Boxes || DragBroker::TagOf(item).isEmpty()) return;
    DragBroker& broker = m_parts.drags;
    const bool followed = broker.Tag() == DragBroker::TagLib && broker.DRAG_COUNT() == 1 && broker.exBn_A() != cat;
    broker.drop_toLibCat(cat);
    if (followed) m_library.SetCurrentCat(cat);
    DISPLAY_CATS();
}

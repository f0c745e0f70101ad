// The bank manager's categories: their names and renames, the category
// menus and pop-ups, clicks on the category boxes and drops on them.
#include "library/BankManagerCategories.h"

#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>

#include "controls/CategoryBox.h"
#include "library/DragBroker.h"
#include "library/LibraryGrid.h"
#include "library/ProgramLibrary.h"
#include "model/BankNames.h"

// The boxes are given callbacks instead of texts, so name, count and current category are read
// from the library at the moment a box asks. Each lambda takes i by value, since the loop variable
// is gone by the time a signal arrives.
BankManagerCategories::BankManagerCategories(const Parts& parts, LibraryGrid& library, QWidget* ground)
    : m_parts(parts), m_library(parts.library), m_lib(library) {
    m_curLab = new QLabel(QStringLiteral("-"), ground);
    m_curLab->setFont(BankManagerWindow::SystemFont(16, true));
    m_curLab->setAlignment(Qt::AlignCenter);
    m_curLab->setStyleSheet(QStringLiteral("color: white;"));
    for (int i = 0; i < Boxes; ++i) {
        auto* box = new CategoryBox(i, ground);
        box->resize(CategoryBox::Width, 20);
        box->SetQuestions({[this, i] { return m_library.CatLabel(i); }, [this, i] { return countText(i); },
                           [this] { return m_library.CurrentCat(); },
                           [] { return QColor(BankManagerWindow::Ground); }});
        connect(box, &CategoryBox::MouseDown_Name, this, [this, i] { CatBox_MouseDown_Name(i); });
        connect(box, &CategoryBox::MouseDown_NUM, this, [this, i] { CatBox_MouseDown_NUM(i); });
        connect(box, &CategoryBox::PopUp_Name, this, [this, i](int x, int y) { popUpBox(i, x, y); });
        box->SetDragTypes({DragBroker::MimeType});
        connect(box, &CategoryBox::DropObject, this,
                [this, i](const QMimeData* item, Qt::DropAction) { CatBox_DropObject(i, item); });
        // A box reports the start of the notice and the category name is appended here. The lambda
        // reads m_notify when the signal comes; the label is created after this loop, so no box
        // may send Notify while it is being built.
        connect(box, &CategoryBox::Notify, this,
                [this, i](const QString& text) { m_notify->setText(text + m_library.CatLabel(i)); });
        m_boxes[size_t(i)] = box;
    }
    m_notify = new QLabel(QStringLiteral("-"), ground);
    m_notify->setGeometry(485, 40, 172, 14);
    m_notify->setFont(BankManagerWindow::SystemFont(10));
    m_notify->setStyleSheet(QStringLiteral("color: white;"));
    m_catText = new QLineEdit(ground);
    m_catText->setFont(BankManagerWindow::SystemFont(11));
    m_catText->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: black; border: 1px solid #808080; }"));
    // Parked above the top edge of the ground until CatText_Show lays it over a box.
    m_catText->setGeometry(584, -36, 80, 22);
    m_catText->hide();
    connect(m_catText, &QLineEdit::returnPressed, this, &BankManagerCategories::CatText_Hide);
}

// An empty category shows "-", one with 12 programs "(12)".
QString BankManagerCategories::countText(qint64 cat) const {
    const qint64 n = m_library.getCatSize(cat);
    return n == 0 ? QStringLiteral("-") : QStringLiteral("(%1)").arg(n);
}

// --- the categories ------------------------------------------------------------

void BankManagerCategories::DISPLAY_CATS() {
    // The library's current category is the one source for both the label and the marked box, so
    // callers set it before they call this. update() just schedules the repaint, and shown() goes
    // out last, after label and boxes were brought up to date.
    m_curLab->setText(m_library.CatLabel(m_library.CurrentCat()));
    for (CategoryBox* box : m_boxes) box->update();
    emit shown();
}

// Filters first and cuts afterwards, so dropped characters do not use up any of the length. The
// length and header tests then look at the cut name, the one that would be stored.
std::optional<QString> BankManagerCategories::CategoryName(const QString& typed) {
    QString name;
    for (const QChar c : typed)
        if (c.isPrint()) name += c;
    // At most 20 bytes, cut before the character that would cross byte 20.
    QString cut;
    // The limit counts UTF-8 bytes, not characters: after 19 plain letters an "é" would make 21
    // bytes, so the name ends at 19. The loop stops at the first character that does not fit; a
    // shorter one behind it is not pulled forward.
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
    // Bytes again: a lone "A" is refused, a lone "é" has two bytes and passes.
    if (bytes < 2) return std::nullopt;
    // A header inside a name would cut the names at the next load.
    const QRegularExpression header(QStringLiteral("CATEGORY\\d\\d"), QRegularExpression::CaseInsensitiveOption);
    // The header is refused anywhere in the name and in any case: "my category07" fails, while
    // "Category 7" passes because a space stands before the digit.
    if (cut.contains(header)) return std::nullopt;
    return cut;
}

// A category out of range or a name CategoryName refuses leaves everything as it was. The label is
// stored before the box, the renamed() listeners and DISPLAY_CATS are called, because they are
// there to show the new name.
bool BankManagerCategories::RenameCategory(const QString& name, qint64 cat) {
    if (cat < 0 || cat >= Boxes) return false;
    const std::optional<QString> stored = CategoryName(name);
    if (!stored) return false;
    m_library.SetCatLabel(cat, *stored);
    m_boxes[size_t(cat)]->refreshMe();
    emit renamed();
    DISPLAY_CATS();
    return true;
}

void BankManagerCategories::CatText_Show() {
    // CatToChange has to be set before this call. Category 0 is turned away, so the field cannot
    // rename it.
    if (CatToChange < 1 || CatToChange >= Boxes) return;
    const CategoryBox* box = m_boxes[size_t(CatToChange)];
    m_catText->setText(m_library.CatLabel(CatToChange));
    m_catText->setGeometry(box->x(), box->y(), CategoryBox::NameWidth, box->height());
    m_catText->selectAll();
    m_catText->show();
    m_catText->raise();
    m_catText->setFocus();
}

void BankManagerCategories::CatText_Hide() {
    // The visible field is the mark of a rename in progress. Return and clicks on the boxes all
    // end here, and without this test a later click would store the old text again under
    // CatToChange.
    if (!m_catText->isVisible()) return;
    // Hidden first: the redisplay may move the focus, which comes back here.
    m_catText->hide();
    // The result is ignored: a refused name is dropped with the field already closed, and the
    // category keeps its old name.
    RenameCategory(m_catText->text(), CatToChange);
}

// The index of a text is the entry number RunCatMenu switches on, so the two must be changed
// together.
QStringList BankManagerCategories::CatMenuTexts(qint64 cat) const {
    QStringList texts(9);
    const QString name = m_library.CatLabel(cat);
    if (m_library.Clip().Count() > 0) texts[1] = QStringLiteral("Paste: ") + m_library.Clip().Copy_RangeString(true);
    if (m_library.getCatSize(cat) > 0) texts[2] = QStringLiteral("Clear ") + name + QStringLiteral(" Category");
    texts[6] = QStringLiteral("Rename -") + name + QStringLiteral("- Category");
    const QString def = CategoryNames::Default_Category(int(cat));
    // Case is ignored, so a name that differs from the default just in upper and lower case gets
    // no reset entry.
    if (name.compare(def, Qt::CaseInsensitive) != 0)
        texts[7] = QStringLiteral("Reset Category Name to -") + def + QStringLiteral("-");
    return texts;
}

void BankManagerCategories::RunCatMenu(qint64 cat, int entry) {
    if (cat < 0 || cat >= Boxes) return;
    switch (entry) {
    case 1: {
        const QList<QByteArray> blocks = m_library.Clip().Blocks();
        if (blocks.isEmpty()) return;
        // A result of 0 is the one outcome reported as a full library; anything above it counts as
        // a successful paste.
        if (m_library.AddItems(blocks, cat) == 0) {
            BankManagerWindow::Tell(m_parts, QStringLiteral("The library is full."));
            return;
        }
        // A single pasted program is followed into its category; after several the current
        // category stays.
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
    // The reset takes the normal rename path, with the same checks, signals and redraw.
    case 7: RenameCategory(CategoryNames::Default_Category(int(cat)), cat); break;
    default: break;
    }
}

void BankManagerCategories::popUpBox(qint64 cat, int x, int y) {
    const QPoint at = m_boxes[size_t(cat)]->mapToGlobal(QPoint(x, y));
    if (const std::optional<int> chosen = BankManagerWindow::PopUpTexts(m_parts, CatMenuTexts(cat), at))
        RunCatMenu(cat, *chosen);
}

void BankManagerCategories::CatBox_MouseDown_Name(qint64 cat) {
    if (!m_lib.isEnabled()) return;
    // A rename open on another box is stored before the switch. A click on the box being renamed
    // leaves its field open.
    if (m_catText->isVisible() && CatToChange != cat) CatText_Hide();
    m_library.SetCurrentCat(cat);
    m_lib.scrollToTop();
    DISPLAY_CATS();
}

void BankManagerCategories::CatBox_MouseDown_NUM(qint64 cat) {
    if (!m_lib.isEnabled()) return;
    // Unlike a click on the name, this ends an open rename whichever box was hit.
    CatText_Hide();
    Cur_MoveTo = cat;
}

void BankManagerCategories::CatBox_DropObject(qint64 cat, const QMimeData* item) {
    if (cat < 0 || cat >= Boxes || DragBroker::TagOf(item).isEmpty()) return;
    DragBroker& broker = m_parts.drags;
    // The broker is asked before the drop, while its answers still describe the drag under way.
    // One library program dragged from category 3 to 5 makes 5 current; two programs, or a drop on
    // 3 itself, leave the current category alone.
    const bool followed = broker.Tag() == DragBroker::TagLib && broker.DRAG_COUNT() == 1 && broker.exBn_A() != cat;
    broker.drop_toLibCat(cat);
    if (followed) m_library.SetCurrentCat(cat);
    DISPLAY_CATS();
}

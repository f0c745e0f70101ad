// Every list of the editor that drags its rows out, driven as a hand drives
// it: rows chosen by clicks, then a press on one of them and a move past the
// start distance, all through the list's own mouse events, begin a drag that
// carries the rows chosen.
#include <QDataStream>
#include <QDrag>
#include <QMimeData>
#include <QTableWidget>
#include <functional>

#include "QStringPrinter.h"
#include "ListWindows.h"
#include "browser/CategoryBankView.h"
#include "browser/PlaylistPanel.h"
#include "generator/MorpherView.h"
#include "library/BankGrid.h"
#include "library/BankManagerWindow.h"
#include "library/LibraryGrid.h"
#include "phantom/PhantomBanksWindow.h"
#include "phantom/PhantomPanel.h"
#include "phantom/PhantomViews.h"

namespace {

// The rows a drag of the item views' own kind carries (the rows of the
// model's item data).
QStringList rowsOf(const QMimeData& item) {
    QStringList rows;
    QByteArray bytes = item.data(QStringLiteral("application/x-qabstractitemmodeldatalist"));
    QDataStream in(&bytes, QIODevice::ReadOnly);
    while (!in.atEnd()) {
        int row = 0, column = 0;
        QMap<int, QVariant> roles;
        in >> row >> column >> roles;
        const QString text = QStringLiteral("row %1").arg(row);
        if (!rows.contains(text)) rows << text;
    }
    return rows;
}

// Watches a list for the drag object a gesture makes. On the offscreen
// platform a drag ends at once, dropped nowhere, and its object stays until
// the event loop deletes it. The programs a program drag carries are read
// from the broker when the drag object is made: the broker lets them go when
// the drag ends.
class DragWatch : public QObject {
public:
    DragWatch(QAbstractItemView& list, const DragBroker& broker) : m_broker(broker) { list.installEventFilter(this); }

    // The drag made, while the loop has not deleted it yet.
    QDrag* Drag() const { return qobject_cast<QDrag*>(m_child.data()); }
    QStringList Carried() const {
        const QDrag* drag = Drag();
        if (!drag || !drag->mimeData()) return {};
        return drag->mimeData()->hasFormat(DragBroker::MimeType) ? m_held : rowsOf(*drag->mimeData());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ChildAdded) return false;
        m_child = static_cast<QChildEvent*>(event)->child();
        m_held.clear();
        for (const ProgramImage& p : m_broker.Held()) m_held << QString::fromLatin1(p.TrimmedName());
        return false;
    }

private:
    const DragBroker& m_broker;
    QPointer<QObject> m_child;
    QStringList m_held;
};

void move(QWidget* viewport, QPoint to) {
    QMouseEvent event(QEvent::MouseMove, QPointF(to), QPointF(viewport->mapToGlobal(to)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

class ListDrags : public ListWindows {
protected:
    QString kidName(int kid) {
        const ProgramImage* p = kids().Kid(kid);
        return p ? QString::fromLatin1(p->TrimmedName()) : QString();
    }
};

// The rows are chosen by clicks (Ctrl from the second on), the drag starts
// from the last of them; what the drag carries in order.
TEST_F(ListDrags, APressAndAMoveOnARowBeginADragCarryingTheRowsChosen) {
    struct Case {
        const char* list;
        std::function<QAbstractItemView*()> open;
        QList<int> rows;
        int x;  // where in a row the hand presses
        std::function<QStringList()> carried;
    };
    const auto names = [](const QStringList& fixed) { return [fixed] { return fixed; }; };
    // What user bank 1 holds when the editor has started.
    const auto bankNames = [this](const QList<int>& places) {
        return [this, places] {
            QStringList out;
            for (int s : places)
                if (const ProgramImage* p = services->State().Store().Image(0, s)) out << QString::fromLatin1(p->TrimmedName());
            return out;
        };
    };
    const Case cases[] = {
        {"browser bank grid",
         [&] { return userBankGrid(0); },
         {6}, 40, bankNames({6})},
        {"bank manager's bank grid",
         [&]() -> QAbstractItemView* {
             auto* w = opened<BankManagerWindow>(Tool::BankManager);
             return w ? w->PrgGrid() : nullptr;
         },
         {5}, 40, bankNames({5})},
        {"bank manager's library grid",
         [&]() -> QAbstractItemView* {
             auto* w = opened<BankManagerWindow>(Tool::BankManager);
             return w ? w->LibGrid() : nullptr;
         },
         {1, 3}, 40, names({"LIB 1", "LIB 3"})},
        {"phantom bank's program list",
         [&]() -> QAbstractItemView* {
             auto* w = opened<PhantomBanksWindow>(Tool::PhantomBanks);
             return w ? &w->Panel().ProgramList() : nullptr;
         },
         {2, 7}, 20, names({"PH 2", "PH 7"})},  // in the number column, which only selects
        {"genetics' second parents",
         [&]() -> QAbstractItemView* {
             auto* view = generatorView<GeneticsView>("Genetics");
             return view ? view->ParentB : nullptr;
         },
         {3}, 40, bankNames({3})},
        {"offspring",
         [&]() -> QAbstractItemView* {
             GeneticsView* view = bred();
             return view ? view->List_Kids : nullptr;
         },
         {2, 5}, 40, [&] { return QStringList{kidName(2), kidName(5)}; }},
        {"top offspring",
         [&]() -> QAbstractItemView* {
             GeneticsView* view = bred();
             return view ? view->Top_List : nullptr;
         },
         {1}, 40, [&] { return QStringList{kidName(9)}; }},
        {"morpher's second program",
         [&]() -> QAbstractItemView* {
             auto* view = generatorView<MorpherView>("Morpher");
             return view ? view->ParentB : nullptr;
         },
         {4}, 40, bankNames({4})},
        {"playlist",
         [&]() -> QAbstractItemView* {
             BrowserPane* pane = banksView();
             if (!pane) return nullptr;
             pane->BUT_PL_Changed();
             return pane->CatBank()->PlayListC()->findChild<QTableWidget*>();
         },
         {2}, 40, names({"row 2"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        QAbstractItemView* list = c.open();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible() && list->isEnabled());
        ASSERT_FALSE(c.carried().isEmpty()) << "the rows chosen hold nothing";
        QWidget* viewport = list->viewport();
        for (int i = 0; i < c.rows.size(); ++i)
            QTest::mouseClick(viewport, Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier,
                              rowPoint(*list, c.rows[i], c.x));
        DragWatch watch(*list, broker());
        const QPoint from = rowPoint(*list, c.rows.back(), c.x);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // The first move arms the drag, the second goes past the distance.
        move(viewport, from + QPoint(2, 0));
        move(viewport, from + QPoint(QApplication::startDragDistance() + 4, 0));
        EXPECT_NE(watch.Drag(), nullptr) << "no drag began";
        EXPECT_EQ(watch.Carried().join(u", "), c.carried().join(u", "));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from);
        EXPECT_TRUE(broker().Held().isEmpty()) << "the drag ended holding programs";
        settle();
    }
}

}  // namespace

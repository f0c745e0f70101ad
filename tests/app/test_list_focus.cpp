// Every list of the editor whose chosen row does something (selects a program
// on the instrument, auditions one, shows a bank, makes a snapshot or a
// parent current), walked by the keys as a hand walks it: the Tab key from
// the control before it brings the focus in and chooses nothing, sending
// nothing; the next Tab goes on to the window's next control, and Shift+Tab
// comes back in, again choosing nothing; then the Down key chooses, and so
// does a click on a row. The keys go through the list's window to the
// control that has the focus.
#include <QItemSelectionModel>
#include <QTableView>
#include <functional>

#include "QStringPrinter.h"
#include "ListWindows.h"
#include "controls/CategoryBox.h"
#include "controls/CommandButton.h"
#include "controls/LedToggle.h"
#include "generator/GeneratorFilterPanel.h"
#include "generator/MorpherView.h"
#include "library/BankGrid.h"
#include "library/BankManagerWindow.h"
#include "library/LibraryGrid.h"
#include "library/ProgramLibrary.h"
#include "phantom/PhantomBanksWindow.h"
#include "phantom/PhantomPanel.h"
#include "phantom/PhantomViews.h"
#include "phantom/SnapShots.h"
#include "phantom/SnapWindow.h"

namespace {

// The control the Tab key leaves for the list: the one before it in its
// window's chain of controls that the key stops at.
QWidget* stopBefore(QWidget* list) {
    for (QWidget* w = list->previousInFocusChain(); w && w != list; w = w->previousInFocusChain())
        if (w->window() == list->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

// A bank select, a program change, the request of a program or an
// edit-buffer dump.
bool choosesOrHears(const QByteArray& m) {
    if (m.size() < 2) return false;
    if (m.size() > 4 && m.startsWith(QByteArray::fromHex("F0012A"))) return m[3] == 0x03 || m[3] == 0x05;
    const int status = quint8(m[0]) & 0xF0;
    return status == 0xC0 || (status == 0xB0 && (m[1] == 0x00 || m[1] == 0x20));
}

// What the list has chosen: its current row and its selected rows.
QString chosen(const QAbstractItemView& list) {
    QStringList rows;
    for (const QModelIndex& i : list.selectionModel()->selectedRows()) rows << QString::number(i.row());
    rows.sort();
    return QStringLiteral("current %1, selected [%2]").arg(list.currentIndex().row()).arg(rows.join(u' '));
}

// The lists' windows, with three snapshots.
class ListFocus : public ListWindows {
protected:
    void SetUp() override {
        ListWindows::SetUp();
        for (int i = 0; i < 3; ++i)
            services->Snaps().Add(*ProgramImage::From(SimInstrument::makeImage(300 + i, "SNAP " + QByteArray::number(i))));
    }
    // The bank manager showing library category 3 (chosen by a click on its
    // box), "Auto Audition" switched on by a click.
    BankManagerWindow* bankManager() {
        auto* w = opened<BankManagerWindow>(Tool::BankManager);
        if (!w) return nullptr;
        CategoryBox* box = w->CatBox(3);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, box->mapTo(w, QPoint(20, 8)));
        if (!w->LibGrid()->AutoAudition()) click(w->AutoLAA());
        settle();
        return services->Library().Library().CurrentCat() == 3 && w->LibGrid()->AutoAudition() ? w : nullptr;
    }
    // The heads of the messages sent from the n-th on that choose or hear a
    // program. (The editor asks for the edit buffer and the globals by itself
    // meanwhile, the instrument here never answering.)
    std::string choicesSince(qsizetype n) const {
        QStringList heads;
        for (qsizetype i = n; i < memory->sent.size(); ++i)
            if (choosesOrHears(memory->sent[i].bytes)) heads << memory->sent[i].bytes.left(6).toHex(' ');
        return heads.join(QStringLiteral(" | ")).toStdString();
    }
    // The morpher view once its pacer holds no step back, nothing more
    // leaving from it: its first showing sends step 0 at once and the step
    // under the slider a dump's time later.
    static MorpherView* paced(MorpherView* view) {
        if (!view) return nullptr;
        const Generators::StepPacer* pacer = nullptr;
        for (QObject* child : view->children())
            if (auto* p = dynamic_cast<const Generators::StepPacer*>(child)) pacer = p;
        if (!pacer) ADD_FAILURE() << "the morpher has no pacer";
        return pacer && QTest::qWaitFor([&] { return !pacer->Waiting(); }, WaitMs) ? view : nullptr;
    }
};

TEST_F(ListFocus, TheFocusComingInChoosesNothingAndTheTabKeyGoesOn) {
    struct Case {
        const char* list;
        std::function<QAbstractItemView*()> open;  // the list, its window active
        bool sends;                                // the Down key's choice goes to the instrument
    };
    const Case cases[] = {
        {"browser's bank grid",
         [&] { return userBankGrid(1); },
         true},
        {"bank manager's library grid, auditioning",
         [&]() -> QAbstractItemView* {
             BankManagerWindow* w = bankManager();
             return w ? w->LibGrid() : nullptr;
         },
         true},
        {"bank manager's bank grid",
         [&]() -> QAbstractItemView* {
             BankManagerWindow* w = bankManager();
             return w ? w->PrgGrid() : nullptr;
         },
         true},
        {"phantom bank list",
         [&]() -> QAbstractItemView* {
             auto* w = opened<PhantomBanksWindow>(Tool::PhantomBanks);
             services->Phantom().SelectBank(0);  // the last one added was chosen
             return w ? &w->Panel().BankList() : nullptr;
         },
         false},
        {"phantom bank's program list",
         [&]() -> QAbstractItemView* {
             auto* w = opened<PhantomBanksWindow>(Tool::PhantomBanks);
             return w ? &w->Panel().ProgramList() : nullptr;
         },
         false},
        {"factory bank list",
         [&]() -> QAbstractItemView* {
             auto* w = opened<PhantomBanksWindow>(Tool::PhantomBanks);
             if (!w) return nullptr;
             click(&w->Panel().Button(1));
             return &w->Panel().FactoryList();
         },
         false},
        {"snapshot grid",
         [&]() -> QAbstractItemView* {
             auto* w = opened<SnapWindow>(Tool::Snapshots);
             return w ? &w->Grid() : nullptr;
         },
         false},
        {"genetics' first parents",
         [&]() -> QAbstractItemView* {
             auto* view = generatorView<GeneticsView>("Genetics");
             return view ? view->ParentA : nullptr;
         },
         true},
        {"genetics' filter grid",
         [&]() -> QAbstractItemView* {
             auto* view = generatorView<GeneticsView>("Genetics");
             return view ? view->GFT->PPGrid : nullptr;
         },
         false},
        {"offspring",
         [&]() -> QAbstractItemView* {
             GeneticsView* view = bred();
             return view ? view->List_Kids : nullptr;
         },
         true},
        {"top offspring",
         [&]() -> QAbstractItemView* {
             GeneticsView* view = bred();
             return view ? view->Top_List : nullptr;
         },
         true},
        {"morpher's second program",
         [&]() -> QAbstractItemView* {
             auto* view = paced(generatorView<MorpherView>("Morpher"));
             return view ? view->ParentB : nullptr;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        QAbstractItemView* list = c.open();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible() && list->isEnabled());
        QWidget* window = list->window();
        QWidget* before = stopBefore(list);
        ASSERT_NE(before, nullptr) << "no control before the list";
        // As a click gives it, choosing nothing.
        before->setFocus(Qt::MouseFocusReason);
        settle();
        const QString was = chosen(*list);
        const QString edit = QString::fromLatin1(services->State().Edit().Program().TrimmedName());
        const qsizetype sent = memory->sent.size();

        key(window, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list) << "the Tab key did not come into the list";
        EXPECT_EQ(chosen(*list), was) << "the focus coming in chose a row";
        EXPECT_EQ(choicesSince(sent), "") << "the focus coming in sent";
        EXPECT_EQ(QString::fromLatin1(services->State().Edit().Program().TrimmedName()), edit);
        key(window, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), list) << "the Tab key stayed in the list";
        EXPECT_EQ(chosen(*list), was) << "the Tab key chose a row";
        key(window, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), list) << "Shift+Tab did not come back into the list";
        EXPECT_EQ(chosen(*list), was) << "the focus coming back chose a row";
        EXPECT_EQ(choicesSince(sent), "") << "the focus coming back sent";

        key(window, Qt::Key_Down);
        const QModelIndex current = list->currentIndex();
        EXPECT_TRUE(current.isValid() && list->selectionModel()->isSelected(current)) << chosen(*list).toStdString();
        EXPECT_NE(chosen(*list), was) << "the Down key chose nothing";
        if (was.startsWith(QStringLiteral("current -1"))) {
            EXPECT_EQ(current.row(), 0) << "not the first row";
        }
        if (c.sends) {
            // The morpher paces its steps.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !choicesSince(sent).empty(); }, WaitMs)) << "the choice sent nothing";
        } else {
            EXPECT_EQ(choicesSince(sent), "");
        }

        const int other = current.row() == 1 ? 0 : 1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(*list, other, 20));
        EXPECT_EQ(list->currentIndex().row(), other);
        EXPECT_TRUE(list->selectionModel()->isRowSelected(other, list->rootIndex())) << chosen(*list).toStdString();
        settle();
    }
}

}  // namespace

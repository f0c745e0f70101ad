// The browser's widgets offscreen: the tabs and their views, the bank grids
// following a selection, the program lists' scroll bars, the category and
// bank view, the playlist panel's edits, and screenshots of the three views
// into the build folder.
#include "EventLoopIdle.h"
#include "Patience.h"
#include "ScrollBarThumb.h"
#include "proto_fixture.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "app/ToolRegistry.h"
#include "browser/BankColumns.h"
#include "library/DragBroker.h"
#include "browser/CategoryBankView.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistPanel.h"
#include "controls/AppLook.h"
#include "controls/StoreListView.h"
#include "controls/CommandButton.h"
#include "controls/ScrollBars.h"
#include "model/ProgramFields.h"
#include "model/BankNames.h"
#include "protocol/BankSelection.h"
#include "commands/CommandService.h"
#include "files/KeptDataFiles.h"

namespace {

class Browser : public ProtoTest {
protected:
    void SetUp() override {
        ProtoTest::SetUp();
        // The store as start-up leaves it on a first run: the factory set.
        KeptDataFiles::LoadFactoryData(QByteArray());
        KeptDataFiles::LoadUserData(QByteArray());
        for (auto& pl : R12Module::PLAY_LIST) pl.InitializeMe();
        pane = std::make_unique<BrowserPane>(services->Browser(), &services->Commands());
        pane->setBounds(33, 100, 958, 642);
        pane->show();
        wire.clear();
    }
    void TearDown() override {
        pane.reset();
        ProtoTest::TearDown();
    }
    void shoot(QWidget* w, const QString& name) {
        QDir().mkpath(QStringLiteral(R12_SHOT_DIR));
        EXPECT_TRUE(w->grab().save(QStringLiteral(R12_SHOT_DIR "/") + name));
    }
    CategoryBankView& cat() { return *pane->CatBank(); }
    PlaylistPanel& panel() { return *cat().PlayListC(); }
    std::unique_ptr<BrowserPane> pane;
};

TEST_F(Browser, TabsSwitchTheViews) {
    BankColumns& holder = *pane->BankHolder();
    EXPECT_EQ(pane->CurrentView(), BrowserPane::View::Bank);
    EXPECT_EQ(holder.pos(), QPoint(0, 26));

    pane->BUT_FB_Changed();
    EXPECT_EQ(holder.x(), -956);
    pane->BankScr()->SetPosition(3);
    EXPECT_EQ(holder.x(), 4 - 3 * 240);
    pane->BUT_UB_Changed();
    EXPECT_EQ(holder.x(), 4);
    EXPECT_EQ(pane->BankScr()->Value, 3);  // USER leaves the scroller where it stands
    pane->BankScr()->SetPosition(6);
    EXPECT_EQ(holder.x(), 4 - 6 * 240);

    pane->BUT_PL_Changed();
    EXPECT_EQ(pane->CurrentView(), BrowserPane::View::PlayList);
    EXPECT_EQ(cat().pos(), QPoint(0, 26));
    ASSERT_EQ(wire.sent().size(), 1);
    EXPECT_EQ(wire.sent()[0].toHex(), QByteArray("f0012a5df7"));  // every click asks again
    pane->BUT_CT_Changed();
    EXPECT_EQ(pane->CurrentView(), BrowserPane::View::Category);
    pane->BankScr()->SetPosition(6);  // unchanged value: no event, the view stays
    EXPECT_EQ(pane->CurrentView(), BrowserPane::View::Category);
    pane->BankScr()->SetPosition(2);
    EXPECT_EQ(pane->CurrentView(), BrowserPane::View::Bank);

    // The windows of the bank manager and the phantom banks are not built yet.
    EXPECT_FALSE(pane->BUT_LB()->isEnabled());
    EXPECT_FALSE(pane->BUT_PH()->isEnabled());
}

// The Tab key walks the eight bank lists and Shift+Tab walks them back, in
// a pane as wide as in a window 796 wide, at its start (1024) and maximised
// at 1366: each list the key reaches lies whole in the pane, with the ring
// of the focus round it, brought there by the bank scroller (the lists stand
// where its value puts them), which moves only for a list not whole before.
// The walk chooses no program (nothing goes to the instrument); an arrow key
// then chooses the first row of the list it is in.
TEST_F(Browser, TheTabKeyBringsEachBankListWholeIntoThePaneByTheScroller) {
    BankColumns& holder = *pane->BankHolder();
    constexpr int ring = AppLook::FocusGap + AppLook::FocusWidth;
    const auto whole = [&](int bank) {
        const int left = holder.PgGrid(bank)->mapTo(pane.get(), QPoint()).x();
        return left >= ring && left + holder.PgGrid(bank)->width() + ring <= pane->width();
    };
    for (const int width : {730, 958, 1300}) {
        SCOPED_TRACE(width);
        pane->setBounds(33, 100, width, 642);
        pane->BankScr()->SetPosition(0);
        pane->BUT_UB_Changed();
        pane->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
        holder.PgGrid(0)->setFocus(Qt::TabFocusReason);
        std::vector<int> walk;
        for (int i = 1; i < BankColumns::Grids; ++i) walk.push_back(i);
        for (int i = BankColumns::Grids - 2; i >= 0; --i) walk.push_back(i);
        for (std::size_t step = 0; step < walk.size(); ++step) {
            const int bank = walk[step];
            SCOPED_TRACE("to the list of bank " + std::to_string(bank));
            const qint64 before = pane->BankScr()->Value;
            const bool wasWhole = whole(bank);
            const bool back = step >= BankColumns::Grids - 1;
            QTest::keyClick(pane->windowHandle(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            ASSERT_EQ(QApplication::focusWidget(), holder.PgGrid(bank));
            EXPECT_TRUE(whole(bank));
            EXPECT_EQ(holder.x(), 4 - 240 * int(pane->BankScr()->Value));
            EXPECT_EQ(pane->BankScr()->Value != before, !wasWhole);
            EXPECT_EQ(holder.PgGrid(bank)->currentRow(), -1);
        }
    }
    EXPECT_TRUE(wire.sent().isEmpty()) << "a Tab chose a program: " << wire.sent().size() << " messages sent";
    QTest::keyClick(pane->windowHandle(), Qt::Key_Down);
    EXPECT_EQ(holder.PgGrid(0)->currentRow(), 0);
    ASSERT_FALSE(wire.sent().isEmpty());
    EXPECT_EQ(wire.sent()[0].toHex(), QByteArray("b02000"));  // bank select, user bank 1
}

TEST_F(Browser, ToolTabsFollowTheWindowsRegisteredAfterThePane) {
    // The main window builds the pane first; the tools are registered after.
    ToolRegistry& tools = services->Tools();
    tools.Register(Tool::BankManager, [] { return new QWidget; });
    pane->hide();
    pane->show();
    EXPECT_TRUE(pane->BUT_LB()->isEnabled());
    EXPECT_FALSE(pane->BUT_PH()->isEnabled());  // no phantom banks window
    const BrowserPane::View view = pane->CurrentView();
    pane->BUT_LB_Changed();
    pane->BUT_PH_Changed();
    EXPECT_TRUE(tools.IsOpen(Tool::BankManager));
    EXPECT_FALSE(tools.IsOpen(Tool::PhantomBanks));
    EXPECT_EQ(pane->CurrentView(), view);
    tools.Unregister(Tool::BankManager);
    pane->hide();
    pane->show();
    EXPECT_FALSE(pane->BUT_LB()->isEnabled());
}

TEST_F(Browser, SizesFollowThePane) {
    EXPECT_EQ(pane->size(), QSize(958, 642));
    EXPECT_EQ(pane->BankScr()->width(), 341);
    EXPECT_EQ(pane->BankHolder()->height(), 614);
    EXPECT_EQ(cat().height(), 614);
    EXPECT_EQ(pane->BankHolder()->width(), 2609);
    EXPECT_EQ(cat().width(), 961);
    pane->setBounds(33, 100, 636, 642);
    EXPECT_TRUE(pane->BankScr()->isHidden());
    pane->setBounds(33, 100, 637, 642);
    EXPECT_FALSE(pane->BankScr()->isHidden());
    EXPECT_EQ(pane->BankScr()->width(), 20);

    pane->BUT_CT_Changed();
    cat().resize(cat().width(), 500);
    EXPECT_EQ(cat().PrCat()->height(), 467);
    EXPECT_EQ(panel().height(), 500);
    EXPECT_EQ(cat().PrCat()->geometry().topLeft(), QPoint(25, 27));
}

TEST_F(Browser, ViewMenuSetsEveryListsRowHeight) {
    Popup::Popups() = &popup;
    std::optional<qint64> pick;
    popup.fn = [&](const Popup::MenuItem& root, const Popup::PopupPlace&) {
        EXPECT_EQ(root.Children.size(), 3);
        EXPECT_EQ(root.Children[0].Text, QLatin1String("Names only "));
        return pick;
    };
    const std::pair<std::optional<qint64>, qint64> table[] = {{0, 20}, {1, 32}, {std::nullopt, 32}, {2, 48}};
    for (auto [item, height] : table) {
        pick = item;
        pane->BUT_VIEW_Changed();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(pane->BankHolder()->PgGrid(i)->RowHeight(), height);
        EXPECT_EQ(cat().PrCat()->RowHeight(), height);
    }
}

TEST_F(Browser, ChoosingARowSelectsItOnTheInstrumentAndInOneListOnly) {
    BankColumns& holder = *pane->BankHolder();
    holder.PgGrid(6)->setCurrentRow(3);  // a user's choice
    ASSERT_EQ(wire.sent().size(), 3);
    EXPECT_EQ(wire.sent()[2].toHex(), QByteArray("f0012a050603f7"));
    wire.clear();
    holder.PgGrid(2)->setCurrentRow(5);
    EXPECT_EQ(wire.sent()[0].toHex(), QByteArray("b02002"));
    EXPECT_EQ(holder.PgGrid(6)->currentRow(), -1);
    EXPECT_EQ(editImage(), ModelAccess::Slot(2, 5)->ToByteArray());

    // Chosen from the category view: the bank list follows without sending again.
    cat().ButB_Changed(7);
    wire.clear();
    cat().PrCat()->setCurrentRow(10);
    EXPECT_EQ(wire.sent().size(), 3);
    EXPECT_EQ(holder.PgGrid(7)->currentRow(), 10);
    EXPECT_EQ(holder.PgGrid(2)->currentRow(), -1);
    EXPECT_EQ(wire.sent().size(), 3);
}

// A right click selects and loads its row; when the instrument's answer to
// that selection replaces the row's program while the menu is open, the menu
// follows and names the program the row now shows.
TEST_F(Browser, TheRowMenuNamesTheRowItWasOpenedOn) {
    struct Following : ScriptedPopup {
        QList<Popup::MenuItem> refreshed;
        void Refresh(const Popup::MenuItem& root) override { refreshed << root; }
    } popup;
    const SeamScope<Popup::PopupMenu> menus(Popup::Popups(), &popup);
    BankColumns& holder = *pane->BankHolder();
    StoreListView* list = holder.PgGrid(1);
    const QString before = QString::fromLatin1(ModelAccess::Slot(1, 4)->TrimmedName());
    ASSERT_NE(before, QStringLiteral("SIM B1 P4"));
    Popup::MenuItem opened;
    popup.fn = [&](const Popup::MenuItem& root, const Popup::PopupPlace&) {
        opened = root;
        // The instrument answers the selection's request while the menu is open.
        wire.receive(SimInstrument::programDump(1, 4, SimInstrument::makeImage(9, "SIM B1 P4")));
        return std::optional<qint64>();
    };
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualRect(list->model()->index(4, 0)).center());
    EXPECT_EQ(list->currentRow(), 4);
    ASSERT_FALSE(opened.Children.isEmpty());
    EXPECT_EQ(opened.Children[0].Text, QStringLiteral("Copy ") + before);
    ASSERT_EQ(popup.refreshed.size(), 1);
    QStringList texts;
    for (const auto& item : popup.refreshed[0].Children) texts << item.Text;
    EXPECT_EQ(texts, (QStringList{"Copy SIM B1 P4", "Rename SIM B1 P4", "-", "Save SIM B1 P4", "Load Program", "-",
                                  "Initialize "}));
    // Another bank's change leaves the menu as it is.
    popup.fn = [&](const Popup::MenuItem&, const Popup::PopupPlace&) {
        BankSelection::UpdateProgramBanks(2);
        return std::optional<qint64>();
    };
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualRect(list->model()->index(4, 0)).center());
    EXPECT_EQ(popup.refreshed.size(), 1);
}

// A burst of changes to a bank (a transfer writing its 99 programs, each
// announcing the bank) paints the bank's list once.
TEST_F(Browser, ABurstOfBankChangesRedrawsOnce) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    BankColumns& holder = *pane->BankHolder();
    QWidget* grid = holder.PgGrid(1)->viewport();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    ASSERT_TRUE(EventLoopIdle());  // the first paints, and whatever of them was still due
    grid->repaint();
    QCoreApplication::processEvents();
    grid->installEventFilter(&counter);
    ProgramStore& store = Model::Current().Store();
    for (int i = 0; i < 99; ++i) {
        ProgramImage image = *store.Image(1, i);
        image.SetByte(ProgramFields::NameA, 'A' + i % 26);
        store.Put(1, i, image);
        BankSelection::UpdateProgramBanks(1);
    }
    // However busy the machine, the one redraw comes, and no second follows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints >= 1; }, Patient(5000)))
        << "the bank's list was never redrawn";
    ASSERT_TRUE(EventLoopIdle());  // nothing more is due
    EXPECT_EQ(counter.paints, 1);
}

struct RecordingBroker : ProgramDragBroker {
    QStringList calls;
    bool DragRow(const QString& tag, qint64 bank, qint64 row) override {
        calls << QStringLiteral("drag %1 %2 %3").arg(tag).arg(bank).arg(row);
        return true;
    }
    void Source_B(qint64 bank, qint64 row) override { calls << QStringLiteral("over %1 %2").arg(bank).arg(row); }
    void DropToBanks(qint64 bank, const QString& tag) override {
        calls << QStringLiteral("drop %1 %2").arg(bank).arg(tag);
    }
};

TEST_F(Browser, DragHooksReachTheBroker) {
    BankColumns& holder = *pane->BankHolder();
    StoreListView& list = *holder.PgGrid(3);
    EXPECT_FALSE(holder.PgGrid_DragRow(3, 5));  // no broker: no drag
    RecordingBroker broker;
    const SeamScope<ProgramDragBroker> installed(holder, &BankColumns::Broker, &BankColumns::SetBroker, &broker);
    EXPECT_FALSE(holder.PgGrid_DragRow(3, 5));  // nothing selected: no drag
    list.setListindex(5);
    EXPECT_TRUE(holder.PgGrid_DragRow(3, 5));
    EXPECT_FALSE(holder.PgGrid_DragRow(3, -1));

    // Another program's text (even the tag itself) is not one of our drags.
    QMimeData foreign;
    foreign.setText(BankColumns::DragTag);
    QDropEvent foreignDrop(QPointF(10, 60), Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &foreignDrop);

    QMimeData mime;
    mime.setData(DragBroker::MimeType, QString(BankColumns::DragTag).toLatin1());
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    QDragMoveEvent move(QPoint(10, 60), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QDropEvent drop(QPointF(10, 60), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
    // The drop place is the row under the pointer at the drop.
    EXPECT_EQ(broker.calls, (QStringList{"drag drag prx prg 3 5", "over 3 0", "over 3 1", "over 3 1",
                                         "drop 3 drag prx prg"}));
}

TEST_F(Browser, DraggingARowAsksTheBrokerInsteadOfSelectingEveryRowPassed) {
    struct Refusing : RecordingBroker {
        bool DragRow(const QString& tag, qint64 bank, qint64 row) override {
            RecordingBroker::DragRow(tag, bank, row);
            return false;  // no drag item: the test never enters a drag loop
        }
    };
    cat().ButB_Changed(2);
    // The bank grid of bank 1 asks the broker; the category list has no drag
    // handler. Neither selects the rows passed.
    const std::tuple<const char*, StoreListView*, bool, QStringList> lists[] = {
        {"bank grid, no broker", pane->BankHolder()->PgGrid(1), false, {}},
        {"bank grid, broker", pane->BankHolder()->PgGrid(1), true, {"drag drag prx prg 1 1"}},
        {"category list", cat().PrCat(), true, {}},
    };
    for (const auto& [why, list, withBroker, asked] : lists) {
        SCOPED_TRACE(why);
        if (list == cat().PrCat())
            pane->BUT_CT_Changed();
        else
            pane->BUT_UB_Changed();
        Refusing broker;
        const SeamScope<ProgramDragBroker> installed(*pane->BankHolder(), &BankColumns::Broker,
                                                     &BankColumns::SetBroker, withBroker ? &broker : nullptr);
        list->setListindex(-1);
        wire.clear();
        const int rowHeight = int(list->RowHeight());
        const QPoint from(40, rowHeight + rowHeight / 3);  // in row 1, left of the category zone
        QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        ASSERT_EQ(list->currentRow(), 1);
        ASSERT_EQ(wire.sent().size(), 3);  // the press chose the row
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + QPoint(0, step * rowHeight);
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(list->viewport()->mapToGlobal(at)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &move);
        }
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 4 * rowHeight));
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(wire.sent().size(), 3);  // nothing more went to the instrument
        EXPECT_EQ(broker.calls, asked);
    }
}

// The bank lists and the category list show their vertical scroll bar while
// not all their rows fit; the bar, its thumb dragged or the wheel turned over
// it, brings the last row into view. The bar takes nothing from a bank list's
// category zone: x above 160 of its 230 pixels, as without the bar.
TEST_F(Browser, ListsShowTheirScrollBarWhileNotAllRowsFit) {
    BankColumns& holder = *pane->BankHolder();
    enum class By { Drag, Wheel };
    struct Case {
        const char* what;
        std::function<StoreListView*()> list;
        qint64 mode;     // 0 expanded rows (48 pixels), 1 names only (20)
        int paneHeight;  // 642: about 12 expanded rows fit; 2200: all 99 names
        bool bar;
        By by = By::Wheel;
    };
    const Case cases[] = {
        {"user bank 1", [&] { pane->BUT_UB_Changed(); return holder.PgGrid(0); }, 0, 642, true, By::Drag},
        {"factory bank 4", [&] { pane->BUT_FB_Changed(); return holder.PgGrid(7); }, 1, 642, true},
        {"category list, bank F - 1", [&] { pane->BUT_CT_Changed(); cat().ButB_Changed(4); return cat().PrCat(); }, 0,
         642, true, By::Drag},
        // Filled anew, the list shows its first row again.
        {"category list, bank U - 2", [&] { pane->BUT_CT_Changed(); cat().ButB_Changed(1); return cat().PrCat(); }, 1,
         642, true},
        {"user bank 2, all rows fit", [&] { pane->BUT_UB_Changed(); return holder.PgGrid(1); }, 1, 2200, false},
        {"category list, all rows fit", [&] { pane->BUT_CT_Changed(); cat().ButB_Changed(5); return cat().PrCat(); },
         1, 2200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pane->setBounds(33, 100, 958, c.paneHeight);
        services->Browser().setViewMode(c.mode);
        StoreListView* list = c.list();
        ASSERT_TRUE(EventLoopIdle());
        ASSERT_EQ(list->count(), 99);
        QScrollBar* bar = list->verticalScrollBar();
        const QModelIndex last = list->model()->index(98, 0);
        EXPECT_EQ(bar->isVisible(), c.bar);
        if (!c.bar || !bar->isVisible()) continue;
        EXPECT_FALSE(list->viewport()->rect().intersects(list->visualRect(last)));
        if (c.by == By::Drag) {
            const QPoint from = thumbOf(*bar).center(), to(from.x(), bar->height() - 1);
            QTest::mousePress(bar, Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(bar->mapToGlobal(to)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
            QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
        } else {
            // Notch by notch, as a hand turns it.
            const QPoint at = bar->rect().center();
            for (int notch = 0; notch < 99 && !list->viewport()->rect().contains(list->visualRect(last)); ++notch) {
                QWheelEvent wheel(QPointF(at), QPointF(bar->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(bar, &wheel);
            }
        }
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(last)));
    }

    // Beside the bar, a click low in an expanded row opens the category menu
    // right of x 160 only.
    pane->setBounds(33, 100, 958, 642);
    services->Browser().setViewMode(0);
    pane->BUT_UB_Changed();
    StoreListView* list = holder.PgGrid(0);
    list->scrollToTop();
    ASSERT_TRUE(EventLoopIdle());
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());
    Popup::Popups() = &popup;
    int menus = 0;
    popup.fn = [&](const Popup::MenuItem&, const Popup::PopupPlace&) {
        ++menus;
        return std::optional<qint64>();
    };
    for (auto [x, menu] : {std::pair{155, 0}, std::pair{165, 1}}) {
        menus = 0;
        const QRect row = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, row.top() + 30));
        EXPECT_EQ(menus, menu) << x;
    }
}

TEST_F(Browser, CategoryAndBankButtons) {
    EXPECT_EQ(cat().Stat()->text(), QLatin1String("-"));
    EXPECT_EQ(cat().PrCat()->count(), 0);
    EXPECT_EQ(cat().PrCat()->RowHeight(), 48);
    const std::pair<int, const char*> captions[] = {{0, "U - 1"}, {3, "U - 4"}, {4, "F - 1"}, {7, "F - 4"}};
    for (auto [i, caption] : captions) EXPECT_EQ(cat().ButB(i)->Caption, QLatin1String(caption));
    EXPECT_EQ(cat().ButC(24)->geometry(), QRect(288, 327, 86, 18));
    EXPECT_EQ(cat().ButC(25)->geometry(), QRect(376, 327, 86, 18));
    EXPECT_EQ(cat().ButC(23)->geometry(), QRect(464, 299, 86, 18));
    EXPECT_EQ(cat().ButB(5)->geometry(), QRect(354, 66, 64, 18));
    EXPECT_EQ(cat().ButS(2)->Caption, QLatin1String("Stack A + B"));

    cat().ButB_Changed(4);
    EXPECT_EQ(cat().Stat()->text(), QLatin1String("Bank: F - 1   (99)"));
    EXPECT_EQ(cat().PrCat()->currentRow(), -1);
    EXPECT_TRUE(wire.sent().isEmpty());  // filling selects nothing on the instrument

    // A category: every program of banks 0-7 with it, a category above 25 in none.
    ProgramImage pImage = ProgramImage::From(SimInstrument::makeImage(9, "ODD CATEGORY")).value();
    ProgramFields p(pImage);
    pImage.SetByte(426, 30);
    ModelAccess::SetSlot(0, 0, p.Image());
    int expected = 0;
    for (int b = 0; b < 8; ++b)
        for (int s = 0; s < 99; ++s) expected += ModelAccess::Slot(b, s)->Cat() == 3;
    cat().ButC_Changed(3);
    EXPECT_EQ(cat().PrCat()->count(), expected);
    EXPECT_EQ(cat().Stat()->text(),
              QStringLiteral("Caregory: %1   (%2)").arg(cat().ButC(3)->Caption).arg(expected));
    EXPECT_EQ(ModelAccess::Slot(0, 0)->Byte(426), 30);  // listing never edits a program

    const QString status = cat().Stat()->text();
    cat().ButS_Changed(1);
    EXPECT_EQ(cat().Stat()->text(), status);
}

TEST_F(Browser, PlaylistPanelEditsTheShownList) {
    pane->BUT_PL_Changed();
    PlaylistPanel& pl = panel();
    QTableWidget& rows = *pl.Play();
    EXPECT_EQ(pl.Stat()->text(), QLatin1String("Play List 1. (40)"));
    ASSERT_EQ(rows.rowCount(), 40);
    EXPECT_EQ(rows.item(39, 0)->text(), QLatin1String("40"));
    EXPECT_EQ(rows.item(0, 1)->text(), QLatin1String("U-1 P-1"));

    // Insert Current: slot 1 without a selection; a current program outside
    // the store is refused.
    CurrentProgram::Bank() = 6;
    CurrentProgram::Program() = 20;
    EXPECT_TRUE(pl.InsertCurrent());
    EXPECT_EQ(R12Module::PLAY_LIST[0].GetBnPrName(0), QLatin1String("F-3 P-21"));
    EXPECT_EQ(rows.item(0, 1)->text(), QLatin1String("F-3 P-21"));
    EXPECT_TRUE(rows.selectedRanges().isEmpty());
    CurrentProgram::Bank() = 9;
    EXPECT_FALSE(pl.InsertCurrent());
    CurrentProgram::Bank() = 1;
    CurrentProgram::Program() = 120;
    EXPECT_FALSE(pl.InsertCurrent());
    EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(0), 6);

    // Up and Down at the ends and without a selection change nothing.
    const QByteArray before = R12Module::PLAY_LIST[0].RenderMe();
    pl.BUT_UP_Changed();
    pl.BUT_DN_Changed();
    rows.selectRow(0);
    pl.BUT_UP_Changed();
    rows.selectRow(39);
    pl.BUT_DN_Changed();
    EXPECT_EQ(R12Module::PLAY_LIST[0].RenderMe(), before);

    rows.selectRow(0);
    pl.BUT_DN_Changed();
    EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(1), 6);
    EXPECT_EQ(rows.item(1, 1)->text(), QLatin1String("F-3 P-21"));
    EXPECT_EQ(rows.item(1, 0)->text(), QLatin1String("2"));
    EXPECT_EQ(rows.selectedRanges().first().topRow(), 1);

    // A drag from slot 2 below slot 4: the entries between move up by one.
    R12Module::PLAY_LIST[0].ChangeBnPr(2, 3, 3);
    R12Module::PLAY_LIST[0].ChangeBnPr(3, 4, 4);
    pl.DisplayList();
    pl.MoveRow(1, 3);
    const std::tuple<int, int, int> after[] = {{1, 3, 3}, {2, 4, 4}, {3, 6, 20}};
    for (auto [slot, bank, prog] : after) {
        EXPECT_EQ(R12Module::PLAY_LIST[0].BankAt(slot), bank);
        EXPECT_EQ(R12Module::PLAY_LIST[0].ProgramAt(slot), prog);
    }
    EXPECT_EQ(rows.item(3, 0)->text(), QLatin1String("4"));

    // Another list and back: the edits live in the playlist.
    pl.BUT_list_Changed(1);
    EXPECT_EQ(pl.Stat()->text(), QLatin1String("Play List 2. (40)"));
    pl.BUT_list_Changed(0);
    EXPECT_EQ(rows.item(3, 1)->text(), QLatin1String("F-3 P-21"));

    // Send while List 3 is shown: all four lists in one message.
    pl.BUT_list_Changed(2);
    wire.clear();
    EXPECT_TRUE(pl.BUT_send_Changed());
    ASSERT_EQ(wire.sent().size(), 1);
    EXPECT_EQ(wire.sent()[0].size(), 325);
    EXPECT_EQ(wire.sent()[0][4 + 6], 6);  // entry 3 of list 1
}

// The playlist's columns are wider than the list, which has no scroll bar
// across: a click on a category leaves the slot numbers in view.
TEST_F(Browser, APlaylistClickNeverScrollsItSideways) {
    pane->BUT_PL_Changed();
    QTableWidget& rows = *panel().Play();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rows));
    // The last row in sight shows only part of itself: a click on it brings
    // it into view, once no double click can follow.
    const int partly = rows.rowAt(rows.viewport()->height() - 1);
    const QRect category = rows.visualRect(rows.model()->index(partly, 3));
    ASSERT_GT(category.bottom(), rows.viewport()->height());
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, category.topLeft() + QPoint(category.width() / 2, 4));
    EXPECT_EQ(rows.selectedRanges().value(0).topRow(), partly);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows.verticalScrollBar()->value() > 0; }, Patient(5000)));
    EXPECT_EQ(rows.columnViewportPosition(0), 0);
    EXPECT_EQ(rows.horizontalScrollBar()->value(), 0);
}

TEST_F(Browser, AReceivedPlaylistDumpIsShown) {
    pane->BUT_PL_Changed();
    QByteArray dump = hex("f0012a5c");
    for (int i = 0; i < 160; ++i) dump += QByteArray(1, char(5)) + QByteArray(1, char(i % 99));
    dump += char(0xF7);
    wire.receive(dump);
    EXPECT_EQ(panel().Play()->item(0, 1)->text(), QLatin1String("F-2 P-1"));
}

TEST_F(Browser, Screenshots) {
    CurrentProgram::Bank() = 0;
    BankSelection::SelectBankProgram(0, 2, false);
    pane->BUT_UB_Changed();
    shoot(pane.get(), QStringLiteral("browser_banks_user.png"));
    pane->BUT_FB_Changed();
    BankSelection::Change_List_View_Mode(2);
    shoot(pane.get(), QStringLiteral("browser_banks_factory_ncat.png"));
    BankSelection::Change_List_View_Mode(0);
    pane->BUT_CT_Changed();
    cat().ButC_Changed(1);
    shoot(pane.get(), QStringLiteral("browser_by_category.png"));
    cat().ButB_Changed(5);
    shoot(pane.get(), QStringLiteral("browser_by_bank.png"));
    pane->BUT_PL_Changed();
    R12Module::PLAY_LIST[0].ChangeBnPr(0, 4, 0);
    R12Module::PLAY_LIST[0].ChangeBnPr(1, 5, 17);
    R12Module::PLAY_LIST[0].ChangeBnPr(2, 6, 42);
    panel().DisplayList();
    panel().Play()->selectRow(1);
    shoot(pane.get(), QStringLiteral("browser_playlist.png"));
}

}  // namespace

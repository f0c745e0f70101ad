// Every command that renames a program of the store, driven as a hand drives
// it over the main window, the browser pane, the bank manager and the real
// "Rename " window, the MIDI wire captured: on a user bank the window opens
// and OK renames the program in the store and writes it to its slot of the
// instrument; the program commands leave a factory bank (4-7) alone: no
// window, the store as it was, nothing sent. The bank manager's own grid
// renames a factory program too.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "TestSeams.h"
#include "WindowDriving.h"
#include "browser/BankColumns.h"
#include "browser/BrowserPane.h"
#include "commands/CommandService.h"
#include "controls/CommandButton.h"
#include "controls/ScrollBars.h"
#include "controls/StoreListView.h"
#include "core/R12Sysex.h"
#include "library/BankGrid.h"
#include "library/BankManagerWindow.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "transfer/RenameWindow.h"

namespace {

class BankRenames : public WindowRoads {
protected:
    void SetUp() override {
        WindowRoads::SetUp();
        harness->Keep(SeamScope<Popup::PopupMenu>(services->State().Popups, &popup));
    }

    ProgramStore& store() { return services->State().Store(); }
    QList<QByteArray> sent() const {
        QList<QByteArray> out;
        for (const MemoryMidiLayer::Sent& s : memory->sent) out << s.bytes;
        return out;
    }
    static QAction* item(QWidget& window, const char* name) { return window.findChild<QAction*>(name); }
    static QPoint rowPoint(QAbstractItemView& list, int row) {
        return QPoint(40, list.visualRect(list.model()->index(row, 0)).center().y());
    }
    template <class W>
    static W* active(W* window) {
        if (!window) return nullptr;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window) ? window : nullptr;
    }
    // The banks view of the main window, the bank's list brought in view.
    StoreListView* bankList(int bank) {
        main->Commands().ByName(QStringLiteral("Banks"));
        auto* pane = active(main) ? main->findChild<BrowserPane*>() : nullptr;
        if (!pane) return nullptr;
        pane->BankScr()->SetPosition(bank);
        return pane->BankHolder()->PgGrid(bank);
    }
    // The bank manager showing the bank, its row of the program clicked.
    BankManagerWindow* bankManager(int bank, int program) {
        registry->Open(Tool::BankManager);
        auto* w = active(shown<BankManagerWindow>(Tool::BankManager));
        if (!w) return nullptr;
        QTest::mouseClick(w->ButB(bank), Qt::LeftButton);
        QTest::mouseClick(w->PrgGrid()->viewport(), Qt::LeftButton, {}, rowPoint(*w->PrgGrid(), program));
        return w;
    }

    ScriptedPopup popup;
};

TEST_F(BankRenames, AFactoryProgramIsRenamedOnlyFromTheBankManagersGrid) {
    constexpr int Program = 2;  // U2 P 3 and F1 P 3
    // What the hand does: the program chosen, then the wire cleared, then
    // the command.
    struct Road {
        const char* what;
        std::function<void(int bank)> run;
        bool factoryToo;
    };
    const Road roads[] = {
        {"main window, Edit > Rename Program, in the banks view",
         [&](int bank) {
             StoreListView* list = bankList(bank);
             ASSERT_TRUE(list);
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(*list, Program));
             memory->sent.clear();
             item(*main, "EditRenameProgram")->trigger();
         },
         false},
        {"browser bank list, the row menu's Rename",
         [&](int bank) {
             StoreListView* list = bankList(bank);
             ASSERT_TRUE(list);
             popup.fn = [&](const Popup::MenuItem& root, const Popup::PopupPlace&) {
                 memory->sent.clear();  // the right click chose the program
                 for (const Popup::MenuItem& i : root.Children)
                     if (i.Text.startsWith(QStringLiteral("Rename "))) return std::optional<qint64>(i.Tag);
                 return std::optional<qint64>();
             };
             QTest::mouseClick(list->viewport(), Qt::RightButton, {}, rowPoint(*list, Program));
         },
         false},
        {"bank manager, Bank > Rename",
         [&](int bank) {
             BankManagerWindow* w = bankManager(bank, Program);
             ASSERT_TRUE(w);
             memory->sent.clear();
             item(*w, "Bank_Rename")->trigger();
         },
         false},
        {"bank manager, a double-click on the grid's row",
         [&](int bank) {
             BankManagerWindow* w = bankManager(bank, Program);
             ASSERT_TRUE(w);
             memory->sent.clear();
             QTest::mouseDClick(w->PrgGrid()->viewport(), Qt::LeftButton, {}, rowPoint(*w->PrgGrid(), Program));
         },
         true},
    };
    for (const Road& road : roads)
        for (int bank : {1, 4}) {
            SCOPED_TRACE(std::string(road.what) + (bank == 4 ? ", factory bank 1" : ", user bank 2"));
            const ProgramImage before = *store().Image(bank, Program);
            road.run(bank);
            const bool renames = bank < 4 || road.factoryToo;
            // The hand renames whatever program a window opened for.
            auto* w = qobject_cast<RenameWindow*>(registry->Window(Tool::Rename));
            const bool opened = w && w->isVisible();
            if (opened) {
                EXPECT_EQ(w->EText->text(), QString::fromLatin1(before.TrimmedName()));
                w->EText->selectAll();
                QTest::keyClicks(w->EText, QStringLiteral("RENAMED"));
                QTest::mouseClick(w->PushButton2, Qt::LeftButton);
            }
            EXPECT_EQ(opened, renames);
            const QList<QByteArray> out = sent();
            if (renames) {
                EXPECT_EQ(store().Image(bank, Program)->Name(), QByteArray("RENAMED").leftJustified(20, ' '));
                ASSERT_EQ(out.size(), 1);
                EXPECT_EQ(out[0].size(), R12Sysex::ProgramDumpSize);
                EXPECT_EQ(out[0].left(6), QByteArray::fromHex("F0012A02") + char(bank) + char(Program));
            } else {
                EXPECT_EQ(out.size(), 0) << out.value(0).left(6).toHex(' ').constData();
                EXPECT_EQ(store().Image(bank, Program)->TrimmedName(), before.TrimmedName());
            }
            store().Put(bank, Program, before);
        }
}

}  // namespace

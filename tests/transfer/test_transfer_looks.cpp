// Where the transfer windows open, how the bank windows show their banks
// (the chosen bank buttons, the program list's columns, the save button's
// caption), when the "Send" window redraws its bank, and the message box's
// buttons.
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "InkContrast.h"
#include "app/ToolRegistry.h"
#include "app/ToolsTransfer.h"
#include "controls/AppLook.h"
#include "controls/DisplayTableView.h"
#include "dialogs/MessageDialog.h"
#include "model/ProgramStore.h"
#include "model/CurrentProgram.h"
#include "TransferFixture.h"
#include "proto_fixture.h"
#include "transfer/BankLoaderWindow.h"
#include "transfer/SysexSaverWindow.h"
#include "transfer/SendWindow.h"
#include "transfer/Transfers.h"

namespace {

// The fixture fills the store's 8 banks with 99 programs apiece and registers the transfer windows
// with the service root. Its tests open windows through the registry or the shared transfers
// object, then read back geometry, grabbed pixels, button states or the list of redrawn banks.
// Time moves only where a test advances the stepped clock, and a closed window is really gone only
// after settle(), so the tests call it before asking whether a window is still open.
class TransferLooks : public ProtoTest {
protected:
    void SetUp() override {
        ProtoTest::SetUp();
        // The callback that puts questions to the user answers no at once and hands back an empty
        // function, so a question can't block a test.
        App::RegisterTransferWindows(services->Tools(), *services,
                                     [](QWidget&, const QString&, std::function<void(bool)> answer, bool) {
                                         answer(false);
                                         return std::function<void()>();
                                     });
        // The number b * 99 + p differs for each slot: bank 1, slot 0 gets 99 and bank 7, slot 98
        // gets 791.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 99; ++p) store().Put(b, p, program(SimInstrument::makeImage(b * 99 + p, "LOOK")));
        // Whatever the filling recorded is dropped, so a test sees only the updates its own steps
        // cause.
        updatedBanks.clear();
    }
    ProgramStore& store() { return services->State().Store(); }
    Transfer::Transfers& transfers() { return services->Transfers(); }
    static void settle() {
        // Two passes are needed: outside a running event loop the plain call leaves deferred
        // deletions pending, and only the call that names them destroys windows waiting in
        // deleteLater().
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A button's fill: the colour of its face left of the caption, halfway down.
QColor fillOf(const QImage& button) { return button.pixelColor(4, button.height() / 2); }

TEST_F(TransferLooks, TransferWindowsOpenCentredOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ToolRequest userBank2;
    userBank2.kind = 2;
    struct Case {
        const char* what;
        Tool tool;
        std::function<void()> open;
    };
    // Transmit needs a run to show, so it opens through ShowAndSend; its last argument, false,
    // keeps it from starting by itself.
    const Case cases[] = {
        {"Transmit", Tool::Transmit,
         [&] { transfers().ShowAndSend(Transfer::BankRuns::Write_Bank(transfers().Staging(), store(), 1, 1, false)); }},
        {"Receive", Tool::ReceiveWindow, [&] { services->Tools().OpenFor(Tool::ReceiveWindow, userBank2); }},
        {"the queued Transmit", Tool::TransmitQueue, [&] { services->Tools().Open(Tool::TransmitQueue); }},
        {"Write Program", Tool::WriteProgram, [&] { services->Tools().Open(Tool::WriteProgram); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        QWidget* w = services->Tools().Window(c.tool);
        ASSERT_TRUE(w);
        // One pixel of slack covers integer rounding. On a screen 801 wide the centre is 400; a
        // window 300 wide placed at 250 ends at 549 and has its centre at 399.
        EXPECT_LE((w->geometry().center() - screen.center()).manhattanLength(), 1)
            << w->geometry().x() << "," << w->geometry().y();
        w->close();
        settle();
    }
}

// Both bank windows: a pressed bank button stands out from a released one
// (3 : 1, its caption at 4.5 : 1 on it); the list of a shown bank has the
// columns 80, 160 and 140 wide; the saver's button names what it does.
TEST_F(TransferLooks, BankWindowsShowTheirChosenBanksAndTheirPrograms) {
    AppLook::Apply(*qApp);
    QByteArray image;
    for (int p = 0; p < 99; ++p) image += SimInstrument::makeImage(p, "STAGED");
    // The same 99 images twice make two banks, so there is a second bank behind PushL[1], the
    // button pressed below.
    transfers().Load_BanksToBanks(image + image, "/files/two.bnk", -1);
    QPointer<BankLoaderWindow> loader = qobject_cast<BankLoaderWindow*>(services->Tools().Window(Tool::BankLoader));
    ASSERT_TRUE(loader);
    // The saver is built directly, not through the registry, which lets the test pass a write
    // callback that reports success without touching a file.
    QPointer<SysexSaverWindow> saver = new SysexSaverWindow(services->State().Store(), BankParts(*services, [](const QString&) {}),
                                            [](const QByteArray&, bool&) { return true; });
    saver->ShowMe();
    struct Case {
        const char* what;
        QWidget* window;
        QPushButton* pressed;
        QPushButton* released;
        DisplayTableView* list;
    };
    const Case cases[] = {
        {"Bank Loader", loader, loader->PushL[1], loader->PushL[0], loader->LDbank},
        {"Save As SysEx File", saver, saver->PushL[1], saver->PushL[0], saver->LDbank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        c.pressed->click();
        QApplication::processEvents();
        // Both states are asserted before the pictures are taken; two buttons in the same state
        // would make the contrast figures meaningless.
        ASSERT_TRUE(c.pressed->isChecked());
        ASSERT_FALSE(c.released->isChecked());
        const QImage pressed = c.pressed->grab().toImage(), released = c.released->grab().toImage();
        const QColor fill = fillOf(pressed);
        EXPECT_GE(InkContrast::Ratio(fill, fillOf(released)), 3.0) << fill.name().toStdString() << " against "
                                                                   << fillOf(released).name().toStdString();
        EXPECT_GE(InkContrast::Body(pressed, pressed.rect(), fill), 4.5);
        ASSERT_TRUE(c.list->isVisible());
        EXPECT_EQ((QList<int>{c.list->columnWidth(0), c.list->columnWidth(1), c.list->columnWidth(2)}),
                  (QList<int>{80, 160, 140}));
    }
    EXPECT_EQ(saver->ButClose->text(), "Save Selected Banks");
    loader->close();
    saver->close();
    settle();
}

// However the "Send" window closes, its bank's lists are redrawn.
TEST_F(TransferLooks, TheSendWindowRedrawsItsBankAtEveryClose) {
    transfers().SetSpoolPeriod(10);
    const std::vector<ProgramImage> clip{program(SimInstrument::makeImage(1, "CLIP ONE")),
                                        program(SimInstrument::makeImage(2, "CLIP TWO"))};
    struct Case {
        const char* what;
        bool ok;
    };
    for (const Case& c : {Case{"Cancel before OK", false}, Case{"OK, sent and stored", true}}) {
        SCOPED_TRACE(c.what);
        CurrentProgram::Bank() = 2;
        transfers().ShowSendQueue(
            Sends::SendJobs::PasteToProgramBank(2, 10, 11, clip, "Write/Replace Programs: ", "in the Bank?"));
        auto* w = qobject_cast<SendWindow*>(services->Tools().Window(Tool::SendWindow));
        ASSERT_TRUE(w);
        // Cleared after the window has opened, so an update recorded while opening can't pass for
        // the one at the close.
        updatedBanks.clear();
        if (c.ok) {
            w->PushOK->click();
            // With a 10 ms period the two programs leave at 0 and 10 ms, so 30 ms is enough for
            // the window to finish and close itself.
            wire.advance(30);
        } else {
            w->PushCAN->click();
        }
        settle();
        EXPECT_FALSE(services->Tools().IsOpen(Tool::SendWindow));
        // The check is for presence, not for an exact list, so a bank reported more than once is
        // accepted too.
        EXPECT_TRUE(updatedBanks.contains(2));
    }
}

// The message box: a minimise box, and Tab from left to right.
TEST(MessageBox, HasAMinimiseBoxAndTabsFromLeftToRight) {
    MessageDialog box;
    box.Prepare(QStringLiteral("Sort bank programs into corresponding library categories?"), true, true, true);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    QStringList order;
    // The focus chain is a ring that also holds widgets other than buttons, which the cast skips.
    // With only two buttons the walk would come round and add the first one again, so it still
    // ends and the comparison below fails.
    for (QWidget* at = box.cmdOK[0]; order.size() < 3; at = at->nextInFocusChain())
        if (auto* b = qobject_cast<QPushButton*>(at)) order << b->text();
    EXPECT_EQ(order, (QStringList{"&Cancel", "&NO", "&OK"}));
}

}  // namespace

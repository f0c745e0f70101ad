// The registry of tool windows: a registered window is made on the first
// opening and kept, brought up again, closed, made anew once it destroyed
// itself, given its request before it shows, and destroyed with the registry;
// a tool with nothing registered does not exist and its commands stay
// disabled.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QPointer>

#include "commands/CommandService.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "core/Seams.h"
#include "commands/MenuCommands.h"
#include "commands/ProgramCommands.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"
#include "phantom/SnapShots.h"
#include "protocol/ProtocolService.h"

namespace {

// A tiny window that counts how often it is made.
struct Factory {
    int made = 0;
    bool deleteOnClose = false;
    ToolRegistry::Make make() {
        return [this] {
            ++made;
            auto* w = new QWidget;
            w->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
            return w;
        };
    }
};

TEST(ToolRegistry, OpensOneWindowRaisesAndClosesIt) {
    ToolRegistry tools;
    Factory f;
    tools.Register(Tool::PatchMaker, f.make());
    EXPECT_TRUE(tools.Exists(Tool::PatchMaker));
    EXPECT_FALSE(tools.IsOpen(Tool::PatchMaker));
    tools.Raise(Tool::PatchMaker);  // not open: nothing is made
    EXPECT_EQ(f.made, 0);

    tools.Open(Tool::PatchMaker);
    QWidget* w = tools.Window(Tool::PatchMaker);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(tools.IsOpen(Tool::PatchMaker));
    tools.Open(Tool::PatchMaker);
    tools.Raise(Tool::PatchMaker);
    EXPECT_EQ(f.made, 1);
    EXPECT_EQ(tools.Window(Tool::PatchMaker), w);

    tools.Close(Tool::PatchMaker);
    EXPECT_FALSE(tools.IsOpen(Tool::PatchMaker));
    EXPECT_EQ(tools.Window(Tool::PatchMaker), w);  // hidden, kept
    tools.Open(Tool::PatchMaker);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.made, 1);
}

TEST(ToolRegistry, AWindowThatDestroyedItselfIsMadeAnew) {
    ToolRegistry tools;
    Factory f;
    f.deleteOnClose = true;
    tools.Register(Tool::About, f.make());
    tools.Open(Tool::About);
    QPointer<QWidget> first = tools.Window(Tool::About);
    tools.Close(Tool::About);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(tools.Window(Tool::About), nullptr);
    EXPECT_FALSE(tools.IsOpen(Tool::About));
    tools.Open(Tool::About);
    EXPECT_EQ(f.made, 2);
    EXPECT_TRUE(tools.IsOpen(Tool::About));

    // Opened again before its deletion ran: a new window, which survives it.
    QPointer<QWidget> second = tools.Window(Tool::About);
    tools.Close(Tool::About);
    tools.Open(Tool::About);
    EXPECT_EQ(f.made, 3);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    ASSERT_NE(tools.Window(Tool::About), nullptr);
    EXPECT_TRUE(tools.IsOpen(Tool::About));
}

TEST(ToolRegistry, EveryWindowMadeIsHandedToTheHooksOnceAtItsMaking) {
    ToolRegistry tools;
    Factory f;
    f.deleteOnClose = true;
    tools.Register(Tool::About, f.make());
    QList<std::pair<Tool, QWidget*>> handed;
    tools.WhenMade([&](Tool tool, QWidget& window) {
        handed.append({tool, &window});
        EXPECT_FALSE(window.isVisible());  // before it shows
    });
    tools.Open(Tool::About);
    tools.Open(Tool::About);  // kept: not made again
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0], std::make_pair(Tool::About, tools.Window(Tool::About)));
    tools.Close(Tool::About);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tools.Open(Tool::About);  // made anew
    EXPECT_EQ(handed.size(), 2);
}

TEST(ToolRegistry, TheRequestReachesTheWindowBeforeItShows) {
    ToolRegistry tools;
    Factory f;
    QList<bool> visibleWhenTold;
    QList<qint64> kinds;
    tools.Register(Tool::ReceiveWindow, f.make(), [&](QWidget& w, const ToolRequest& r) {
        visibleWhenTold << w.isVisible();
        kinds << r.kind;
    });
    ToolRequest request;
    request.kind = 3;
    tools.OpenFor(Tool::ReceiveWindow, request);
    tools.Close(Tool::ReceiveWindow);
    request.kind = 10;
    tools.OpenFor(Tool::ReceiveWindow, request);
    tools.Open(Tool::ReceiveWindow);  // no request: nothing to give
    EXPECT_EQ(visibleWhenTold, (QList<bool>{false, false}));
    EXPECT_EQ(kinds, (QList<qint64>{3, 10}));
    EXPECT_EQ(f.made, 1);
}

TEST(ToolRegistry, AToolOfAnotherOwnerIsShownAndHiddenByIt) {
    ToolRegistry tools;
    bool shown = false;
    int shows = 0;
    tools.Register(Tool::BanksView, ToolRegistry::Shown{[&] {
                                             ++shows;
                                             shown = true;
                                         }, [&] { return shown; }, {}});
    tools.Register(Tool::MidiSetup, ToolRegistry::Shown{[&] { ++shows; }, {}, [&] { shown = false; }});
    tools.Raise(Tool::BanksView);
    EXPECT_EQ(shows, 0);
    tools.Open(Tool::BanksView);
    EXPECT_TRUE(tools.IsOpen(Tool::BanksView));
    tools.Close(Tool::BanksView);  // no way to hide: stays
    EXPECT_TRUE(shown);
    tools.OpenFor(Tool::MidiSetup, ToolRequest{});
    EXPECT_FALSE(tools.IsOpen(Tool::MidiSetup));  // no way to ask
    tools.Close(Tool::MidiSetup);
    EXPECT_FALSE(shown);
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(tools.Window(Tool::BanksView), nullptr);
}

TEST(ToolRegistry, WindowsGoWithTheRegistryOrTheirRegistration) {
    Factory f;
    QPointer<QWidget> replaced, unregistered, kept;
    {
        ToolRegistry tools;
        for (Tool t : {Tool::SplitPoint, Tool::XYPad, Tool::PianoWindow}) {
            tools.Register(t, f.make());
            tools.Open(t);
        }
        replaced = tools.Window(Tool::SplitPoint);
        unregistered = tools.Window(Tool::XYPad);
        kept = tools.Window(Tool::PianoWindow);
        tools.Register(Tool::SplitPoint, f.make());
        tools.Unregister(Tool::XYPad);
        EXPECT_TRUE(replaced.isNull());
        EXPECT_TRUE(unregistered.isNull());
        EXPECT_FALSE(tools.Exists(Tool::XYPad));
        EXPECT_FALSE(kept.isNull());
    }
    EXPECT_TRUE(kept.isNull());
}

TEST(ToolRegistry, AToolWithoutAFactoryIsMissingAndItsCommandsStayDisabled) {
    R12Services::ResetForTests();
    R12Services services;
    ToolRegistry& tools = services.Tools();
    for (int t = 0; t < ToolCount; ++t) {
        EXPECT_FALSE(tools.Exists(Tool(t))) << t;
        tools.Open(Tool(t));
        tools.OpenFor(Tool(t), ToolRequest{});
        tools.Close(Tool(t));
        EXPECT_FALSE(tools.IsOpen(Tool(t))) << t;
        EXPECT_EQ(tools.Window(Tool(t)), nullptr) << t;
    }
    EXPECT_TRUE(Seams::WasMissing(QStringLiteral("a tool window")));  // asked anyway: told, not silent
    // The commands ask the root's registry.
    CommandService& cmds = services.Commands();
    struct Command {
        const char* what;
        std::function<bool()> enabled;
        Tool tool;
    } const commands[] = {
        {"501", [&] { return cmds.CodeEnabled(501); }, Tool::BankManager},
        {"506", [&] { return cmds.CodeEnabled(506); }, Tool::Snapshots},
        {"508", [&] { return cmds.CodeEnabled(508); }, Tool::PhantomBanks},
        {"Piano", [&] { return cmds.NameEnabled("Piano"); }, Tool::PianoWindow},
        {"Pad", [&] { return cmds.NameEnabled("Pad"); }, Tool::XYPad},
        {"Write", [&] { return cmds.NameEnabled("Write"); }, Tool::WriteProgram},
        {"rename", [&] { return cmds.Programs().Enabled(9); }, Tool::Rename},
    };
    Factory f;
    for (const Command& c : commands) {
        EXPECT_FALSE(c.enabled()) << c.what;
        tools.Register(c.tool, f.make());
        EXPECT_TRUE(c.enabled()) << c.what;
        tools.Unregister(c.tool);
    }
    cmds.ByCode(501);
    EXPECT_EQ(f.made, 0);
    tools.Register(Tool::BankManager, f.make());
    cmds.ByCode(501);
    EXPECT_TRUE(tools.IsOpen(Tool::BankManager));
}

// The snapshots are the root's, not a window's: Add Snapshot (the menu item,
// its tool code, its editors-list name, its dispatcher code) is enabled with
// no window registered, and adds the edit buffer without making the
// "Snapshots" window, whose factory is there.
TEST(ToolRegistry, AddSnapshotNeedsNoWindowAndMakesNone) {
    R12Services::ResetForTests();
    R12Services services;
    ToolRegistry& tools = services.Tools();
    CommandService& cmds = services.Commands();
    const auto& rows = MenuCommands::Table();
    const auto item = std::find_if(rows.begin(), rows.end(), [](const MenuCommands::MenuCommand& row) {
        return QLatin1String(row.item) == QLatin1String("SnapShotAddSnapshot");
    });
    ASSERT_NE(item, rows.end());
    EXPECT_TRUE(cmds.Enabled(*item));
    EXPECT_TRUE(cmds.CodeEnabled(800));
    EXPECT_TRUE(cmds.NameEnabled("Snap"));

    Factory f;
    tools.Register(Tool::Snapshots, f.make());
    services.State().Edit().Initialize();
    cmds.Run(*item);
    cmds.ByCode(800);
    cmds.ByName("Snap");
    cmds.Dispatch(800);
    EXPECT_EQ(services.Snaps().Count(), 4);
    EXPECT_EQ(f.made, 0);
    EXPECT_FALSE(tools.IsOpen(Tool::Snapshots));
}

// The protocol only tells that a write's edit buffer never came; the root
// decides that the write-program window opens.
TEST(ToolRegistry, TheRootOpensTheWriteWindowWhenAWritesEditBufferNeverCame) {
    R12Services::ResetForTests();
    R12Services services;
    ToolRegistry& tools = services.Tools();
    Factory f;
    tools.Register(Tool::WriteProgram, f.make());
    emit services.Protocol().writeRequestUnanswered();
    EXPECT_TRUE(tools.IsOpen(Tool::WriteProgram));
    EXPECT_EQ(f.made, 1);
}

}  // namespace

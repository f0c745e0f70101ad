// The command service: which menu rows it binds (their window exists, or
// the main window took its own actions) and what the bound rows do.
#include <gtest/gtest.h>

#include <QSet>

#include "commands/CommandService.h"
#include "commands/MenuCommands.h"
#include "menus/MenuHandlers.h"
#include "proto_fixture.h"

namespace {

using MenuCommands::Kind;
using MenuCommands::MenuCommand;
using MenuCommands::WindowAct;

class CommandService_ : public ProtoTest {
protected:
    void SetUp() override {
        ProtoTest::SetUp();
        over = std::make_unique<CommandsOver>(services->State(), toolWindows);
    }
    void TearDown() override {
        over.reset();
        ProtoTest::TearDown();
    }
    CommandService& commands() { return over->commands; }
    // The names the bar's handlers take.
    QSet<QString> bound() {
        Menus::MenuHandlers handlers;
        Commands::Bind(handlers, commands(), MenuCommands::Table());
        const QStringList names = handlers.Names();
        return {names.begin(), names.end()};
    }
    std::unique_ptr<CommandsOver> over;  // over the recording windows
};

// Every row that opens a window is bound exactly while its tool exists, and
// then opens that tool and nothing else.
TEST_F(CommandService_, AnItemThatOpensAWindowFollowsTheRegistry) {
    int rows = 0;
    for (const MenuCommand& row : MenuCommands::Table()) {
        if (row.kind != Kind::OpenTool) continue;
        ++rows;
        const QString item = QString::fromLatin1(row.item);
        toolWindows.present.clear();
        EXPECT_FALSE(commands().Enabled(row)) << row.item;
        EXPECT_FALSE(bound().contains(item)) << row.item;
        toolWindows.present = {row.tool};
        EXPECT_TRUE(commands().Enabled(row)) << row.item;
        EXPECT_TRUE(bound().contains(item)) << row.item;
        toolWindows.calls.clear();
        EXPECT_EQ(commands().Run(row), row.handled) << row.item;
        EXPECT_EQ(toolWindows.calls, QStringList{QStringLiteral("open %1").arg(int(row.tool))}) << row.item;
    }
    EXPECT_GT(rows, 0);
}

// Full screen, Quit and Help On Line belong to the main window: unbound
// until it hands its actions over, then each reaches it.
TEST_F(CommandService_, TheWindowsOwnItemsWaitForTheWindow) {
    const char* items[] = {"DisplayFullScreen", "FileQuit", "HelpHelpOnLine"};
    for (const char* item : items) EXPECT_FALSE(bound().contains(QLatin1String(item))) << item;
    QList<WindowAct> acts;
    const int window = 0, other = 0;
    commands().SetWindow({&window, [&acts](WindowAct act) { acts << act; }, [] { return false; }});
    for (const char* item : items) {
        EXPECT_TRUE(bound().contains(QLatin1String(item))) << item;
        commands().Run(*MenuCommands::Find(QLatin1String(item)));
    }
    EXPECT_EQ(acts, (QList<WindowAct>{WindowAct::FullScreen, WindowAct::Quit, WindowAct::HelpOnLine}));
    // A window that went before drops nothing of the one there now.
    commands().DropWindow(&other);
    EXPECT_TRUE(bound().contains(QStringLiteral("FileQuit")));
    commands().DropWindow(&window);
    EXPECT_FALSE(bound().contains(QStringLiteral("FileQuit")));
}

// "Rename Program" renames the edit buffer in its window, unless the banks
// view is shown: then the current bank program.
TEST_F(CommandService_, RenameProgramFollowsTheViewShown) {
    toolWindows.present = {Tool::Rename};
    ModelAccess::SetSlot(1, 10, program(SimInstrument::makeImage(5, "WARM BRASS")));
    services->State().Current() = {1, 10, false};
    bool banks = false;
    commands().SetWindow({this, [](WindowAct) {}, [&banks] { return banks; }});
    const MenuCommand& rename = *MenuCommands::Find(QStringLiteral("EditRenameProgram"));
    commands().Run(rename);
    banks = true;
    commands().Run(rename);
    EXPECT_EQ(toolWindows.calls, (QStringList{QStringLiteral("open %1 for -1 -1 EDITOR START").arg(int(Tool::Rename)),
                                              QStringLiteral("open %1 for 1 10 WARM BRASS").arg(int(Tool::Rename))}));
}

}  // namespace

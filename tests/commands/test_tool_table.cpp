// The one table from the names and codes of the commands to the tools: every
// name of the editors list, every tool code and every dispatcher code that
// names a tool, what it does, and the names and codes it does not know.
#include <gtest/gtest.h>

#include <QSet>

#include "toolwin/ToolWindows.h"
#include "commands/ToolTable.h"

namespace {

using A = ToolTable::Act;

struct Row {
    const char* key;  // a name, or a code in decimal
    A act;
    Tool tool;        // read for Open
};

void expectRows(const ToolTable::Entry* (*find)(const char*), std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
        const ToolTable::Entry* e = find(r.key);
        ASSERT_NE(e, nullptr) << r.key;
        EXPECT_EQ(e->act, r.act) << r.key;
        if (r.act == A::Open) {
            EXPECT_EQ(e->tool, r.tool) << r.key;
        }
    }
}

const ToolTable::Entry* byName(const char* k) { return ToolTable::ByName(QString::fromLatin1(k)); }
const ToolTable::Entry* byAccess(const char* k) { return ToolTable::ByAccess(QByteArray(k).toLongLong()); }
const ToolTable::Entry* byCommand(const char* k) { return ToolTable::ByCommand(QByteArray(k).toLongLong()); }

TEST(ToolTable, EveryNameOfTheEditorsList) {
    expectRows(byName, {
        {"Receive", A::RequestEditBuffer, Tool::MainWindow},
        {"Send", A::SendEditBuffer, Tool::MainWindow},
        {"Snap", A::AddSnapshot, Tool::MainWindow},
        {"Write", A::Open, Tool::WriteProgram},
        {"Layer A", A::Open, Tool::MainWindow},
        {"Controls", A::Nothing, Tool::MainWindow},
        {"Global", A::Open, Tool::GlobalView},
        {"Piano", A::Open, Tool::PianoWindow},
        {"Pad", A::Open, Tool::XYPad},
        {"MIDI", A::Open, Tool::MidiSetup},
        {"Save All", A::SaveAll, Tool::MainWindow},
        {"Load All", A::LoadAll, Tool::MainWindow},
        {"Morpher", A::Open, Tool::MorpherView},
        {"Genetics", A::Open, Tool::GeneticsView},
        {"Banks", A::Open, Tool::BanksView},
    });
    for (const char* unknown : {"", "piano", "Layer B", "Banks ", "MIDI Setup"})
        EXPECT_EQ(byName(unknown), nullptr) << unknown;
}

TEST(ToolTable, EveryToolCode) {
    expectRows(byAccess, {
        {"501", A::Open, Tool::BankManager},
        {"503", A::Open, Tool::GeneticsView},
        {"505", A::Open, Tool::MorpherView},
        {"506", A::Open, Tool::Snapshots},
        {"508", A::Open, Tool::PhantomBanks},
        {"800", A::AddSnapshot, Tool::MainWindow},
    });
    // The dispatcher's own codes are no tool codes.
    for (const char* unknown : {"0", "502", "504", "507", "70", "99", "200", "801"})
        EXPECT_EQ(byAccess(unknown), nullptr) << unknown;
}

TEST(ToolTable, EveryDispatcherCodeThatNamesATool) {
    expectRows(byCommand, {
        {"70", A::SendEditBuffer, Tool::MainWindow},
        {"71", A::RequestEditBuffer, Tool::MainWindow},
        {"99", A::Open, Tool::BanksView},
        {"104", A::Open, Tool::WriteProgram},
        {"106", A::Open, Tool::GlobalView},
        {"200", A::Open, Tool::PianoWindow},
        {"503", A::Open, Tool::GeneticsView},
        {"505", A::Open, Tool::MorpherView},
        {"508", A::Open, Tool::PhantomBanks},
        {"800", A::AddSnapshot, Tool::MainWindow},
    });
    // The bank manager and the snapshots are not the dispatcher's; its page
    // codes go to the edit surface.
    for (const char* unknown : {"0", "501", "506", "776", "1000", "1001", "9999"})
        EXPECT_EQ(byCommand(unknown), nullptr) << unknown;
}

TEST(ToolTable, NoNameOrCodeStandsTwice) {
    QSet<QString> names;
    QSet<int> access, command;
    for (const ToolTable::Entry& e : ToolTable::Entries()) {
        const QString name = QString::fromLatin1(e.name);
        EXPECT_TRUE(name.isEmpty() || !names.contains(name)) << e.name;
        EXPECT_TRUE(!e.access || !access.contains(e.access)) << e.access;
        EXPECT_TRUE(!e.command || !command.contains(e.command)) << e.command;
        names.insert(name);
        access.insert(e.access);
        command.insert(e.command);
        EXPECT_TRUE(!name.isEmpty() || e.access || e.command) << "an entry nobody can reach";
    }
}

}  // namespace

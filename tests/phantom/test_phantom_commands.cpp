// The commands of the "Phantom Banks" window over the editor's services:
// collections, imports, the top offspring, export names, the clicks of the
// program list, the send cell, the dump to an instrument bank and "Add
// Current Program" answered by the instrument.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "core/WholeFiles.h"
#include "generator/GeneratorRoot.h"
#include "phantom/PhantomFile.h"
#include "model/InitProgram.h"
#include "model/ProgramFields.h"
#include "model/ProgramClipboard.h"
#include "app/ToolRegistry.h"
#include "phantom/PhantomCommands.h"
#include "protocol/ProtocolSeams.h"
#include "protocol/ProtocolState.h"
#include "transfer/Transfers.h"
#include "phantom_fixture.h"
#include "proto_fixture.h"

using namespace PhantomFixture;

namespace {

// Drives the window's commands through real services, while the message box and file dialogs
// answer from scripted lists and a recording wire stands in for the instrument. A test adds banks,
// queues its answers, calls a command, then looks at the banks, the questions asked, the files
// written and the bytes sent. An answer from the instrument is fed in with wire.receive and
// reaches the banks through the seam that SetUp connects. The answer lists are consumed from the
// front and an empty list means cancel, so a test has to queue its answers before the command
// runs.
class CommandsTest : public ScriptedUserTest<ProtoTest> {
protected:
    void SetUp() override {
        ScriptedUserTest::SetUp();
        banks().SetActive(true);
        // "Add Current Program" has two halves: AddCurrentProgram only sends the request, and the
        // program that comes back later is handed to TakeCurrent through this hook. The last test
        // depends on it.
        toolSeam.phantom = [this](const ProgramImage& p) { acts().TakeCurrent(p); };
    }
    PhantomBanks& banks() { return services->Phantom(); }
    PhantomCommands& acts() { return services->PhantomActs(); }
    // No separator is added here, so the file lands inside the folder only if Path() ends with
    // one.
    QString prefs(const QString& name) const { return PreferencesFolder::Path() + name; }
    // The names come in bank order, so one comparison checks the number of banks, their names and
    // their order.
    QList<QByteArray> names() {
        QList<QByteArray> out;
        for (int b = 0; b < banks().Count(); ++b) out << banks().Name(b);
        return out;
    }
};

TEST_F(CommandsTest, NewCollectionGivesUpTheBanksOnlyWhenAllowedTo) {
    struct Case {
        const char* what;
        int answer;       // to "Save Current Collection?"
        QString saveTo;   // the save dialog's answer (empty: cancelled)
        bool replaced;
        bool written;
    };
    const Case cases[] = {
        {"Yes, saved", 1, QStringLiteral("kept.r12_bankcol"), true, true},
        {"Yes, dialog cancelled", 1, QString(), false, false},
        {"No", 2, QString(), true, false},
        {"Cancel", 0, QString(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        banks().RemoveAll();
        banks().AddBank(bank("A"), "BANK A");
        banks().AddBank(bank("B"), "BANK B");
        box.answers = {c.answer};
        // A path left unused by an earlier case would answer the next save dialog, so the list
        // starts empty each time.
        dialogs.saves.clear();
        const QString path = c.saveTo.isEmpty() ? QString() : prefs(c.saveTo);
        // A cancelled dialog is scripted by queueing nothing: savePath then returns an empty
        // string. In the second case the user says Yes but gives no path, and the banks must stay,
        // since nothing was saved.
        if (!path.isEmpty()) dialogs.saves << path;
        // The first case really writes this file. Without the removal the later cases, which
        // expect no file, would find it and fail.
        QFile::remove(prefs(QStringLiteral("kept.r12_bankcol")));
        acts().NewCollection();
        const QList<QByteArray> expected =
            c.replaced ? QList<QByteArray>{PhantomBanks::InitialName} : QList<QByteArray>{"BANK A", "BANK B"};
        EXPECT_EQ(names(), expected);
        EXPECT_EQ(QFile::exists(prefs(QStringLiteral("kept.r12_bankcol"))), c.written);
    }
    EXPECT_EQ(box.asked.first(), QStringLiteral("Save Current Collection?"));
}

TEST_F(CommandsTest, ARefusedCollectionLeavesTheBanksAndSaysSo) {
    banks().AddBank(bank("KEEP"), "KEPT");
    // 3000 bytes are far less than one bank and hold no end marker, so the reader has two grounds
    // to refuse the file.
    ASSERT_TRUE(WholeFiles::Write(prefs("bad.r12_bankcol"), QByteArray(3000, 'z')));
    dialogs.opens << prefs("bad.r12_bankcol");
    acts().LoadCollection();
    EXPECT_EQ(names(), QList<QByteArray>{"KEPT"});
    EXPECT_EQ(banks().BankImage(0), bank("KEEP"));
    ASSERT_FALSE(box.asked.isEmpty());
    EXPECT_EQ(box.asked.last(), PhantomFile::NotCollectionMessage);

    // A good one replaces the banks.
    PhantomBanks other{services->Clipboard()};
    // The good file is made by the program's own writer from a second store, so this part also
    // shows that what Format writes can be loaded as a collection.
    other.AddBank(bank("C1"), "COLL ONE");
    other.AddBank(bank("C2"), "COLL TWO");
    ASSERT_TRUE(WholeFiles::Write(prefs("good.r12_bankcol"), PhantomFile::Format(other)));
    dialogs.opens << prefs("good.r12_bankcol");
    acts().LoadCollection();
    EXPECT_EQ(names(), (QList<QByteArray>{"COLL ONE", "COLL TWO"}));
    EXPECT_EQ(banks().BankImage(1), bank("C2"));
}

TEST_F(CommandsTest, ABankFileOfTheWrongLengthAddsNothingAndSaysSo) {
    const QByteArray raw = bank("FILE");
    struct Case {
        QString file;
        QByteArray data;
        bool added;
    };
    const Case cases[] = {
        {QStringLiteral("Raw Bank.bin"), raw, true},
        {QStringLiteral("ab"), raw, true},  // a short name: the bank's number
        {QStringLiteral("Long.bin"), raw + 'x', false},
        {QStringLiteral("Short.bin"), raw.chopped(1), false},
    };
    // The banks are not cleared between the cases. "ab" is therefore the second bank added, which
    // is why it gets the name "2", while the longer file name is kept whole with its extension.
    // The two refused files are one byte too long and one byte too short, and each must leave the
    // count alone and raise a message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const int before = banks().Count();
        box.asked.clear();
        ASSERT_TRUE(WholeFiles::Write(prefs(c.file), c.data));
        dialogs.opens << prefs(c.file);
        acts().LoadBankFromFile();
        EXPECT_EQ(banks().Count(), before + (c.added ? 1 : 0));
        EXPECT_EQ(box.asked.isEmpty(), c.added);
    }
    EXPECT_EQ(names(), (QList<QByteArray>{"Raw Bank.bin", "2"}));
}

TEST_F(CommandsTest, TopOffspringLandInBanksOfNinetyNineInTheOrderKept) {
    ProgramImage initImage = InitProgram::Initial();
    ProgramFields init(initImage);
    // The counts cover no offspring at all, a partly filled bank, and more than one and two full
    // banks.
    for (int kept : {0, 10, 16, 17, 100, 250}) {
        SCOPED_TRACE(kept);
        banks().RemoveAll();
        Offspring& kids = services->Generators().Kids();
        kids.ClearTop();
        for (int i = 0; i < kept; ++i) kids.KeepTop(*ProgramImage::From(programBytes("KID " + QByteArray::number(i))));
        acts().LoadTopOffspring();
        // This rounds up to whole banks, with at least one: 0 kept gives 98 / 99 = 0, raised to 1;
        // 100 gives 198 / 99 = 2; 250 gives 348 / 99 = 3.
        const int expected = qMax(1, (kept + 98) / 99);
        ASSERT_EQ(banks().Count(), expected);
        for (int b = 0; b < expected; ++b) {
            EXPECT_EQ(banks().Name(b), "Top Offspring " + QByteArray::number(b + 1));
            const QByteArray image = banks().BankImage(b);
            for (int s = 0; s < 99; ++s) {
                // The offspring's number runs on across the banks. With 250 kept, bank 2 slot 51
                // is 2 * 99 + 51 = 249, the last one, and from slot 52 on the slots must hold the
                // initial program.
                const int k = b * 99 + s;
                if (k < kept)
                    ASSERT_EQ(nameOf(image, s), "KID " + QByteArray::number(k));
                else
                    ASSERT_EQ(image.mid(s * 1024, 1024), init.Image().ToByteArray());
            }
        }
    }
}

TEST_F(CommandsTest, AStoreBankIsCopiedOnlyWhenWhole) {
    ProgramStore& store = services->State().Store();
    ASSERT_TRUE(store.FillBank(2, bank("USER")));
    acts().LoadFromProgramBank(2);
    // The store counts its banks from 0 and the name counts from 1, so bank 2 appears as "USER 3".
    ASSERT_EQ(names(), QList<QByteArray>{"Rodazed 12 Bank USER 3"});
    EXPECT_EQ(banks().BankImage(0), bank("USER"));
    // One empty slot is enough to make the bank incomplete. The second load must then add nothing,
    // not a bank with a gap.
    store.ClearSlot(2, 50);
    acts().LoadFromProgramBank(2);
    EXPECT_EQ(banks().Count(), 1);
}

TEST_F(CommandsTest, ExportSuggestsANameAndRefusesAnIncompleteBank) {
    banks().AddBank(bank("E"), "My.Bank:One");
    dialogs.saves << prefs("out.syx");
    acts().ExportBank(1);
    ASSERT_FALSE(dialogs.suggestions.isEmpty());
    // The dialog gets a cleaned name, with the dot and the colon turned into blanks. The target 1,
    // counted from 0, is shown as U-2.
    EXPECT_EQ(dialogs.suggestions.last(), QStringLiteral("My Bank One (U-2)"));
    EXPECT_EQ(WholeFiles::Read(prefs("out.syx")), PhantomFile::ExportBank(banks(), 1));
    // ExportName itself leaves the dot and the colon in place. Target 6 is shown with an F, as
    // F-7, where target 1 had a U.
    EXPECT_EQ(acts().ExportName(6, -1), QStringLiteral("My.Bank:One (F-7)"));

    // With the phantom banks inactive the name no longer comes from them: a second argument of 1
    // gives "FACTORY 2", and -1 falls back to a name made from the target.
    banks().SetActive(false);
    EXPECT_EQ(acts().ExportName(0, 1), QStringLiteral("FACTORY 2"));
    EXPECT_EQ(acts().ExportName(0, -1), QStringLiteral("Rodazed 12 Bank U-1"));
    // Ten bytes are not even one whole program, so the export must be refused with a message.
    banks().ShowFactoryBank(QByteArray(10, 0));
    acts().ExportBank(0);
    EXPECT_EQ(box.asked.last(), QStringLiteral("Program Bank not complete!"));
}

TEST_F(CommandsTest, TheClickDispatcher) {
    using A = PhantomClick::Action;
    struct Case {
        int row, column;
        bool contextual, busy, nameEmpty;
        A action;
    };
    // With 99 rows the last valid row is 98, so -1 and 99 lie just outside on either side and are
    // passed on. Column 3 sends only on a plain click while nothing is busy; a program with an
    // empty name swallows the click instead of sending.
    const Case cases[] = {
        {5, 0, false, false, false, A::SelectOnly}, {5, 1, false, false, false, A::Program},
        {5, 2, false, false, false, A::Category},   {5, 3, false, false, false, A::Send},
        {5, 3, true, false, false, A::Pass},        {5, 3, false, true, false, A::Pass},
        {-1, 3, false, false, false, A::Pass},      {99, 3, false, false, false, A::Pass},
        {5, 3, false, false, true, A::Swallow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhantomClick::Of(c.row, c.column, c.contextual, c.busy, 99, c.nameEmpty), c.action)
            << c.row << " " << c.column;
}

// The "EDIT" button: the voice editor's first page, the main window to the
// front, and the selected program to the instrument's edit buffer.
TEST_F(CommandsTest, EditShowsTheFirstPageOfTheVoiceEditorAndSendsTheProgram) {
    struct Surface : ProtocolSeams::EditSurface {
        void ArrangeMe(int page) override { log << QStringLiteral("page %1").arg(page); }
        void LastChanged() override {}
        // The entry is there to catch an unwanted call: the log is compared as a whole below, so a
        // "group" line would fail the test.
        void SetParGroupIndex(int page) override { log << QStringLiteral("group %1").arg(page); }
        QStringList& log;
        explicit Surface(QStringList& l) : log(l) {}
    };
    QStringList log;
    Surface surface(log);
    services->Commands().SetSurface(&surface);
    services->Tools().Register(Tool::MainWindow, ToolRegistry::Shown{[&] { log << QStringLiteral("main window"); }, {}, {}});
    banks().AddBank(bank("EDT"), "EDIT");
    // Nothing selected: nothing happens.
    banks().SelectSlots({});
    wire.clear();
    acts().SendAndEdit();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(wire.sent().isEmpty());

    banks().SelectSlots({7});
    acts().SendAndEdit();
    // The order counts as well: the page is chosen before the main window comes to the front.
    EXPECT_EQ(log, (QStringList{"page 0", "main window"}));
    // One message means the dump alone. Unlike the send cell, this command sends no all-notes-off
    // messages.
    ASSERT_EQ(wire.sent().size(), 1);
    EXPECT_EQ(editImage(), programBytes("EDT 7", char(7)));
    // The surface is a local object, so the pointer to it has to be withdrawn before the test
    // ends.
    services->Commands().SetSurface(nullptr);
}

TEST_F(CommandsTest, TheSendCellSendsTheProgramAndSilencesEveryChannel) {
    banks().AddBank(bank("SND"), "SEND");
    QStringList statuses;
    QObject::connect(&acts(), &PhantomCommands::status, [&](const QString& t) { statuses << t; });
    wire.clear();
    acts().Click(12, PhantomClick::SendColumn, false, false);
    EXPECT_EQ(banks().SelectedProgram(), 12);
    EXPECT_EQ(statuses, QStringList{QStringLiteral("Sent: SND 12")});
    const QList<QByteArray> sent = wire.sent();
    // One program dump, then one message for each of the 16 channels.
    ASSERT_EQ(sent.size(), 17);
    EXPECT_EQ(R12Sysex::UnpackDump(sent[0]), programBytes("SND 12", char(12)));
    // Control change 123 with value 0 is All Notes Off. The status byte carries the channel: for
    // ch = 3 it is B0 + 3, so the message is B3 7B 00.
    for (int ch = 0; ch < 16; ++ch) EXPECT_EQ(sent[ch + 1], QByteArray::fromHex(QByteArray::number(0xB0 + ch, 16) + "7b00"));
    EXPECT_EQ(editImage(), programBytes("SND 12", char(12)));
    // While the editor applies values, a click sends nothing.
    wire.clear();
    acts().Click(3, PhantomClick::SendColumn, false, true);
    EXPECT_TRUE(wire.sent().isEmpty());
    // A dump that waits in the MIDI layer's queue is told as sent once it
    // has left, and as not sent when it is given up.
    for (const bool leaves : {true, false}) {
        statuses.clear();
        wire.layer().holdSends = true;
        acts().Click(12, PhantomClick::SendColumn, false, false);
        // Time passing must not settle the matter: as long as the dump is held, neither "Sent" nor
        // "Not sent" may appear.
        wire.advance(1000);
        EXPECT_TRUE(statuses.isEmpty()) << statuses.join(" | ").toStdString();
        if (leaves)
            wire.layer().Release();
        else
            wire.layer().GiveUpWaiting(QStringLiteral("the MIDI server has gone away"));
        EXPECT_EQ(statuses, QStringList{QString::fromLatin1(leaves ? "Sent: SND 12" : "Not sent: SND 12")});
        wire.layer().holdSends = false;
    }
    // With the instrument's port gone it does not say it was sent.
    wire.layer().DropPort(Wire::PortName);
    acts().Click(12, PhantomClick::SendColumn, false, false);
    EXPECT_EQ(statuses.last(), QStringLiteral("Not sent: SND 12"));
}

TEST_F(CommandsTest, DumpHandsACopyOfTheShownBankToTheTransmitWindowUnstarted) {
    Transfer::Transfers& transfers = services->Transfers();
    transfers.SetWindows(&toolWindows);
    banks().AddBank(bank("DMP"), "DUMP");
    // No "Transmit" window: nothing is handed over and nothing sent.
    wire.clear();
    EXPECT_FALSE(acts().DumpBank(1));
    EXPECT_FALSE(transfers.TakeRun());

    toolWindows.present = {Tool::Transmit};
    EXPECT_FALSE(acts().DumpBank(8));
    ASSERT_TRUE(acts().DumpBank(1));
    // The whole call list is compared after three commands, so it also shows that neither the dump
    // without a window nor the one to target 8 opened anything.
    EXPECT_EQ(toolWindows.calls, QStringList{QStringLiteral("open %1").arg(int(Tool::Transmit))});
    // The bank changed afterwards: the dump keeps what was shown at the command.
    banks().SelectSlots({0});
    // This alters the bank after the command. If the dump read the live bank instead of its own
    // copy, the comparison of all 99 staged programs below would fail.
    ASSERT_TRUE(banks().PutProgram(program(programBytes("LATER", 1)), "LATER", 3));
    const std::optional<Transfer::TransmitRun> run = transfers.TakeRun();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->sources, QList<qint64>{1});
    EXPECT_EQ(run->destinations, QList<qint64>{1});
    // The run is handed over unstarted, so sending waits for the user; the empty wire at the end
    // confirms it.
    EXPECT_FALSE(run->start);
    const auto* staged = transfers.Staging().Wy_Bank(1);
    ASSERT_TRUE(staged);
    for (int s = 0; s < 99; ++s)
        EXPECT_EQ(staged->PRG[size_t(s)].GetData(), programBytes("DMP " + QByteArray::number(s), char(s))) << s;
    EXPECT_TRUE(wire.sent().isEmpty());
}

TEST_F(CommandsTest, AddCurrentProgramTakesTheAnsweringEditBufferIntoTheSelectedSlot) {
    banks().AddInitializedBank();
    banks().SelectSlots({7});
    wire.clear();
    acts().AddCurrentProgram();
    ASSERT_FALSE(wire.sent().isEmpty());
    EXPECT_TRUE(wire.sent().contains(QByteArray::fromHex("F0012A06F7")));
    const QByteArray answer = programBytes("  FROM SYNTH", 44);
    // The answer is delivered by hand after the request was seen on the wire, and travels through
    // the seam from SetUp into the slot selected before.
    wire.receive(SimInstrument::editBufferDump(answer));
    QCoreApplication::processEvents();
    EXPECT_EQ(nameOf(banks().BankImage(0), 7), "FROM SYNTH");
    wire.advance(1500);
    EXPECT_FALSE(messages.contains(SysexExchange::CheckConnectionText));
    // The slot held only an initialized program, so it is replaced without a question.
    EXPECT_TRUE(box.asked.isEmpty());

    // Now slot 7 holds a program of its own: the question names it.
    box.answers = {2};
    acts().AddCurrentProgram();
    wire.receive(SimInstrument::editBufferDump(programBytes("SECOND", 45)));
    QCoreApplication::processEvents();
    EXPECT_EQ(box.asked, QStringList{QStringLiteral("Replace FROM SYNTH?")});
    // The answer 2 means No, so the program that arrived second is dropped and the slot keeps the
    // first one.
    EXPECT_EQ(nameOf(banks().BankImage(0), 7), "FROM SYNTH");
}

}  // namespace

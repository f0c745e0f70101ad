// The send machine of the bank writes: a table of event sequences on the
// stepped clock against a recording port, and what left, when, what the
// store took, how the run ended and what its status says. Then the bank
// object's runs, the captions and range texts, the Send window's jobs and the
// check of an OS file.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <utility>

#include "QStringPrinter.h"
#include "SimInstrument.h"
#include "core/R12Sysex.h"
#include "core/ServiceTimer.h"
#include "midi/MidiSender.h"
#include "model/ProgramFields.h"
#include "model/ProgramStore.h"
#include "protocol/ProgramRange.h"
#include "protocol/SendQueue.h"
#include "transfer/BankSend.h"
#include "transfer/BankStaging.h"
#include "transfer/OsUpdateFile.h"

namespace {

using Transfer::BankSend;

ProgramImage program(int seed, const QByteArray& name = "STAGED") {
    return ProgramImage::From(SimInstrument::makeImage(seed, name)).value();
}

// Records every message with the time it left; refuses from a given send on.
class RecordingPort : public Sends::SendPort {
public:
    struct Out {
        int bank, slot;
        qint64 at;
        bool operator==(const Out&) const = default;
    };
    bool ready = true;
    int refuseFrom = -1;  // the index of the first refused send
    QList<Out> out;
    int attempts = 0;
    bool Ready() const override { return ready; }
    bool Send(const QByteArray& m) override {
        if (refuseFrom >= 0 && attempts++ >= refuseFrom) return false;
        if (refuseFrom < 0) ++attempts;
        out.append({quint8(m[R12Sysex::DumpBankAt]), quint8(m[R12Sysex::DumpProgramAt]), ManualClock::Now()});
        return true;
    }
};

struct Recorder : Transfer::SendReport {
    QList<int> ended;
    QString status;
    void Stepped(int, int) override {}
    void Status(const QString& t) override { status = t; }
    void Ended(int s) override { ended.append(s); }
};

class BankSendTest : public ::testing::Test {
protected:
    using State = BankSend::State;
    enum class Ev { Start, Wait, Cancel, Interval };
    struct Step {
        Ev ev;
        int a = 0;
    };

    void SetUp() override { ManualClock::Enable(true); }
    void TearDown() override { ManualClock::Enable(false); }

    // A staging bank holding programs first..last.
    static Transfer::StagedBank bank(int number, int first, int last) {
        Transfer::StagedBank b(number);
        for (int i = first; i <= last; ++i) b.PRG[size_t(i)] = program(number * 100 + i);
        return b;
    }
};

TEST_F(BankSendTest, EventSequences) {
    struct Case {
        const char* what;
        QList<std::pair<int, int>> banks;  // (programs held, destination) per pair; programs 0..n-1
        QList<Step> steps;
        int refuseFrom;
        bool ready;
        int dumps;       // dumps that left
        qint64 lastAt;   // when the last one left (-1: none)
        State state;
        QString status;  // the status the run ends on ("" for any)
        int stored;      // store slots written
    };
    const Case cases[] = {
        {"a whole bank: 99 dumps, one per interval, then the pause",
         {{99, 1}}, {{Ev::Start}, {Ev::Wait, 990 + 299}}, -1, true, 99, 980, State::Pausing, {}, 99},
        {"a whole bank ends 300 ms after the tick that follows its last program",
         {{99, 1}}, {{Ev::Start}, {Ev::Wait, 990 + 300}}, -1, true, 99, 980, State::Finished, {}, 99},
        {"programs 0-49 only: places 50-98 are left as they were",
         {{50, 2}}, {{Ev::Start}, {Ev::Wait, 5000}}, -1, true, 50, 490, State::Finished, "...", 50},
        {"two pairs: the second bank starts after the pause",
         {{99, 0}, {99, 3}}, {{Ev::Start}, {Ev::Wait, 1290}}, -1, true, 100, 1290, State::Sending, {}, 100},
        {"Close before Start sends nothing",
         {{99, 1}}, {{Ev::Cancel}, {Ev::Wait, 5000}}, -1, true, 0, -1, State::Waiting, {}, 0},
        {"Close mid-bank: nothing leaves after it",
         {{99, 1}}, {{Ev::Start}, {Ev::Wait, 395}, {Ev::Cancel}, {Ev::Wait, 5000}}, -1, true, 40, 390,
         State::Cancelled, {}, 40},
        {"Close in the pause: the next pair never starts",
         {{99, 0}, {99, 3}}, {{Ev::Start}, {Ev::Wait, 1000}, {Ev::Cancel}, {Ev::Wait, 5000}}, -1, true, 99, 980,
         State::Cancelled, {}, 99},
        {"a port refusing from program 37: the run fails and says where",
         {{99, 1}}, {{Ev::Start}, {Ev::Wait, 5000}}, 37, true, 37, 360, State::Failed,
         "U2 P 38 not sent; 37 of 99 written", 37},
        {"no port: nothing sent, stored or flagged",
         {{99, 1}}, {{Ev::Start}, {Ev::Wait, 5000}}, -1, false, 0, -1, State::Waiting, "Check connection.", 0},
        {"the interval changed mid-run applies from the next dump on",
         {{99, 1}}, {{Ev::Start}, {Ev::Wait, 55}, {Ev::Interval, 50}, {Ev::Wait, 110}}, -1, true, 9, 160,
         State::Sending, {}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock::Enable(true);
        ProgramStore store;
        RecordingPort port;
        port.refuseFrom = c.refuseFrom;
        port.ready = c.ready;
        Recorder report;
        int interval = 10;
        Transfer::StagingBanks staging;
        QList<Sends::SendBatch> run;
        for (int k = 0; k < c.banks.size(); ++k) {
            Transfer::StagedBank* b = staging.Renew(k);
            for (int i = 0; i < c.banks[k].first; ++i) b->PRG[size_t(i)] = program(k * 100 + i);
            run.append(b->Batch(c.banks[k].second));
        }
        BankSend send(port, &store, [&] { return interval; }, {true, true, BankSend::PauseBetweenBanksMs});
        send.SetReport(&report);
        send.Prepare(run);
        for (const Step& s : c.steps) {
            switch (s.ev) {
            case Ev::Start: send.Start(); break;
            case Ev::Wait: ManualClock::Advance(s.a); break;
            case Ev::Cancel: send.Cancel(); break;
            case Ev::Interval: interval = s.a; break;
            }
        }
        EXPECT_EQ(port.out.size(), c.dumps);
        EXPECT_EQ(port.out.isEmpty() ? -1 : port.out.last().at, c.lastAt);
        EXPECT_EQ(send.GetState(), c.state);
        if (!c.status.isEmpty()) {
            EXPECT_EQ(send.LastStatus(), c.status);
        }
        int stored = 0;
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 99; ++p) stored += store.Has(b, p);
        EXPECT_EQ(stored, c.stored);
        // What the store took is what left and was not lost, at the place it
        // was sent to.
        for (const auto& o : port.out) {
            int batch = 0;
            while (c.banks[batch].second != o.bank) ++batch;
            const auto kept = store.Image(o.bank, o.slot);
            EXPECT_EQ(bool(kept), send.Taken(batch, o.slot)) << o.bank << " " << o.slot;
            if (kept) {
                EXPECT_EQ(kept->Name(), program(0).Name());
            }
        }
        // Each dump is due one interval after the previous one was due.
        if (c.state != State::Failed && QString(c.what).startsWith("a whole bank")) {
            for (int i = 0; i < port.out.size(); ++i) EXPECT_EQ(port.out[i].at, 10 * i);
        }
    }
}

TEST_F(BankSendTest, PacedRunsThatWaitOneTickFirst) {
    ProgramStore store;
    RecordingPort port;
    Transfer::StagedBank b = bank(2, 0, 98);
    BankSend send(port, nullptr, [] { return 11; }, {false, false, 0});
    send.Prepare({b.Batch(2)});
    ASSERT_TRUE(send.Start());
    ManualClock::Advance(10);
    EXPECT_TRUE(port.out.isEmpty());
    ManualClock::Advance(1);
    ASSERT_EQ(port.out.size(), 1);
    ManualClock::Advance(98 * 11);
    EXPECT_EQ(port.out.size(), 99);
    EXPECT_EQ(send.GetState(), State::Sending);
    ManualClock::Advance(11);  // the tick after the last dump ends it
    EXPECT_EQ(send.GetState(), State::Finished);
    EXPECT_FALSE(store.Has(2, 0));  // this machine stores nothing
    // Start again sends the same run anew.
    ASSERT_TRUE(send.Start());
    ManualClock::Advance(11 * 100);
    EXPECT_EQ(port.out.size(), 198);
}

// A port in front of a MIDI system that takes what waits only when it runs
// (a process cycle), as JACK's does: what was handed waits until then, the
// oldest may be claimed by a cycle that is sending it, and what still waits
// can be given up (what is named, but what is claimed). What waits on the messages
// hears what became of its own, in order, as from the editor's sender.
class CyclingPort : public Sends::SendPort {
public:
    QList<quint64> waiting;  // the numbers of the messages waiting, oldest first
    int claimed = 0;         // of them, being sent by a running cycle
    QList<qint64> handedAt;  // when each dump was handed
    int left = 0;            // dumps that left
    int givenUp = 0;
    QStringList told;        // what the senders had to tell of a give-up
    bool Ready() const override { return true; }
    bool Send(const QByteArray&) override {
        waiting << ++taken;
        handedAt << ManualClock::Now();
        return true;
    }
    quint64 Taken() const override { return taken; }
    void WhenOut(quint64 mark, MidiOut::OutNews then) override {
        waits.append({mark + 1, taken + 1, std::move(then)});
        settle();
    }
    void GiveUp(const QString& why, const QList<TakenSpan>& which) override {
        for (qsizetype i = claimed; i < waiting.size();) {
            if (!SpansHold(which, waiting[i])) {
                ++i;
                continue;
            }
            given.insert(waiting.takeAt(i), why);
            ++givenUp;
        }
        settle();
    }
    void Cycle() {
        left += int(waiting.size());
        waiting.clear();
        claimed = 0;
        settle();
    }

private:
    struct Wait {
        quint64 first, end;
        MidiOut::OutNews then;
    };
    void settle() {
        if (std::exchange(settling, true)) return;
        while (!waits.isEmpty()) {
            const Wait& w = waits.first();
            if (std::any_of(waiting.begin(), waiting.end(), [&](quint64 n) { return n >= w.first && n < w.end; })) break;
            SendOutcome outcome;
            for (quint64 n = w.first; n < w.end; ++n)
                if (given.contains(n)) {
                    if (outcome.givenUp++ == 0) outcome.why = given[n];
                }
            const MidiOut::OutNews then = waits.takeFirst().then;
            if (const QString text = then(outcome); !text.isEmpty()) told << text;
        }
        settling = false;
    }
    quint64 taken = 0;
    QList<Wait> waits;
    QHash<quint64, QString> given;
    bool settling = false;
};

// What counts as sent is what has left the editor: a run over a MIDI system
// that takes its dumps in cycles, stops taking them, answers again, gives
// up what waits (while a cycle sends one, or not), or goes; a Cancel gives
// up what waits without a word.
TEST_F(BankSendTest, DumpsCountOnceTheyLeft) {
    enum class Do { Start, Run, Cancel, GiveUp, Claim, Cycle, InstrumentGoes };
    struct Act {
        Do what;
        int ms = 0;     // Run: how long
        int cycle = 0;  // Run: the MIDI system takes what waits every so many ms (0: never)
    };
    struct Case {
        const char* what;
        QList<Act> acts;
        int handed, left, counted;  // dumps handed to the port, gone out of it, counted as written
        State state;
        QString status;  // "" for any
        int givenUp;
        QStringList told;
    };
    const QString timeOut = MidiSender::PatienceText();
    const Case cases[] = {
        {"taken every 21 ms: handed at the run's pace, the end once the last one left",
         {{Do::Start}, {Do::Run, 990 + 300 + 21, 21}}, 99, 99, 99, State::Finished, {}, 0, {}},
        {"nothing taken: none counts, and the run holds once one waited 200 ms",
         {{Do::Start}, {Do::Run, 1300}}, 20, 0, 0, State::Sending, {}, 0, {}},
        {"taken again after a while: the run goes on and ends whole",
         {{Do::Start}, {Do::Run, 205, 1}, {Do::Run, 3000}, {Do::Run, 2000, 1}}, 99, 99, 99, State::Finished, {}, 0,
         {}},
        {"what waits is given up: the run fails naming the first, and says why once",
         {{Do::Start}, {Do::Run, 205, 1}, {Do::Run, 100}, {Do::GiveUp}}, 31, 21, 21, State::Failed,
         "U2 P 22 not sent; 21 of 99 written", 10,
         {"U2 P 22 not sent (" + timeOut + "); 21 of 99 written."}},
        {"given up while a cycle sends the first that waits: that one is written",
         {{Do::Start}, {Do::Run, 205, 1}, {Do::Run, 100}, {Do::Claim}, {Do::GiveUp}, {Do::Cycle}}, 31, 22, 22,
         State::Failed, "U2 P 23 not sent; 22 of 99 written", 9,
         {"U2 P 23 not sent (" + timeOut + "); 22 of 99 written."}},
        {"the instrument goes: the run fails and gives up what still waits",
         {{Do::Start}, {Do::Run, 205, 1}, {Do::Run, 100}, {Do::InstrumentGoes}, {Do::Run, 100, 1}}, 31, 21, 21,
         State::Failed, "U2 P 22 not sent; 21 of 99 written", 10, {}},
        {"Cancel: what had left stays written, what waits is given up without a word",
         {{Do::Start}, {Do::Run, 205, 1}, {Do::Run, 100}, {Do::Cancel}, {Do::Run, 100, 1}}, 31, 21, 21,
         State::Cancelled, {}, 10, {}},
        {"Cancel while a cycle sends one: that one is written and stored",
         {{Do::Start}, {Do::Run, 205, 1}, {Do::Run, 100}, {Do::Claim}, {Do::Cancel}, {Do::Run, 100, 1}}, 31, 22, 22,
         State::Cancelled, {}, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock::Enable(true);
        ProgramStore store;
        CyclingPort port;
        Transfer::StagedBank b = bank(1, 0, 98);
        BankSend send(port, &store, [] { return 10; }, {true, true, BankSend::PauseBetweenBanksMs});
        send.Prepare({b.Batch(1)});
        for (const Act& a : c.acts) {
            switch (a.what) {
            case Do::Start: send.Start(); break;
            case Do::Run:
                for (int t = 1; t <= a.ms; ++t) {
                    ManualClock::Advance(1);
                    if (a.cycle > 0 && t % a.cycle == 0) port.Cycle();
                }
                break;
            case Do::Cancel: send.Cancel(); break;
            case Do::GiveUp: port.GiveUp(timeOut, {EveryMessage}); break;
            case Do::Claim: port.claimed = 1; break;
            case Do::Cycle: port.Cycle(); break;
            case Do::InstrumentGoes: send.InstrumentGone(); break;
            }
        }
        EXPECT_EQ(port.handedAt.size(), c.handed);
        EXPECT_EQ(port.left, c.left);
        EXPECT_EQ(send.TakenCount(), c.counted);
        EXPECT_EQ(send.GetState(), c.state);
        if (!c.status.isEmpty()) {
            EXPECT_EQ(send.LastStatus(), c.status);
        }
        EXPECT_EQ(port.givenUp, c.givenUp);
        EXPECT_EQ(port.told, c.told);
        // The store holds exactly what left.
        for (int p = 0; p < 99; ++p) ASSERT_EQ(store.Has(1, p), p < c.left) << p;
        for (int p = 0; p < 99; ++p) ASSERT_EQ(store.Has(1, p), send.Taken(0, p)) << p;
        // While dumps leave, each is handed one interval after the one before.
        if (c.handed == 99 && c.left == 99 && port.givenUp == 0 && c.acts.size() == 2) {
            for (int i = 0; i < 99; ++i) ASSERT_EQ(port.handedAt[i], 10 * i) << i;
        }
    }
}

// The store takes a dump's program once it left, also when its machine is
// gone by then (the window closed while a cycle was sending it).
TEST_F(BankSendTest, ADumpThatLeavesAfterItsWindowWentIsStored) {
    ProgramStore store;
    CyclingPort port;
    Transfer::StagedBank b = bank(1, 0, 98);
    auto send = std::make_unique<BankSend>(port, &store, [] { return 10; }, BankSend::Options{true, true, 0});
    send->Prepare({b.Batch(1)});
    send->Start();
    ManualClock::Advance(25);
    ASSERT_EQ(port.handedAt.size(), 3);
    port.claimed = 1;
    send->Cancel();
    send.reset();
    port.Cycle();
    EXPECT_EQ(port.left, 1);
    EXPECT_TRUE(store.Has(1, 0));
    EXPECT_FALSE(store.Has(1, 1));
}

TEST(BankRuns, PairsCaptionsAndRanges) {
    ProgramStore store;
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 99; ++p) store.Put(b, p, program(b * 99 + p, "P" + QByteArray::number(b * 99 + p)));
    Transfer::StagingBanks staging;
    staging.CopyFromBank(0, store);
    staging.CopyFromBank(5, store);

    using Pairs = QList<qint64>;
    const Transfer::TransmitRun selected = Transfer::BankRuns::Send_Selected(staging, {0, 3, 5}, {1, 2, 4}, true);
    EXPECT_EQ(selected.mode, 4);
    EXPECT_EQ(selected.sources, (Pairs{0, 5}));  // slot 3 is empty: left out
    EXPECT_EQ(selected.destinations, (Pairs{1, 4}));
    EXPECT_EQ(Transfer::BankRuns::Send_Banks_ALL(staging, false).sources, (Pairs{0, 5}));
    EXPECT_TRUE(Transfer::BankRuns::Send_Bank(staging, 6, 6, true).sources.isEmpty());

    const Transfer::TransmitRun user = Transfer::BankRuns::Write_Banks_USER(staging, store, false);
    EXPECT_EQ(user.sources, (Pairs{0, 1, 2, 3}));
    EXPECT_EQ(staging.Wy_Bank(2)->PRG[7].GetData(), store.Image(2, 7)->ToByteArray());

    // The phantom bank written to another number sends the bank it filled.
    std::vector<std::optional<ProgramImage>> phantom(99, program(4242, "PHANTOM"));
    const Transfer::TransmitRun ph = Transfer::BankRuns::Write_Bank_Phantom(staging, phantom, 3, false);
    EXPECT_EQ(ph.sources, (Pairs{3}));
    EXPECT_EQ(ph.destinations, (Pairs{3}));
    EXPECT_EQ(ph.refresh, (Pairs{3}));
    EXPECT_EQ(staging.Wy_Bank(3)->PRG[98].GetData(), phantom[0]->ToByteArray());

    const std::pair<QString, QString> captions[] = {
        {Transfer::get_BankDest_Format_sm(3), " U:4"},       {Transfer::get_BankDest_Format_sm(4), " F:1"},
        {Transfer::get_BankDest_Format(7), "Bank Factory 4"}, {Transfer::get_BankDest_Format_Ext(0), "Bank U: 1"},
        {staging.Wy_Bank(5)->get_Prog_Format(98), "F2 P 99"},
    };
    for (const auto& [got, want] : captions) EXPECT_EQ(got, want);

    const QString n4 = QString::fromLatin1(store.Image(0, 4)->Name());
    const QString n5 = QString::fromLatin1(store.Image(0, 5)->Name()).trimmed();
    const QString n9 = QString::fromLatin1(store.Image(0, 9)->Name()).trimmed();
    const QString m5 = QString::fromLatin1(store.Image(1, 5)->Name()).trimmed();
    const std::pair<QString, QString> ranges[] = {
        {Sends::String_ProgramRange(store, 0, 4, 0, 4), "U1 P 5  " + n4},
        {Sends::String_ProgramRange(store, 0, 4, 0, 5), "U1 P 5  " + n4.trimmed() + " and U1 P 6  " + n5},
        {Sends::String_ProgramRange(store, 0, 4, 0, 9), "U1 P 5  " + n4.trimmed() + "... to U1 P 10  " + n9},
        {Sends::String_ProgramRange(store, -1, 120, 9, 3), Sends::String_ProgramRange(store, 0, 98, 7, 3)},
        {Sends::String_ProgramRange(store, 0, 4, 1, 5), "U1 P 5  " + n4.trimmed() + " and U2 P 6  " + m5},
    };
    for (const auto& [got, want] : ranges) EXPECT_EQ(got, want);
}

TEST(BankRuns, SelectedRowsOfAList) {
    QStandardItemModel model(7, 1);
    const char* texts[] = {"1", "2", "12", "x", "4", "abc", "-3.7"};
    for (int r = 0; r < 7; ++r) model.setItem(r, 0, new QStandardItem(QString::fromLatin1(texts[r])));
    QItemSelectionModel selection(&model);
    EXPECT_TRUE(Sends::Get_ProgramRange(selection, -1).isEmpty());
    for (int r : {2, 5, 6}) selection.select(model.index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(Sends::Get_ProgramRange(selection, -1), (QList<qint64>{2, 5, 6}));
    EXPECT_EQ(Sends::Get_ProgramRange(selection, 0), (QList<qint64>{12, 0, -3}));
}

TEST(SendJobs, QueuesPerJob) {
    const std::vector<ProgramImage> clipboard{program(1, "ONE"), program(2, "TWO"), program(3),
                                              program(4)};
    const Sends::SendQueue paste =
        Sends::SendJobs::PasteToProgramBank(1, 97, 98, clipboard, "Write/Replace Programs: ", "in the Bank?");
    ASSERT_EQ(paste.steps.size(), 2);
    EXPECT_EQ(paste.steps[0].slot, 97);
    EXPECT_EQ(paste.steps[1].program->ToByteArray(), clipboard[1].ToByteArray());
    EXPECT_EQ(paste.steps[0].dump, R12Sysex::BuildProgramDump(clipboard[0].Bytes(), 1, 97));
    EXPECT_EQ(paste.steps[0].line, "To:  U-2: 097  Transmitting... U-2: 097  " + QString::fromLatin1(clipboard[0].Name()));

    const Sends::SendQueue init =
        Sends::SendJobs::Initialize_Programs_In_Bank(0, program(9, "INIT"), {3, 7, 9}, "a", "b");
    QList<int> placed;
    for (const auto& s : init.steps) placed << s.slot;
    EXPECT_EQ(placed, (QList<int>{3, 7, 9}));

    // Library order, and a position past the end of the category queues
    // nothing for its slot and is named.
    const auto item = [](qint64 pos) { return pos < 10 ? SimInstrument::makeImage(int(pos), "LIB") : QByteArray(); };
    const Sends::SendQueue lib = Sends::SendJobs::WriteProgramsFromLib(2, 10, 12, item, {5, 11, 2}, "a", "b");
    ASSERT_EQ(lib.steps.size(), 2);
    EXPECT_EQ(lib.steps[0].program->ToByteArray(), SimInstrument::makeImage(5, "LIB"));
    EXPECT_EQ(lib.steps[1].slot, 12);
    EXPECT_EQ(lib.SkippedText(), "Nothing to write for U-3: 011.");

    // An empty clipboard: every slot past its end is named.
    const Sends::SendQueue empty = Sends::SendJobs::PasteToProgramBank(0, 0, 1, {}, "a", "b");
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.skipped.size(), 2);
}

TEST(OsFile, QuestionAndWarning) {
    const QByteArray ours = QByteArray::fromHex("F0012A7F0102F7");
    struct Case {
        const char* what;
        QByteArray data;
        int messages;
        bool warned;
    };
    const Case cases[] = {
        {"whole messages of the instrument", ours + ours, 2, false},
        {"a stray byte between messages", ours + QByteArray::fromHex("00") + ours, 2, true},
        {"an unterminated message", ours + QByteArray::fromHex("F0012A01"), 1, true},
        {"a data byte of 80 hex or above", QByteArray::fromHex("F0012A80F7") + ours, 1, true},
        {"no message at all", QByteArray::fromHex("010203"), 0, true},
        {"a foreign header", QByteArray::fromHex("F0410110F7") + ours, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Transfer::OsFile f = Transfer::OsFile::Check(c.data);
        EXPECT_EQ(f.messages, c.messages);
        const QString q = f.Question(QStringLiteral("os.syx"));
        EXPECT_TRUE(q.startsWith(QStringLiteral("Send \"os.syx\" (%1 bytes, %2 messages)?")
                                     .arg(c.data.size())
                                     .arg(c.messages)));
        EXPECT_EQ(q.contains(Transfer::OsFile::Warning), c.warned);
    }
    QByteArray big;
    for (int i = 0; i < 240; ++i) big += QByteArray::fromHex("F0012A") + QByteArray(1020, 1) + QByteArray::fromHex("F7");
    EXPECT_TRUE(Transfer::OsFile::Check(big).Question("os.syx").startsWith("Send \"os.syx\" (245,760 bytes, 240 messages)?"));
}

}  // namespace

namespace {

// Staging from files: dumps and bank images into the eight staging banks.
TEST(Staging, FromDumpsAndBankImages) {
    using Transfer::StagingBanks;
    const auto image = [](int bank, int slot, int copy = 0) {
        return SimInstrument::makeImage(bank * 1000 + slot * 3 + copy, "FILE");
    };
    const auto dumps = [&](int bank, int first, int count, int copy = 0) {
        QList<QByteArray> out;
        for (int p = first; p < first + count; ++p) out << R12Sysex::BuildProgramDump(image(bank, p, copy), bank, p);
        return out;
    };
    const auto images = [&](double banks) {
        QByteArray out;
        for (int b = 0; b < int(banks); ++b)
            for (int p = 0; p < 99; ++p) out += image(b, p);
        out += QByteArray(int((banks - int(banks)) * StagingBanks::BankImageSize), '\x11');
        return out;
    };
    QByteArray outside = R12Sysex::BuildProgramDump(image(0, 0), 0, 0);
    outside[R12Sysex::DumpBankAt] = 8;
    QByteArray past = R12Sysex::BuildProgramDump(image(0, 0), 0, 0);
    past[R12Sysex::DumpProgramAt] = 99;

    struct Case {
        const char* what;
        QList<QByteArray> dumps;  // staged as a sysex file, unless bytes is set
        QByteArray bytes;         // staged as bank images
        int staged;
        QList<qint64> filled;
        QList<qint64> counts;
    };
    const Case cases[] = {
        {"bank U3 only", dumps(2, 0, 99), {}, 99, {2}, {99}},
        {"the same bank twice: counted twice, the second images kept", dumps(2, 0, 99) + dumps(2, 0, 99, 1), {}, 198,
         {2}, {198}},
        {"40 of bank 0 and 10 of bank 6", dumps(0, 0, 40) + dumps(6, 0, 10), {}, 50, {0, 6}, {40, 10}},
        {"dumps outside the banks are skipped", dumps(1, 0, 2) + QList<QByteArray>{outside, past}, {}, 2, {1}, {2}},
        {"an all-data file: four banks", {}, images(4), 4, {0, 1, 2, 3}, {99, 99, 99, 99}},
        {"1.9 images: one bank, the rest dropped", {}, images(1.9), 1, {0}, {99}},
        {"under one image: nothing changes", {}, images(0.5), 0, {0}, {99}},
    };
    StagingBanks staging;
    // The same dumps taken by their frames, checked as they are unpacked:
    // the same banks, image for image, load after load.
    StagingBanks framed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int staged = 0;
        if (c.bytes.isEmpty()) {
            QList<QByteArrayView> views;
            for (const QByteArray& d : c.dumps) views << d;
            staged = staging.LoadSysexColection(views);
            EXPECT_EQ(framed.LoadFramedSysexColection(views), c.staged);
            EXPECT_EQ(framed.Filled(), c.filled);
            for (int b = 0; b < StagingBanks::FileBanks; ++b) {
                EXPECT_EQ(framed.Wy_Bank(b)->NumberOfProg, staging.Wy_Bank(b)->NumberOfProg) << b;
                for (int p = 0; p < 99; ++p)
                    ASSERT_EQ(framed.Wy_Bank(b)->PRG[size_t(p)].Bytes(), staging.Wy_Bank(b)->PRG[size_t(p)].Bytes())
                        << b << " " << p;
            }
        } else {
            staged = staging.LoadBankColection(c.bytes);
        }
        EXPECT_EQ(staged, c.staged);
        EXPECT_EQ(staging.Filled(), c.filled);
        for (int i = 0; i < c.filled.size(); ++i)
            EXPECT_EQ(staging.Wy_Bank(c.filled[i])->NumberOfProg, c.counts[i]);
    }
    // What the last loads staged, image for image.
    staging.LoadSysexColection({});
    EXPECT_TRUE(staging.Filled().isEmpty());  // a smaller load leaves nothing of a larger
    QList<QByteArray> twice = dumps(2, 0, 99) + dumps(2, 0, 99, 1) + dumps(6, 0, 10);
    staging.LoadSysexColection(QList<QByteArrayView>(twice.begin(), twice.end()));
    EXPECT_EQ(staging.Wy_Bank(2)->PRG[37].GetData(), image(2, 37, 1));
    EXPECT_TRUE(staging.Wy_Bank(6)->PRG[9].OK());
    EXPECT_FALSE(staging.Wy_Bank(6)->PRG[10].HasData());
    const QByteArray all = images(4);
    staging.LoadBankColection(all);
    EXPECT_EQ(staging.Wy_Bank(3)->PRG[98].GetData(), image(3, 98));
    EXPECT_FALSE(staging.Wy_Bank(6)->Bank_OK);

    EXPECT_EQ((QStringList{Transfer::BankNameShort(0), Transfer::BankNameShort(3), Transfer::BankNameShort(4),
                           Transfer::BankNameShort(7)}),
              (QStringList{"U-1", "U-4", "F-1", "F-4"}));
}

// Dumps taken by their frames with a byte of 80 hex or more inside one of
// them: nothing is staged, the banks of the last load stay as they were.
TEST(Staging, FramedDumpsWithAHighByteLeaveTheBanksAsTheyWere) {
    using Transfer::StagingBanks;
    const auto dumps = [](int bank, int count, int seed) {
        QList<QByteArray> out;
        for (int p = 0; p < count; ++p)
            out << R12Sysex::BuildProgramDump(SimInstrument::makeImage(seed + p, "FRAMED"), bank, p);
        return out;
    };
    const auto views = [](const QList<QByteArray>& list) { return QList<QByteArrayView>(list.begin(), list.end()); };
    const auto snapshot = [](const StagingBanks& banks) {
        QList<QByteArray> all;
        for (int b = 0; b < StagingBanks::FileBanks; ++b) {
            const Transfer::StagedBank* bank = banks.Wy_Bank(b);
            all << QByteArray::number(bank->NumberOfProg) + (bank->Bank_OK ? "+" : "-");
            for (const Transfer::StagedProgram& p : bank->PRG) all << p.GetData();
        }
        return all;
    };
    const QList<QByteArray> first = dumps(3, 99, 100) + dumps(5, 7, 300);
    struct Case {
        const char* what;
        int dump;  // of the second load's five
        int at;
        char byte;
    };
    const Case cases[] = {
        {"an F7 inside the first dump", 0, 600, char(0xF7)},
        {"an eight-bit byte inside a dump in the middle", 2, 9, char(0x80)},
        {"an eight-bit byte in the last dump's last data byte", 4, R12Sysex::ProgramDumpSize - 2, char(0xC1)},
        {"an eight-bit command byte", 1, R12Sysex::CommandAt, char(0x82)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StagingBanks staging;
        ASSERT_EQ(staging.LoadFramedSysexColection(views(first)), 106);
        const QList<QByteArray> before = snapshot(staging);
        QList<QByteArray> second = dumps(0, 5, 700);
        second[c.dump][c.at] = c.byte;
        EXPECT_EQ(staging.LoadFramedSysexColection(views(second)), -1);
        EXPECT_EQ(snapshot(staging), before);
        EXPECT_EQ(staging.Filled(), (QList<qint64>{3, 5}));
        // The next clean load stages as if the failed one had not been.
        second[c.dump] = dumps(0, 5, 700)[c.dump];
        EXPECT_EQ(staging.LoadFramedSysexColection(views(second)), 5);
        StagingBanks exact;
        exact.LoadSysexColection(views(second));
        EXPECT_EQ(snapshot(staging), snapshot(exact));
    }
}

}  // namespace

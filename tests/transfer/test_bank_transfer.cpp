// The bank transfer's states and their transitions: start, each reply, the
// request delay, the reply time-out and its question (answered at once, or
// left open by the window while replies still come), retry, decline, close,
// and the dumps that belong to no run.
#include "protocol/FileServices.h"
#include "proto_fixture.h"
#include "protocol/ProtocolState.h"

namespace {

using State = BankTransfer::State;

// The time-out question, answered from a script (Cancel once it runs out).
class ScriptedBox : public MessageBoxService {
public:
    int ask(const QString& message, bool, bool, bool) override {
        questions << message;
        return answers.isEmpty() ? 0 : answers.takeFirst();
    }
    QStringList questions;
    QList<int> answers;
};

// The window asks the time-out question without waiting for the answer
// once it holds its questions; else the message box asks.
class QuestionWindow : public RecordingReceiver {
public:
    bool AskAgain(const QString& q) override {
        if (!holds) return false;
        asked << q;
        return true;
    }
    void QuestionOver() override { ++over; }
    bool holds = false;
    QStringList asked;
    int over = 0;  // questions ended unanswered
};

enum class Ev {
    Start,     // the window's Start
    Reply,     // a program dump for bank a, program b
    EditDump,  // an edit-buffer dump
    Wait,      // the clock moves on a ms
    Retry,     // OK to the window's question
    Decline,   // Cancel to the window's question
    Hold,      // the window's questions stay open until answered
    Close,     // the window closes
    Delay,     // the request delay becomes a ms
    Type,      // Receive_TYPE becomes a
    Gone,      // the instrument's ports went away
};
struct Step {
    Ev ev;
    int a = 0, b = 0;
};

struct Case {
    const char* what;
    qint64 type;
    QList<Step> steps;
    State state;
    QList<std::pair<int, int>> requests{};  // program requests on the wire, (bank, program)
    QList<std::pair<int, int>> stored{};    // store slots written
    int questions = 0;                      // asked by the box or the window
    QList<int> answers{};                   // the box's to the time-out question: 1 OK, 0 Cancel
    bool receiveOn = true;
    int closed = 0;
};

class BankTransferTest : public ProtoTest {
protected:
    EditorHarness::Builder& Prepare(EditorHarness::Builder& builder) override { return builder.WithMessages(&box); }
    void SetUp() override {
        ProtoTest::SetUp();
        box.questions.clear();
        box.answers.clear();
    }
    static QByteArray image(int b, int p) { return SimInstrument::makeImage(7000 + b * 99 + p, "BANK"); }

    void run(const Step& s, QuestionWindow& window) {
        BankTransfer& t = services->Transfer();
        switch (s.ev) {
        case Ev::Start: t.Start(); break;
        case Ev::Reply: wire.receive(SimInstrument::programDump(s.a, s.b, image(s.a, s.b))); break;
        case Ev::EditDump: wire.receive(SimInstrument::editBufferDump(image(0, 0))); break;
        case Ev::Wait: wire.advance(s.a); break;
        case Ev::Retry: t.Retry(); break;
        case Ev::Decline: t.Decline(); break;
        case Ev::Hold: window.holds = true; break;
        case Ev::Close: t.Close(); break;
        case Ev::Delay: t.SetRequestDelay(s.a); break;
        case Ev::Type: wire.setReceiveType(s.a); break;
        case Ev::Gone: t.InstrumentGone(); break;
        }
    }
    QList<std::pair<int, int>> requestsOnWire() const {
        QList<std::pair<int, int>> out;
        for (const QByteArray& m : wire.sent())
            if (m.size() == 7 && m.startsWith(hex("F0012A05"))) out << std::pair{int(m[4]), int(m[5])};
        return out;
    }
    QList<std::pair<int, int>> written() const {
        QList<std::pair<int, int>> out;
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 99; ++p)
                if (const auto s = ModelAccess::Slot(b, p); s && s->ToByteArray() == image(b, p)) out << std::pair{b, p};
        return out;
    }

    ScriptedBox box;
};

TEST_F(BankTransferTest, Transitions) {
    const Case cases[] = {
        {"start asks for program 0 of the bank at once", 2, {{Ev::Start}}, State::Receiving, {{1, 0}}, {}},
        {"start of a factory bank", 7, {{Ev::Start}}, State::Receiving, {{6, 0}}, {}},
        {"start of all user banks", 10, {{Ev::Start}}, State::Receiving, {{0, 0}}, {}},
        {"start without a known run asks for nothing", 0, {{Ev::Start}, {Ev::Wait, 5000}}, State::Idle, {}, {}},
        {"start with the type at start-up", -1, {{Ev::Start}}, State::Idle, {}, {}},
        {"start with type 9", 9, {{Ev::Start}}, State::Idle, {}, {}},
        {"a reply: the next request after the delay, not before",
         2, {{Ev::Start}, {Ev::Reply, 1, 0}, {Ev::Wait, 9}}, State::Receiving, {{1, 0}}, {{1, 0}}},
        {"a reply: the next request once the delay has run",
         2, {{Ev::Start}, {Ev::Reply, 1, 0}, {Ev::Wait, 10}}, State::Receiving, {{1, 0}, {1, 1}}, {{1, 0}}},
        {"a longer delay from the window's slider",
         2, {{Ev::Delay, 1001}, {Ev::Start}, {Ev::Reply, 1, 0}, {Ev::Wait, 1000}}, State::Receiving, {{1, 0}}, {{1, 0}}},
        {"a dump not asked for (the bank's last program) is not stored and moves nothing",
         2, {{Ev::Start}, {Ev::Reply, 1, 98}, {Ev::Wait, 10}}, State::Receiving, {{1, 0}}, {}},
        {"all user banks: a dump of a later bank, not asked for, changes nothing",
         10, {{Ev::Start}, {Ev::Reply, 3, 98}}, State::Receiving, {{0, 0}}, {}},
        {"no reply: time-out, the user is asked and declines",
         2, {{Ev::Start}, {Ev::Wait, 1199}, {Ev::Wait, 1}, {Ev::Wait, 5000}}, State::Failed, {{1, 0}}, {}, 1},
        {"no reply yet: nothing asked before the time-out",
         2, {{Ev::Start}, {Ev::Wait, 1199}}, State::Receiving, {{1, 0}}, {}},
        {"a reply in time stops the time-out",
         2, {{Ev::Start}, {Ev::Wait, 1000}, {Ev::Reply, 1, 0}, {Ev::Wait, 10}, {Ev::Wait, 1199}}, State::Receiving,
         {{1, 0}, {1, 1}}, {{1, 0}}},
        {"time-out answered OK: the same request again, watched again",
         2, {{Ev::Start}, {Ev::Reply, 1, 0}, {Ev::Wait, 10}, {Ev::Wait, 1200}, {Ev::Wait, 1200}}, State::Failed,
         {{1, 0}, {1, 1}, {1, 1}}, {{1, 0}}, 2, {1, 0}},
        {"OK to the window's open question asks again",
         2, {{Ev::Hold}, {Ev::Start}, {Ev::Wait, 1200}, {Ev::Retry}}, State::Receiving, {{1, 0}, {1, 0}}, {}, 1},
        {"after Cancel an OK comes too late: nothing is asked again",
         2, {{Ev::Start}, {Ev::Wait, 1200}, {Ev::Retry}, {Ev::Wait, 5000}}, State::Failed, {{1, 0}}, {}, 1},
        {"a late reply while the question is open resumes the run",
         2, {{Ev::Hold}, {Ev::Start}, {Ev::Wait, 1200}, {Ev::Reply, 1, 0}, {Ev::Wait, 10}}, State::Receiving,
         {{1, 0}, {1, 1}}, {{1, 0}}, 1},
        {"a late reply after Cancel is not stored and asks for nothing",
         2, {{Ev::Start}, {Ev::Wait, 1200}, {Ev::Reply, 1, 0}, {Ev::Wait, 5000}}, State::Failed, {{1, 0}}, {}, 1},
        {"after Cancel a late reply is not stored either once the run is no longer named",
         2, {{Ev::Start}, {Ev::Wait, 1200}, {Ev::Type, 0}, {Ev::Reply, 1, 0}, {Ev::Wait, 5000}}, State::Failed,
         {{1, 0}}, {}, 1},
        {"Cancel after a late reply let the run go on ends it before its next request",
         2, {{Ev::Hold}, {Ev::Start}, {Ev::Wait, 1200}, {Ev::Reply, 1, 0}, {Ev::Decline}, {Ev::Wait, 5000}},
         State::Failed, {{1, 0}}, {{1, 0}}, 1},
        {"Cancel after a late reply let the run go on: the answer to its next request is not stored",
         2,
         {{Ev::Hold}, {Ev::Start}, {Ev::Wait, 1200}, {Ev::Reply, 1, 0}, {Ev::Wait, 10}, {Ev::Decline},
          {Ev::Reply, 1, 1}, {Ev::Wait, 5000}},
         State::Failed, {{1, 0}, {1, 1}}, {{1, 0}}, 1},
        {"a time-out while the question is still open asks no second question; its Cancel ends the run",
         2,
         {{Ev::Hold}, {Ev::Start}, {Ev::Wait, 1200}, {Ev::Reply, 1, 0}, {Ev::Wait, 10}, {Ev::Wait, 1200},
          {Ev::Decline}, {Ev::Reply, 1, 1}, {Ev::Wait, 5000}},
         State::Failed, {{1, 0}, {1, 1}}, {{1, 0}}, 1},
        {"an answer counts once: OK after Cancel asks nothing",
         2, {{Ev::Hold}, {Ev::Start}, {Ev::Wait, 1200}, {Ev::Decline}, {Ev::Retry}, {Ev::Wait, 5000}}, State::Failed,
         {{1, 0}}, {}, 1},
        {"retry before any request does nothing", 2, {{Ev::Retry}}, State::Idle, {}, {}, 0, {}, false},
        {"dumps of other banks, slots outside the instrument and the edit buffer advance nothing",
         2,
         {{Ev::Start}, {Ev::Reply, 0, 5}, {Ev::Reply, 4, 5}, {Ev::Reply, 8, 0}, {Ev::Reply, 1, 99}, {Ev::EditDump},
          {Ev::Wait, 1199}},
         State::Receiving, {{1, 0}}, {}},
        {"a factory run takes only its bank", 6, {{Ev::Start}, {Ev::Reply, 1, 3}, {Ev::Wait, 10}}, State::Receiving,
         {{5, 0}}, {}},
        {"all user banks take no factory bank", 10, {{Ev::Start}, {Ev::Reply, 4, 0}, {Ev::Wait, 10}},
         State::Receiving, {{0, 0}}, {}},
        {"closing mid-run stops it: no request, no question",
         2, {{Ev::Start}, {Ev::Reply, 1, 0}, {Ev::Close}, {Ev::Wait, 5000}}, State::Idle, {{1, 0}}, {{1, 0}}, 0, {},
         false},
        {"start again mid-run begins the bank anew",
         2, {{Ev::Start}, {Ev::Reply, 1, 0}, {Ev::Start}, {Ev::Wait, 10}}, State::Receiving, {{1, 0}, {1, 0}},
         {{1, 0}}},
        {"the type is read afresh: without a known run a reply is stored and the run ends",
         2, {{Ev::Start}, {Ev::Type, 0}, {Ev::Reply, 1, 0}, {Ev::Wait, 5000}}, State::Idle, {{1, 0}}, {{1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        QuestionWindow window;
        services->Transfer().SetWindow(&window);
        box.answers = c.answers;
        wire.setReceiveType(c.type);
        const QByteArray edit = editImage();

        for (const Step& s : c.steps) run(s, window);

        EXPECT_EQ(services->Transfer().GetState(), c.state);
        EXPECT_EQ(requestsOnWire(), c.requests);
        EXPECT_EQ(written(), c.stored);
        EXPECT_EQ(box.questions.size() + window.asked.size(), c.questions);
        for (const QString& q : box.questions + window.asked) EXPECT_EQ(q, BankTransfer::TimeoutQuestion);
        EXPECT_EQ(CurrentProgram::Receiving(), c.receiveOn);
        EXPECT_EQ(window.closed, c.closed);
        EXPECT_EQ(editImage(), edit);  // a transfer never reaches the edit buffer
        services->Transfer().SetWindow(nullptr);
    }
}

TEST_F(BankTransferTest, StartTellsTheWindowWhatIsAskedFor) {
    const std::pair<qint64, const char*> cases[] = {
        {3, "Requesting Program Bank U3"},
        {10, "Requesting All Program Banks "},
        {8, "Requesting Program Bank F4"},
        {0, "Check MIDI Communication"},
    };
    for (const auto& [type, status] : cases) {
        SCOPED_TRACE(type);
        RecordingReceiver window;
        services->Transfer().SetWindow(&window);
        wire.setReceiveType(type);
        services->Transfer().Start();
        EXPECT_EQ(window.status, QString::fromLatin1(status));
        EXPECT_TRUE(CurrentProgram::Receiving());
        services->Transfer().Close();
        services->Transfer().SetWindow(nullptr);
    }
}

// A whole bank, with the instrument missing one reply on the way: the user
// is asked, says OK, and the bank still arrives whole and in order.
TEST_F(BankTransferTest, OneLostReplyIsAskedForAgainAndTheBankArrivesWhole) {
    SimInstrument sim;
    RecordingReceiver window;
    services->Transfer().SetWindow(&window);
    box.answers = {1};
    wire.setReceiveType(4);
    BankTransfer& t = services->Transfer();
    qsizetype taken = 0;
    bool dropped = false;
    auto pump = [&] {
        for (; taken < wire.sent().size(); ++taken) {
            const QByteArray out = wire.sent()[taken];
            if (!dropped && out == hex("F0012A05033CF7")) {  // program 60: lost
                dropped = true;
                continue;
            }
            for (const QByteArray& reply : sim.feed(out)) wire.receive(reply);
        }
    };
    ASSERT_TRUE(t.Start());
    for (int rounds = 0; rounds < 2000 && t.GetState() == State::Receiving; ++rounds) {
        pump();
        wire.advance(10);
    }
    EXPECT_EQ(t.GetState(), State::Finished);
    EXPECT_EQ(box.questions, QStringList{BankTransfer::TimeoutQuestion});
    for (int p = 0; p < 99; ++p) {
        const auto s = ModelAccess::Slot(3, p);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->ToByteArray(), sim.program(3, p)) << p;
    }
    EXPECT_EQ(wire.sent().size(), 100);  // 99 requests, one of them twice
    EXPECT_EQ(window.status, "Bank U4 Received.");
    EXPECT_EQ(window.closed, 1);
    EXPECT_EQ(updatedBanks, QList<int>{3});
}



TEST_F(BankTransferTest, WholeRunsEndOnTheirLastProgramAndRedrawEveryBankThatGotOne) {
    struct Case {
        qint64 type;
        QString status;
        QList<int> redrawn;
    };
    const Case cases[] = {
        {1, "Bank U1 Received.", {0}},
        {7, "Bank F3 Received.", {6}},
        {10, " Bank Received.", {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        updatedBanks.clear();
        RecordingReceiver window;
        services->Transfer().SetWindow(&window);
        wire.setReceiveType(c.type);
        BankTransfer& t = services->Transfer();
        ASSERT_TRUE(t.Start());
        QString betweenBanks;
        for (int n = 0; n < 4 * 99 && t.GetState() == State::Receiving; ++n) {
            const BankTransfer::Request r = t.Pending();
            wire.receive(SimInstrument::programDump(r.bank, r.program, image(r.bank, r.program)));
            if (r.program == 98 && r.bank == 0 && c.type == 10) betweenBanks = window.status;
            wire.advance(10);
        }
        EXPECT_EQ(t.GetState(), State::Finished);
        EXPECT_EQ(window.status, c.status);
        EXPECT_EQ(window.closed, 1);
        EXPECT_EQ(updatedBanks, c.redrawn);
        EXPECT_FALSE(CurrentProgram::Receiving());
        if (c.type == 10) {
            EXPECT_EQ(betweenBanks, "Receiving Bank U1 Program: 99");
        }
        t.Close();  // the window's close after the end keeps the outcome
        EXPECT_EQ(t.GetState(), State::Finished);
        services->Transfer().SetWindow(nullptr);
    }
}

// The window asks the time-out question without waiting; declining, or
// closing mid-run, leaves a status naming what arrived and redraws the banks
// that got programs.

TEST_F(BankTransferTest, ADeclinedTimeOutOrACloseNamesWhatArrived) {
    struct Case {
        const char* what;
        qint64 type;
        int answers;  // requests answered before the instrument falls silent
        bool close;   // closed (else the question declined)
        QString status;
        QList<int> redrawn;
    };
    const Case cases[] = {
        {"declined after 37 programs", 2, 37, false, "U2: 1-37 received, 38-99 not", {1}},
        {"closed after 37 programs", 2, 37, true, "U2: 1-37 received, 38-99 not", {1}},
        {"declined before any program", 5, 0, false, "F1: nothing received", {}},
        {"all user banks, silent in the second", 10, 120, false,
         "U1: 1-99 received; U2: 1-21 received, 22-99 not", {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        updatedBanks.clear();
        QuestionWindow window;
        window.holds = true;
        services->Transfer().SetWindow(&window);
        wire.setReceiveType(c.type);
        BankTransfer& t = services->Transfer();
        ASSERT_TRUE(t.Start());
        for (int n = 0; n < c.answers; ++n) {
            const BankTransfer::Request r = t.Pending();
            wire.receive(SimInstrument::programDump(r.bank, r.program, image(r.bank, r.program)));
            wire.advance(10);
        }
        if (c.close) {
            t.Close();
        } else {
            wire.advance(BankTransfer::ReplyTimeoutMs);
            ASSERT_EQ(window.asked, QStringList{BankTransfer::TimeoutQuestion});
            EXPECT_TRUE(box.questions.isEmpty());  // nothing waited for the answer
            t.Decline();
            EXPECT_EQ(t.GetState(), State::Failed);
        }
        EXPECT_EQ(window.status, c.status);
        EXPECT_EQ(updatedBanks, c.redrawn);
        EXPECT_EQ(CurrentProgram::Receiving(), !c.close);  // the window, still open, clears it when it closes
        services->Transfer().SetWindow(nullptr);
    }
}

// A run that is over while the window's time-out question is open takes
// the question with it: the window is told once, and an answer that still
// comes asks for nothing. A late reply that lets the run go on keeps it.
TEST_F(BankTransferTest, ARunThatIsOverTakesItsOpenQuestionWithIt) {
    struct Case {
        const char* what;
        QList<Step> steps;  // while the question is open
        State state;
        int over;  // questions ended
    };
    const Case cases[] = {
        {"the instrument goes", {{Ev::Gone}}, State::Failed, 1},
        {"the window closes", {{Ev::Close}}, State::Idle, 1},
        {"a new run begins", {{Ev::Start}}, State::Receiving, 1},
        {"no run is named any more and a late reply ends it", {{Ev::Type, 0}, {Ev::Reply, 1, 0}}, State::Idle, 1},
        {"a late reply lets the run go on", {{Ev::Reply, 1, 0}}, State::Receiving, 0},
        {"answered, then closed", {{Ev::Decline}, {Ev::Close}}, State::Idle, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        QuestionWindow window;
        window.holds = true;
        BankTransfer& t = services->Transfer();
        t.SetWindow(&window);
        wire.setReceiveType(2);
        ASSERT_TRUE(t.Start());
        wire.advance(BankTransfer::ReplyTimeoutMs);
        ASSERT_EQ(window.asked.size(), 1);

        for (const Step& s : c.steps) run(s, window);
        EXPECT_EQ(window.over, c.over);
        EXPECT_EQ(t.GetState(), c.state);
        if (c.over > 0) {
            const qsizetype sent = wire.sent().size();
            t.Retry();  // OK on a box still standing: the request would go at once
            EXPECT_EQ(wire.sent().size(), sent) << "an answer of a run that is over asked for something";
            EXPECT_EQ(t.GetState(), c.state);
        }
        EXPECT_EQ(window.asked.size(), 1);
        t.SetWindow(nullptr);
    }
}

TEST_F(BankTransferTest, NoPortNoReceive) {
    RecordingReceiver window;
    services->Transfer().SetWindow(&window);
    wire.layer().CloseDestination();
    wire.setReceiveType(2);
    EXPECT_FALSE(services->Transfer().Start());
    EXPECT_EQ(window.status, BankTransfer::NoPortText);
    EXPECT_EQ(services->Transfer().GetState(), State::Idle);
    EXPECT_FALSE(CurrentProgram::Receiving());
    wire.advance(5000);
    EXPECT_TRUE(box.questions.isEmpty());
    services->Transfer().SetWindow(nullptr);
}

}  // namespace

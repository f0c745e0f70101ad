// The dispatcher of received system-exclusive messages, the device-inquiry
// answer, the playlist and global dumps, and the hexadecimal listing.
#include <stdexcept>

#include "LogLines.h"
#include "QStringPrinter.h"
#include "proto_fixture.h"
#include "core/Seams.h"
#include "model/GlobalParams.h"
#include "protocol/BankSelection.h"

namespace {

class Dispatch : public ProtoTest {
protected:
    void SetUp() override {
        ProtoTest::SetUp();
        onGlobalDump([this](const QByteArray& m) { globals << m; });
        onPlayList([this] { ++playlistRedraws; });
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 99; p += 7)
                ModelAccess::SetSlot(b, p, program(SimInstrument::makeImage(b * 99 + p, "STORED")));
    }

    // Everything a received message could change.
    struct Snapshot {
        QByteArray edit;
        QList<QByteArray> store;
        QList<QByteArray> playlists;
        qint64 bank, prog;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        Snapshot s{editImage(), {}, {}, CurrentProgram::Bank(), CurrentProgram::Program()};
        for (int b = 0; b < 9; ++b)
            for (int p = 0; p < 100; ++p) {
                const auto slot = ModelAccess::Slot(b, p);
                s.store << (slot ? slot->ToByteArray() : QByteArray("-"));
            }
        for (const auto& pl : R12Module::PLAY_LIST) s.playlists << pl.RenderMe();
        return s;
    }

    QList<QByteArray> globals;
    int playlistRedraws = 0;
};

QByteArray playlistDump(const QByteArray& data320) { return hex("F0012A5C") + data320 + hex("F7"); }

QByteArray countingPlaylists() {
    QByteArray d(320, '\0');
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < 40; ++i) {
            d[80 * n + 2 * i] = char((n + i) % 8);
            d[80 * n + 2 * i + 1] = char((n * 40 + i) % 99);
        }
    return d;
}

TEST_F(Dispatch, KeyboardAnswerGoldenVectorPutsTheInstrumentOnLine) {
    wire.receive(hex("F07E000602012A00000015040100F7"));
    EXPECT_TRUE(wire.onLine());
    EXPECT_EQ(wire.setupStatus(), " VOD - Rodazed 12 Kbd- Main Software version: 1.5 Voice Software version: 1.4");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(Declarations::LoadingNow);
}

TEST_F(Dispatch, DeviceAnswerByFamily) {
    struct Case {
        quint8 family;
        const char* status;
        bool onLine;
        bool refusal;
    } cases[] = {
        {0x2A, " VOD - Rodazed 12 Kbd- Main Software version: 1.5 Voice Software version: 1.4", true, false},
        {0x2B, "This version of the editor will not work with Rodazed 12 module!", true, true},
        {0x2C, "Connected - Device Unknown", false, false},
        {0x00, "Connected - Device Unknown", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.family));
        MidiService::instance().Connection().SetStatusText("before");
        notices.clear();
        wire.setOnLine(false);
        wire.receive(SimInstrument::deviceAnswer(c.family));
        EXPECT_EQ(wire.setupStatus(), c.status);
        EXPECT_EQ(wire.onLine(), c.onLine);
        // Told on the road of received MIDI: a notice, no box that waits.
        EXPECT_EQ(notices, c.refusal ? QStringList{c.status} : QStringList{});
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(Dispatch, VersionNumbersAreDecimalWithoutLeadingZeros) {
    QByteArray answer = SimInstrument::deviceAnswer(0x2A);
    answer[10] = char(0x7F);  // main 7.15
    answer[11] = char(0x0A);  // voice minor 10
    answer[12] = char(0x00);  // voice major 0
    wire.receive(answer);
    EXPECT_EQ(wire.setupStatus(), " VOD - Rodazed 12 Kbd- Main Software version: 7.15 Voice Software version: 0.10");
}

TEST_F(Dispatch, ForeignShortAndEchoedMessagesChangeNothing) {
    const QByteArray image = SimInstrument::makeImage(77, "INTRUDER");
    const QByteArray edit = SimInstrument::editBufferDump(image);
    const QByteArray prog = SimInstrument::programDump(3, 4, image);
    auto foreign = [](QByteArray m, quint8 b1, quint8 b2) {
        m[1] = char(b1);
        m[2] = char(b2);
        return m;
    };
    const QByteArray cases[] = {
        // another maker's or device's messages with our command bytes
        foreign(edit, 0x41, 0x2A), foreign(edit, 0x01, 0x2B), foreign(prog, 0x43, 0x10),
        foreign(prog, 0x01, 0x00), foreign(playlistDump(countingPlaylists()), 0x7D, 0x2A),
        foreign(hex("F0012A0F0102030405F7"), 0x01, 0x2C),
        // too short for anything
        hex(""), hex("F0"), hex("F0F7"), hex("F0012AF7"), hex("F0012A03"),
        // a short device answer (12 bytes)
        hex("F07E000602012A00000015F7"),
        // the editor's own request echoed back, and unknown commands
        hex("F0012A06F7"), hex("F0012A05010AF7"), hex("F0012A77F7"),
        // playlist dumps of the wrong length
        playlistDump(countingPlaylists().left(319)), playlistDump(countingPlaylists() + QByteArray(1, '\0')),
        // not a whole message
        edit.left(1175), QByteArray(1, char(0x90)) + edit.mid(1),
    };
    MidiService::instance().Connection().SetStatusText("before");
    const Snapshot before = snapshot();
    int i = 0;
    for (const QByteArray& m : cases) {
        SCOPED_TRACE(i++);
        wire.setOnLine(false);
        wire.receive(m);
        EXPECT_TRUE(snapshot() == before);
        EXPECT_FALSE(wire.onLine());
        EXPECT_FALSE(Declarations::LoadingNow);
    }
    EXPECT_TRUE(globals.isEmpty());
    EXPECT_EQ(playlistRedraws, 0);
    EXPECT_EQ(wire.setupStatus(), "before");
    EXPECT_TRUE(view.names.isEmpty());
    EXPECT_TRUE(wire.sent().isEmpty());
}

TEST_F(Dispatch, OnLineFlagFollowsTheKindOfAnswer) {
    const QByteArray image = SimInstrument::makeImage(3, "ONLINE");
    struct Case {
        const char* what;
        QByteArray message;
        bool onLine;
    } cases[] = {
        {"program dump", SimInstrument::programDump(1, 2, image), false},
        {"edit-buffer dump", SimInstrument::editBufferDump(image), true},
        {"edit-buffer command of a wrong length", hex("F0012A03") + QByteArray(100, 1) + hex("F7"), true},
        {"global dump", hex("F0012A0F") + QByteArray(42, 5) + hex("F7"), true},
        {"playlist dump", playlistDump(countingPlaylists()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wire.setOnLine(false);
        wire.receive(c.message);
        EXPECT_EQ(wire.onLine(), c.onLine);
    }
}

TEST_F(Dispatch, GlobalDumpGoesWholeToTheGlobalSettings) {
    const QByteArray dump = hex("F0012A0F") + QByteArray(42, 9) + hex("F7");
    bool onLineBeforeMainDump = false;
    bool gonotDuringMainDump = false;
    QString setupDuringMainDump;
    onGlobalDump([&](const QByteArray& m) {
        globals << m;
        onLineBeforeMainDump = wire.onLine();
        gonotDuringMainDump = Declarations::LoadingNow;
        setupDuringMainDump = wire.setupStatus();
    });
    wire.receive(dump);  // no set-up window: its status line is left alone
    ASSERT_EQ(globals.size(), 1);
    EXPECT_EQ(globals[0], dump);
    EXPECT_TRUE(onLineBeforeMainDump);
    EXPECT_TRUE(gonotDuringMainDump);
    EXPECT_FALSE(Declarations::LoadingNow);
    EXPECT_NE(setupDuringMainDump, MidiConnection::OnLineText());

    wire.setSetupWindowOpen(true);
    EXPECT_EQ(wire.setupStatus(), MidiConnection::NotConnectedText());
    wire.receive(dump);  // the window is told before the dump is stored
    EXPECT_EQ(setupDuringMainDump, MidiConnection::OnLineText());
    wire.setSetupWindowOpen(false);
}

TEST_F(Dispatch, PlaylistDumpFillsAllFourPlaylists) {
    QByteArray data = countingPlaylists();
    data[160] = 0x03;  // playlist 2, entry 0: bank 3, program 17
    data[161] = 0x11;
    wire.receive(playlistDump(data));
    EXPECT_EQ(R12Module::PLAY_LIST[2].BankAt(0), 3);
    EXPECT_EQ(R12Module::PLAY_LIST[2].ProgramAt(0), 17);
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(R12Module::PLAY_LIST[n].BankAt(i), quint8(data[80 * n + 2 * i]));
            EXPECT_EQ(R12Module::PLAY_LIST[n].ProgramAt(i), quint8(data[80 * n + 2 * i + 1]));
        }
    EXPECT_EQ(playlistRedraws, 1);
}

// Playlists edited here and not sent yet are never overwritten unasked by the
// instrument's: the dump is held, the question asked without waiting (the
// reception goes on), and ours stay on NO. A Send clears the mark.
TEST_F(Dispatch, PlaylistEditsNotSentAreReplacedOnlyWhenTheUserSaysSo) {
    QStringList asked;
    QObject::connect(&services->Protocol(), &ProtocolService::playListQuestion, services,
                     [&](const QString& q) { asked << q; });
    const auto lists = [] {
        QByteArray all;
        for (const auto& pl : R12Module::PLAY_LIST) all += pl.SendAsSysex();
        return all;
    };
    QByteArray theirs = countingPlaylists(), later = countingPlaylists();
    later[0] = 0x05;

    ASSERT_TRUE(R12Module::PLAY_LIST[1].ChangeBnPr(3, 2, 7));  // an edit here
    const QByteArray ours = lists();
    wire.receive(playlistDump(theirs));
    EXPECT_EQ(asked, QStringList{"Replace the playlists edited here with the instrument's?"});
    EXPECT_EQ(lists(), ours);
    wire.receive(playlistDump(later));  // the question is open: no second one
    EXPECT_EQ(asked.size(), 1);
    SysexExchange::ReplacePlayLists(false);
    EXPECT_EQ(lists(), ours);
    EXPECT_EQ(playlistRedraws, 0);

    wire.receive(playlistDump(theirs));
    EXPECT_EQ(asked.size(), 2);
    wire.receive(playlistDump(later));
    SysexExchange::ReplacePlayLists(true);  // the latest dump is taken
    EXPECT_EQ(lists(), later);
    EXPECT_EQ(playlistRedraws, 1);
    SysexExchange::ReplacePlayLists(true);  // nothing held any more
    EXPECT_EQ(playlistRedraws, 1);

    // Loaded from the instrument: a dump replaces them unasked; so after Send.
    wire.receive(playlistDump(theirs));
    EXPECT_EQ(lists(), theirs);
    R12Module::PLAY_LIST[0].Exchange(0, 1);
    ASSERT_TRUE(ProgramSends::Send_PlayLists());
    wire.receive(playlistDump(later));
    EXPECT_EQ(lists(), later);
    EXPECT_EQ(asked.size(), 2);
}

// With nobody to ask, the playlists edited here stay as they are.
TEST_F(Dispatch, PlaylistEditsNotSentStayWhenNobodyCanBeAsked) {
    ASSERT_TRUE(R12Module::PLAY_LIST[3].ChangeBnPr(5, 4, 40));
    const QByteArray before = R12Module::PLAY_LIST[3].SendAsSysex();
    EXPECT_FALSE(SysexExchange::PlyList_Dump(playlistDump(countingPlaylists())));
    EXPECT_EQ(R12Module::PLAY_LIST[3].SendAsSysex(), before);
}

TEST_F(Dispatch, PlaylistDumpEntryNamingNoInstrumentSlotIsClearedAsOnAFileLoad) {
    // The rule of the data-file reader: that entry becomes bank 0, program 0;
    // the store and the edit buffer are not touched, the other entries taken.
    for (auto [at, value] : {std::pair{0, 8}, {1, 99}, {319, 0x7F}}) {
        SCOPED_TRACE(at);
        QByteArray data = countingPlaylists();
        data[at] = char(value);
        const Snapshot before = snapshot();
        wire.receive(playlistDump(data));
        const Snapshot after = snapshot();
        EXPECT_EQ(after.store, before.store);
        EXPECT_EQ(after.edit, before.edit);
        const int list = at / 80, entry = (at % 80) / 2;
        data[80 * list + 2 * entry] = 0;
        data[80 * list + 2 * entry + 1] = 0;
        for (int n = 0; n < 4; ++n) EXPECT_EQ(R12Module::PLAY_LIST[n].SendAsSysex(), data.mid(80 * n, 80));
    }
    EXPECT_EQ(playlistRedraws, 3);
}

TEST_F(Dispatch, GonotIsHeldDuringHandlingAndPutBackEvenWhenAHandlerFails) {
    for (bool before : {false, true}) {
        SCOPED_TRACE(before);
        bool during = false;
        onGlobalDump([&](const QByteArray&) {
            during = Declarations::LoadingNow;
            throw std::runtime_error("panel failed");
        });
        Declarations::LoadingNow = before;
        EXPECT_NO_THROW(wire.receive(hex("F0012A0F") + QByteArray(42, 1) + hex("F7")));
        EXPECT_TRUE(during);
        EXPECT_EQ(Declarations::LoadingNow, before);

        // straight to the dispatcher, past the sorter: tiny and broken messages
        for (const QByteArray& m :
             {hex(""), hex("F0"), hex("F0F7"), hex("F0012AF7"), hex("F0012A03"), hex("9001F7F7F7")}) {
            Declarations::LoadingNow = before;
            SysexExchange::MIDIExclRec(m);
            EXPECT_EQ(Declarations::LoadingNow, before);
        }
        EXPECT_EQ(Declarations::LoadingHold::Depth(), 0);
    }
}

// The edit buffer is shown (which holds LoadingNow itself) before it is handed to
// the tools that asked for it: they still run inside the dispatcher's hold,
// so nothing they set up is sent to the instrument.
TEST_F(Dispatch, ToolsGetTheReceivedEditBufferWithGonotStillHeld) {
    struct Tools : ProtocolSeams::EditBufferTools {
        QList<bool> gonot;
        void ToCopy(const ProgramImage&) override { gonot << Declarations::LoadingNow; }
        void ToPhantom(const ProgramImage&) override { gonot << Declarations::LoadingNow; }
        void ToWrite(const ProgramImage&) override { gonot << Declarations::LoadingNow; }
    } tools;
    const SeamScope<ProtocolSeams::EditBufferTools> installed(
        services->Protocol(), &ProtocolService::EditBufferTools, &ProtocolService::SetEditBufferTools, &tools);
    SysexExchange::RequestForCopy();
    SysexExchange::RequestForPhantom();
    SysexExchange::RequestForWrite();
    wire.receive(SimInstrument::editBufferDump(SimInstrument::makeImage(5, "FOR TOOLS")));
    EXPECT_EQ(tools.gonot, (QList<bool>{true, true, true}));
    EXPECT_FALSE(Declarations::LoadingNow);
}

// Received dumps with no window to show them or to ask (nothing connected).
// A global dump before the global settings panel is made loses nothing: its
// values are kept for the panel, and nothing is told. A playlist dump that
// waits on a question nobody can ask is not taken, and the log says so.
using NothingConnected = ProtoTest;
TEST_F(NothingConnected, TellsOnlyOfADumpNotTaken) {
    struct Case {
        const char* what;
        std::function<void()> before;
        QByteArray dump;
        std::function<bool()> taken;
        QStringList told;
    };
    const Case cases[] = {
        {"global dump", [] {}, hex("F0012A0F") + QByteArray(42, 9) + hex("F7"),
         [] { return GlobalValues::MAIN_PAR[41] == 9; }, {}},
        {"playlist dump while edits wait to be sent", [] { R12Module::PLAY_LIST[1].ChangeBnPr(3, 2, 7); },
         playlistDump(countingPlaylists()), [] { return R12Module::PLAY_LIST[0].ProgramAt(1) == 1; },
         {"nothing is connected to playlist question - the request was not carried out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seams::ResetForTests();
        const LogLines told("r12.seams");
        c.before();
        wire.receive(c.dump);
        EXPECT_EQ(c.taken(), c.told.isEmpty());
        EXPECT_EQ(told.Lines(), c.told);
    }
}

TEST_F(Dispatch, AMessageWhoseHandlingFailsIsLoggedNotDroppedSilently) {
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg) logged << text;
        });
    onGlobalDump([](const QByteArray&) { throw std::runtime_error("panel failed"); });
    SysexExchange::MIDIExclRec(hex("F0012A0F") + QByteArray(42, 1) + hex("F7"));
    qInstallMessageHandler(previous);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains("F0 1 2A F")) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains("panel failed")) << logged[0].toStdString();
}

TEST_F(Dispatch, HexListing) {
    EXPECT_EQ(SysexExchange::Display_Excl(hex("F0012A03F7")), "F0 1 2A 3 F7");
    EXPECT_EQ(SysexExchange::Display_Excl(hex("00FF7F")), "0 FF 7F");
    EXPECT_EQ(SysexExchange::Display_Excl(QByteArray()), "");
}

}  // namespace

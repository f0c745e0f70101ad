// The editor and the simulated instrument, joined by the MIDI wire: every
// request is answered the way the instrument answers it, and what the editor
// writes lands in the instrument.
#include "proto_fixture.h"
#include "midi/MidiClient.h"
#include "midi/MidiSender.h"
#include "core/R12Sysex.h"
#include "protocol/BankSelection.h"
#include "protocol/ParameterPath.h"
#include "protocol/ProtocolState.h"
#include "protocol/ProgramSends.h"
#include "transfer/BankTransfer.h"

namespace {

class Exchange : public ProtoTest {
protected:
    // Hands every message the editor has sent since the last call to the
    // instrument, and its answers back to the editor, until both are quiet.
    void pump() {
        for (int rounds = 0; rounds < 100000 && m_taken < wire.sent().size(); ++rounds) {
            const QByteArray out = wire.sent()[m_taken++];
            for (const QByteArray& reply : sim.feed(out)) wire.receive(reply);
        }
    }
    QByteArray storeImage(int b, int p) const {
        const auto s = ModelAccess::Slot(b, p);
        return s ? s->ToByteArray() : QByteArray();
    }

    SimInstrument sim;
    qsizetype m_taken = 0;
};

TEST_F(Exchange, EditBufferIsAskedForReceivedAndShown) {
    ASSERT_TRUE(SysexExchange::Dump_Request(SysexExchange::EditBufferRequest, 0, 0));
    EXPECT_FALSE(wire.onLine());
    pump();
    EXPECT_EQ(editImage(), sim.editBuffer());
    ASSERT_EQ(view.names.size(), 1);
    EXPECT_EQ(view.names[0].trimmed(), QByteArray("SIM EDIT"));
    EXPECT_TRUE(wire.onLine());
    EXPECT_FALSE(Declarations::LoadingNow);
    EXPECT_EQ(wire.sent().size(), 1);  // showing it sent nothing back
    EXPECT_EQ(sim.rejected(), 0);
}

TEST_F(Exchange, ProgramWriteLandsInTheInstrumentsSlot) {
    const ProgramImage p = program(SimInstrument::makeImage(4242, "WRITTEN"));
    ASSERT_TRUE(ProgramSends::Send_Write_Program(p, 3, 17, true));
    pump();
    EXPECT_EQ(sim.program(3, 17), p.ToByteArray());
    EXPECT_EQ(sim.programWrites(), 1);
    EXPECT_EQ(storeImage(3, 17), p.ToByteArray());
    EXPECT_EQ(sim.rejected(), 0);

    // and asking for that slot brings the same program back as the current one
    ASSERT_TRUE(SysexExchange::Dump_Request(SysexExchange::ProgramRequest, 3, 17));
    pump();
    EXPECT_EQ(editImage(), p.ToByteArray());
    EXPECT_EQ(CurrentProgram::Bank(), 3);
    EXPECT_EQ(CurrentProgram::Program(), 17);
}

// What the editor keeps as the instrument's (a written program in the
// store, the edit buffer as received, the playlists as sent) counts only once
// its dump has left the editor: not while it waits in the MIDI layer's queue,
// and never when the layer gives it up; then the user is told what was not
// sent, by its name.
TEST_F(Exchange, WhatTheInstrumentHoldsCountsOnceItsDumpLeft) {
    const ProgramImage p = program(SimInstrument::makeImage(4242, "WRITTEN"));
    EditBuffer& edit = services->State().Edit();
    Playlist& list = R12Module::PLAY_LIST[1];
    struct Road {
        const char* what;
        std::function<bool()> send;
        std::function<bool()> counts;  // the editor holds it as the instrument's
        const char* told;               // when it is given up
    };
    const Road roads[] = {
        {"Write Program", [&] { return ProgramSends::Send_Write_Program(p, 3, 17, true); },
         [&] { return storeImage(3, 17) == p.ToByteArray(); },
         "U4 P 18 \"WRITTEN\" not written: the MIDI server has gone away."},
        {"the edit buffer sent",
         [&] {
             edit.MarkUnsent();
             return ProgramSends::Send_Edit_Program(p, true);
         },
         [&] { return !edit.Unsent(); },
         "\"WRITTEN\" not sent to the instrument's edit buffer: the MIDI server has gone away."},
        {"the playlists sent",
         [&] {
             list.ChangeBnPr(3, 2, list.ProgramAt(3) == 7 ? 8 : 7);
             return ProgramSends::Send_PlayLists();
         },
         [&] { return !list.Unsent(); },
         "The playlists were not sent: the MIDI server has gone away."},
    };
    wire.setOnLine(true);
    for (const Road& road : roads)
        for (const bool leaves : {true, false}) {
            SCOPED_TRACE(std::string(road.what) + (leaves ? ", left" : ", given up"));
            ModelAccess::SetSlot(3, 17, program(SimInstrument::makeImage(17, "BEFORE")));
            notices.clear();
            wire.layer().holdSends = true;
            ASSERT_TRUE(road.send());
            wire.advance(1000);
            EXPECT_FALSE(road.counts()) << "counted while its dump waits";
            if (leaves)
                wire.layer().Release();
            else
                wire.layer().GiveUpWaiting(QStringLiteral("the MIDI server has gone away"));
            EXPECT_EQ(road.counts(), leaves);
            EXPECT_EQ(notices, leaves ? QStringList{} : QStringList{QString::fromLatin1(road.told)});
            wire.layer().holdSends = false;
        }
}

// Two programs written while the MIDI system takes nothing, then a road
// that drops what waits: the second write's dump is given up on every one.
// It is stored nowhere, never reaches the instrument, and the user is told
// which program and where, and why, in one notice with the first; the first
// one's place keeps what it held too, but when a running cycle was sending
// its dump: that one leaves and is stored.
enum class Road { Closed, OtherOutput, Unlisted, PortGone, ServerGone, NothingTaken, WhileACycleSends };

struct RoadCase {
    Road road;
    const char* name;
    const char* why;
};
void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

class WriteGivenUp : public Exchange, public testing::WithParamInterface<RoadCase> {
protected:
    void drop(Road road) {
        switch (road) {
        case Road::Closed: MidiClient::DisconnectOutput(); break;
        case Road::OtherOutput:
            wire.layer().PlugIn(QStringLiteral("Other Port"));
            services->Midi().State().MIDI_OUT_NUMBER = 1;
            MidiClient::ConnectOutput();
            break;
        case Road::Unlisted:  // the port list no longer holds it; its connection stands
            wire.layer().destinations.clear();
            MidiClient::PortsChanged();
            break;
        case Road::PortGone: wire.layer().DropPort(Wire::PortName); break;
        case Road::ServerGone: wire.layer().LoseSystem(); break;
        case Road::WhileACycleSends: wire.layer().Claim(1); [[fallthrough]];
        case Road::NothingTaken: wire.advance(1); break;
        }
    }
};

TEST_P(WriteGivenUp, IsNotStoredAndIsToldByName) {
    const RoadCase& c = GetParam();
    const ProgramImage first = program(SimInstrument::makeImage(4241, "FIRST")),
                       second = program(SimInstrument::makeImage(4242, "SECOND")),
                       before = program(SimInstrument::makeImage(17, "BEFORE"));
    const bool claimed = c.road == Road::WhileACycleSends;
    ModelAccess::SetSlot(3, 16, before);
    ModelAccess::SetSlot(3, 17, before);
    updatedBanks.clear();
    wire.layer().holdSends = true;
    ASSERT_TRUE(ProgramSends::Send_Write_Program(first, 3, 16, true));
    ASSERT_TRUE(ProgramSends::Send_Write_Program(second, 3, 17, true));
    wire.advance(MidiOut::PatienceMs - 1);
    EXPECT_TRUE(notices.isEmpty());
    drop(c.road);
    wire.layer().holdSends = false;
    wire.layer().Release();
    wire.advance(1000);
    EXPECT_EQ(storeImage(3, 17), before.ToByteArray());
    EXPECT_EQ(storeImage(3, 16), (claimed ? first : before).ToByteArray());
    QList<QByteArray> dumps;
    for (const QByteArray& m : wire.sent())
        if (m.size() == R12Sysex::ProgramDumpSize) dumps << m;
    EXPECT_EQ(dumps, claimed ? QList<QByteArray>{ProgramSends::BuildProgramDump(first, 3, 16)} : QList<QByteArray>{});
    EXPECT_EQ(updatedBanks, claimed ? QList<int>{3} : QList<int>{});
    const QString why = QString::fromLatin1(c.why);
    const QString secondNotWritten = "U4 P 18 \"SECOND\" not written: " + why + '.';
    EXPECT_EQ(notices, QStringList{claimed ? secondNotWritten
                                           : "U4 P 17 \"FIRST\" not written: " + why + ".\n" + secondNotWritten});
}

std::string roadName(const testing::TestParamInfo<RoadCase>& info) {
    const char* names[] = {"Closed", "OtherOutput", "Unlisted", "PortGone", "ServerGone", "NothingTaken",
                           "WhileACycleSends"};
    return names[int(info.param.road)];
}

INSTANTIATE_TEST_SUITE_P(
    Roads, WriteGivenUp,
    testing::Values(RoadCase{Road::Closed, "the output closed", "the MIDI output was closed"},
                    RoadCase{Road::OtherOutput, "another output chosen", "the MIDI output was closed"},
                    RoadCase{Road::Unlisted, "the port list drops the instrument", "the MIDI output was closed"},
                    RoadCase{Road::PortGone, "the instrument's port goes", "the MIDI port has gone"},
                    RoadCase{Road::ServerGone, "the MIDI server goes", "the MIDI server has gone away"},
                    RoadCase{Road::NothingTaken, "the MIDI system takes nothing",
                             "the MIDI system took nothing for 8 seconds"},
                    RoadCase{Road::WhileACycleSends, "given up while a cycle sends the first",
                             "the MIDI system took nothing for 8 seconds"}),
    roadName);

TEST_F(Exchange, EditBufferSentIsTheOneAskedForLater) {
    const ProgramImage p = program(SimInstrument::makeImage(99, "SENT TO EDIT"));
    ASSERT_TRUE(ProgramSends::Send_Edit_Program(p, false));
    pump();
    EXPECT_EQ(sim.editBuffer(), p.ToByteArray());
    EXPECT_NE(editImage(), p.ToByteArray());
    SysexExchange::Dump_Request(SysexExchange::EditBufferRequest, 0, 0);
    pump();
    EXPECT_EQ(editImage(), p.ToByteArray());
}

TEST_F(Exchange, KnobTurnsReachTheInstrumentsEditBuffer) {
    SysexExchange::Dump_Request(SysexExchange::EditBufferRequest, 0, 0);
    pump();
    R12Module::PAR_SYNC() = true;
    changeParameter(32, 200);  // FM, both layers
    R12Module::PAR_SYNC() = false;
    changeParameter(425, 9);  // A B Mode: clamped to 2
    changeParameter(306, 60);  // first arpeggiator step note
    pump();
    for (int pos : {32, 544, 425, 306}) EXPECT_EQ(quint8(sim.editBuffer()[pos]), quint8(editImage()[pos])) << pos;
    EXPECT_EQ(quint8(sim.editBuffer()[32]), 200);
    EXPECT_EQ(quint8(sim.editBuffer()[425]), 2);
    EXPECT_EQ(quint8(sim.editBuffer()[306]), 60);
    EXPECT_EQ(sim.editBuffer(), editImage());  // nothing else drifted
}

// While the program on screen holds changes the instrument has not received,
// the instrument's edit buffer does not replace it unasked: the answer to a
// request the editor made on its own account leaves the screen as it is (a
// tool that asked still gets it), and once the on-line test shows "ON-LINE"
// the program on screen goes to the instrument, once, and the status line
// says so. The user's own word takes the instrument's program as ever.
TEST_F(Exchange, ChangesTheInstrumentHasNotReceivedStayUntilTheUsersWord) {
    const QByteArray onInstrument = SimInstrument::makeImage(61, "ON INSTRUMENT");
    QByteArray toolGot;
    toolSeam.copy = [&](const ProgramImage& p) { toolGot = p.ToByteArray(); };
    struct Case {
        const char* what;
        std::function<void()> ask;
        bool usersWord;
    } cases[] = {
        {"an edit-buffer request", [] { SysexExchange::Dump_Request(SysexExchange::EditBufferRequest, 0, 0); },
         false},
        {"a tool's request", [] { SysexExchange::RequestForCopy(); }, false},
        {"Receive", [this] { services->Commands().ByName(QStringLiteral("Receive")); }, true},
        {"a bank program chosen", [] { BankSelection::SelectBankProgram(2, 5, true); }, true},
    };
    const EditBuffer& edit = services->State().Edit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim.setEditBuffer(onInstrument);
        sim.setProgram(2, 5, onInstrument);
        toolGot.clear();
        MidiService::instance().Connection().SetStatusText(QString());
        // A knob turned while the instrument is off line: it never hears it.
        wire.setOnLine(false);
        changeParameter(32, 77);
        m_taken = wire.sent().size();
        const QByteArray edited = editImage();
        ASSERT_TRUE(edit.Unsent());

        c.ask();
        pump();
        EXPECT_EQ(editImage(), c.usersWord ? onInstrument : edited);
        if (QByteArrayView(c.what) == "a tool's request") {
            EXPECT_EQ(toolGot, onInstrument);
        }

        // The test's count runs out.
        const qsizetype before = wire.sent().size();
        wire.advance(OnLineStatus::CountMs);
        pump();
        qsizetype dumps = 0;
        for (const QByteArray& m : wire.sent().mid(before)) dumps += m.startsWith(hex("F0012A03"));
        EXPECT_EQ(dumps, c.usersWord ? 0 : 1);
        EXPECT_EQ(sim.editBuffer(), editImage());
        EXPECT_EQ(wire.setupStatus() == ProgramSends::UnsentEditSentText, !c.usersWord) << wire.setupStatus().toStdString();
        EXPECT_FALSE(edit.Unsent());
    }
    EXPECT_EQ(sim.rejected(), 0);
}

TEST_F(Exchange, AllFourUserBanksAreReceived) {
    RecordingReceiver window;
    services->Transfer().SetWindow(&window);
    wire.setReceiveType(10);
    const QByteArray edit = editImage();

    BankTransfer& transfer = services->Transfer();
    ASSERT_TRUE(transfer.Start());  // the window's Start: the first request at once
    // each reply is answered by the next request after the request delay
    for (int rounds = 0; rounds < 1000 && transfer.GetState() == BankTransfer::State::Receiving; ++rounds) {
        pump();
        wire.advance(transfer.RequestDelay());
    }
    EXPECT_EQ(transfer.GetState(), BankTransfer::State::Finished);
    EXPECT_FALSE(CurrentProgram::Receiving());

    QList<QByteArray> requests;
    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 99; ++p) requests << hex("F0012A05") + char(b) + char(p) + hex("F7");
    EXPECT_EQ(wire.sent(), requests);
    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 99; ++p) ASSERT_EQ(storeImage(b, p), sim.program(b, p)) << b << "/" << p;
    EXPECT_FALSE(ModelAccess::Slot(4, 0));  // the factory banks were not asked for
    EXPECT_EQ(window.requests.size(), 4 * 99 - 1);
    EXPECT_EQ(window.closed, 1);
    EXPECT_EQ(window.status, " Bank Received.");
    EXPECT_EQ(window.progress, 99);
    EXPECT_EQ(updatedBanks, (QList<int>{0, 1, 2, 3}));  // every bank that got programs
    EXPECT_EQ(editImage(), edit);
    EXPECT_EQ(sim.rejected(), 0);
}

TEST_F(Exchange, GlobalsPlaylistsAndDeviceInquiry) {
    QList<QByteArray> globals;
    onGlobalDump([&globals](const QByteArray& m) { globals << m; });
    SysexExchange::Dump_Request(SysexExchange::GlobalRequest, 0, 0);
    SysexExchange::Dump_Request(SysexExchange::PlaylistRequest, 0, 0);
    pump();
    ASSERT_EQ(globals.size(), 1);
    EXPECT_EQ(globals[0], hex("F0012A0F") + sim.globals() + hex("F7"));
    EXPECT_TRUE(wire.onLine());
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(R12Module::PLAY_LIST[n].BankAt(i), quint8(sim.playlists()[80 * n + 2 * i]));
            EXPECT_EQ(R12Module::PLAY_LIST[n].ProgramAt(i), quint8(sim.playlists()[80 * n + 2 * i + 1]));
        }

    // The editor sends no inquiry of its own; the instrument's answer to one
    // (from another program on the port) is read all the same.
    wire.setOnLine(false);
    for (const QByteArray& reply : sim.feed(hex("F07E7F0601F7"))) wire.receive(reply);
    EXPECT_TRUE(wire.onLine());
    EXPECT_EQ(wire.setupStatus(), " VOD - Rodazed 12 Kbd- Main Software version: 1.5 Voice Software version: 1.4");

    sim.setFamily(SimInstrument::ModuleFamily);
    for (const QByteArray& reply : sim.feed(hex("F07E7F0601F7"))) wire.receive(reply);
    EXPECT_EQ(notices, QStringList{"This version of the editor will not work with Rodazed 12 module!"});
}

TEST_F(Exchange, ToolGetsTheInstrumentsEditBuffer) {
    QList<QByteArray> clipboard;
    toolSeam.copy = [&clipboard](const ProgramImage& p) { clipboard << p.ToByteArray(); };
    SysexExchange::RequestForCopy();
    pump();
    ASSERT_EQ(clipboard.size(), 1);
    EXPECT_EQ(clipboard[0], sim.editBuffer());
    wire.advance(1000);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Exchange, SilentInstrumentIsReportedAfterOneSecond) {
    sim.setAnswering(false);
    int writeWindow = 0;
    toolWindows.opened = [&writeWindow](Tool t) { writeWindow += t == Tool::WriteProgram; };
    SysexExchange::RequestForWrite();
    pump();
    wire.advance(1000);
    EXPECT_EQ(messages, QStringList{"Check connection."});
    EXPECT_EQ(writeWindow, 1);
    EXPECT_FALSE(wire.onLine());
}

TEST_F(Exchange, TheMidiLayersProbeAsksThroughTheProtocol) {
    QList<QByteArray> globals;
    onGlobalDump([&globals](const QByteArray& m) { globals << m; });
    MidiAccess::Poll();
    ASSERT_FALSE(wire.sent().isEmpty());
    EXPECT_EQ(wire.sent().last(), hex("F0012A0EF7"));
    pump();
    EXPECT_EQ(globals.size(), 1);
    EXPECT_TRUE(wire.onLine());
}

// The instrument refuses what it cannot take, so "nothing rejected" above
// means the editor sent nothing malformed.
TEST_F(Exchange, InstrumentRefusesMalformedMessages) {
    const QByteArray image = SimInstrument::makeImage(1, "X");
    QByteArray highByte = SimInstrument::programDump(1, 1, image);
    highByte[100] = char(0x85);
    QByteArray foreign = SimInstrument::editBufferDump(image);
    foreign[2] = 0x2B;
    const QByteArray cases[] = {highByte, SimInstrument::programDump(8, 0, image), SimInstrument::programDump(0, 99, image),
                                foreign, SimInstrument::editBufferDump(image).left(1174) + hex("F7"),
                                hex("F0012A0508"), hex("F0012A050800F7")};
    const QByteArray slot = sim.program(1, 1);
    const QByteArray edit = sim.editBuffer();
    int n = 0;
    for (const QByteArray& m : cases) {
        EXPECT_TRUE(sim.feed(m).isEmpty());
        EXPECT_EQ(sim.rejected(), ++n);
    }
    EXPECT_EQ(sim.program(1, 1), slot);
    EXPECT_EQ(sim.editBuffer(), edit);
    EXPECT_EQ(sim.programWrites() + sim.editBufferWrites(), 0);
}

}  // namespace

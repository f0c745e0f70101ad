// The command dispatcher of the editor's buttons: every code reaches the tool,
// view, message or page it names.
#include <gtest/gtest.h>

#include "commands/CommandService.h"
#include "commands/ProgramCommands.h"
#include "model/ModelState.h"
#include "core/Seams.h"
#include "proto_fixture.h"
#include "protocol/ProtocolState.h"

namespace {

// Sends codes through Dispatch and gathers everything each one set off into a single list of
// strings. Windows, snapshots, the edit surface and the wire each have a recorder, and run clears
// all four before the code and reads them after it. An expected list therefore also rules out side
// effects in the other places.
class ButtonCodes : public ProtoTest {
protected:
    class Surface : public ProtocolSeams::EditSurface {
    public:
        void ArrangeMe(int page) override { calls << QStringLiteral("arrange %1").arg(page); }
        void LastChanged() override { calls << QStringLiteral("last"); }
        void SetParGroupIndex(int page) override { calls << QStringLiteral("index %1").arg(page); }
        QStringList calls;
    };
    void SetUp() override {
        ProtoTest::SetUp();
        // With every tool present, an empty result means that the code opens nothing, not that its
        // window was missing.
        for (int t = 0; t < ToolCount; ++t) toolWindows.present << Tool(t);
        over = std::make_unique<CommandsOver>(services->State(), toolWindows);
        over->commands.SetSurface(&surface);
        over->commands.SetSnapshots([this](const ProgramImage& p) {
            snapshots << QStringLiteral("snapshot ") + QString::fromLatin1(p.TrimmedName());
        });
    }
    void TearDown() override {
        // The commands hold a pointer to surface and a function that captures this fixture, so
        // they are dropped while both still exist.
        over.reset();
        ProtoTest::TearDown();
    }
    // What a code did: the windows opened, the snapshots taken, the pages
    // arranged and the commands of the messages that left.
    QStringList run(qint64 code) {
        toolWindows.calls.clear();
        snapshots.clear();
        surface.calls.clear();
        wire.clear();
        over->commands.Dispatch(code);
        // Grouped by recorder, not by time. Order counts only within one recorder, as with "index
        // 0" before "arrange 1".
        QStringList done = toolWindows.calls + snapshots + surface.calls;
        // Byte 3 is the command, written as two hex digits: f0012a06f7 becomes "sent 06". A
        // message too short to have one counts as 00.
        for (const QByteArray& m : wire.sent()) done << QStringLiteral("sent %1").arg(m.size() > 3 ? quint8(m[3]) : 0, 2, 16, QLatin1Char('0'));
        return done;
    }
    static QString open(Tool t) { return QStringLiteral("open %1").arg(int(t)); }
    Surface surface;
    QStringList snapshots;
    std::unique_ptr<CommandsOver> over;  // over the recording windows
};

}  // namespace

TEST_F(ButtonCodes, CodeTable) {
    // From 1000 to 1020 the page is the code less 1000, and 1021 is just past the end. Code 1001
    // also sets the group index first. Codes 501 and 506 do nothing here although their windows
    // are present.
    const std::pair<qint64, QStringList> cases[] = {
        {70, {"sent 03"}},   // the edit buffer to the instrument
        {71, {"sent 06"}},   // the instrument's edit buffer asked for
        {99, {open(Tool::BanksView)}},
        {104, {open(Tool::WriteProgram)}},
        {106, {open(Tool::GlobalView)}},
        {200, {open(Tool::PianoWindow)}},
        {503, {open(Tool::GeneticsView)}},
        {505, {open(Tool::MorpherView)}},
        {508, {open(Tool::PhantomBanks)}},
        {800, {"snapshot EDITOR START"}},  // no window opens
        {776, {"last"}},
        {1000, {"arrange 0"}},
        {1001, {"index 0", "arrange 1"}},
        {1002, {"arrange 2"}},
        {1020, {"arrange 20"}},
        {1021, {}},
        {999, {}},
        {0, {}},
        {74, {}},
        {501, {}},
        {506, {}},
        {5000, {}},
        {9999, {}},
    };
    for (const auto& [code, expected] : cases) EXPECT_EQ(run(code), expected) << "code " << code;
}

TEST_F(ButtonCodes, WithoutWindowsNothingHappensAndThatIsReported) {
    over->commands.SetSurface(nullptr);
    toolWindows.present.clear();
    // 104 and 503 need a window, 776 and 1001 the edit surface. Only the lack of the surface is
    // looked up below.
    for (qint64 code : {104, 503, 776, 1001}) EXPECT_TRUE(run(code).isEmpty()) << code;
    EXPECT_TRUE(Seams::WasMissing("edit surface"));
}

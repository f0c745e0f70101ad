// The browser end to end over a running JACK server: choosing a program in
// the bank grids makes the simulated instrument (its own process) receive
// bank select, program change and the program request in that order, and
// the display shows the program it sends back; "Send" of the playlists
// reaches it as one 325-byte message.
#include <gtest/gtest.h>
#include "Patience.h"
#include "model/ModelState.h"

#include <QTest>

#include "EditorHarness.h"
#include "app/R12Services.h"
#include "browser/BankColumns.h"
#include "browser/CategoryBankView.h"
#include "browser/BrowserPane.h"
#include "browser/PlaylistPanel.h"
#include "controls/StoreListView.h"
#include "model/ModelAccess.h"
#include "model/EditBuffer.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"
#include "files/KeptDataFiles.h"

namespace {

constexpr int Patience = Patient(5000);

class ShownLabel {
public:
    void Follow(Model::State& state) {
        QObject::connect(&state.Edit(), &EditBuffer::shown, &state.Edit(), [this, &state] {
            names << state.Edit().Program().Name();
            labels << ModelAccess::FormatPrg(state.Current().Bank, state.Current().Program);
        });
    }
    QList<QByteArray> names;
    QStringList labels;
};

TEST(BrowserEndToEnd, ChoosingAProgramSelectsItOnTheInstrumentAndSendingPlaylistsReachesIt) {
    const auto harness = EditorHarness::Builder().WithEditBuffer().Patience(Patience).Build();
    ASSERT_TRUE(harness->Started());
    if (!Model::Current().Edit().Ready()) Model::Current().Edit().Load(ProgramImage());
    for (auto& pl : R12Module::PLAY_LIST) pl.InitializeMe();
    KeptDataFiles::LoadFactoryData(QByteArray());
    KeptDataFiles::LoadUserData(QByteArray());
    ShownLabel view;
    view.Follow(harness->State());

    ASSERT_TRUE(harness->StartSimulator());
    SimProcess& sim = harness->Sim();
    harness->StartMidiOverJack();
    ASSERT_TRUE(harness->WaitOnLine());

    {
        BrowserPane pane(harness->Services().Browser());
        pane.setBounds(33, 100, 958, 642);
        pane.show();
        pane.BUT_FB_Changed();

        // A row of factory bank 2 (store bank 5), program 18, chosen.
        view.names.clear();
        pane.BankHolder()->PgGrid(5)->setCurrentRow(17);
        ASSERT_TRUE(sim.WaitFor("REQUEST 5 17")) << sim.Seen().constData();
        const QByteArray seen = sim.Seen();
        const qsizetype bank = seen.lastIndexOf("BANK 5\n"), prog = seen.lastIndexOf("PROGRAM 17\n"),
                        request = seen.lastIndexOf("REQUEST 5 17\n");
        ASSERT_GE(bank, 0) << seen.constData();
        EXPECT_LT(bank, prog);
        EXPECT_LT(prog, request);

        // The editor first shows its stored copy, then the instrument's.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !view.names.isEmpty() && view.names.last().startsWith("SIM B5 P17"); }, Patience))
            << (view.names.isEmpty() ? "" : view.names.last().constData());
        EXPECT_EQ(view.labels.last(), ModelAccess::FormatPrg(5, 17));
        EXPECT_TRUE(ModelAccess::Slot(5, 17)->Name().startsWith("SIM B5 P17"));

        // The playlists, edited in the panel and sent.
        pane.BUT_PL_Changed();
        PlaylistPanel& panel = *pane.CatBank()->PlayListC();
        panel.InsertCurrent();
        EXPECT_TRUE(panel.BUT_send_Changed());
        EXPECT_TRUE(sim.WaitFor("PLAYLISTS 325")) << sim.Seen().constData();
        EXPECT_FALSE(sim.Seen().contains("REJECTED")) << sim.Seen().constData();
    }
}

}  // namespace

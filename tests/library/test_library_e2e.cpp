// The library's transfers end to end over a running JACK server with the
// simulated instrument in its own process: a browser drag swaps two slots
// there (the drop place written first), five library programs dropped on
// row 96 write three, an auditioned library row reaches the instrument's
// edit buffer, and "Copy Program" of the edit buffer fills the clipboard
// with the instrument's answer.
#include <gtest/gtest.h>

#include <QTest>

#include "EditorHarness.h"
#include "Patience.h"
#include "app/LibraryParts.h"
#include "app/LibraryRoot.h"
#include "app/ToolRegistry.h"
#include "app/R12Services.h"
#include "commands/CommandService.h"
#include "commands/ProgramCommands.h"
#include "library/LibraryGrid.h"
#include "model/ModelState.h"
#include "model/ProgramClipboard.h"
#include "protocol/FileServices.h"
#include "test_datafiles_support.h"

namespace {

constexpr int Patience = Patient(5000);

QByteArray image(const QByteArray& name) {
    QByteArray d(ProgramImage::Size, '\x11');
    d.replace(ProgramLibrary::NameAt, ProgramLibrary::NameLength, name.leftJustified(ProgramLibrary::NameLength, ' '));
    d[ProgramLibrary::CategoryAt] = 3;
    return d;
}

TEST(LibraryEndToEnd, DragsAuditionAndCopyReachTheInstrument) {
    filetest::ScriptedMessages boxes;  // every question answered OK
    QList<QByteArray> libraryPrograms;
    for (int i = 0; i < 5; ++i) libraryPrograms << image("LIB " + QByteArray::number(i));
    const auto harness = EditorHarness::Builder()
                             .WithMessages(&boxes)
                             .WithStoreFilled([](int b, int p) {
                                 return b < 4 ? image("B" + QByteArray::number(b * 100 + p)) : QByteArray();
                             })
                             .WithLibrary(libraryPrograms, 3)
                             .WithSimulator()
                             .OnLine()
                             .Patience(Patience)
                             .Build();
    ASSERT_TRUE(harness->Started());
    Model::State& state = harness->State();
    SimProcess& sim = harness->Sim();

    LibraryRoot& library = harness->Services().Library();
    DragBroker& broker = library.Drags();
    // A browser drag from U-1 row 5 to U-3 row 20.
    ASSERT_TRUE(broker.drag_row_PRG(DragBroker::TagBrowser, 0, {5}, 5));
    broker.Source_B(DragBroker::TagBrowser, 2, 20);
    broker.drop_toBanks(2, DragBroker::TagBrowser, -1);
    ASSERT_TRUE(sim.WaitFor("WRITE 0 5")) << sim.Seen().constData();
    EXPECT_LT(sim.Seen().indexOf("WRITE 2 20"), sim.Seen().indexOf("WRITE 0 5"));
    // The store takes each once its dump has left.
    const auto stores = [&](int bank, int slot, const char* name) {
        return QTest::qWaitFor([&] { return state.Store().Image(bank, slot)->TrimmedName() == name; }, Patience);
    };
    EXPECT_TRUE(stores(2, 20, "B5"));
    EXPECT_TRUE(stores(0, 5, "B220"));

    // Five library programs on row 96 of U-2: three written, asked once.
    ASSERT_TRUE(broker.drag_row_LIBLIST(3, {0, 1, 2, 3, 4}, 0));
    broker.drop_toBanks(1, DragBroker::TagBrowser, 96);
    ASSERT_TRUE(sim.WaitFor("WRITE 1 98")) << sim.Seen().constData();
    EXPECT_TRUE(sim.Seen().contains("WRITE 1 96\nWRITE 1 97\nWRITE 1 98")) << sim.Seen().constData();
    EXPECT_EQ(boxes.texts(), QStringList{"Replace Presets: U-2 97 B196... to  U-2 99 B198?"});
    EXPECT_TRUE(stores(1, 98, "LIB 2"));

    // A library row auditioned: the instrument's edit buffer takes it.
    ToolRegistry tools;
    LibraryGrid grid(App::LibraryGridParts(harness->Services()), tools);
    grid.SEND(4);
    ASSERT_TRUE(sim.WaitFor("EDIT")) << sim.Seen().constData();

    // "Copy Program" of the edit buffer: the clipboard holds the answer.
    library.Library().Clip().Clear();
    ASSERT_TRUE(harness->Services().Commands().Programs().Run(2, 0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return library.Library().Clip().Count() == 1; }, Patience));
    EXPECT_EQ(library.Library().Clip().RangeString(true), "LIB 4");
}

}  // namespace

// The Bank Loader and "Write Program" end to end over a JACK server, through
// each layer, the simulated instrument as its own process: a sysex file of bank U3 loaded
// through the loader's File menu and sent to U1 reaches the instrument whole
// (received back, image for image) and lands in store bank 0; "Write
// Program" to U2 slot 5 writes the edit buffer under its new name there.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "SimInstrument.h"
#include "TransferEndToEnd.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "controls/DisplayTableView.h"
#include "core/R12Sysex.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "model/CurrentProgram.h"
#include "protocol/FileServices.h"
#include "transfer/BankTransfer.h"
#include "transfer/BankLoaderWindow.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/Transfers.h"
#include "transfer/WriteProgramWindow.h"

namespace {

struct OneFile : FileDialogService {
    QString path;
    QString openPath(const QString&, const QList<FileType>&, const QString&) override { return path; }
    QString savePath(const QString&, const QList<FileType>&, const QString&) override { return {}; }
};

class LoaderEndToEnd : public TransferOverEachLayer {
protected:
    OneFile dialogs;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start());
        harness->Keep(SeamScope<FileDialogService>(FileServices::Dialogs, FileServices::SetDialogs, &dialogs));
    }
    // The instrument's bank brought into the store by "Receive Bank".
    void receive(int bank) {
        ToolRequest request;
        request.kind = bank + 1;
        services->Tools().OpenFor(Tool::ReceiveWindow, request);
        QPointer<ReceiveWindow> w = qobject_cast<ReceiveWindow*>(services->Tools().Window(Tool::ReceiveWindow));
        ASSERT_TRUE(w);
        w->StartCom->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return services->Transfer().GetState() == BankTransfer::State::Finished; }, Patience))
            << services->Transfer().LastStatus().toStdString();
        // Gone (it may have closed itself) before the next one is made.
        if (w) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(w.isNull());
    }
};

TEST_P(LoaderEndToEnd, ABankFileSentFromTheLoaderAndAWrittenProgramReachTheInstrument) {
    // A sysex file of bank U3.
    QByteArray file;
    QByteArray images[99];
    for (int p = 0; p < 99; ++p) {
        images[p] = SimInstrument::makeImage(5000 + p, "LOADED " + QByteArray::number(p));
        file += R12Sysex::BuildProgramDump(images[p], 2, p);
    }
    QTemporaryDir dir;
    dialogs.path = dir.filePath("u3.syx");
    QFile out(dialogs.path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    for (int p = 0; p < 99; ++p) store().Put(0, p, SimInstrument::makeImage(p, "STORE BEFORE"));

    // File > "Load Sysex File" in the Bank Loader, source U3, destination U1, SEND.
    services->Tools().Open(Tool::BankLoader);
    auto* loader = qobject_cast<BankLoaderWindow*>(services->Tools().Window(Tool::BankLoader));
    ASSERT_TRUE(loader);
    loader->show();
    QAction* load = nullptr;
    for (QAction* a : loader->findChildren<QAction*>())
        if (a->objectName() == QLatin1String("FileLoadSysexFile")) load = a;
    ASSERT_TRUE(load);
    load->trigger();
    ASSERT_FALSE(loader->PushL[2]->isHidden());
    services->Transfers().SetSpoolPeriod(15);
    loader->PushL[2]->click();
    loader->PushA[0]->click();
    loader->PushSend->click();
    ASSERT_TRUE(sim->WaitFor("WRITE 0 98")) << sim->Seen().right(400).constData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !services->Tools().IsOpen(Tool::Transmit); }, Patience));
    EXPECT_EQ(writesTo(0), 99);
    for (int p = 0; p < 99; ++p) ASSERT_EQ(store().Image(0, p)->ToByteArray(), images[p]) << "store " << p;
    // What the instrument holds, received back over the store's bank.
    for (int p = 0; p < 99; ++p) store().Put(0, p, SimInstrument::makeImage(p, "OVERWRITTEN"));
    receive(0);
    for (int p = 0; p < 99; ++p) ASSERT_EQ(store().Image(0, p)->ToByteArray(), images[p]) << "instrument " << p;
    loader->close();

    // "Write Program" with U2 slot 5 current: the edit buffer, renamed.
    services->State().Edit().Load(*ProgramImage::From(SimInstrument::makeImage(4242, "EDIT BUFFER")));
    CurrentProgram::Bank() = 1;
    CurrentProgram::Program() = 5;
    services->Tools().Open(Tool::WriteProgram);
    auto* write = qobject_cast<WriteProgramWindow*>(services->Tools().Window(Tool::WriteProgram));
    ASSERT_TRUE(write);
    write->Event_Activate();  // asks the instrument for its edit buffer
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->State().Edit().Program().Name().startsWith("SIM"); }, Patience));
    ASSERT_TRUE(harness->RoundTrip());  // every edit buffer asked for is in
    ASSERT_EQ(write->BankCombo->FirstSelectedRow(), 5);
    ASSERT_EQ(write->Combo2->currentIndex(), 1);
    write->sper->setText("WRITTEN AT U2 6");
    write->oks->click();
    ASSERT_TRUE(sim->WaitFor("WRITE 1 5"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !services->Tools().IsOpen(Tool::WriteProgram); }, Patience));
    // The instrument's edit buffer under its new name: edited, and stored
    // once its dump has left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store().Image(1, 5)->Name().startsWith("WRITTEN AT U2 6"); }, Patience));
    const QByteArray written = store().Image(1, 5)->ToByteArray();
    EXPECT_EQ(store().Image(1, 5)->Name(), QByteArray("WRITTEN AT U2 6").leftJustified(20, ' '));
    EXPECT_EQ(services->State().Edit().Program().ToByteArray(), written);
    store().Put(1, 5, SimInstrument::makeImage(5, "OVERWRITTEN"));
    receive(1);
    EXPECT_EQ(store().Image(1, 5)->ToByteArray(), written);
}

INSTANTIATE_TEST_SUITE_P(Layers, LoaderEndToEnd, EachLayer(), LayerName);

}  // namespace

#pragma once
// The editor's services over a JACK server with the simulated instrument as
// its own process, the transfer windows registered and the store filled:
// what the transfer and loader end-to-end tests share.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "SimInstrument.h"
#include "SimProcess.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "app/ToolsTransfer.h"
#include "core/App_Module.h"
#include "midi/JackMidiLayer.h"
#include "midi/MIDI_Module.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "protocol/VOD_Format.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/Transfers.h"

constexpr int Patience = 15000;  // ms for a bank to cross the server

class TransferEndToEnd : public ::testing::Test {
protected:
    QTemporaryDir prefs;
    std::unique_ptr<R12Services> services;
    std::unique_ptr<SimProcess> sim;
    QStringList questions;

    void start(const QStringList& simOptions = {}) {
        App_Module::SetFolderPreference(prefs.path() + QLatin1Char('/'));
        services = std::make_unique<R12Services>();
        sim = std::make_unique<SimProcess>(Patience, simOptions);
        ASSERT_TRUE(sim->WaitReady()) << sim->Seen().constData();
        services->StartMidi(std::make_unique<JackMidiLayer>(QStringLiteral("CoreMIDI")));
        App::RegisterTransferWindows(services->Tools(), *services,
                                     [this](QWidget&, const QString& q, std::function<void(bool)> answer, bool) {
                                         questions << q;
                                         answer(false);
                                     });
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 99; ++p)
                store().Put(b, p, SimInstrument::makeImage(9000 + b * 99 + p, "E2E " + QByteArray::number(b * 99 + p)));
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                return MIDI_Module::MIDI_OUT_STRING().startsWith(QStringLiteral("Rodazed 12 Sim")) &&
                       MIDI_Module::MIDI_IN_STRING().startsWith(QStringLiteral("Rodazed 12 Sim"));
            },
            Patience));
    }
    void TearDown() override {
        if (services) services->Shutdown();
        services.reset();
        sim.reset();
        R12Services::ResetForTests();
        App_Module::SetFolderPreference(QString());
    }
    ProgramStore& store() { return services->State().Store(); }
    // The queued Transmit of user bank `bank` (0-3), opened as "Transmit
    // Bank" opens it.
    QueueTransmitWindow* queuedTransmit(int bank) {
        services->Transfers().SetReceiveType(bank + 1);
        VOD_Format::Format_Program_Bank(bank, true);
        services->Tools().Open(Tool::TransmitQueue);
        return qobject_cast<QueueTransmitWindow*>(services->Tools().Window(Tool::TransmitQueue));
    }
    int writesTo(int bank) {
        sim->WaitForLineStart("READY");  // reads what it printed so far
        int n = 0;
        for (const QByteArray& line : sim->Seen().split('\n'))
            if (line.startsWith("WRITE " + QByteArray::number(bank) + ' ')) ++n;
        return n;
    }
};

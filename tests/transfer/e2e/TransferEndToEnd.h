#pragma once
// The editor's services over a JACK server with the simulated instrument as
// its own process, the transfer windows registered and the store filled:
// what the transfer and loader end-to-end tests share.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>
#include <memory>

#include "EditorHarness.h"
#include "Patience.h"
#include "SimInstrument.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "protocol/BankQueue.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/Transfers.h"

constexpr int Patience = Patient(15000);  // ms for a bank to cross the server

class TransferEndToEnd : public EditorTest {
protected:
    // The layer MIDI runs over (a fixture over both layers sets it first).
    E2eLayer over = E2eLayer::Jack;
    QStringList questions;
    // Each question is answered Cancel at once, or, while held, answered by
    // the test through its answer kept here.
    bool holdAnswers = false;
    QList<std::function<void(bool)>> heldAnswers;

    // Run as ASSERT_NO_FATAL_FAILURE(start()).
    void start(const QStringList& simOptions = {}) {
        Start(EditorHarness::Builder()
                  .WithTransferWindows([this](QWidget&, const QString& q, std::function<void(bool)> answer, bool) {
                      questions << q;
                      if (holdAnswers)
                          heldAnswers << std::move(answer);
                      else
                          answer(false);
                      return EditorHarness::EndQuestion();
                  })
                  .WithStoreFilled()
                  .WithSimulator(simOptions)
                  .Over(over)
                  .Patience(Patience));
    }
    ProgramStore& store() { return services->State().Store(); }
    // The queued Transmit of user bank `bank` (0-3), opened as "Transmit
    // Bank" opens it.
    QueueTransmitWindow* queuedTransmit(int bank) {
        services->Transfers().SetReceiveType(bank + 1);
        BankQueue::AppendBank(bank, true);
        services->Tools().Open(Tool::TransmitQueue);
        return qobject_cast<QueueTransmitWindow*>(services->Tools().Window(Tool::TransmitQueue));
    }
    int writesTo(int bank) { return int(sim->Lines("WRITE " + QByteArray::number(bank) + ' ').size()); }
};

// The same over each layer: the test's parameter is the layer.
class TransferOverEachLayer : public TransferEndToEnd, public testing::WithParamInterface<E2eLayer> {
protected:
    TransferOverEachLayer() { over = GetParam(); }
};

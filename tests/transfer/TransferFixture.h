#pragma once
// The transfer windows registered over the root's transfers, the in-memory
// MIDI layer and the stepped clock, every store slot filled: what the tests
// of the transfer windows share. Screenshots go to the build's
// screenshots/transfers.
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include "app/ToolRegistry.h"
#include "app/ToolsTransfer.h"
#include "core/R12Sysex.h"
#include "dialogs/NoticeBox.h"
#include "model/ProgramStore.h"
#include "proto_fixture.h"
#include "protocol/BankQueue.h"
#include "transfer/OsUpdateWindow.h"
#include "transfer/QueueTransmitWindow.h"
#include "transfer/ReceiveWindow.h"
#include "transfer/Transfers.h"
#include "transfer/WindowParts.h"

inline const QString ShotDir = QStringLiteral(R12_SHOT_DIR);

// What the bank loader and the saver work on: the root's, telling `tell`.
inline Transfer::BankWindowParts BankParts(R12Services& services, std::function<void(const QString&)> tell) {
    return {services.Clipboard(), services.Senders(), services.State().CategoryLabels(), std::move(tell)};
}

class TransferWindows : public ProtoTest {
protected:
    EditorHarness::Builder& Prepare(EditorHarness::Builder& builder) override {
        return builder
            .WithTransferWindows([this](QWidget& asker, const QString& q, std::function<void(bool)> answer,
                                        bool cancelOK) {
                questions << q;
                if (questionBoxes)
                    return questionBoxes->Ask(q, std::move(answer),
                                        cancelOK ? NoticeBox::Buttons::CancelOK : NoticeBox::Buttons::OKNo, &asker);
                if (answerLater)
                    later = std::move(answer);
                else
                    answer(answers.isEmpty() ? false : answers.takeFirst());
                return NoticeBox::EndQuestion();
            })
            .WithStoreFilled([](int b, int p) {
                return SimInstrument::makeImage(b * 99 + p, "ST" + QByteArray::number(b * 99 + p));
            });
    }
    void SetUp() override {
        ProtoTest::SetUp();
        wire.clear();
        updatedBanks.clear();
        QDir().mkpath(ShotDir);
    }
    ProgramStore& store() { return services->State().Store(); }
    Transfer::Transfers& transfers() { return services->Transfers(); }
    template <class W>
    W* window(Tool tool) {
        return qobject_cast<W*>(services->Tools().Window(tool));
    }
    // The queued Transmit of user bank `bank` (0-3), opened as "Transmit
    // Bank" opens it.
    QueueTransmitWindow* queuedTransmit(int bank) {
        transfers().SetReceiveType(bank + 1);
        BankQueue::AppendBank(bank, true);
        services->Tools().Open(Tool::TransmitQueue);
        return window<QueueTransmitWindow>(Tool::TransmitQueue);
    }
    // "Receive Bank" opened for a run (1-4 U1-U4, 5-8 F1-F4, 10 the user
    // banks).
    ReceiveWindow* receiveWindow(qint64 kind) {
        ToolRequest request;
        request.kind = kind;
        services->Tools().OpenFor(Tool::ReceiveWindow, request);
        return window<ReceiveWindow>(Tool::ReceiveWindow);
    }
    // "Rodazed 12 OS Update" with the file at the path chosen: its sending
    // window (nullptr when none came up).
    OsSendWindow* osSender(const QString& path) {
        services->Tools().Open(Tool::OsUpdate);
        auto* up = window<OsUpdateWindow>(Tool::OsUpdate);
        if (!up) return nullptr;
        up->Load(path);
        return up->Sender();
    }
    // The program dumps on the wire: (bank, slot).
    QList<std::pair<int, int>> dumps() const {
        QList<std::pair<int, int>> out;
        for (const QByteArray& m : wire.sent())
            if (m.size() == R12Sysex::ProgramDumpSize) out << std::pair{int(m[4]), int(m[5])};
        return out;
    }
    // Windows closed are destroyed once the event loop comes round.
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A click as the mouse gives it, through the control's window: a window
    // a modal box blocks never gets it.
    static void click(QWidget* control) {
        QWidget* window = control->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, control->rect().center()));
    }
    static void shot(QWidget* w, const char* name) {
        EXPECT_TRUE(w->grab().save(ShotDir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
    }

    QStringList questions;
    QList<bool> answers;
    // Questions not answered at once: the answer of the last one waits here.
    bool answerLater = false;
    std::function<void(bool)> later;
    // When set, the questions are asked in its boxes, answered by clicks.
    NoticeBox* questionBoxes = nullptr;
};

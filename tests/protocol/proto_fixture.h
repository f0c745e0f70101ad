#pragma once
// Shared fixture of the protocol tests: a fresh program store and edit
// buffer, the parameter table, the protocol installed, every window hook
// recorded, and the MIDI wire captured as whole messages.
#include <gtest/gtest.h>
#include "protocol/ProtocolService.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "EditorHarness.h"
#include "SimInstrument.h"
#include "TestSeams.h"
#include "app/R12Services.h"
#include "commands/CommandService.h"
#include "commands/ProgramCommands.h"
#include "core/PreferencesFolder.h"
#include "core/Declarations.h"
#include "midi/MidiService.h"
#include "model/ModelAccess.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"
#include "model/ModelSenders.h"
#include "model/CurrentProgram.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"
#include "proto_wire.h"
#include "protocol/ProtocolSeams.h"
#include "toolwin/ToolWindows.h"
#include "protocol/BankQueue.h"
#include "protocol/SysexExchange.h"
#include "transfer/BankTransfer.h"

inline QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// Records what the editor shows of a program: the name and the bank
// program label the display would show whenever the edit buffer is shown.
class RecordingView {
public:
    void Follow(Model::State& state) {
        QObject::connect(&state.Edit(), &EditBuffer::shown, &state.Edit(), [this, &state] {
            names << state.Edit().Program().Name();
            labels << ModelAccess::FormatPrg(state.Current().Bank, state.Current().Program);
            lcdAtWireCount << wireCountNow();
        });
    }
    QList<QByteArray> names;
    QStringList labels;
    QList<int> lcdAtWireCount;  // how many messages had left when the display changed
    std::function<int()> wireCountNow = [] { return 0; };
};

// Records what the tools that asked for the edit buffer got; an unset
// function does nothing.
struct RecordingTools : ProtocolSeams::EditBufferTools {
    std::function<void(const ProgramImage&)> copy, phantom, write;
    void ToCopy(const ProgramImage& p) override {
        if (copy) copy(p);
    }
    void ToPhantom(const ProgramImage& p) override {
        if (phantom) phantom(p);
    }
    void ToWrite(const ProgramImage& p) override {
        if (write) write(p);
    }
};

// Stands in for the application's tool windows: the tools in `present`
// exist; every opening is written down ("open <tool>", with a request
// "open <tool> for <bank> <program> <subject's name>") and told to `opened`.
struct RecordingToolWindows : ToolWindows {
    QList<Tool> present;
    QStringList calls;
    std::function<void(Tool)> opened;
    bool Exists(Tool t) const override { return present.contains(t); }
    bool IsOpen(Tool) const override { return false; }
    void Open(Tool t) override {
        calls << QStringLiteral("open %1").arg(int(t));
        if (opened) opened(t);
    }
    void OpenFor(Tool t, const ToolRequest& r) override {
        calls << QStringLiteral("open %1 for %2 %3 %4")
                     .arg(int(t))
                     .arg(r.bank)
                     .arg(r.program)
                     .arg(r.subject ? QString::fromLatin1(r.subject->TrimmedName()) : QString());
        if (opened) opened(t);
    }
    void Raise(Tool) override {}
    void Close(Tool) override {}
};

// Records the "Receive" window's calls.
class RecordingReceiver : public ProtocolSeams::ReceiveWindow {
public:
    struct Req {
        int kind, bank, program;
        bool operator==(const Req&) const = default;
    };
    void Fire_Req(int kind, int bank, int program) override {
        requests.append({kind, bank, program});
    }
    void SetProgress(int value) override { progress = value; }
    void SetStatus(const QString& text) override { status = text; }
    void Close() override { ++closed; }
    QList<Req> requests;
    int progress = -1;
    QString status;
    int closed = 0;
};

// The program commands and the command service over the given windows (a
// test's recording ones), as the root builds its own over its registry.
struct CommandsOver {
    CommandsOver(Model::State& state, ToolWindows& windows, ProtocolService* protocol = nullptr)
        : programs({windows, state.Store(), state.Edit(), state.Current(), protocol, &state.Popups}),
          commands({state.Edit(), state.Clips(), state.Current(), windows, programs, {}}) {}
    ProgramCommands programs;
    CommandService commands;
};

class ProtoTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditorHarness::Builder builder;
        builder.WithParameterTable().WithEditBuffer(SimInstrument::makeImage(1, "EDITOR START"));
        harness = Prepare(builder).Build();
        ASSERT_TRUE(harness->Started());
        services = &harness->Services();
        BankQueue::Dumps().clear();
        for (auto& pl : R12Module::PLAY_LIST) pl.InitializeMe();

        QObject::connect(services, &R12Services::userMessage, services, [this](const QString& t) { messages << t; });
        QObject::connect(services, &R12Services::notice, services, [this](const QString& t) { notices << t; });
        QObject::connect(&services->Protocol(), &ProtocolService::bankChanged, services,
                         [this](int bank) { updatedBanks << bank; });
        harness->Keep(SeamScope<ProtocolSeams::EditBufferTools>(services->Protocol(), &ProtocolService::EditBufferTools,
                                                                &ProtocolService::SetEditBufferTools, &toolSeam));
        // The write-program window the root opens when a write's request goes
        // unanswered, opened here among the recording windows.
        QObject::connect(&services->Protocol(), &ProtocolService::writeRequestUnanswered, services,
                         [this] { toolWindows.Open(Tool::WriteProgram); });
        wire.start(*services);
        view.wireCountNow = [this] { return int(wire.sent().size()); };
        view.Follow(services->State());
    }
    void TearDown() override {
        harness.reset();
        wire.stop();
    }
    // What a fixture adds to the editor the harness builds.
    virtual EditorHarness::Builder& Prepare(EditorHarness::Builder& builder) { return builder; }

    // What reaches the global settings panel and the playlist panel (each
    // call replaces the previous receiver).
    void onGlobalDump(std::function<void(const QByteArray&)> f) {
        QObject::disconnect(m_globalDump);
        m_globalDump = QObject::connect(&services->Protocol(), &ProtocolService::globalDumpReceived, services, f);
    }
    void onPlayList(std::function<void()> f) {
        QObject::disconnect(m_playList);
        m_playList = QObject::connect(&services->Protocol(), &ProtocolService::playListChanged, services, f);
    }

    // The program of a whole image.
    static ProgramImage program(const QByteArray& image) { return *ProgramImage::From(image); }
    QByteArray editImage() const { return ModelAccess::EditedProgram()->ToByteArray(); }
    // A control's edit, or its value menu's, through the root's parameter path.
    void changeParameter(qint64 position, qint64 value) {
        services->State().Edits->Change(Model::ParameterEdits::Edit{position, value});
    }
    void chooseParameter(qint64 position) {
        services->State().Edits->Change(Model::ParameterEdits::MenuEdit{position});
    }

    Wire wire;
    std::unique_ptr<EditorHarness> harness;
    R12Services* services = nullptr;
    RecordingTools toolSeam;
    RecordingToolWindows toolWindows;
    ScriptedPopup popup;  // installed by the tests that choose from a menu
    QMetaObject::Connection m_globalDump, m_playList;
    RecordingView view;
    QStringList messages;
    QStringList notices;  // told while received MIDI was handled (no box waits)
    QList<int> updatedBanks;
};

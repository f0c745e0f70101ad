#pragma once
// The bank manager window over the editor's services, offscreen: the MIDI
// wire captured, the file dialogs and message boxes scripted, the pop-up
// menus answered by the test, the "Send" window's queues recorded. Bank U-1
// holds 99 programs (program p of category p % 30), library category 3 five.
#include "proto_fixture.h"

#include <QDir>
#include <QTest>

#include "controls/ArrowButton.h"
#include "core/ResourceFiles.h"
#include "controls/CategoryBox.h"
#include "controls/LedToggle.h"
#include "controls/CommandButton.h"
#include "app/LibraryParts.h"
#include "app/LibraryRoot.h"
#include "generator/GeneratorRoot.h"
#include "library/BankGrid.h"
#include "library/LibraryGrid.h"
#include "library/BankManagerBank.h"
#include "library/BankManagerCategories.h"
#include "library/BankManagerLibrary.h"
#include "library/BankManagerRows.h"
#include "library/BankManagerWindow.h"
#include "menus/MenuBars.h"
#include "model/ProgramFields.h"
#include "model/BankNames.h"
#include "model/CategoryNames.h"
#include "library/DragBroker.h"
#include "library/ProgramLibrary.h"
#include "controls/ProgramRows.h"
#include "protocol/BankSelection.h"
#include "protocol/FileServices.h"
#include "test_datafiles_support.h"

// Outside any unnamed namespace: the test files that include this share one
// fixture class, as GoogleTest asks of one test suite, also when each file
// is compiled on its own (a build without unity batches).
inline QByteArray withCat(QByteArray image, int cat) {
    image[ProgramFields::CategoryByte] = char(cat);
    return image;
}

class BankManager : public ProtoTest {
protected:
    EditorHarness::Builder& Prepare(EditorHarness::Builder& builder) override {
        QList<QByteArray> libraryPrograms;
        for (int i = 0; i < 5; ++i)
            libraryPrograms << SimInstrument::makeImage(100 + i, "LIB " + QByteArray::number(i));
        return builder.WithDialogs(&dialogs)
            .WithMessages(&boxes)
            .WithStoreFilled([](int b, int p) {
                return b == 0 ? withCat(SimInstrument::makeImage(p, "BANK P" + QByteArray::number(p)), p % 30)
                              : QByteArray();
            })
            .WithLibrary(libraryPrograms, 3);
    }
    void SetUp() override {
        ProtoTest::SetUp();
        harness->Keep(SeamScope<Popup::PopupMenu>(services->State().Popups, &popup));
        toolWindows.present = {Tool::VoiceEditor, Tool::ReceiveWindow, Tool::About};
        BankManagerWindow::Links links;
        App::SelectionAndFiles(links);
        links.sendQueue = [this](Sends::SendQueue q) {
            queues.append(std::move(q));
            return true;
        };
        commands = std::make_unique<CommandsOver>(services->State(), toolWindows);
        links.commands = std::ref(commands->commands);
        links.topKids = [this] { return services->Generators().TopKids(); };
        window = std::make_unique<BankManagerWindow>(App::BankManagerParts(*services), toolWindows, std::move(links));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        wire.clear();
    }
    void TearDown() override {
        window.reset();
        ProtoTest::TearDown();
    }
    ProgramLibrary& library() { return services->Library().Library(); }
    ProgramStore& store() { return services->State().Store(); }
    void selectBankRows(const QList<int>& rows) {
        const Declarations::LoadingHold quiet;
        QItemSelectionModel* s = window->PrgGrid()->selectionModel();
        s->clearSelection();
        for (int r : rows) s->select(window->PrgGrid()->model()->index(r, 0), QItemSelectionModel::Select);
    }
    // Active, with both grids enabled (an inactive window disables them).
    void activate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        wire.clear();
    }
    int sentOfKind(quint8 kind) const {
        int n = 0;
        for (const QByteArray& m : wire.sent()) n += m.size() > 4 && quint8(m[0]) == 0xF0 && quint8(m[3]) == kind;
        return n;
    }
    void shot(const QString& name) {
        QDir().mkpath(R12_SHOT_DIR);
        EXPECT_TRUE(window->grab().save(QStringLiteral(R12_SHOT_DIR "/%1.png").arg(name)));
    }

    filetest::ScriptedDialogs dialogs;
    filetest::ScriptedMessages boxes;
    // The file commands over the recording windows; they outlive the window.
    std::unique_ptr<CommandsOver> commands;
    std::unique_ptr<BankManagerWindow> window;
    QList<Sends::SendQueue> queues;  // what went to the "Send" window
};

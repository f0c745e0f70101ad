#pragma once
// The whole editor for the tests that walk its lists: library category 3
// holding "LIB 0" to "LIB 4" and a phantom bank ("PH <slot>") added last, the
// one shown; the windows and views that hold the lists opened and active, as
// their menus open them.
#include "WindowDriving.h"
#include "app/LibraryRoot.h"
#include "app/R12Services.h"
#include "browser/BankColumns.h"
#include "controls/StoreListView.h"
#include "browser/BrowserPane.h"
#include "commands/CommandService.h"
#include "generator/GeneratorRoot.h"
#include "generator/GeneticsView.h"
#include "generator/Offspring.h"
#include "generator/ProgramRowView.h"
#include "library/DragBroker.h"
#include "phantom/PhantomBanks.h"
#include "SimInstrument.h"

class ListWindows : public WindowRoads {
protected:
    EditorHarness::Builder& Prepare(EditorHarness::Builder& builder) override {
        QList<QByteArray> library;
        for (int i = 0; i < 5; ++i) library << SimInstrument::makeImage(100 + i, "LIB " + QByteArray::number(i));
        return builder.WithLibrary(library, 3);
    }
    void SetUp() override {
        WindowRoads::SetUp();
        QByteArray bank;
        for (int s = 0; s < PhantomBanks::Slots; ++s)
            bank += SimInstrument::makeImage(200 + s, "PH " + QByteArray::number(s));
        services->Phantom().AddBank(bank, "LISTED");
    }

    template <class W>
    W* opened(Tool tool) {
        registry->Open(tool);
        auto* w = shown<W>(tool);
        if (w) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w)) return nullptr;
        }
        return w;
    }
    // The main window active, and its request for the edit buffer, 100 ms
    // after the activation, sent.
    bool mainActive() {
        main->activateWindow();
        return QTest::qWaitForWindowActive(main) && QTest::qWaitFor([&] { return !main->Timer1.isActive(); }, WaitMs);
    }
    BrowserPane* banksView() {
        main->Commands().ByName(QStringLiteral("Banks"));
        return mainActive() ? main->findChild<BrowserPane*>() : nullptr;
    }
    // A grid of the main window's bank view, the user banks shown.
    QAbstractItemView* userBankGrid(int grid) {
        BrowserPane* pane = banksView();
        if (!pane) return nullptr;
        pane->BUT_UB_Changed();
        return pane->BankHolder()->PgGrid(grid);
    }
    template <class View>
    View* generatorView(const char* name) {
        main->Commands().ByName(QString::fromLatin1(name));
        if (!mainActive()) return nullptr;
        auto* view = main->findChild<View*>();
        return view && view->isVisible() ? view : nullptr;
    }
    // The genetics view bred once from two parents chosen by clicks, with
    // offspring 4 and 9 kept on top.
    GeneticsView* bred() {
        auto* view = generatorView<GeneticsView>("Genetics");
        if (!view || m_bred) return view;
        m_bred = true;
        for (ProgramRowView* parent : {view->ParentA, view->ParentB})
            QTest::mouseClick(parent->viewport(), Qt::LeftButton, {}, rowPoint(*parent, 1));
        click(view->ButGen[0]);
        for (int kid : {4, 9})
            if (const ProgramImage* p = kids().Kid(kid)) view->Control().AddToTopOf(*p);
        return view;
    }
    Offspring& kids() { return services->Generators().Kids(); }
    // A point of a row brought into sight, x from the row's left.
    static QPoint rowPoint(QAbstractItemView& list, int row, int x = 40) {
        const QModelIndex index = list.model()->index(row, 0);
        list.scrollTo(index);
        return QPoint(x, list.visualRect(index).center().y());
    }
    DragBroker& broker() { return services->Library().Drags(); }

private:
    bool m_bred = false;
};

// The category buttons of the browser pane's category view carry the
// library's category names: after a rename in the bank manager, after a
// library file was loaded and after the autosave was read.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/KeptFiles.h"
#include "app/LibraryParts.h"
#include "app/LibraryRoot.h"
#include "app/PanelWiring.h"
#include "app/R12Services.h"
#include "app/ToolRegistry.h"
#include "browser/CategoryBankView.h"
#include "browser/BrowserPane.h"
#include "controls/CommandButton.h"
#include "library/LibraryFile.h"
#include "library/P_BANK.h"
#include "mainwin/PanelParts.h"
#include "model/CategoryNames.h"
#include "library/Library_Class.h"
#include "model/ModelState.h"
#include "SimInstrument.h"

namespace {

// A library file naming categories 7 and 12, with one program.
QByteArray libraryFile() {
    Library_Class other;
    other.AddItem(SimInstrument::makeImage(1, "ONE"), 2);
    other.SetCatLabel(7, "Mallets");
    other.SetCatLabel(12, "Horns");
    return LibraryFile::Collect(other);
}

TEST(CategoryCaptions, FollowRenamesAndLoadedNames) {
    R12Services::ResetForTests();
    R12Services services;
    Library_Class& library = services.Library().Library();
    PanelParts parts(&services.Tools());
    App::WirePanels(parts, services);
    parts.Browser = &services.Browser();
    parts.Library = &library;
    std::unique_ptr<QWidget> pane(parts.MakeView(SurfaceParts::View::Banks, nullptr));
    CategoryBankView* view = static_cast<BrowserPane*>(pane.get())->CatBank();
    P_BANK manager(App::BankManagerParts(services), services.Tools());
    QTemporaryDir folder;

    struct Case {
        const char* what;
        std::function<void()> change;
        QList<std::pair<int, QString>> captions;
    };
    const Case cases[] = {
        {"a rename in the bank manager", [&] { ASSERT_TRUE(manager.RenameCategory("Glass Keys", 5)); },
         {{5, "Glass Keys"}}},
        {"a library file loaded", [&] { LibraryFile::Load(library, libraryFile()); },
         {{5, NewLibrary_Module::Default_Category(5)}, {7, "Mallets"}, {12, "Horns"}}},
        {"the autosave read",
         [&] {
             library.Reset();
             QFile f(folder.filePath(LibraryFile::AutosaveName));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(libraryFile());
             f.close();
             ASSERT_EQ(LibraryFile::LoadAutosave(KeptFiles::Run(), library, folder.path()).status, LibraryFile::Autosave::Read);
         },
         {{7, "Mallets"}, {12, "Horns"}, {0, NewLibrary_Module::Default_Category(0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        for (const auto& [cat, name] : c.captions) EXPECT_EQ(view->ButC(cat)->Caption, name) << cat;
    }
}

}  // namespace

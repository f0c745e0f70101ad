// The category buttons of the browser pane's category view carry the
// library's category names: after a rename in the bank manager, after a
// library file was loaded and after the autosave was read. The program
// lists show a rename at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScreen>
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
#include "generator/GeneratorView.h"
#include "controls/CommandButton.h"
#include "library/LibraryFile.h"
#include "library/BankManagerCategories.h"
#include "library/BankManagerWindow.h"
#include "mainwin/PanelParts.h"
#include "model/ProgramFields.h"
#include "model/CategoryNames.h"
#include "library/ProgramLibrary.h"
#include "model/ModelState.h"
#include "model/ProgramStore.h"
#include "SimInstrument.h"

namespace {

// A library file naming categories 7 and 12, with one program.
QByteArray libraryFile() {
    // A library of its own, apart from the services' one, so the names reach the library under
    // test only through the bytes returned here.
    ProgramLibrary other;
    other.AddItem(SimInstrument::makeImage(1, "ONE"), 2);
    other.SetCatLabel(7, "Mallets");
    other.SetCatLabel(12, "Horns");
    return LibraryFile::Collect(other);
}

// One view and one library serve all the cases, which run in order: each starts from the names the
// one before left. The captions are read from the same view after each change, so the view has to
// follow the library without being made again.
TEST(CategoryCaptions, FollowRenamesAndLoadedNames) {
    R12Services::ResetForTests();
    R12Services services;
    ProgramLibrary& library = services.Library().Library();
    PanelParts parts(&services.Tools());
    App::WirePanels(parts, services);
    parts.Browser = &services.Browser();
    parts.Library = &library;
    // Made without a parent, so the unique_ptr is the owner; declared after the services and
    // parts, the pane goes before them. The cast below is unchecked and relies on View::Banks
    // giving a BrowserPane.
    std::unique_ptr<QWidget> pane(parts.MakeView(SurfaceParts::View::Banks, nullptr));
    CategoryBankView* view = static_cast<BrowserPane*>(pane.get())->CatBank();
    BankManagerWindow manager(App::BankManagerParts(services), services.Tools());
    QTemporaryDir folder;

    struct Case {
        const char* what;
        std::function<void()> change;
        QList<std::pair<int, QString>> captions;
    };
    // The order matters: the first case names category 5 "Glass Keys", and the second expects its
    // default name back, which shows that a load also replaces names the file leaves at their
    // default.
    const Case cases[] = {
        {"a rename in the bank manager", [&] { ASSERT_TRUE(manager.Categories().RenameCategory("Glass Keys", 5)); },
         {{5, "Glass Keys"}}},
        {"a library file loaded", [&] { LibraryFile::Load(library, libraryFile()); },
         {{5, CategoryNames::Default_Category(5)}, {7, "Mallets"}, {12, "Horns"}}},
        {"the autosave read",
         [&] {
             // The case before left 7 and 12 with these same names, so the library is reset ahead
             // of the read; otherwise the captions could match without it.
             library.Reset();
             QFile f(folder.filePath(LibraryFile::AutosaveName));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(libraryFile());
             // Closing writes out what QFile still buffers, before the autosave is read by its
             // folder.
             f.close();
             ASSERT_EQ(LibraryFile::LoadAutosave(KeptFiles::Run(), library, folder.path()).status, LibraryFile::Autosave::Read);
         },
         {{7, "Mallets"}, {12, "Horns"}, {0, CategoryNames::Default_Category(0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed ASSERT inside a change leaves only that lambda, so the captions are still
        // compared.
        c.change();
        for (const auto& [cat, name] : c.captions) EXPECT_EQ(view->ButC(cat)->Caption, name) << cat;
    }
}

// The program lists of the browser pane and of the generator views, on
// screen, show a category renamed in the library at once: what the screen
// shows is what a fresh paint draws, and that changed.
TEST(CategoryCaptions, ProgramListsShowARenameAtOnce) {
    R12Services::ResetForTests();
    R12Services services;
    ProgramLibrary& library = services.Library().Library();
    ProgramImage sound = *ProgramImage::From(SimInstrument::makeImage(1, "SOUND"));
    sound.SetByte(ProgramFields::CategoryByte, 5);
    // All 8 x 99 = 792 slots hold a program of category 5, so whichever bank or rows a list shows,
    // the rename touches them.
    for (int bank = 0; bank < 8; ++bank)
        for (int slot = 0; slot < 99; ++slot) services.State().Store().Put(bank, slot, sound);
    PanelParts parts(&services.Tools());
    App::WirePanels(parts, services);
    parts.Browser = &services.Browser();
    parts.Generators = &services.Generators();
    // Both pictures are brought to one format, since QImages of different formats compare unequal.
    // This one paints the widget anew; the next reads what already stands on the screen.
    const auto fresh = [](QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const auto onScreen = [](QWidget& w) {
        return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const std::pair<const char*, SurfaceParts::View> views[] = {{"Banks", SurfaceParts::View::Banks},
                                                                 {"Program Genetics", SurfaceParts::View::Genetics},
                                                                 {"Morpher", SurfaceParts::View::Morpher}};
    for (const auto& [what, view] : views) {
        SCOPED_TRACE(what);
        std::unique_ptr<QWidget> made(parts.MakeView(view, nullptr));
        ASSERT_NE(made, nullptr);
        if (auto* generator = dynamic_cast<GeneratorView*>(made.get())) {
            generator->Shown(QRect(0, 0, 1024, 742));
        } else {
            made->resize(958, 642);
            made->show();
        }
        QApplication::processEvents();
        const QImage before = fresh(*made);
        // The name differs for each view ("Renamed for Banks", then "Renamed for Morpher"), as the
        // library outlives the pass: a repeated name would change nothing from the second view on.
        library.SetCatLabel(5, QStringLiteral("Renamed for ") + QLatin1String(what));
        QApplication::processEvents();
        const QImage after = fresh(*made);
        // Guards the check below, which would also hold for a view that shows no category name at
        // all.
        EXPECT_NE(after, before) << "the lists show category 5";
        EXPECT_TRUE(onScreen(*made) == after);
    }
}

}  // namespace

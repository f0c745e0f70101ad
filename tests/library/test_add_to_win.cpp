// "Add To Librarian:": what reaches the library on OK (name cut or padded,
// the chosen category, 26-30 kept), that the program it was opened with is
// never touched, the category pop-up's items, and the window offscreen.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "library/AddToLibrarianWindow.h"
#include "library/ProgramLibrary.h"
#include "model/ProgramFields.h"
#include "model/PopupMenus.h"
#include "toolwin/ToolWindows.h"

namespace {

// Records what was opened.
class Tools : public ToolWindows {
public:
    bool Exists(Tool tool) const override { return tool == Tool::BankManager; }
    bool IsOpen(Tool) const override { return false; }
    void Open(Tool tool) override { opened.append(tool); }
    void OpenFor(Tool tool, const ToolRequest&) override { opened.append(tool); }
    void Raise(Tool) override {}
    void Close(Tool) override {}
    QList<Tool> opened;
};

// Answers the pop-up with a scripted tag (none: dismissed), keeping the menu.
class Popups : public Popup::PopupMenu {
public:
    std::optional<qint64> PopUp(const Popup::MenuItem& root, const Popup::PopupPlace&) override {
        shown = root;
        return answer;
    }
    std::optional<qint64> answer;
    Popup::MenuItem shown;
};

ProgramImage program(const QByteArray& name, int category) {
    ProgramImage image = ProgramImage::From(QByteArray(ProgramImage::Size, '\x11')).value();
    ProgramFields p(image);
    p.SetNameA(name);
    p.SetCat(0);
    image.SetByte(ProgramFields::CategoryByte, category);
    return image;
}

class AddTo : public ::testing::Test {
protected:
    void SetUp() override {
        window = new AddToLibrarianWindow(lib, shownBy, tools);
    }
    void TearDown() override { delete window.data(); }
    ProgramLibrary& library() { return lib; }

    // Hand-built: the window needs no state of the run.
    ProgramLibrary lib;
    Tools tools;
    Popups popups;
    Popup::PopupMenu* shownBy = &popups;
    QPointer<AddToLibrarianWindow> window;
};

TEST_F(AddTo, OpensOnACopyAndFilesItOnOK) {
    struct Case {
        const char* what;
        QByteArray name;
        int category;        // the program's byte 426
        QString typed;       // null: the name as opened
        std::optional<qint64> chosen;
        QByteArray stored;   // layer A's name in the library
        qint64 cat;          // where it went and its byte 426 there
    };
    const Case cases[] = {
        {"as opened, trimmed", "  Warm Pad  ", 7, {}, {}, "Warm Pad            ", 7},
        {"25 typed bytes", "Pad", 3, "ABCDEFGHIJKLMNOPQRSTUVWXY", {}, "ABCDEFGHIJKLMNOPQRST", 3},
        {"3 typed bytes", "Pad", 3, "Abc", {}, "Abc                 ", 3},
        {"all blank", "Pad", 3, "   ", {}, QByteArray(20, ' '), 3},
        {"byte 27 opens at 0", "Odd", 27, {}, {}, "Odd                 ", 0},
        {"chosen 12", "Lead", 4, {}, 12, "Lead                ", 12},
        {"second Harmonics", "Lead", 4, {}, 26, "Lead                ", 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        library().ClearAll();
        tools.opened.clear();
        delete window.data();
        window = new AddToLibrarianWindow(lib, shownBy, tools);
        const ProgramImage opened = program(c.name, c.category);
        const QByteArray before = opened.ToByteArray();
        window->AddToLib(opened);
        if (c.category > 25) {
            EXPECT_EQ(window->Copy().Byte(ProgramFields::CategoryByte), 0);
        }
        EXPECT_EQ(window->EText()->text(), QString::fromLatin1(c.name.trimmed()));
        EXPECT_EQ(window->Categ()->text(), library().CatLabel(c.category > 25 ? 0 : c.category));
        if (!c.typed.isNull()) window->EText()->setText(c.typed);
        if (c.chosen) window->ChooseCategory(*c.chosen);
        ASSERT_TRUE(window->PushButton2_Action());
        EXPECT_EQ(opened.ToByteArray(), before);
        ASSERT_EQ(library().getCatSize(c.cat), 1);
        const QByteArray got = library().getItem(0, c.cat);
        EXPECT_EQ(got.mid(ProgramFields::NameA, 20), c.stored);
        EXPECT_EQ(quint8(got[ProgramFields::CategoryByte]), c.cat);
        EXPECT_EQ(got.mid(ProgramFields::NameB, 20), before.mid(ProgramFields::NameB, 20));
        EXPECT_EQ(library().CurrentCat(), c.cat);
        EXPECT_EQ(tools.opened, QList<Tool>{Tool::BankManager});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "OK closes (and discards) the window";
    }
}

TEST_F(AddTo, CancelAndReopening) {
    library().AddItem(program("Old", 2).Bytes(), 2);
    window->AddToLib(program("First", 2));
    window->EText()->setText("Typed");
    window->ChooseCategory(9);
    // A second opening drops the typed name and the chosen category.
    window->AddToLib(program("Second", 5));
    EXPECT_EQ(window->EText()->text(), "Second");
    EXPECT_EQ(window->categX(), 5);
    window->PushButton1_Action();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(library().Total(), 1);
    EXPECT_TRUE(tools.opened.isEmpty());
}

TEST_F(AddTo, CategoryPopup) {
    window->AddToLib(program("P", 4));
    // Default names: 31 items in category order, each with its own number.
    popups.answer = std::nullopt;
    window->PopCatAP();
    ASSERT_EQ(popups.shown.Children.size(), 31);
    EXPECT_EQ(popups.shown.Children.first().Text, "- Not Assigned -");
    EXPECT_EQ(popups.shown.Children.last().Text, "Res Bass");
    for (int n = 0; n < 31; ++n) EXPECT_EQ(popups.shown.Children[n].Tag, n);
    // Dismissed: nothing changes.
    EXPECT_EQ(window->categX(), 4);
    EXPECT_EQ(window->Categ()->text(), library().CatLabel(4));
    // An emptied name gets no item; the item after 4 is 6.
    library().SetCatLabel(5, QString());
    popups.answer = 6;
    window->PopCatAP();
    ASSERT_EQ(popups.shown.Children.size(), 30);
    EXPECT_EQ(popups.shown.Children[5].Tag, 6);
    EXPECT_EQ(window->categX(), 6);
    EXPECT_EQ(window->Categ()->text(), library().CatLabel(6));
    // The second "Harmonics" is 26.
    popups.answer = 26;
    window->PopCatAP();
    EXPECT_EQ(window->Categ()->text(), library().CatLabel(19));
    EXPECT_EQ(window->categX(), 26);
}

TEST_F(AddTo, Screenshot) {
    window->AddToLib(program("Glass Bells", 11));
    window->show();
    EXPECT_EQ(window->size(), QSize(291, 110));
    QDir().mkpath(R12_SHOT_DIR);
    EXPECT_TRUE(window->grab().save(QStringLiteral(R12_SHOT_DIR "/add_to_librarian.png")));
}

}  // namespace

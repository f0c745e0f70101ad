// The generator views on screen (offscreen): their controls' places, sizing,
// the filter panel's grid clicks, and pictures of both views.
#include <gtest/gtest.h>
#include "SeamScope.h"

#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <functional>

#include "controls/ComputerKeys.h"
#include "controls/LedToggle.h"
#include "generator/PadControl.h"
#include "controls/CommandButton.h"
#include "controls/ScrollBars.h"
#include "generator/GeneratorFilterPanel.h"
#include "generator/GeneratorRoot.h"
#include "generator/MorpherView.h"
#include "generator/PanelButtons.h"
#include "generator/ProgramRowView.h"
#include "generator/GeneticsView.h"
#include "model/ProgramFields.h"
#include "model/ModelAccess.h"
#include "library/DragBroker.h"
#include "library/ProgramLibrary.h"
#include "model/ModelState.h"
#include "model/ParamMenus.h"
#include "generator/Offspring.h"
#include "model/ProgramStore.h"
#include "toolwin/ToolWindows.h"

namespace {

ProgramImage program(int bank, int slot) {
    ProgramImage p;
    for (int i = 0; i < ProgramImage::Size; ++i) p.SetByte(i, (i * 5 + bank * 11 + slot * 3) & 0x7F);
    const QByteArray name = QStringLiteral("Sound %1-%2").arg(bank).arg(slot).toLatin1().leftJustified(20, ' ');
    for (int i = 0; i < 20; ++i) p.SetByte(402 + i, name[i]);
    p.SetByte(ProgramFields::CategoryByte, slot % 20);
    return p;
}

class GeneratorViewsOnScreen : public ::testing::Test {
protected:
    Model::StateScope scope;
    Model::State& state = scope.state();
    GeneratorRoot generators{state.Store(), state.Params(), Core::Current().LoadFlag};
    ProgramLibrary library;
    DragBroker drags{state.Store(), library};
    int sent = 0;
    QStringList notices;
    void SetUp() override {
        for (int bank = 0; bank < 8; ++bank)
            for (int slot = 0; slot < 99; ++slot) state.Store().Put(bank, slot, program(bank, slot));
        drags.UseKids(&generators.Target());
    }
    Generators::Audition audition() {
        return [this](const ProgramImage&) { ++sent; };
    }
    PadControl::Parts pad() {
        return {state.Params(), state.Edits,      state.Events(),
                R12Module::set_PAD_SYNC, [this] { return state.Run.PadSync; }, state.Popups};
    }
    GeneratorView::Parts parts() { return {generators.Programs(), drags, state.CategoryLabels(), pad(), state.Popups}; }
    // The genetics view at 1024 x 742 after "Mix" of U1 P 4 and U1 P 41.
    static bool bred(GeneticsView& genetics) {
        genetics.OpenMe();
        genetics.setBounds(0, 0, 1024, 742);
        genetics.Control().Mom().setListindex(3);
        genetics.Control().Dad().setListindex(40);
        return genetics.Control().Generate(ProgramGenerator::Mix);
    }
    static void shot(QWidget& w, const char* name) {
        w.show();
        QApplication::processEvents();
        const QString dir = QStringLiteral(R12_SHOT_DIR);
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
    }
};

TEST_F(GeneratorViewsOnScreen, GeneticsStartsTickedWithoutArrowAndSizesItsLists) {
    GeneticsView panel(parts(), generators.GeneticsGenerator(), audition(), [this](const QString& t) { notices << t; });
    EXPECT_TRUE(panel.AutoA->isChecked());
    EXPECT_FALSE(panel.AButton->isVisibleTo(&panel));
    EXPECT_EQ(panel.BUT_M.size(), 11u);
    EXPECT_EQ(panel.BUT_D.at(12)->geometry(), QRect(542, 70, 76, 18));
    EXPECT_EQ(panel.ParentB->geometry(), QRect(410, 110, 209, 162));
    panel.OpenMe();
    panel.setBounds(33, 100, 1024, 642);
    EXPECT_EQ(panel.List_Kids->height(), 322);
    EXPECT_EQ(panel.Top_List->height(), 322);
    EXPECT_EQ(panel.GFT->height(), 622);
    // Too low for the lists: nothing is resized.
    panel.setBounds(33, 100, 1024, 320);
    EXPECT_EQ(panel.List_Kids->height(), 322);
    EXPECT_EQ(panel.GFT->height(), 622);
}

TEST_F(GeneratorViewsOnScreen, MorpherSizesItsListsAndFilterPanel) {
    MorpherView panel(parts(), generators.MorpherGenerator(), audition());
    panel.OpenMe();
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(panel.SCR->Value, 41);
    EXPECT_TRUE(panel.ResetMBut->Value && panel.ResetDBut->Value);
    EXPECT_EQ(panel.mLabelT->text(), QStringLiteral("F1 P 51  Sound 4-50"));
    panel.setBounds(33, 100, 1000, 700);
    EXPECT_EQ(panel.ParentA->height(), 425);
    EXPECT_EQ(panel.ParentB->height(), 425);
    EXPECT_EQ(panel.GFT->height(), 700);
    panel.setBounds(33, 100, 1000, 274);
    EXPECT_EQ(panel.ParentA->height(), 425);
    // The background picture is built once per size.
    panel.InitFace();
    const qint64 key = panel.Face().cacheKey();
    EXPECT_EQ(panel.Face().size(), QSize(1000, 274));
    panel.InitFace();
    EXPECT_EQ(panel.Face().cacheKey(), key);
    panel.resize(990, 274);
    panel.InitFace();
    EXPECT_EQ(panel.Face().size(), QSize(990, 274));
}

TEST_F(GeneratorViewsOnScreen, FilterGridClicksFlipTheRowOnce) {
    GenFilterState filters(generators.GeneticsGenerator(), Core::Current().LoadFlag);
    GeneratorFilterPanel panel(filters);
    panel.Open();
    panel.show();
    int changed = 0;
    QObject::connect(&filters, &GenFilterState::Changed, [&] { ++changed; });
    QTableView* grid = panel.PPGrid;
    const QRect caption = grid->visualRect(filters.index(2, GenFilterState::CaptionColumn));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, caption.center());
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(filters.Excluded(2));
    // The switches stand one under another from the grid's top.
    EXPECT_EQ(panel.EXCLF.at(0)->y(), 79);
    EXPECT_EQ(panel.EXCLF.at(22)->y(), 497);
    EXPECT_EQ(panel.EXCLF.at(100)->y(), 520);
    EXPECT_EQ(panel.EXCLF.at(5)->width(), 146);
    // A click on a switch's label lights it and marks its group.
    QTest::mouseClick(panel.EXCLF.at(0), Qt::LeftButton, {}, QPoint(100, 6));
    EXPECT_EQ(changed, 2);
    EXPECT_TRUE(panel.EXCLF.at(0)->Value);
    EXPECT_TRUE(filters.SwitchOn(0));
}

// The filter grid's captions are wider than the grid, which has no scroll
// bar across: a click on a caption, the arrow keys and "Reset All" leave the
// row numbers and the check boxes in view, in both views.
TEST_F(GeneratorViewsOnScreen, FilterGridNeverScrollsSideways) {
    GeneticsView genetics(parts(), generators.GeneticsGenerator(), audition(), [](const QString&) {});
    MorpherView morpher(parts(), generators.MorpherGenerator(), audition());
    genetics.OpenMe();
    morpher.OpenMe();
    genetics.setBounds(0, 0, 1024, 742);
    morpher.setBounds(0, 0, 1024, 742);
    const std::pair<const char*, QWidget*> views[] = {{"Program Genetics", &genetics}, {"Morpher", &morpher}};
    for (const auto& [name, view] : views) {
        SCOPED_TRACE(name);
        view->show();
        GeneratorFilterPanel* panel = view->findChild<GeneratorFilterPanel*>();
        ASSERT_NE(panel, nullptr);
        QTableView* grid = panel->PPGrid;
        const auto numberAndBoxInView = [grid] {
            return grid->columnViewportPosition(GenFilterState::NumberColumn) == 0 &&
                   grid->columnViewportPosition(GenFilterState::MarkColumn) == 30;
        };
        ASSERT_TRUE(numberAndBoxInView());
        // Ten rows and half of the eleventh in sight: a click on that one's
        // caption brings it into view, once no double click can follow.
        grid->resize(grid->width(), 10 * 18 + 9 + 2 * grid->frameWidth());
        const QRect caption = grid->visualRect(grid->model()->index(10, GenFilterState::CaptionColumn));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, caption.topLeft() + QPoint(caption.width() / 2, 4));
        ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->verticalScrollBar()->value() > 0; }, 5000));
        EXPECT_TRUE(numberAndBoxInView()) << "after a click on a caption";
        EXPECT_TRUE(panel->State().Excluded(10));
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Right);
        EXPECT_TRUE(numberAndBoxInView()) << "after the Right arrow key";
        QTest::mouseClick(panel->ResetBut, Qt::LeftButton, {}, panel->ResetBut->rect().center());
        EXPECT_FALSE(panel->State().Excluded(10)) << "Reset All was not clicked";
        EXPECT_TRUE(numberAndBoxInView()) << "after Reset All";
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    }
}

// A row of a list as it is painted.
QImage paintedRow(ProgramRowView& list, int row) {
    const QModelIndex at = list.Rows().index(row);
    list.scrollTo(at);
    return list.viewport()->grab(list.visualRect(at)).toImage();
}

bool anyPixel(const QImage& image, const std::function<bool(QRgb)>& test) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y))) return true;
    return false;
}

TEST_F(GeneratorViewsOnScreen, EmptySlotsPaintTheirLabelOrNothing) {
    GeneticsView genetics(parts(), generators.GeneticsGenerator(), audition(), [](const QString&) {});
    ASSERT_TRUE(bred(genetics));
    state.Store().ClearSlot(0, 5);
    state.Store().ClearSlot(ProgramStore::ScratchBank, 6);
    const auto amber = [](QRgb c) { return c == qRgb(0xEC, 0xB6, 0x13); };
    const auto notBlack = [](QRgb c) { return qRed(c) || qGreen(c) || qBlue(c); };

    // A parent slot without a program: its label alone.
    const QImage emptyParent = paintedRow(*genetics.ParentA, 5);
    EXPECT_TRUE(anyPixel(emptyParent, amber));
    EXPECT_NE(emptyParent, paintedRow(*genetics.ParentA, 4));
    // An offspring row whose copy is gone: nothing drawn on the black.
    EXPECT_FALSE(anyPixel(paintedRow(*genetics.List_Kids, 6), notBlack));
    EXPECT_TRUE(anyPixel(paintedRow(*genetics.List_Kids, 4), notBlack));
}

// What the broker tells the user; nothing reaches an instrument.
struct RecordingEffects : DragBroker::Effects {
    QStringList told;
    bool WriteProgram(const ProgramImage&, qint64, qint64) override { return false; }
    bool Ask(const QString&) override { return false; }
    void Tell(const QString& text) override { told << text; }
};

// Drops the item on the list as the pointer would: true when it was taken.
bool dropOn(ProgramRowView& list, const QMimeData& item) {
    const QPoint at(20, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &item, Qt::LeftButton, {});
    QApplication::sendEvent(list.viewport(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &item, Qt::LeftButton, {});
    QApplication::sendEvent(list.viewport(), &drop);
    return drop.isAccepted();
}

// Both views bred and open, the broker's effects recorded: kids 4 and 9 on
// top, U1 P 6 empty, the morpher's parents from U1.
class ListDrags : public GeneratorViewsOnScreen {
protected:
    void SetUp() override {
        GeneratorViewsOnScreen::SetUp();
        morpher.OpenMe();
        ASSERT_TRUE(bred(genetics));
        for (int kid : {4, 9}) genetics.Control().AddToTopOf(*generators.Kids().Kid(kid));
        state.Store().ClearSlot(0, 5);
        morpher.Control().B().FillBank(0);
    }
    static void select(ProgramRowView* list, const std::vector<int>& rows) {
        list->Rows().Selection().clear();
        for (int r : rows) list->Rows().Selection().select(list->Rows().index(r), QItemSelectionModel::Select);
    }
    // The rows of the list dragged: the broker's item (none when no drag began).
    std::unique_ptr<QMimeData> dragged(ProgramRowView* list, const std::vector<int>& rows) {
        select(list, rows);
        return std::unique_ptr<QMimeData>(list->BeginDrag() ? broker.DragItem() : nullptr);
    }

    GeneticsView genetics{parts(), generators.GeneticsGenerator(), audition(), [](const QString&) {}};
    MorpherView morpher{parts(), generators.MorpherGenerator(), audition()};
    DragBroker& broker = drags;
    RecordingEffects effects;
    const SeamScope<DragBroker::Effects> installed{broker, &DragBroker::SetEffects, &effects};
};

TEST_F(ListDrags, EachListDragsCopiesOfItsSelectedPrograms) {
    const ProgramImage kid3 = *generators.Kids().Kid(3), kid7 = *generators.Kids().Kid(7), top1 = *generators.Kids().Top(1);
    using B = DragBroker;
    struct Case {
        const char* what;
        ProgramRowView* list;
        std::vector<int> rows;
        QString tag;  // empty: no drag
        QList<ProgramImage> held;
    };
    const Case cases[] = {
        {"genetics parent, empty slot skipped", genetics.ParentB, {7, 5, 3}, B::TagKid, {program(0, 3), program(0, 7)}},
        {"morpher parent", morpher.ParentB, {5, 2}, B::TagKid, {program(0, 2)}},
        {"only an empty slot", genetics.ParentB, {5}, {}, {}},
        {"offspring", genetics.List_Kids, {7, 3}, B::TagKid, {kid3, kid7}},
        {"top offspring", genetics.Top_List, {1}, B::TagTop, {top1}},
        {"nothing selected", genetics.List_Kids, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.list, c.rows);
        EXPECT_EQ(c.list->BeginDrag(), !c.tag.isEmpty());
        EXPECT_EQ(broker.Tag(), c.tag);
        EXPECT_EQ(broker.Held(), c.held);
        broker.DragEnded();
    }
}

// Kept programs are the broker's copies: a later change of the source slot
// leaves them.
TEST_F(ListDrags, ADropKeepsTheCopiesTakenAtTheDragsStart) {
    select(genetics.ParentB, {3});
    ASSERT_TRUE(genetics.ParentB->BeginDrag());
    state.Store().Put(0, 3, program(7, 7));
    const std::unique_ptr<QMimeData> item(broker.DragItem());
    const int before = generators.Kids().TopCount();
    EXPECT_TRUE(dropOn(*genetics.Top_List, *item));
    ASSERT_EQ(generators.Kids().TopCount(), before + 1);
    EXPECT_EQ(*generators.Kids().Top(before), program(0, 3));
    EXPECT_EQ(broker.DRAG_COUNT(), 0);
}

// Another program's text, or a top row dropped back on its own list: nothing
// is kept; lists that keep nothing refuse every drop.
TEST_F(ListDrags, WhatIsNotOursOrComesBackOrFindsNoPlaceIsNotKept) {
    const int before = generators.Kids().TopCount();
    QMimeData text;
    text.setText(DragBroker::TagKid);
    EXPECT_FALSE(dropOn(*genetics.Top_List, text));
    const std::unique_ptr<QMimeData> back = dragged(genetics.Top_List, {0});
    ASSERT_TRUE(back);
    dropOn(*genetics.Top_List, *back);
    EXPECT_EQ(generators.Kids().TopCount(), before);
    EXPECT_EQ(broker.DRAG_COUNT(), 0);
    const std::unique_ptr<QMimeData> kids = dragged(genetics.List_Kids, {1});
    ASSERT_TRUE(kids);
    EXPECT_FALSE(dropOn(*genetics.ParentA, *kids));
    broker.DragEnded();
}

// Two offspring onto a list with room for one: one kept, one message.
TEST_F(ListDrags, TwoOffspringOntoRoomForOneKeepOneAndTell) {
    const ProgramImage kid3 = *generators.Kids().Kid(3), top1 = *generators.Kids().Top(1);
    while (generators.Kids().TopCount() < Offspring::TopLimit - 1) generators.Kids().KeepTop(top1);
    const std::unique_ptr<QMimeData> item = dragged(genetics.List_Kids, {3, 7});
    ASSERT_TRUE(item);
    EXPECT_TRUE(dropOn(*genetics.Top_List, *item));
    EXPECT_EQ(generators.Kids().TopCount(), Offspring::TopLimit);
    EXPECT_EQ(*generators.Kids().Top(Offspring::TopLimit - 1), kid3);
    EXPECT_EQ(effects.told, QStringList{ModelAccess::TopKidsFullMessage});
}

TEST_F(GeneratorViewsOnScreen, PicturesOfBothViews) {
    GeneticsView genetics(parts(), generators.GeneticsGenerator(), audition(), [](const QString&) {});
    ASSERT_TRUE(bred(genetics));
    genetics.AButton->setVisible(true);
    for (int kid : {4, 9, 20}) genetics.Control().AddToTopOf(*generators.Kids().Kid(kid));
    genetics.Control().KidList().setListindex(9);
    genetics.Control().Filters().ClickSwitch(1);
    shot(genetics, "genetics.png");

    MorpherView morpher(parts(), generators.MorpherGenerator(), audition());
    morpher.OpenMe();
    morpher.setBounds(0, 0, 1024, 742);
    morpher.Control().Filters().ClickSwitch(100);
    morpher.Control().SetPosition(63);
    shot(morpher, "morpher.png");

    // Each filter panel with the pad beside it.
    const QString dir = QStringLiteral(R12_SHOT_DIR);
    EXPECT_TRUE(genetics.grab(QRect(genetics.GFT->x(), 0, 1024 - genetics.GFT->x(), 742))
                    .save(dir + QStringLiteral("/genetics_filters.png")));
    EXPECT_TRUE(morpher.grab(QRect(morpher.PadPanel->x(), 0, 1024 - morpher.PadPanel->x(), 742))
                    .save(dir + QStringLiteral("/morpher_filters.png")));
}

// The windows a view asked for, in order, with what each was opened for.
struct RecordingTools : ToolWindows {
    std::vector<std::pair<Tool, ToolRequest>> opened;
    bool Exists(Tool) const override { return true; }
    bool IsOpen(Tool) const override { return false; }
    void Open(Tool tool) override { opened.push_back({tool, {}}); }
    void OpenFor(Tool tool, const ToolRequest& request) override { opened.push_back({tool, request}); }
    void Raise(Tool) override {}
    void Close(Tool) override {}
};

TEST_F(GeneratorViewsOnScreen, FilterButtonsAndGeneticsMenuOpenTheirWindows) {
    GeneticsView genetics(parts(), generators.GeneticsGenerator(), audition(), [](const QString&) {});
    MorpherView morpher(parts(), generators.MorpherGenerator(), audition());
    RecordingTools tools;
    genetics.UseTools(tools, state.Edit());
    morpher.UseTools(tools, state.Edit());
    state.Edit().Load(program(2, 9));

    // "Add to Lib" of either panel: the dialog for a copy of the edit buffer.
    for (GeneratorFilterPanel* filters : {genetics.GFT, morpher.GFT}) {
        tools.opened.clear();
        emit filters->BUT_ADD->Changed();
        emit filters->BUT_WRITE->Changed();
        ASSERT_EQ(tools.opened.size(), 2u);
        EXPECT_EQ(tools.opened[0].first, Tool::AddToLibrarian);
        ASSERT_TRUE(tools.opened[0].second.subject.has_value());
        EXPECT_EQ(*tools.opened[0].second.subject, program(2, 9));
        EXPECT_EQ(tools.opened[1].first, Tool::WriteProgram);
    }
    // The copy stays as it was when the edit buffer changes afterwards.
    const ToolRequest kept = tools.opened[0].second;
    state.Edit().Program() = program(3, 1);
    EXPECT_EQ(*kept.subject, program(2, 9));

    // The genetics panel's menu commands all pass on (false).
    genetics.Control().AddToTopOf(program(1, 1));
    genetics.show();
    tools.opened.clear();
    const std::pair<const char*, std::optional<Tool>> commands[] = {
        {"FileQuit", std::nullopt},
        {"FileBrenvikBankManagerLibrarian", Tool::BankManager},
        {"FilePhantomProgramBanks", Tool::PhantomBanks},
        {"EditClearToKids", std::nullopt},
    };
    for (const auto& [name, tool] : commands) {
        SCOPED_TRACE(name);
        const size_t before = tools.opened.size();
        EXPECT_EQ(genetics.Handlers().Run(QString::fromLatin1(name)), std::optional<bool>(false));
        EXPECT_EQ(tools.opened.size(), before + (tool ? 1 : 0));
        if (tool) {
            EXPECT_EQ(tools.opened.back().first, *tool);
        }
    }
    // Quit asks with the panel still shown; "EditClearToKids" cleared the top.
    EXPECT_TRUE(genetics.isVisible());
    EXPECT_EQ(generators.Kids().TopCount(), 0);
}

TEST_F(GeneratorViewsOnScreen, PadsSitInBothViewsAndTheirBlockFollowsThePad) {
    GeneticsView genetics(parts(), generators.GeneticsGenerator(), audition(), [](const QString&) {});
    MorpherView morpher(parts(), generators.MorpherGenerator(), audition());
    EXPECT_EQ(genetics.PadPanel->geometry(), QRect(221, 28, 184, 394));
    EXPECT_EQ(morpher.PadPanel->geometry(), QRect(221, 248, 184, 383));
    // The morpher's first showing shows the pad's preset 1.
    morpher.OpenMe();
    EXPECT_EQ(morpher.PadPanel->Presets->Tag, MorpherView::StartPadPreset);

    auto block = [](const ProgramGenerator& gen) {
        return QByteArray(reinterpret_cast<const char*>(gen.PadBlock.data()), qsizetype(gen.PadBlock.size()));
    };
    // Every change of a pad reaches its own generator's block only.
    ProgramGenerator& gen = generators.GeneticsGenerator();
    const QByteArray morpherBlock = block(generators.MorpherGenerator());
    genetics.PadPanel->Set_PadX_A(17);
    genetics.PadPanel->Set_PadY_B(230);
    EXPECT_EQ(block(gen), genetics.PadPanel->SavePad());
    EXPECT_EQ(block(generators.MorpherGenerator()), morpherBlock);

    // A block read from the settings file goes to the pad as it stands.
    PadControl other(pad());
    other.Set_PadX_A(3);
    other.Set_PadX_B(4);
    other.Set_PadY_A(5);
    other.Set_PadY_B(6);
    const QByteArray record = other.SavePad();
    std::copy(record.begin(), record.end(), reinterpret_cast<char*>(gen.PadBlock.data()));
    GeneticsLook::PadFromFile(*genetics.PadPanel, gen);
    EXPECT_EQ(genetics.PadPanel->SavePad(), record);
}

TEST_F(GeneratorViewsOnScreen, LettersGoOnToTheWindowAsNotes) {
    struct Window : QWidget {
        QStringList keys;
        void keyPressEvent(QKeyEvent* event) override { keys << event->text(); }
    };
    Window window;
    // The main window's keys play: the start serves it.
    QStringList played;
    KeyNotes notes([&played](const QString& key) { played << key; });
    notes.Serve(window);
    auto* morpher = new MorpherView(parts(), generators.MorpherGenerator(), audition(), &window);
    auto* genetics = new GeneticsView(parts(), generators.GeneticsGenerator(), audition(), [](const QString&) {}, &window);
    morpher->OpenMe();
    genetics->OpenMe();
    window.show();
    QTest::keyClick(morpher->ParentA, 'z');
    QTest::keyClick(morpher->GFT->PPGrid, 'x');
    QTest::keyClick(genetics->List_Kids, 'c');
    QTest::keyClick(genetics->ParentB, 'p');
    EXPECT_EQ(window.keys, (QStringList{"z", "x", "c", "p"}));
    EXPECT_EQ(played, (QStringList{"z", "x", "c", "p"}));
    // The arrows still move in a list.
    QTest::keyClick(morpher->ParentA, Qt::Key_Down);
    EXPECT_EQ(morpher->Control().A().ListIndex(), 51);
}

}  // namespace

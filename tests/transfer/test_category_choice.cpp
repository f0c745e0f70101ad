// The category label of the rename and write windows pops up the categories:
// a choice becomes the window's category with its label; a menu closed
// without one, or answering a tag it did not offer, changes nothing.
#include <QLabel>
#include <QTest>

#include "TestSeams.h"
#include "TransferFixture.h"
#include "model/ModelState.h"
#include "transfer/renwin.h"
#include "transfer/writesnd.h"

namespace {

TEST_F(TransferWindows, TheCategoryLabelChoosesTheCategory) {
    struct Case {
        const char* what;
        std::optional<qint64> answer;
        qint64 category;  // the window's category after the click (it starts at 3)
    };
    const Case cases[] = {
        {"a category chosen", 5, 5},
        {"the last one offered", QOR_PROGRAM::MaxCategory, QOR_PROGRAM::MaxCategory},
        {"closed without a choice", std::nullopt, 3},
        {"a tag not offered", QOR_PROGRAM::MaxCategory + 1, 3},
    };
    Model::State& state = services->State();
    ScriptedPopup popups;
    state.Popups = &popups;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popups.fn = [&](const Declaration_Module::MenuItem& root, const Declaration_Module::PopupPlace&) {
            EXPECT_EQ(root.Children.size(), QOR_PROGRAM::MaxCategory + 1);
            return c.answer;
        };
        // Each window on its own (both are modal): the label clicked.
        const auto check = [&](Tool tool, QLabel* (*label)(QWidget*), qint64 (*category)(QWidget*),
                               void (*set)(QWidget*, qint64, const QString&)) {
            services->Tools().Open(tool);
            QWidget* w = services->Tools().Window(tool);
            ASSERT_TRUE(w);
            set(w, 3, state.Run.CategoryLabels[3]);
            QTest::mouseClick(label(w), Qt::LeftButton);
            EXPECT_EQ(category(w), c.category);
            EXPECT_EQ(label(w)->text(), state.Run.CategoryLabels[size_t(c.category)]);
            w->close();
            settle();
        };
        check(
            Tool::WriteProgram, [](QWidget* w) -> QLabel* { return static_cast<writesnd*>(w)->Categ; },
            [](QWidget* w) { return static_cast<writesnd*>(w)->Category(); },
            [](QWidget* w, qint64 n, const QString& l) { static_cast<writesnd*>(w)->SetCategory(n, l); });
        check(
            Tool::Rename, [](QWidget* w) -> QLabel* { return static_cast<renwin*>(w)->Categ; },
            [](QWidget* w) { return static_cast<renwin*>(w)->Category(); },
            [](QWidget* w, qint64 n, const QString& l) { static_cast<renwin*>(w)->SetCategory(n, l); });
    }
    state.Popups = nullptr;
}

}  // namespace

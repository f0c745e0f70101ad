// The view switch: which routines a change of view runs, in order.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwin/ViewSwitch.h"

using ViewSwitch::Routine;
using R = Routine;

TEST(ViewSwitch, RunsEveryOtherHideRoutineThenTheShowRoutine) {
    struct Case {
        int from, to;
        std::vector<Routine> steps;
        int requests;  // edit-buffer requests the hide routines send
    };
    const Case cases[] = {
        // The first view after start-up hides views never shown.
        {0, 2, {R::HideBank, R::HideGenerator, R::HideMorpher, R::HideGlobal, R::ShowVoice}, 3},
        {2, 2, {}, 0},
        {1, 2, {R::HideBank, R::HideGenerator, R::HideMorpher, R::HideGlobal, R::ShowVoice}, 3},
        {2, 1, {R::HideVoice, R::HideGenerator, R::HideMorpher, R::HideGlobal, R::ShowBank}, 2},
        {2, 4, {R::HideVoice, R::HideBank, R::HideMorpher, R::HideGlobal, R::ShowGenerator}, 2},
        {2, 3, {R::HideVoice, R::HideBank, R::HideGenerator, R::HideGlobal, R::ShowMorpher}, 2},
        // The global settings view shows its panel; every other view hides it.
        {2, 5, {R::HideVoice, R::HideBank, R::HideGenerator, R::HideMorpher, R::ShowGlobal}, 3},
        {1, 5, {R::HideVoice, R::HideBank, R::HideGenerator, R::HideMorpher, R::ShowGlobal}, 3},
        {5, 5, {}, 0},
        {2, 0, {}, 0},
        {2, 6, {}, 0},
    };
    for (const Case& c : cases) {
        ViewSwitch::State state;
        if (c.from) state.OrganizeEdit(c.from);
        const std::vector<Routine> steps = state.OrganizeEdit(c.to);
        EXPECT_EQ(steps, c.steps) << c.from << " -> " << c.to;
        const int requests = int(std::count_if(steps.begin(), steps.end(), ViewSwitch::RequestsEditBuffer));
        EXPECT_EQ(requests, c.requests) << c.from << " -> " << c.to;
        const int shownAfter = c.steps.empty() ? c.from : c.to;
        EXPECT_EQ(state.Display_Type(), shownAfter) << c.from << " -> " << c.to;
    }
}

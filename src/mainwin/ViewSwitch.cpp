/*
 * Turns a change of view into a list of steps: OrganizeEdit records the new view and returns the
 * routines for the caller to run in order, and RequestsEditBuffer tells which hide steps also cost
 * a request to the instrument.
 */
#include "mainwin/ViewSwitch.h"

namespace ViewSwitch {

std::vector<Routine> State::OrganizeEdit(int view) {
    if (view == m_view || view < Banks || view > GlobalSettings) return {};
    // Recorded before the steps run, so asking for this view again meanwhile yields no steps.
    m_view = view;
    std::vector<Routine> steps;
    if (view != Voice) steps.push_back(Routine::HideVoice);
    if (view != Banks) steps.push_back(Routine::HideBank);
    if (view != Genetics) steps.push_back(Routine::HideGenerator);
    if (view != Morpher) steps.push_back(Routine::HideMorpher);
    // The global settings panel is a view like the others: shown by view 5,
    // hidden by every other.
    if (view != GlobalSettings) steps.push_back(Routine::HideGlobal);
    switch (view) {
    case Voice: steps.push_back(Routine::ShowVoice); break;
    case Banks: steps.push_back(Routine::ShowBank); break;
    case Genetics: steps.push_back(Routine::ShowGenerator); break;
    case Morpher: steps.push_back(Routine::ShowMorpher); break;
    case GlobalSettings: steps.push_back(Routine::ShowGlobal); break;
    default: break;
    }
    return steps;
}

// Showing Voice therefore brings three requests, showing Banks two.
bool RequestsEditBuffer(Routine routine) {
    return routine == Routine::HideBank || routine == Routine::HideGenerator || routine == Routine::HideMorpher;
}

}  // namespace ViewSwitch

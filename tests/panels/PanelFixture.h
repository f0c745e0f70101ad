#pragma once
// The panels over the editor's real services: the parameter table, a fresh
// edit buffer, the protocol and MIDI over the in-memory port (every message
// sent is read back), and the panels' view installed as the editor view
// and as the touch-slider panel.
#include <gtest/gtest.h>
#include "model/ModelState.h"

#include <QByteArray>
#include <QList>
#include <memory>

#include "EditorHarness.h"
#include "TestSeams.h"
#include "app/R12Services.h"
#include "controls/KnobFilm.h"
#include "controls/DrawnControl.h"
#include "midi/TouchSliderState.h"
#include "midi/MidiService.h"
#include "model/ModelAccess.h"
#include "model/PopupMenus.h"
#include "model/Clipboards.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"
#include "panels/ParameterGroupPanel.h"
#include "PanelsView.h"
#include "proto_wire.h"
#include "core/Preferences.h"

inline QByteArray ccMessage(int controller, int value) {
    return QByteArray{} + char(0xB0) + char(controller) + char(value);
}

// The four controller messages of one NRPN change on channel 1.
inline QList<QByteArray> nrpnMessages(int number, int value) {
    return {ccMessage(99, number / 128), ccMessage(98, number % 128), ccMessage(6, value / 128),
            ccMessage(38, value % 128)};
}

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (KnobFilm::KnobFilmImage_sm().isNull()) KnobFilm::Load_Knob_PH();
        Preferences::Reset();
        harness = EditorHarness::Builder().WithParameterTable().Build();
        ASSERT_TRUE(harness->Started());
        services = &harness->Services();
        follow = std::make_unique<EditBufferView>(services->State().Edit(), services->State().Current(),
                                                  services->State().CategoryLabels(), view);
        Model::Current().Edit().Load(ProgramImage());
        Model::Current().Edit().Show();
        wire.start(*services);
        harness->Keep(SeamScope<MidiHooks::SliderPanel>(services->Midi(), &MidiService::SetSliderPanel, &view));
        harness->Keep(SeamScope<Popup::PopupMenu>(Popup::Popups(), &popup));
        harness->OnTeardown([this] {
            panels.clear();
            follow.reset();
        });
    }
    void TearDown() override {
        harness.reset();
        wire.stop();
    }

    // A panel of a group and layer, registered with the view.
    ParameterGroupPanel& panel(int group, int layer = 0) {
        panels.push_back(std::make_unique<ParameterGroupPanel>(group, layer, parts()));
        ParameterGroupPanel& p = *panels.back();
        view.SetPanel(layer, group, &p);
        return p;
    }
    // What the panels use: the root's objects, the preferences.
    ParameterGroupPanel::Parts parts() const {
        Model::State& state = services->State();
        return {*state.Edits, Core::Current().Prefs, state.Params(), state.Edit(), state.Clips(), services->Midi(),
                *state.Sliders, state.Popups};
    }
    static int byte(int pos) { return ModelAccess::EditedProgram()->Byte(pos); }
    // A control's edit through the root's parameter path.
    void changeParameter(qint64 position, qint64 value) {
        services->State().Edits->Change(Model::ParameterEdits::Edit{position, value});
    }

    Wire wire;
    std::unique_ptr<EditorHarness> harness;
    R12Services* services = nullptr;
    PanelsView view;
    std::unique_ptr<EditBufferView> follow;
    ScriptedPopup popup;
    std::vector<std::unique_ptr<ParameterGroupPanel>> panels;
};

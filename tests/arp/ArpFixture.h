#pragma once
// The arpeggiator's windows over the editor's real services: the root's
// parameter path and MIDI over the in-memory port (every NRPN sent is read
// back as a number and a value), an edit buffer with known steps.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <memory>
#include <utility>

#include "EditorHarness.h"
#include "app/R12Services.h"
#include "controls/KnobFilm.h"
#include "model/EditBuffer.h"
#include "model/ModelState.h"
#include "model/ProgramFields.h"
#include "model/R12Module.h"
#include "proto_wire.h"

class ArpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table as the start builds it: the controls' ranges and value texts.
        harness = EditorHarness::Builder().WithParameterTable().Build();
        ASSERT_TRUE(harness->Started());
        services = &harness->Services();
        if (KnobFilm::KnobFilmImage_sm().isNull()) KnobFilm::Load_Knob_PH();
        wire.start(*services);
        QByteArray image(ProgramFields::Size, '\0');
        for (int k = 0; k < 32; ++k) {
            image[306 + k] = char(48 + k);       // layer A notes 48-79
            image[338 + k] = char(100);          // velocities
            image[818 + k] = char(60 + (k % 4)); // layer B notes 60-63
            image[850 + k] = char(k * 4);
        }
        image[296] = 1;   // arpeggiator of A on
        image[256] = 120; // tempo
        edit().Load(*ProgramImage::From(image));
        wire.clear();
    }
    void TearDown() override {
        harness.reset();
        wire.stop();
    }

    Model::State& state() { return services->State(); }
    EditBuffer& edit() { return state().Edit(); }
    int byte(int pos) { return edit().Program().Byte(pos); }

    // The NRPN changes sent since the last clear, as (number, value).
    QList<std::pair<int, int>> nrpns() const {
        QList<std::pair<int, int>> out;
        const QList<QByteArray> sent = wire.sent();
        for (qsizetype i = 0; i + 3 < sent.size(); ++i) {
            const auto cc = [&](qsizetype k, int controller) {
                return sent[k].size() == 3 && (quint8(sent[k][0]) & 0xF0) == 0xB0 && sent[k][1] == controller;
            };
            if (!(cc(i, 99) && cc(i + 1, 98) && cc(i + 2, 6) && cc(i + 3, 38))) continue;
            out.append({sent[i][2] * 128 + sent[i + 1][2], sent[i + 2][2] * 128 + sent[i + 3][2]});
            i += 3;
        }
        return out;
    }

    Wire wire;
    std::unique_ptr<EditorHarness> harness;
    R12Services* services = nullptr;
};

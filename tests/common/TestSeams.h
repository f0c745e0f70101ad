/*
 * Lets a test watch or answer, with a lambda, the calls that go out through the seams. The
 * functions are public members looked up at each call, so a test can set or swap one while its
 * object is installed. What the caller gets back when a function is unset differs from struct to
 * struct.
 */
#pragma once
// Scripted consumers of the program model's seams, for tests: each forwards
// to the function a test sets (an unset one does nothing). Install them with
// ModelSenders::SetSenders / Popup::Popups() / the model state's
// Edits, Sliders and Globals after the reset.
#include <functional>
#include <optional>

#include "SeamScope.h"
#include "model/PopupMenus.h"
#include "model/ModelSenders.h"
#include "model/PanelSenders.h"
#include "model/ParameterEdits.h"

// Both overrides return true whether or not a function is set, so a test can observe a send here
// but not refuse it.
struct ScriptedSenders : ModelSenders::ProgramSenders {
    std::function<void(const ProgramImage& program, bool show)> edit;
    std::function<void(const ProgramImage& program, int bank, int slot, bool update)> write;

    bool EditProgram(const ProgramImage& program, bool show) override {
        if (edit) edit(program, show);
        return true;
    }
    bool WriteProgram(const ProgramImage& program, int bank, int slot, bool update) override {
        if (write) write(program, bank, slot, update);
        return true;
    }
};

// The test's function chooses the menu's answer; without one the result is nullopt, the same as a
// function that picks nothing.
struct ScriptedPopup : Popup::PopupMenu {
    using Fn = std::function<std::optional<qint64>(const Popup::MenuItem&, const Popup::PopupPlace&)>;
    Fn fn;
    ScriptedPopup() = default;
    explicit ScriptedPopup(Fn f) : fn(std::move(f)) {}
    std::optional<qint64> PopUp(const Popup::MenuItem& root, const Popup::PopupPlace& where) override {
        return fn ? fn(root, where) : std::nullopt;
    }
};

// The two overloads have a function each: a test that sets only edit hears nothing of a MenuEdit.
struct ScriptedEdits : Model::ParameterEdits {
    std::function<void(const Edit&)> edit;
    std::function<void(const MenuEdit&)> menu;
    void Change(const Edit& e) override {
        if (edit) edit(e);
    }
    void Change(const MenuEdit& e) override {
        if (menu) menu(e);
    }
};

struct ScriptedSliders : Model::SliderSender {
    std::function<void(int slider, qint64 position, qint64 pressure)> slide;
    void Slide(int slider, qint64 position, qint64 pressure) override {
        if (slide) slide(slider, position, pressure);
    }
};

struct ScriptedGlobals : Model::GlobalSender {
    std::function<bool(qint64 nrpn, qint64 value)> send;
    std::function<void(qint64 value)> follow;
    // Here the test decides the result, and an unset function gives false, unlike the senders
    // above.
    bool Send(qint64 nrpn, qint64 value) override { return send && send(nrpn, value); }
    void FollowChannel(qint64 value) override {
        if (follow) follow(value);
    }
};

#pragma once
// Scripted consumers of the program model's seams, for tests: each forwards
// to the function a test sets (an unset one does nothing). Install them with
// ModuleNew::SetSenders / Declaration_Module::Popups() after the reset.
#include <functional>
#include <optional>

#include "model/Declaration_Module.h"
#include "model/ModuleNew.h"

struct ScriptedSenders : ModuleNew::ProgramSenders {
    std::function<void(int kind, int index, int menuKind, int nrpn, int value, bool flag)> param;
    std::function<void(QOR_PROGRAM& program, bool show)> edit;
    std::function<void(QOR_PROGRAM& program, int bank, int slot, bool update)> write;

    void ParamChange(int kind, int index, int menuKind, int nrpn, int value, bool flag) override {
        if (param) param(kind, index, menuKind, nrpn, value, flag);
    }
    void EditProgram(QOR_PROGRAM& program, bool show) override {
        if (edit) edit(program, show);
    }
    void WriteProgram(QOR_PROGRAM& program, int bank, int slot, bool update) override {
        if (write) write(program, bank, slot, update);
    }
};

struct ScriptedPopup : Declaration_Module::PopupMenu {
    using Fn = std::function<std::optional<qint64>(const Declaration_Module::MenuItem&, const Declaration_Module::PopupPlace&)>;
    Fn fn;
    ScriptedPopup() = default;
    explicit ScriptedPopup(Fn f) : fn(std::move(f)) {}
    std::optional<qint64> PopUp(const Declaration_Module::MenuItem& root, const Declaration_Module::PopupPlace& where) override {
        return fn ? fn(root, where) : std::nullopt;
    }
};

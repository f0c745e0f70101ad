/*
 * Applies what arrives from the instrument to the model. Parameter pairs go one by one into the
 * edit buffer, while bank and program numbers only move the current selection. ApplyProgramChoice
 * then loads the program at that selection, so the numbers have to be set before it runs.
 */
#include "protocol/ReceivedChanges.h"

#include <QDebug>
#include <exception>

#include "core/Declarations.h"
#include "core/R12Sysex.h"
#include "model/ModelState.h"
#include "model/CurrentProgram.h"
#include "model/R12Module.h"

namespace ReceivedChanges {

void FirePar(qint64 n, qint64 v) {
    // The range check comes before the narrowing to int: a pair such as 1024 and 5 stops here
    // without a table lookup.
    if (n < 0 || n > 1023 || v < 0 || v > 255) return;
    const auto pos = R12Module::PositionOfNRPN(static_cast<int>(n));
    Model::State* state = Model::Attached();
    if (!pos || !state || !state->Edit().Ready()) return;
    state->Edit().Apply(*pos, static_cast<int>(v));
}

void ApplyParameterChanges(const QList<QPair<qint64, qint64>>& pairs) {
    const Declarations::LoadingHold applying;
    for (const auto& [n, v] : pairs) {
        // The try sits inside the loop, so one failing pair does not end the batch.
        try {
            FirePar(n, v);
        } catch (const std::exception& e) {
            qWarning() << "received parameter" << n << "not applied:" << e.what();
        }
    }
}

void SetBank(qint64 bank) {
    if (R12Sysex::ValidBank(bank)) CurrentProgram::Bank() = bank;
}

void SetProgram(qint64 program) {
    if (R12Sysex::ValidProgram(program)) CurrentProgram::Program() = program;
}

void ApplyProgramChoice() {
    Model::State& state = Model::Current();
    const Model::Selection& at = state.Current();
    // The slot is checked before the store is asked for an image.
    const ProgramImage* stored = R12Sysex::ValidSlot(at.Bank, at.Program) ? state.Store().Image(at.Bank, at.Program) : nullptr;
    if (!stored) {
        qWarning() << "no stored program for bank" << at.Bank << "program" << at.Program;
        return;
    }
    try {
        // The instrument's own choice: it plays that program now.
        state.Edit().Load(*stored);
        // Reached only when Load did not throw.
        state.Edit().MarkReceived();
    } catch (const std::exception& e) {
        qWarning() << "received program choice not applied:" << e.what();
    }
}

}  // namespace ReceivedChanges

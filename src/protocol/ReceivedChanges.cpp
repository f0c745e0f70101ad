#include "protocol/ReceivedChanges.h"

#include <QDebug>
#include <exception>

#include "core/Declarations.h"
#include "core/R12Sysex.h"
#include "model/Declaration_Module.h"
#include "model/Program_Module.h"
#include "model/R12Module.h"

namespace ReceivedChanges {

void FirePar(qint64 n, qint64 v) {
    if (n < 0 || n > 1023 || v < 0 || v > 255) return;
    const auto pos = R12Module::PositionOfNRPN(static_cast<int>(n));
    const auto& edit = Declaration_Module::EVL_EDIT;
    if (!pos || !edit || !edit->OK()) return;
    edit->SetParamChange(*pos, static_cast<int>(v));
}

void ApplyParameterChanges(const QList<QPair<qint64, qint64>>& pairs) {
    const Declarations::GonotHold applying;
    for (const auto& [n, v] : pairs) {
        try {
            FirePar(n, v);
        } catch (const std::exception& e) {
            qWarning() << "received parameter" << n << "not applied:" << e.what();
        }
    }
}

void SetBank(qint64 bank) {
    if (R12Sysex::ValidBank(bank)) Program_Module::Cur_SBn = bank;
}

void SetProgram(qint64 program) {
    if (R12Sysex::ValidProgram(program)) Program_Module::Cur_SPr = program;
}

void ApplyProgramChoice() {
    const auto& edit = Declaration_Module::EVL_EDIT;
    const auto stored = Declaration_Module::Slot(Program_Module::Cur_SBn, Program_Module::Cur_SPr);
    if (!edit || !stored || !stored->OK() || !R12Sysex::ValidSlot(Program_Module::Cur_SBn, Program_Module::Cur_SPr)) {
        qWarning() << "no stored program for bank" << Program_Module::Cur_SBn << "program" << Program_Module::Cur_SPr;
        return;
    }
    try {
        edit->CopyFrom(*stored);
        edit->Display_Sound();
    } catch (const std::exception& e) {
        qWarning() << "received program choice not applied:" << e.what();
    }
}

}  // namespace ReceivedChanges

#pragma once
// The generator views' logic over a state of its own: every slot of banks
// 0-7 holds a program that tells it apart (bank 0's slot 7 stays empty), what
// the views send and tell is recorded.
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "core/Declarations.h"
#include "core/KeptFiles.h"
#include "generator/GeneratorRoot.h"
#include "generator/GeneticsControl.h"
#include "model/ProgramFields.h"
#include "model/ModelState.h"

namespace Generators::Testing {
// A program whose bytes tell it apart: its name "P <bank> <program>".
inline ProgramImage program(int bank, int slot) {
    ProgramImage p;
    for (int i = 0; i < ProgramImage::Size; ++i) p.SetByte(i, (i * 7 + bank * 13 + slot) & 0x7F);
    const QByteArray name = QStringLiteral("P %1 %2").arg(bank).arg(slot).toLatin1().leftJustified(20, ' ');
    for (int i = 0; i < 20; ++i) p.SetByte(402 + i, name[i]);
    p.SetByte(ProgramFields::CategoryByte, 3);
    p.SetByte(296, 0);
    p.SetByte(808, 0);
    return p;
}

// What the views send: each program with LoadingNow as it stood at the send.
struct Sent {
    ProgramImage image;
    bool gonot;
};

class GeneratorViews : public ::testing::Test {
protected:
    Model::StateScope scope;
    Model::State& state = scope.state();
    // The views' settings files, in a folder and under a register of their own.
    QTemporaryDir settingsDir;
    KeptFiles::Register files;
    const QString settingsFolder = settingsDir.path() + QStringLiteral("/panels/");
    GeneratorRoot generators{state.Store(), state.Params(), Core::Current().LoadFlag, {files, settingsFolder}};
    std::vector<Sent> sent;
    QStringList notices;
    Audition audition = [this](const ProgramImage& p) { sent.push_back({p, Declarations::LoadingNow}); };
    Notice notice = [this](const QString& text) { notices << text; };
    static constexpr int EmptySlot = 7;  // bank 0's only empty slot

    void SetUp() override {
        for (int bank = 0; bank < 8; ++bank)
            for (int slot = 0; slot < 99; ++slot)
                if (!(bank == 0 && slot == EmptySlot)) state.Store().Put(bank, slot, program(bank, slot));
    }
};

}  // namespace Generators::Testing

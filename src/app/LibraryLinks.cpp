#include "app/LibraryLinks.h"

#include "commands/CommandsState.h"
#include "commands/ModPop.h"
#include "model/ModelState.h"
#include "model/ProgramClipboard.h"
#include "protocol/FileServices.h"
#include "protocol/VOD_MIDI_Module.h"
#include "protocol/ZZZZZ_Dumps.h"

class LibraryLinks::Effects final : public drag_Class_Prg::Effects {
public:
    bool WriteProgram(const ProgramImage& program, qint64 bank, qint64 slot) override {
        return ZZZZZ::Send_Write_Program(QOR_PROGRAM(program), bank, slot, true);
    }
    bool Ask(const QString& question) override {
        MessageBoxService* boxes = FileServices::Messages();
        return boxes && boxes->ask(question, false, true, true) == 1;
    }
    void Tell(const QString& text) override { FileServices::Tell(text); }
};

class LibraryLinks::Clipboard final : public ModPop::Clipboard {
public:
    explicit Clipboard(Model::State& state) : m_state(state) {}
    void CopyOne(const QOR_PROGRAM& program) override {
        if (program.OK()) clip().Set({program.Image()});
    }
    void CopyEdit() override { VOD_MIDI_Module::req_DUMP_toCOPY(); }
    void PasteToEdit() override {
        if (clip().Count() > 0) ZZZZZ::Send_Edit_Program(QOR_PROGRAM(clip().Programs().front()), true);
    }
    void PasteToBank(qint64 bank, qint64 program) override {
        const auto write = LibraryTransfers::copy_PasteToBank(clip(), m_state.Store(), bank, program);
        // The confirmed write queue comes with the bank manager.
        if (write && m_state.BankWrites) m_state.BankWrites->Queue(*write);
    }
    QString RangeString(bool full) const override { return m_state.Library().Clip().RangeString(full); }

private:
    ProgramClipboard& clip() { return m_state.Library().Clip(); }
    Model::State& m_state;
};

LibraryLinks::LibraryLinks(Model::State& state)
    : m_state(state), m_effects(std::make_unique<Effects>()), m_clipboard(std::make_unique<Clipboard>(state)) {}

void LibraryLinks::Install() {
    m_state.DragP().SetEffects(m_effects.get());
    Commands::Current().Library = m_clipboard.get();
}

LibraryLinks::~LibraryLinks() {
    Commands::State* commands = Commands::Attached();
    if (commands && commands->Library == m_clipboard.get()) commands->Library = nullptr;
    m_state.DragP().SetEffects(nullptr);
}

void LibraryLinks::TakeEditBuffer(const QOR_PROGRAM& program) { m_clipboard->CopyOne(program); }

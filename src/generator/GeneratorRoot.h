#pragma once
// The generator's objects of a run: the offspring of the last generation and
// the top offspring, the steps of the last morph, and the generators of the
// "Program Genetics" and "Morpher" views, each with its own exclusions,
// settings and (the morpher's) start and end. Made by the composition root
// over the model's store and parameter table; the root hands the drag broker
// the offspring (Target).
#include <vector>

#include "generator/ProgramGenerator.h"
#include "generator/GeneticsControl.h"
#include "generator/MorphSteps.h"
#include "generator/Offspring.h"
#include "generator/OffspringTarget.h"

class ProgramStore;
namespace R12Module {
class ParamTable;
}

class GeneratorRoot {
public:
    // loading: the run's flag of values the editor loads itself; settings:
    // the folder of the views' settings files (none: they are neither read
    // nor written).
    GeneratorRoot(ProgramStore& store, const R12Module::ParamTable& params, Core::State::Loading& loading,
                  KeptFiles::Folder settings = {});
    GeneratorRoot(const GeneratorRoot&) = delete;
    GeneratorRoot& operator=(const GeneratorRoot&) = delete;

    Offspring& Kids() { return m_kids; }
    const Offspring& Kids() const { return m_kids; }
    MorphSteps& Morphers() { return m_morphers; }
    const MorphSteps& Morphers() const { return m_morphers; }
    ProgramGenerator& GeneticsGenerator() { return m_geneticsGen; }
    ProgramGenerator& MorpherGenerator() { return m_morpherGen; }
    // What the views' controls work on.
    Generators::Programs Programs() { return {m_store, m_kids, m_morphers, m_loading}; }
    // The offspring as the drag broker reaches them.
    KidsTarget& Target() { return m_kidsTarget; }
    // What a generator of this run works on (a pad makes its own generator
    // with these).
    ProgramGenerator::Links Links();
    // Copies of the top offspring, in order.
    std::vector<ProgramImage> TopKids() const;

    // Back to the start: no offspring, no morph steps, the generators as new.
    void Reset();

private:

    ProgramStore& m_store;
    const R12Module::ParamTable& m_params;
    Core::State::Loading& m_loading;
    KeptFiles::Folder m_settings;
    Offspring m_kids;
    OffspringTarget m_kidsTarget{m_kids};
    MorphSteps m_morphers;
    ProgramGenerator m_geneticsGen;
    ProgramGenerator m_morpherGen;
};

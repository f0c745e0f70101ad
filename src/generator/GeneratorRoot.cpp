/*
 * Owns the run's offspring, morph steps and two generators; both generators point to the same
 * lists, which Reset empties before it resets them.
 */
#include "generator/GeneratorRoot.h"

// Links() runs during initialisation, so the settings and lists it uses must stay declared before
// the generators.
GeneratorRoot::GeneratorRoot(ProgramStore& store, const R12Module::ParamTable& params, Core::State::Loading& loading,
                             KeptFiles::Folder settings)
    : m_store(store),
      m_params(params),
      m_loading(loading),
      m_settings(std::move(settings)),
      m_geneticsGen(Links()),
      m_morpherGen(Links()) {}

ProgramGenerator::Links GeneratorRoot::Links() { return {&m_store, &m_kids, &m_morphers, &m_params, m_settings}; }

std::vector<ProgramImage> GeneratorRoot::TopKids() const {
    std::vector<ProgramImage> top;
    top.reserve(size_t(m_kids.TopCount()));
    for (int i = 0; i < m_kids.TopCount(); ++i) top.push_back(*m_kids.Top(i));
    return top;
}

void GeneratorRoot::Reset() {
    m_kids.ClearKids();
    m_kids.ClearTop();
    m_morphers.Clear();
    m_geneticsGen.Reset();
    m_morpherGen.Reset();
}

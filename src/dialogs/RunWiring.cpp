/*
 * Points the engine's options at a run's stop request and observer on construction and sets both
 * to null on destruction, so the engine keeps no pointer to them afterward.
 */
#include "dialogs/RunWiring.h"

#include "engine/CPurgeEngine.h"

namespace kelvex {

RunWiring::RunWiring(CPurgeEngine& engine, const StopRequest& stop, IProgressObserver& observer)
    : m_engine(engine) {
    m_engine.options.stopRequest = &stop;
    m_engine.options.progress = &observer;
}

RunWiring::~RunWiring() {
    m_engine.options.progress = nullptr;
    m_engine.options.stopRequest = nullptr;
}

}  // namespace kelvex

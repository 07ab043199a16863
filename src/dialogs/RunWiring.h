#pragma once

namespace kelvex {

class CPurgeEngine;
class IProgressObserver;
class StopRequest;

// Gives an engine the stop request and the observer of one run for as long as it lives, and
// takes both back when it goes: the engine outlives the run it was watched for.
class RunWiring {
public:
    RunWiring(CPurgeEngine& engine, const StopRequest& stop, IProgressObserver& observer);
    ~RunWiring();
    RunWiring(const RunWiring&) = delete;
    RunWiring& operator=(const RunWiring&) = delete;

private:
    CPurgeEngine& m_engine;
};

}  // namespace kelvex

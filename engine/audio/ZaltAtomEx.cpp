/*
 * Holds the middleware-wide state in one static object and drives the per-frame step. Registering
 * a configuration replaces the stored one and resizes the game variables to match it. Stepped
 * objects add themselves to a list, and the first to join under a running engine installs the
 * phase hook that walks it.
 */
#include "engine/audio/ZaltAtomEx.h"

#include <algorithm>
#include <vector>

#include "engine/audio/ZaltAtomExCategory.h"
#include "engine/audio/ZaltAtomExGameVariables.h"
#include "engine/audio/ZaltManifestFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace QuorvEngine {

namespace {

struct MiddlewareState
{
    bool initialized = false;
    bool acfRegistered = false;
    ZaltAtomConfig config;
    std::vector<ZaltAtomStepped*> stepped;
    int64_t steps = 0;
};

MiddlewareState& State()
{
    static MiddlewareState s_state;
    return s_state;
}

// The frame's step walks a list that only changes when a source or movie player is made or destroyed,
// so a frame that makes none allocates nothing here.
void StepAll()
{
    MiddlewareState& state = State();
    const double seconds = Time::unscaledDeltaTime();
    // Indexing and rereading the size keep the walk valid if a step makes a new stepped object and
    // the list reallocates; that object is then stepped in the same pass.
    for (size_t i = 0; i < state.stepped.size(); ++i)
        state.stepped[i]->MiddlewareStep(seconds);
    ++state.steps;
}

}  // namespace

bool ZaltAtomEx::IsInitialized() { return State().initialized; }

void ZaltAtomEx::Initialize() { State().initialized = true; }

void ZaltAtomEx::Finalize()
{
    // The stepped list and step count are left alone: those objects are still alive and leave the
    // list in their destructors.
    MiddlewareState& state = State();
    state.initialized = false;
    state.acfRegistered = false;
    state.config = ZaltAtomConfig();
    ZaltAtomExCategory::Reset();
    ZaltAtomExGameVariables::Reset(0);
}

bool ZaltAtomEx::RegisterAcf(const std::string& path)
{
    // Read into a local first, so a failed read leaves the registered configuration and the
    // variables' values untouched.
    ZaltAtomConfig config;
    if (ReadManifestFile(path, "ZaltAtomEx.RegisterAcf", "middleware configuration", ReadAtomConfig, config) !=
        ZaltManifestRead::kRead)
        return false;
    MiddlewareState& state = State();
    state.config = std::move(config);
    state.acfRegistered = true;
    ZaltAtomExGameVariables::Reset(state.config.gameVariables.size());
    return true;
}

bool ZaltAtomEx::isAcfRegistered() { return State().acfRegistered; }

const ZaltAtomConfig& ZaltAtomEx::config() { return State().config; }

void ZaltAtomEx::AddStepped(ZaltAtomStepped* stepped)
{
    MiddlewareState& state = State();
    state.stepped.push_back(stepped);
    // The state's address is the hook's key, which keeps it to one hook per engine however many
    // objects join. Without an engine the object is only listed, and a later join installs the
    // hook.
    if (Engine* engine = Engine::Current(); engine != nullptr && !engine->HasPhaseHook(Engine::Phase::kNetwork, &state))
        engine->AddPhaseHook(Engine::Phase::kNetwork, &state, StepAll);
}

void ZaltAtomEx::RemoveStepped(ZaltAtomStepped* stepped) { std::erase(State().stepped, stepped); }

int64_t ZaltAtomEx::stepCount() { return State().steps; }

}  // namespace QuorvEngine

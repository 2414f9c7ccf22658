#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// Opens asset bundles by file name, one at a time, for callers that want the bundle itself. The game
// master creates it on its own entity at start-up. The request queue and the bundle search come with
// the full loader.
class SimpleBundleLoader : public QuorvEngine::Component
{
    QUORV_TYPE(SimpleBundleLoader, QuorvEngine::Component)

public:
    enum class OperationState : uint32_t
    {
        kWaiting = 1,
        kRunning = 2,
        kQuiting = 4,
    };

    static constexpr int32_t c_numLoadRequests = 8;

    // Adds the loader to the parent entity and makes it the instance; refuses a second loader and a
    // missing parent.
    static void Create(QuorvEngine::Entity* parent);
    static SimpleBundleLoader* Instance() { return s_instance; }

    void Init();
    // True when any bit of the given state is set.
    bool HasState(OperationState state) const { return (m_opState & static_cast<uint32_t>(state)) != 0; }

protected:
    void OnDestroy() override;

private:
    static inline SimpleBundleLoader* s_instance = nullptr;
    uint32_t m_opState = static_cast<uint32_t>(OperationState::kWaiting);
};

#pragma once

#include <cstdint>
#include <string>

#include "actors/HighlightableObjectBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A highlight relay: when its hotspot is selected it also selects the highlights of the tagged nodes
// whose tag name starts with its channel prefix.
class FW_ParallelHighlight : public QuorvEngine::Component
{
    QUORV_TYPE(FW_ParallelHighlight, QuorvEngine::Component)

public:
    void Trigger(bool enable);

    QuorvEngine::Ref<HighlightableObjectBase> m_highlight;
    // Set by the hotspot the first time it selects through this relay; never cleared.
    bool m_send = false;
    std::string m_channelPrefix;

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    // Each relay is reached at most once per selection, so prefixes that reach each other (or a relay
    // that reaches itself) end instead of relaying without end.
    void Relay(bool enable, uint32_t selection);

    uint32_t m_lastSelection = 0;
    static inline uint32_t s_selection = 0;
};

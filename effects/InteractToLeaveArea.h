#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FW_Hotspot;
namespace QuorvEngine {
class Collider;
}

// An area that offers the single verb of a hotspot as a prompt to leave: walking in shows the prompt
// on the free-roam HUD, walking out hides it.
class InteractToLeaveArea : public QuorvEngine::Component
{
    QUORV_TYPE(InteractToLeaveArea, QuorvEngine::Component)

public:
    // Why the prompt cannot show, or empty when it can.
    static const char* Refusal(const FW_Hotspot* hotspot);

    std::string m_text;
    std::string m_textKey;
    std::string m_textSheet;
    QuorvEngine::Ref<FW_Hotspot> m_hotspot;

protected:
    void Start() override;
    void OnTriggerEnter(QuorvEngine::Collider* other) override;
    void OnTriggerExit(QuorvEngine::Collider* other) override;
    bool TakesFrameSteps() const override { return false; }
};

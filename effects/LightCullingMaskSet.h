#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "game/master/eGameMode.h"

// On a light's node: the culling masks the light switches between on the story event
// "lightcullingmask [set] index", and the one it takes in free roam. A location gives its main
// directional light two sets, with and without the character layers.
class LightCullingMaskSet : public QuorvEngine::Component
{
    QUORV_TYPE(LightCullingMaskSet, QuorvEngine::Component)

public:
    static constexpr std::string_view c_eventKey = "lightcullingmask";

    std::vector<int32_t> m_maskSets;
    // An event naming a set reaches only the component of exactly that name.
    std::string m_setName;
    int32_t m_freeroamDefaultIndex = 0;
    QuorvEngine::Ref<QuorvEngine::Light> m_light;

    void OnMaskEvent(const std::string& parameters);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ModeChanged(eGameMode newMode, eGameMode previousMode);
    void Apply(int32_t index);
    bool m_listening = false;
};

#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

// Beside a light: the story event "toggle lights" switches it on or off, and the level-operation log
// keeps its state for a checkpoint load.
class LightToggle : public QuorvEngine::Component
{
    QUORV_TYPE(LightToggle, QuorvEngine::Component)

public:
    static constexpr std::string_view c_eventParam = "lights";

    QuorvEngine::Ref<QuorvEngine::Light> m_light;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnToggle(const std::string& parameters);
    void Restore(int32_t value);
    void File();
    bool m_listening = false;
};

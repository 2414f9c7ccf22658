#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A damaged windshield: the scene's animation sets the damage, the indent and the damage frame; changes
// go to the outer and inner windshield materials, the frame picking its diffuse, normal and specular
// textures.
class WindshieldController : public QuorvEngine::Component
{
    QUORV_TYPE(WindshieldController, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Material> m_windshieldMaterial;
    QuorvEngine::Ref<QuorvEngine::Material> m_innerWindshieldMaterial;
    float m_damage = 0.0f;
    float m_indent = 0.0f;
    int32_t m_damageFrame = 0;
    float m_previousDamage = -1.0f;
    float m_previousIndent = -1.0f;
    int32_t m_previousFrame = -1;
    std::vector<QuorvEngine::Ref<QuorvEngine::Texture2D>> m_diffuseAnim;
    std::vector<QuorvEngine::Ref<QuorvEngine::Texture2D>> m_normalAnim;
    std::vector<QuorvEngine::Ref<QuorvEngine::Texture2D>> m_specAnim;

protected:
    void Start() override;
    void Update() override;

private:
    void SetFloat(const char* name, float value) const;
    void ShowFrame(int32_t frame);
};

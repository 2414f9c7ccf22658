#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

// Tears, wet skin and red eyes on a crying character: the strengths the content sets go to the head's
// crying material and the eyes' red-eye material every frame.
class CryController : public QuorvEngine::Component
{
    QUORV_TYPE(CryController, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Material> m_headMaterial;
    QuorvEngine::Ref<QuorvEngine::Material> m_eyeMaterial;
    QuorvEngine::Ref<QuorvEngine::SkinnedMeshRenderer> m_head;
    QuorvEngine::Ref<QuorvEngine::SkinnedMeshRenderer> m_eyes;
    float m_tearFade = 0.0f;
    float m_wetFade = 0.0f;
    float m_redFade = 0.0f;
    float m_redEyeWell = 0.0f;

protected:
    void Start() override;
    void Update() override;
};

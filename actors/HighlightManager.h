#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Renderer.h"

class HighlightableObjectBase;
class HighlightableObject;
class StenciledEdgeDetection;

// The single highlight renderer of a level, on the main camera's node beside the stencilled edge
// effect. Selecting a highlightable flags its materials for the highlight pass, draws its
// semi-transparent parts into the occlusion buffer and switches the effect on in the object's mode;
// deselecting any selected object removes every highlight.
class HighlightManager : public QuorvEngine::Component
{
    QUORV_TYPE(HighlightManager, QuorvEngine::Component)

public:
    enum class HighlightMode : int32_t
    {
        kOutline = 0,
        kHatch = 1,
        kPaper = 2,
        kOutlineHatch = 3,
        kOutlinePaper = 4,
    };
    // The effect's pass for highlights with semi-transparent parts.
    static constexpr int32_t c_semiTransparentPass = 5;
    static constexpr const char* c_occlusionShader = "Hidden/WriteHighlightIntoOcclusion";
    static constexpr const char* c_bufferName = "OutlineTransparent";

    static HighlightManager* Instance() { return s_highlightManager; }

    void SelectObject(HighlightableObjectBase* hlo);
    void DeselectObject(HighlightableObjectBase* hlo);
    // Deselects the first selected highlightable object, when any.
    void DeselectAll();
    void DrawMe(HighlightableObjectBase* /*hlo*/) {}

    QuorvEngine::Ref<QuorvEngine::Texture2D> m_hatchTexture;
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_noiseTexture;
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_outlineNoiseTexture;
    float m_objectJitter = 1.8f;
    float m_characterJitter = 0.6f;
    std::vector<QuorvEngine::Ref<HighlightableObjectBase>> m_selectedObject;
    QuorvEngine::Ref<HighlightableObject> m_selectedObjectHlo;
    QuorvEngine::Ref<QuorvEngine::Material> m_highlightMaterial;
    bool m_isCharacter = false;
    // Handles, so a renderer unloaded while highlighted is skipped.
    std::vector<QuorvEngine::Ref<QuorvEngine::Renderer>> m_selectedRenderers;
    static inline HighlightManager* s_highlightManager = nullptr;
    QuorvEngine::Ref<StenciledEdgeDetection> m_edgeDetection;
    QuorvEngine::Ref<QuorvEngine::CommandBuffer> m_commandBuffer;
    bool m_hadSemiTrans = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Selected(const HighlightableObjectBase* hlo) const;
    // Empties the selection and removes every highlight.
    void ClearSelection();
    void FlagRenderers(QuorvEngine::Entity& node);
    void FlagMaterial(QuorvEngine::Renderer& renderer, QuorvEngine::Material& material, int32_t subMesh, bool skinned);
    void SetEffectOn(bool on);
};
QUORV_DECLARE_TYPE(HighlightManager::HighlightMode)

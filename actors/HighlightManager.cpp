/*
 * Highlights selected objects by marking their materials and switching on an edge detection
 * effect. SelectObject records the selection, sets up the effect and walks the node tree through
 * FlagRenderers and FlagMaterial, which also queue extra draws for some materials. ClearSelection
 * undoes this from the stored renderer list, and both deselect methods end there. Start must have
 * run for the effect and the draw material to be available.
 */
#include "actors/HighlightManager.h"

#include <algorithm>

#include "actors/HighlightableObject.h"
#include "camera/BrimorMainCamera.h"
#include "effects/StenciledEdgeDetection.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "foundation/util/CallRecorder.h"

// SelectObject casts these values straight to the effect's pass number, so their order must match
// the passes.
QUORV_REGISTER_ENUM(HighlightManager::HighlightMode, "HighlightManager+HighlightMode")
{
    using M = HighlightManager::HighlightMode;
    type.Add("kOutline", M::kOutline)
        .Add("kHatch", M::kHatch)
        .Add("kPaper", M::kPaper)
        .Add("kOutlineHatch", M::kOutlineHatch)
        .Add("kOutlinePaper", M::kOutlinePaper);
}

QUORV_REGISTER_TYPE(HighlightManager, "HighlightManager", QuorvEngine::Component)
{
    type.Field("m_hatchTexture", &HighlightManager::m_hatchTexture);
    type.Field("m_noiseTexture", &HighlightManager::m_noiseTexture);
    type.Field("m_outlineNoiseTexture", &HighlightManager::m_outlineNoiseTexture);
    type.Field("m_objectJitter", &HighlightManager::m_objectJitter);
    type.Field("m_characterJitter", &HighlightManager::m_characterJitter);
}

using QuorvEngine::CameraEvent;

void HighlightManager::Awake()
{
    m_selectedRenderers.clear();
    // The latest instance to wake takes the shared pointer.
    s_highlightManager = this;
}

void HighlightManager::Start()
{
    m_edgeDetection = QuorvEngine::Ref<StenciledEdgeDetection>(GetComponent<StenciledEdgeDetection>());
    if (StenciledEdgeDetection* effect = m_edgeDetection.get())
    {
        effect->SetTextures(m_hatchTexture.get(), m_noiseTexture.get(), m_outlineNoiseTexture.get());
        // The effect stays off until something is selected.
        effect->SetEnabled(false);
    }
    m_highlightMaterial = QuorvEngine::Ref<QuorvEngine::Material>(QuorvEngine::Material::CreateForShader(c_occlusionShader));
}

// Takes the command buffer off the main camera and drops it. The next SelectObject then finds none
// and creates and attaches a new one.
void HighlightManager::OnDisable()
{
    QuorvEngine::Camera* camera = BrimorMainCamera::main();
    if (!m_commandBuffer || camera == nullptr)
        return;
    camera->RemoveCommandBuffer(CameraEvent::AfterGBuffer, m_commandBuffer.get());
    m_commandBuffer = QuorvEngine::Ref<QuorvEngine::CommandBuffer>();
}

void HighlightManager::OnDestroy()
{
    // A later instance may have taken the pointer over, and its entry must survive this one's
    // destruction.
    if (s_highlightManager == this)
        s_highlightManager = nullptr;
}

// Compares live references, so an entry whose object is gone reads as null. Callers reject a null
// argument first, since it would match such an entry.
bool HighlightManager::Selected(const HighlightableObjectBase* hlo) const
{
    for (const auto& selected : m_selectedObject)
        if (selected.get() == hlo)
            return true;
    return false;
}

void HighlightManager::SetEffectOn(bool on)
{
    if (StenciledEdgeDetection* effect = m_edgeDetection.get())
        effect->SetEnabled(on);
}

// Adds an object to the selection and makes it the one that drives the effect's settings. Null and
// already selected objects are ignored. Earlier entries and their flagged renderers stay until
// ClearSelection, but draws queued for them are dropped when the buffer is cleared.
void HighlightManager::SelectObject(HighlightableObjectBase* hlo)
{
    if (hlo == nullptr || Selected(hlo))
        return;
    if (!m_commandBuffer)
    {
        m_commandBuffer = QuorvEngine::Ref<QuorvEngine::CommandBuffer>(QuorvEngine::CommandBuffer::Create(c_bufferName));
        if (QuorvEngine::Camera* camera = BrimorMainCamera::main())
            camera->AddCommandBuffer(CameraEvent::AfterGBuffer, m_commandBuffer.get());
    }
    else
        m_commandBuffer->Clear();

    m_selectedObject.emplace_back(hlo);
    HighlightableObject* object = QuorvEngine::AsRegistered<HighlightableObject>(hlo);
    m_selectedObjectHlo = QuorvEngine::Ref<HighlightableObject>(object);
    m_isCharacter = QuorvEngine::AsRegistered<HighlightableCharacter>(hlo) != nullptr;
    StenciledEdgeDetection* effect = m_edgeDetection.get();
    if (effect != nullptr)
        effect->m_outlineJitter = m_isCharacter ? m_characterJitter : m_objectJitter;
    // Without a HighlightableObject there is no mode to read, so the effect goes off while the
    // entry stays selected.
    if (object == nullptr)
    {
        SetEffectOn(false);
        return;
    }
    const HighlightMode mode = object->m_highlightMode;
    if (effect != nullptr && (mode == HighlightMode::kHatch || mode == HighlightMode::kOutlineHatch))
        effect->m_hatchScale = object->m_hatchScale;

    // Reset before the walk, because FlagMaterial raises it and the pass choice below reads it.
    m_hadSemiTrans = false;
    QuorvEngine::Entity* node = hlo->entity();
    // For a character the walk starts one level up, so renderers on sibling nodes are flagged as
    // well.
    if (m_isCharacter && node->transform()->parent() != nullptr)
        node = node->transform()->parent()->entity();
    FlagRenderers(*node);
    if (effect != nullptr)
    {
        // One semi-transparent material anywhere in the walk replaces the object's own mode with
        // the semi-transparent pass.
        effect->SetActivePass(m_hadSemiTrans ? c_semiTransparentPass : static_cast<int32_t>(mode));
        effect->SetEnabled(true);
    }
}

// Walks depth first and flags the renderer on each active node. An inactive node ends the walk for
// its whole subtree.
void HighlightManager::FlagRenderers(QuorvEngine::Entity& node)
{
    if (!node.activeInHierarchy())
        return;
    if (QuorvEngine::Renderer* renderer = node.GetComponent<QuorvEngine::Renderer>())
    {
        // Remembered so that ClearSelection can reset the mask without walking the tree again.
        m_selectedRenderers.emplace_back(renderer);
        const bool skinned = QuorvEngine::AsRegistered<QuorvEngine::SkinnedMeshRenderer>(renderer) != nullptr;
        const auto& materials = renderer->materials();
        const HighlightableObject* object = m_selectedObjectHlo.get();
        const int32_t count = static_cast<int32_t>(materials.size());
        // A meshIndex of -1 means every material of the renderer.
        if (object == nullptr || object->meshIndex == -1)
        {
            for (int32_t i = 0; i < count; ++i)
                if (QuorvEngine::Material* material = materials[static_cast<size_t>(i)].get())
                    FlagMaterial(*renderer, *material, i, skinned);
        }
        else if (count > 0)
        {
            // An index out of range falls back to the first material: with 3 materials, 2 is kept
            // while 5 or -2 becomes 0.
            const int32_t index = object->meshIndex >= 0 && object->meshIndex < count ? object->meshIndex : 0;
            if (QuorvEngine::Material* material = materials[static_cast<size_t>(index)].get())
                FlagMaterial(*renderer, *material, index, skinned);
        }
    }
    QuorvEngine::Transform* transform = node.transform();
    for (int32_t i = 0; i < transform->childCount(); ++i)
        FlagRenderers(*transform->GetChild(i)->entity());
}

void HighlightManager::FlagMaterial(QuorvEngine::Renderer& renderer, QuorvEngine::Material& material, int32_t subMesh, bool skinned)
{
    // Set before the early return, so skinned and opaque materials are marked too. ClearSelection
    // puts it back to 0.
    material.SetFloat("_HighlightMask", 2.0f);
    // Only unskinned materials with a _Mode above 1 go on to the extra draw; a value of 1 stops
    // here, 2 continues.
    if (skinned || !material.HasProperty("_Mode") || material.GetFloat("_Mode") <= 1.0f)
        return;
    m_hadSemiTrans = true;
    if (m_commandBuffer && m_highlightMaterial)
        m_commandBuffer->DrawRenderer(&renderer, m_highlightMaterial.get(), subMesh);
}

// Deselecting one object clears the whole selection, including other entries. An object that is
// not selected changes nothing.
void HighlightManager::DeselectObject(HighlightableObjectBase* hlo)
{
    if (hlo == nullptr || !Selected(hlo))
        return;
    hlo->m_isSelected = false;
    ClearSelection();
}

void HighlightManager::ClearSelection()
{
    m_selectedObject.clear();
    m_selectedObjectHlo = QuorvEngine::Ref<HighlightableObject>();
    m_isCharacter = false;
    SetEffectOn(false);
    // The buffer is emptied but stays on the camera for the next selection.
    if (m_commandBuffer)
        m_commandBuffer->Clear();
    // A renderer unloaded while highlighted reads as none and is passed over.
    for (const auto& held : m_selectedRenderers)
        if (QuorvEngine::Renderer* renderer = held.get())
            for (const auto& material : renderer->materials())
                if (material)
                    material->SetFloat("_HighlightMask", 0.0f);
    m_selectedRenderers.clear();
}

void HighlightManager::DeselectAll()
{
    CallRecorder::Record("HighlightManager.DeselectAll");
    // With nothing selected, the effect and the materials are left untouched.
    if (m_selectedObject.empty())
        return;
    // A first entry whose object is gone still takes the highlights with it.
    if (HighlightableObjectBase* first = m_selectedObject.front().get())
        DeselectObject(first);
    else
        ClearSelection();
}

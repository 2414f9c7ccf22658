/*
 * Start gathers the mesh's materials whose shader name matches the dream-fire shader, and Update
 * writes the current strength into those still alive.
 */
#include "effects/DorvinaOnFireController.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(DorvinaOnFireController, "DorvinaOnFireController", QuorvEngine::Component)
{
    type.Field("m_fireMaterials", &DorvinaOnFireController::m_fireMaterials);
    type.Field("m_skinnedMesh", &DorvinaOnFireController::m_skinnedMesh);
    type.Field("fireStrength", &DorvinaOnFireController::m_fireStrength);
}

void DorvinaOnFireController::Start()
{
    // The list is also a registered field, so it is emptied before the scan to keep loaded entries
    // from mixing with found ones. With no mesh it stays empty and Update does nothing.
    m_fireMaterials.clear();
    QuorvEngine::SkinnedMeshRenderer* mesh = m_skinnedMesh.get();
    if (mesh == nullptr)
        return;
    for (const QuorvEngine::Ref<QuorvEngine::Material>& material : mesh->materials())
        if (material && material->shader == "Brimor/Characters/VMRCharacterDreamFire")
            m_fireMaterials.push_back(material);
}

void DorvinaOnFireController::Update()
{
    for (const QuorvEngine::Ref<QuorvEngine::Material>& material : m_fireMaterials)
        if (QuorvEngine::Material* found = material.get())
            found->SetFloat("_FireStrength", m_fireStrength);
}

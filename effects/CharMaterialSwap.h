#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Renderer.h"

// On a character rig: slots of its body renderer wear another material while every listed story
// variable is set, and go back to the material they were authored with otherwise. The character's
// controller asks for it once the rig exists; the story event "evaluate material" and a checkpoint
// load ask again.
class CharMaterialSwap : public QuorvEngine::Component
{
    QUORV_TYPE(CharMaterialSwap, QuorvEngine::Component)

public:
    static constexpr std::string_view c_eventParam = "material";

    struct MaterialConditions
    {
        int32_t m_materialIdx = -1;
        std::vector<std::string> m_variables;
        QuorvEngine::Ref<QuorvEngine::Material> m_material;
        // The slot's material found at initialisation.
        QuorvEngine::Ref<QuorvEngine::Material> m_defaultMaterial;
    };
    QUORV_DECLARE_NESTED_TYPE(MaterialConditions)

    QuorvEngine::Ref<QuorvEngine::Renderer> m_meshToChange;
    std::vector<MaterialConditions> m_extraMaterials;
    bool m_inited = false;

    void Evaluate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Initialize();
    void OnEvaluate(const std::string& parameters);
    void Restore(int32_t value);
    bool m_listening = false;
};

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

class GameStateObjectModel;

// Puts other materials into slots of a renderer when story variables hold given values: at the
// level's start, whenever one of its variables changes, or on the story event "evaluate material".
// A condition that no longer holds leaves its slot as it is; the level-operation log brings the
// swap back at a checkpoint load.
class MaterialSwap : public QuorvEngine::Component
{
    QUORV_TYPE(MaterialSwap, QuorvEngine::Component)

public:
    static constexpr std::string_view c_eventParam = "material";

    enum class eSwapConditions : int32_t
    {
        kStart = 0,
        kOnValueChange = 1,
        kOnEvent = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(eSwapConditions)

    struct MaterialConditions
    {
        int32_t m_materialIdx = -1;
        int32_t m_variableValueCondition = 0;
        std::string m_variable;
        QuorvEngine::Ref<QuorvEngine::Material> m_material;
        QuorvEngine::Ref<QuorvEngine::Material> m_defaultMaterial;
    };
    QUORV_DECLARE_NESTED_TYPE(MaterialConditions)

    bool m_hideRenderer = false;
    int32_t m_hideRendererVarValue = 0;
    std::string m_hideRendererVariable;
    eSwapConditions m_swapMode = eSwapConditions::kStart;
    std::vector<MaterialConditions> m_extraMaterials;
    QuorvEngine::Ref<QuorvEngine::Renderer> m_meshToChange;
    bool m_initialized = false;

    // With a changed variable only the entries that name it; with none, every entry.
    void Swap(GameStateObjectModel* changed);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Initialize();
    void EvaluateHide();
    void OnEvaluate(const std::string& parameters);
    void Restore(int32_t value);
    bool m_listening = false;
    bool m_subscribed = false;
};

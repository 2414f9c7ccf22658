#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/GateObject.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

class GameStateObjectModel;

// Switches lists of scene objects on or off by the gate of a story variable, at the level's start and
// whenever that variable changes; a variable that reads negative (not yet decided) changes nothing.
class MeshSwap : public QuorvEngine::Component
{
    QUORV_TYPE(MeshSwap, QuorvEngine::Component)

public:
    struct TogglePerameter
    {
        std::string m_gameState;
        int32_t m_gameStateValue = -1;
        std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_entityList;
        bool m_toggleValue = true;
        bool m_skipFailureEvaluation = false;
        GateObject Gate;
        GateObject::eOperator opVal = GateObject::eOperator::Equals;
    };
    QUORV_DECLARE_NESTED_TYPE(TogglePerameter)

    std::vector<TogglePerameter> m_togglePerameters;
    bool m_init = false;

    void Initialize();
    void ValueChanged(GameStateObjectModel* changed);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    void Evaluate(const TogglePerameter& parameter);
    void EvaluateAll();
    void Restore(int32_t value);
    bool m_subscribed = false;
};

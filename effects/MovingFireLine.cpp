/*
 * Gathers the node's children once, in child order, and returns that same list on later calls.
 */
#include "effects/MovingFireLine.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(MovingFireLine, "MovingFireLine", QuorvEngine::Component)
{
    type.Field("m_fireVal", &MovingFireLine::m_fireVal);
}

const std::vector<QuorvEngine::Ref<QuorvEngine::Entity>>& MovingFireLine::Points()
{
    if (!m_collected)
    {
        // The flag marks the work as done, so a node without children is not walked again.
        m_collected = true;
        m_firePoints.clear();
        QuorvEngine::Transform* node = transform();
        for (int32_t i = 0; i < node->childCount(); ++i)
            m_firePoints.emplace_back(node->GetChild(i)->entity());
    }
    return m_firePoints;
}

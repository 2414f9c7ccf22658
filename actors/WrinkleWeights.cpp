/*
 * Packs the eight weights into two vectors each frame and writes a vector to the material when it
 * differs from the one last sent. Other code, such as WrinkleEvent, only sets the floats, so many
 * changes within one frame cost at most one write per vector.
 */
#include "actors/WrinkleWeights.h"

#include "engine/assets/AssetObjects.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(WrinkleWeights, "WrinkleWeights", QuorvEngine::Component)
{
    type.Field("m_wrinkleMaterial", &WrinkleWeights::m_wrinkleMaterial);
    type.Field("m_wrinkleWeight0", &WrinkleWeights::m_wrinkleWeight0);
    type.Field("m_wrinkleWeight1", &WrinkleWeights::m_wrinkleWeight1);
    type.Field("m_wrinkleWeight2", &WrinkleWeights::m_wrinkleWeight2);
    type.Field("m_wrinkleWeight3", &WrinkleWeights::m_wrinkleWeight3);
    type.Field("m_wrinkleWeight4", &WrinkleWeights::m_wrinkleWeight4);
    type.Field("m_wrinkleWeight5", &WrinkleWeights::m_wrinkleWeight5);
    type.Field("m_wrinkleWeight6", &WrinkleWeights::m_wrinkleWeight6);
    type.Field("m_wrinkleWeight7", &WrinkleWeights::m_wrinkleWeight7);
}

void WrinkleWeights::Update()
{
    QuorvEngine::Material* material = m_wrinkleMaterial.get();
    // Leaves before the last-sent vectors are touched, so a change made while there is no material
    // still counts as unsent.
    if (material == nullptr)
        return;
    // Exact comparison on purpose: any change at all reaches the material, and nothing else does.
    const QuorvEngine::Vector4 first(m_wrinkleWeight0, m_wrinkleWeight1, m_wrinkleWeight2, m_wrinkleWeight3);
    // Moving m_wrinkleWeight2 from 0 to 0.5 sends weights 0 to 3 together and leaves the second
    // vector alone.
    if (first.x != m_wrinkleWeight03.x || first.y != m_wrinkleWeight03.y || first.z != m_wrinkleWeight03.z || first.w != m_wrinkleWeight03.w)
    {
        m_wrinkleWeight03 = first;
        material->SetVector("_WrinkleWeights03", first);
    }
    const QuorvEngine::Vector4 second(m_wrinkleWeight4, m_wrinkleWeight5, m_wrinkleWeight6, m_wrinkleWeight7);
    if (second.x != m_wrinkleWeight47.x || second.y != m_wrinkleWeight47.y || second.z != m_wrinkleWeight47.z || second.w != m_wrinkleWeight47.w)
    {
        // Must be updated along with the write, or the same values would be sent again every
        // frame.
        m_wrinkleWeight47 = second;
        material->SetVector("_WrinkleWeights47", second);
    }
}

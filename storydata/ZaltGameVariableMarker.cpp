#include "storydata/ZaltGameVariableMarker.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ZaltGameVariableMarker, "ZaltGameVariableMarker", DataEditor::MarkerEvent)
{
    type.Property("randomValue", &ZaltGameVariableMarker::randomValue, &ZaltGameVariableMarker::SetRandomValue);
    type.Field("m_gameVarName", &ZaltGameVariableMarker::m_gameVarName);
    type.Field("m_gameVar", &ZaltGameVariableMarker::m_gameVar);
}

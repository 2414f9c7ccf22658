/*
 * Registers a conditional script step and, after the base late step, gives its condition the
 * project before running the condition's own late step.
 */
#include "story/ConditionalObject.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ConditionalObject, "PlotloomData.ConditionalObject", TriggerableObject)
{
    type.Field("conditional", &ConditionalObject::conditional);
    type.Field("m_active", &ConditionalObject::m_active);
}

void ConditionalObject::PostLoadLate()
{
    TriggerableObject::PostLoadLate();
    // The condition is optional; a step without one stops here.
    if (conditional)
    {
        conditional->m_owningProject = m_owningProject;
        conditional->PostLoadLate();
    }
}

}  // namespace PlotloomData

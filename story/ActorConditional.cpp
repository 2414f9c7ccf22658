/*
 * Registers the conditional step and its actor field, marked as an EditPointer; the actor is null
 * until set.
 */
#include "story/ActorConditional.h"

#include "actors/ActorInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ActorConditional, "PlotloomData.ActorConditional", ConditionalObject)
{
    type.Field("actor", &ActorConditional::actor).Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomData

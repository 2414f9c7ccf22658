/*
 * Setup lets the base script set itself up, gathers the script's behaviour steps into a scratch
 * list and hands each step's behaviour to its target. A step lacking either pointer is skipped.
 */
#include "story/AmbientObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "story/BehaviorObject.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AmbientObject, "PlotloomData.AmbientObject", EntryObject) {}

void AmbientObject::SetupBehaviorComponents()
{
    EntryObject::SetupBehaviorComponents();
    m_behaviorObjsTempList.clear();
    GetChildrenOfType(m_behaviorObjsTempList);
    for (BehaviorObject* step : m_behaviorObjsTempList)
        if (step->behavior != nullptr && step->target != nullptr)
            step->target->SetupActorBehaviorComponent(step->behavior, true);
    m_behaviorObjsTempList.clear();
}

}  // namespace PlotloomData

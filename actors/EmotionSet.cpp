/*
 * Hands the set's owning project on to its poses after loading, and lists the poses as text.
 */
#include "actors/EmotionSet.h"

#include "actors/Animation.h"
#include "actors/AnimationWeightPointer.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

// Defined here because unique_ptr needs the full AnimationWeightPointer to destroy it, and the
// header only declares that type.
EmotionSet::EmotionSet() = default;
EmotionSet::~EmotionSet() = default;

void EmotionSet::PostLoadLate()
{
    EditableDataObjectTreed::PostLoadLate();
    for (const auto& element : poseAnimations)
        if (element != nullptr)
            element->m_owningProject = m_owningProject;
}

std::string EmotionSet::ToString() const
{
    std::string text = "EmotionSet - num animations: " + std::to_string(poseAnimations.size()) + "\n";
    for (const auto& pose : poseAnimations)
    {
        // A null pose or one without an animation still gets its line, with an empty name.
        const Animation* animation = pose != nullptr ? pose->poseAnim : nullptr;
        text += "\tname: " + (animation != nullptr ? animation->clipName : std::string()) + "\n";
    }
    return text;
}

QUORV_REGISTER_TYPE(EmotionSet, "PlotloomData.EmotionSet", EngineData::PrefabData)
{
    type.Array("poseAnimations", &EmotionSet::poseAnimations);
}

}  // namespace PlotloomData

/*
 * Registers the authored animation record and its root-motion enum, and resolves the record's
 * asset to an engine clip.
 */
#include "actors/Animation.h"

#include "engine/anim/AnimationClip.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "timeline/RootMotionData.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(Animation::RootMotionType, "PlotloomData.Animation+RootMotionType")
{
    using E = Animation::RootMotionType;
    type
        .Add("kNone", E::kNone)
        .Add("kZ", E::kZ)
        .Add("kXZ", E::kXZ)
        .Add("kXYZ", E::kXYZ)
        .Add("kZFacing", E::kZFacing)
        .Add("kXZFacing", E::kXZFacing)
        .Add("kXYZFacing", E::kXYZFacing);
}

// Constructor and destructor are defined here because the header only forward-declares the types
// held by unique_ptr, and deleting them needs the full types included above.
Animation::Animation() = default;
Animation::~Animation() = default;

QuorvEngine::AnimationClip* Animation::clip() const
{
    // The cast gives null for an asset of another type as well as for one not loaded, so callers
    // need a single null check.
    return animAsset != nullptr ? dynamic_cast<QuorvEngine::AnimationClip*>(animAsset->m_asset.get()) : nullptr;
}

QUORV_REGISTER_TYPE(Animation, "PlotloomData.Animation", DataEditor::EditableDataObjectWithAsset)
{
    type.Field("clipName", &Animation::clipName);
    type.Field("m_animSpeed", &Animation::m_animSpeed);
    type.Field("rootMotion", &Animation::rootMotion);
    type.Field("rootMotionData", &Animation::rootMotionData);
    type.Field("animAsset", &Animation::animAsset);
}

}  // namespace PlotloomData

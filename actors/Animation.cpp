#include "actors/Animation.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Entity.h"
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

Animation::Animation() = default;
Animation::~Animation() = default;

QuorvEngine::AnimationClip* Animation::clip() const
{
    if (m_clip)
        return m_clip.get();
    QuorvEngine::Object* asset = animAsset != nullptr ? animAsset->m_asset.get() : nullptr;
    if (asset == nullptr)
        return m_clip.get();
    if (auto* direct = dynamic_cast<QuorvEngine::AnimationClip*>(asset))
        return direct;
    auto* templateNode = dynamic_cast<QuorvEngine::Entity*>(asset);
    auto* component = templateNode != nullptr ? templateNode->GetComponent<QuorvEngine::Animation>() : nullptr;
    if (component != nullptr)
    {
        // Clips whose curves were thinned out for the phone build keep their name with a suffix.
        QuorvEngine::AnimationClip* found = component->GetClip(clipName);
        if (found == nullptr)
            found = component->GetClip(clipName + ".stripped");
        m_clip = found;
    }
    return m_clip.get();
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

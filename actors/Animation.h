#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "foundation/data/EditableDataObjectWithAsset.h"

namespace DataEditor {
class EditableDataObjectAsset;
}
namespace EngineData {
class RootMotionData;
}
namespace QuorvEngine {
class AnimationClip;
}

namespace PlotloomData {

// An authored animation clip with its playback speed and the root motion it carries.
class Animation : public DataEditor::EditableDataObjectWithAsset
{
    QUORV_TYPE(Animation, DataEditor::EditableDataObjectWithAsset)

public:
    // The axes the root moves along, and from kZFacing on whether it also turns the character.
    enum class RootMotionType : int32_t
    {
        kNone = 0,
        kZ = 1,
        kXZ = 2,
        kXYZ = 3,
        kZFacing = 4,
        kXZFacing = 5,
        kXYZFacing = 6,
    };
    QUORV_DECLARE_NESTED_TYPE(RootMotionType)

    Animation();
    ~Animation() override;

    // The clip its asset names, once loaded from its bundle; none before or without one.
    QuorvEngine::AnimationClip* clip() const;

    std::string clipName;
    float m_animSpeed = 1.0f;
    RootMotionType rootMotion = RootMotionType::kNone;
    std::unique_ptr<EngineData::RootMotionData> rootMotionData;
    std::unique_ptr<DataEditor::EditableDataObjectAsset> animAsset;
};

}  // namespace PlotloomData

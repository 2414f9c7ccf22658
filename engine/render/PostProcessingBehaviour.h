#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/PostProcessingProfile.h"

namespace QuorvEngine {

// The post-processing stack on a camera: switched on and off as a component, with the profile it
// applies. The profile is shared: cameras that name the same one see the same models.
class PostProcessingBehaviour : public Component
{
    QUORV_TYPE(PostProcessingBehaviour, Component)

public:
    Ref<PostProcessingProfile> profile;

protected:
    bool TakesFrameSteps() const override { return false; }
};

}  // namespace QuorvEngine

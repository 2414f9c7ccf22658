#pragma once

#include "story/AudioObject.h"

namespace PlotloomData {
class ActorInstance;
class DialogClip;
}  // namespace PlotloomData

namespace PlotloomData {

// A script step that plays a dialogue line on an actor, with lip sync.
class DialogObject : public AudioObject
{
    QUORV_TYPE(DialogObject, AudioObject)

public:
    DialogClip* dialogClip = nullptr;
    ActorInstance* target = nullptr;
    float strength = 0.0f;
};

}  // namespace PlotloomData

#pragma once

#include <span>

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
    // Seconds into the line, for the lip sync.
    float currentTime = 0.0f;

    // Plays the dialogue clip from the target (unless another owner is set) and starts its lip sync.
    bool Trigger() override;
    void OnUpdate(float dt) override;
    std::string GetSheet() override { return "Dialogue"; }
    // The clip's mouth shapes at that time; nothing without a clip.
    void GetVisemeWeights(float time, std::span<float> weights) const;

private:
    void DriveTarget();
};

}  // namespace PlotloomData

#pragma once

#include <memory>

#include "storydata/MonologueClip.h"

namespace EngineData {
class DialogAnimationTrack;
}

namespace PlotloomData {

// A spoken line with the lip-sync track the speaker's face follows.
class DialogClip : public MonologueClip
{
    QUORV_TYPE(DialogClip, MonologueClip)

public:
    DialogClip();
    ~DialogClip() override;

    std::unique_ptr<EngineData::DialogAnimationTrack> AnimationTrack;
};

}  // namespace PlotloomData

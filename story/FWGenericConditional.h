#pragma once

#include <string>
#include <string_view>

#include "story/FWConditionalCommand.h"

// A condition on the game situation, named by its flag.
class FWGenericConditional : public FWConditionalCommand
{
    QUORV_TYPE(FWGenericConditional, FWConditionalCommand)

public:
    static constexpr std::string_view c_ambientAudioNotActive = "ambient_audio_not_active";

    std::string flag;

    // Only the flag "ambient_audio_not_active" is known: no voice of an ambient is playing.
    bool InternalEvaluateThis(GameStateModel* model) override;

private:
    static bool AmbientAudioNotActive();
};

#pragma once

#include <string_view>

#include "engine/core/Component.h"

// The window "EndOfEpisodeWindow": the credits at the end of an episode. The credits come with the
// front end; so far the window takes the clean-up asked for when play leaves it early.
class EndOfEpisodeWindow : public QuorvEngine::Component
{
    QUORV_TYPE(EndOfEpisodeWindow, QuorvEngine::Component)

public:
    static constexpr std::string_view c_windowName = "EndOfEpisodeWindow";

    // Cleans up the end-of-episode credits.
    void CleanupWindow();

protected:
    void Awake() override;
};

#pragma once

#include "engine/core/Component.h"

// Trailers are not played on this platform; the component only says so.
class TrailerMoviePlayer : public QuorvEngine::Component
{
    QUORV_TYPE(TrailerMoviePlayer, QuorvEngine::Component)

protected:
    void Start() override;
};

/*
 * Registers a component that has no fields and logs one warning when it starts.
 */
#include "effects/TrailerMoviePlayer.h"

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(TrailerMoviePlayer, "TrailerMoviePlayer", QuorvEngine::Component) {}

void TrailerMoviePlayer::Start() { QuorvEngine::Debug::LogWarning("TrailerMoviePlayer is deprecated on this platform."); }

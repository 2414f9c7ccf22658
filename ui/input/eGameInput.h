#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

// The logical inputs the game reads, whatever pad button, key or mouse input they are bound to.
// Templates and key-binding preferences store the numbers: never renumber (26 was retired).
enum class eGameInput : int32_t
{
    kNone = 0,
    kMovementXPositive = 1,
    kMovementYPositive = 2,
    kJog = 3,
    kSkipCutscene = 4,
    kOpenPause = 5,
    kOpenJournal = 6,
    kInteract = 7,
    kInteractX = 8,
    kInteractY = 9,
    kCameraXMouse = 10,
    kCameraYMouse = 11,
    kCameraXJoy = 12,
    kCameraYJoy = 13,
    kCheckObjective = 14,
    kResetCamera = 15,
    kActionUp = 16,
    kActionRight = 17,
    kActionDown = 18,
    kActionLeft = 19,
    kMenuNavigateUp = 20,
    kMenuNavigateDown = 21,
    kMenuNavigateRight = 22,
    kMenuNavigateLeft = 23,
    kMenuSelect = 24,
    kMenuBack = 25,
    kMenuTabLeft = 27,
    kMenuTabRight = 28,
    kReadPoster = 29,
    kMenuNavigateX = 30,
    kMenuNavigateY = 31,
    kBTTutorialContinue = 32,
    kZenMomentBack = 33,
    kZenAxisTriggers = 34,
    kInteractToLeave = 35,
    kMovementXNegative = 36,
    kMovementYNegative = 37,
    kRefreshChoices = 38,
    kSwapMajorMinor = 39,
    kEpisodeTrailer = 40,
    kEpisodeChoices = 41,
    kStartZenPlaylist = 42,
    kSkipVideo = 43,
    kDeleteSave = 44,
    kApplySettings = 45,
    kMenuClicked = 46,
    kOpenBurner = 47,
    kPostersMode = 48,
    kTelescopeLeft = 49,
    kTelescopeRight = 50,
    // Debug inputs: no default binding.
    kDebugDisplay = 51,
    kFWDebugDisplay = 52,
    kCameraControlLock = 53,
    kFWResetUI = 54,
    kToggleFPSDisplay = 55,
    kToggleOcclusionCulling = 56,
    kCyclePlatform = 57,
    kToggleUI1 = 58,
    kToggleUI2 = 59,
    // Any key, any mouse button taken as a key, or any touch.
    kAny = 255,
};
QUORV_DECLARE_TYPE(eGameInput)

#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"
#include "engine/reflect/TypeBuilder.h"

// The window "TutorialWindow": the free-roam tutorial, one lesson at a time. The lessons' prompts and
// glyphs come with the tutorial screens; until then the window keeps the lesson it was given.
class TutorialWindow : public COverlayWindow
{
    QUORV_TYPE(TutorialWindow, COverlayWindow)

public:
    enum class eCurrentLesson : int32_t
    {
        kWalk = 0,
        kCamera = 1,
        kRun = 2,
        kInteract = 3,
        kObjective = 4,
        kCloseWindow = 5,
        kCustomizationCamera = 6,
        kCustomizationInteract = 7,
        kTelescope = 8,
    };
    QUORV_DECLARE_NESTED_TYPE(eCurrentLesson)

    enum class eCurrentEpisode : int32_t
    {
        kE1 = 0,
        kE2 = 1,
        kE3 = 2,
        kE4 = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(eCurrentEpisode)

    static constexpr std::string_view c_windowName = "TutorialWindow";

    // Sets the episode and starts the tutorial at that lesson.
    void SetTutorial(eCurrentLesson lesson, eCurrentEpisode episode);

    // The player is interacting with a hotspot, and whether with a look verb.
    void SetInteracting(bool interacting, bool lookVerb);

    eCurrentLesson m_currentLesson = eCurrentLesson::kWalk;
    bool m_interacting = false;
    bool m_lookVerb = false;
    eCurrentEpisode m_currentEpisode = eCurrentEpisode::kE1;

};

#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"
#include "screens/OverlayCookie.h"
#include "storydata/MarkerEvent.h"

namespace BrimorData::TimelineEvents {

// Shows or hides an overlay (logos, end cards, binocular views) when the timeline crosses it.
class OverlayInformationMarker : public DataEditor::MarkerEvent
{
    QUORV_TYPE(OverlayInformationMarker, DataEditor::MarkerEvent)

public:
    // What the marker shows or hides.
    enum class eOverlayAction : int32_t
    {
        kNone = 0,
        kLogoIn = 1,
        kLogoOut = 2,
        kEndCardIn = 3,
        kEndCardOut = 4,
        kIntroGameLogoIn = 5,
        kIntroGameLogoOut = 6,
        kIntroOmbrelLogoIn = 7,
        kIntroOmbrelLogoOut = 8,
        kIntroHvrdLogoIn = 9,
        kIntroHvrdLogoOut = 10,
        kBinocularCookieIn = 11,
        kBinocularCookieOut = 12,
        kStartBinocularZoomSwitch = 13,
        kIntroE3OmbrelLogoIn = 14,
        kIntroE3OmbrelLogoOut = 15,
        kTelescopeIn = 16,
        kTelescopeOut = 17,
    };
    QUORV_DECLARE_NESTED_TYPE(eOverlayAction)

    eOverlayAction action = eOverlayAction::kNone;
    float actionDuration = 0.0f;
    OverlayCookie::eCookieChoices binocularChoice = OverlayCookie::eCookieChoices::kNone;
    bool dontUseDefaultPos = false;
    float actionXPos = 0.0f;
    float actionYPos = 0.0f;

    static constexpr const char* c_windowName = "ImageOverlayWindow";

    // Logs the action, then carries it out on the image overlay window (and the view overlay), when
    // that window exists.
    void Started() override;
};

}  // namespace BrimorData::TimelineEvents

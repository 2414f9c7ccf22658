#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"
#include "engine/reflect/TypeBuilder.h"

// The window "OverlayCookie": the view overlays (binoculars and the like) laid over the screen while an
// area or a story marker asks for one. An overlay with playable tweens can be played on request; the
// tweens themselves come with the in-game screens, so until then the window keeps which overlays have
// them and which one it played last.
class OverlayCookie : public COverlayWindow
{
    QUORV_TYPE(OverlayCookie, COverlayWindow)

public:
    // The numbers are stored in story data: never renumber.
    enum class eCookieChoices : int32_t
    {
        kNone = 0,
        kBinoculars = 1,
        kBinocularSwitch = 2,
        kE3Binoculars = 3,
        kE4Binoculars = 4,
    };
    QUORV_DECLARE_NESTED_TYPE(eCookieChoices)

    static constexpr std::string_view c_windowName = "OverlayCookie";

    // The overlays that have playable tweens.
    std::vector<eCookieChoices> m_playableCookies;

    // Activates the overlay and plays its tweens, when it has any.
    void ActivatePlayableCookie(eCookieChoices choice);
    eCookieChoices playedCookie() const { return m_playedCookie; }

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    eCookieChoices m_playedCookie = eCookieChoices::kNone;
};

#pragma once

#include "engine/core/Component.h"

// The floating name label of a scene hotspot, handed out from the free-roam HUD's pool. Its picture
// comes with the in-game screens; so far it keeps whether it shows.
class HotSpotUI : public QuorvEngine::Component
{
    QUORV_TYPE(HotSpotUI, QuorvEngine::Component)

public:
    // Shows or hides the label; instant skips the fade.
    void Visible(bool isVisible, bool instant);
    bool visible() const { return m_visible; }

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    bool m_visible = false;
};

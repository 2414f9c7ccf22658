#pragma once

#include "engine/core/Component.h"

// The main menu's buttons and the screens they open. The menu itself comes with the front end; so
// far it takes the requests made when play returns to a menu.
class MainMenuUI : public QuorvEngine::Component
{
    QUORV_TYPE(MainMenuUI, QuorvEngine::Component)

public:
    // Hides the main buttons and opens episode selection.
    void OpenEpisodeSelect();
    // Hides the main buttons and opens the scene selection window.
    void SetupEpisodeSelect();
    // Hides the main buttons, opens the extras window and shows the select option.
    void OpenExtras();

    // The menu shows a running download.
    bool m_downloading = false;
    // The news ticker shows its default text, or today's when online.
    void UseDefaultInfoCastText(bool useDefault);
};

#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {
class Collider;
class TweenHeight;
class UISprite;
class UITable;
}  // namespace QuorvEngine

// The side bar of touch buttons (journal, pause, objective reminder, skip, burner phone) laid out in a
// table, with a background that fits the buttons shown. The touch HUD window sets it on every mode
// change.
class MobileHudUI : public QuorvEngine::Component
{
    QUORV_TYPE(MobileHudUI, QuorvEngine::Component)

public:
    static constexpr std::string_view c_MAP_NAME = "map";
    static constexpr std::string_view c_JOURNAL_NAME = "icon_mobile_journal";

    QuorvEngine::Ref<QuorvEngine::UISprite> m_journalSprite;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_pauseSprite;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_objectiveReminderSprite;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_skipSprite;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_burnerPhoneSprite;
    // Each collider's entity is its button.
    QuorvEngine::Ref<QuorvEngine::Collider> m_journalCollider;
    QuorvEngine::Ref<QuorvEngine::Collider> m_pauseCollider;
    QuorvEngine::Ref<QuorvEngine::Collider> m_objectiveReminderCollider;
    QuorvEngine::Ref<QuorvEngine::Collider> m_skipCollider;
    QuorvEngine::Ref<QuorvEngine::Collider> m_burnerPhoneCollider;
    QuorvEngine::Ref<QuorvEngine::TweenHeight> m_sideBarBackground;
    QuorvEngine::Ref<QuorvEngine::UITable> m_buttonTable;
    int32_t m_sideBarPadding = 50;

    // A disabled button is dimmed to a quarter and takes no touch; a button missing its sprite or
    // collider is left alone.
    void ToggleButtonsEnabled(bool journal, bool pause, bool objectiveReminder, bool skip, bool burnerPhone);
    // Shows or hides the buttons, then fits the background.
    void ToggleButtonsActive(bool journal, bool pause, bool objectiveReminder, bool skip, bool burnerPhone);
    // The background's start height: the shown buttons' height plus the padding, rounded up.
    void AdjustBackgroundTweenToFit();
    QuorvEngine::Vector3 GetTableSize() const;
    // The journal button shows the journal, or the map.
    void SwapSprite(bool journal);
    void BurnerPhoneButtonPressed();
};

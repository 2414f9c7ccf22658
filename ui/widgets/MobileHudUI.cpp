/*
 * Sets the state of five touch buttons and fits the sidebar behind them. A button is a sprite
 * paired with a collider. Enabling dims or restores the sprite and switches the collider, while
 * activating shows or hides the whole entity and so changes the space the table needs. That is why
 * only activating ends with a new layout and a new background height.
 */
#include "ui/widgets/MobileHudUI.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "game/master/GameMaster.h"
#include "screens/MobileHUDWindow.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(MobileHudUI, "MobileHudUI", QuorvEngine::Component)
{
    type.Field("m_journalSprite", &MobileHudUI::m_journalSprite);
    type.Field("m_pauseSprite", &MobileHudUI::m_pauseSprite);
    type.Field("m_objectiveReminderSprite", &MobileHudUI::m_objectiveReminderSprite);
    type.Field("m_skipSprite", &MobileHudUI::m_skipSprite);
    type.Field("m_burnerPhoneSprite", &MobileHudUI::m_burnerPhoneSprite);
    type.Field("m_journalCollider", &MobileHudUI::m_journalCollider);
    type.Field("m_pauseCollider", &MobileHudUI::m_pauseCollider);
    type.Field("m_objectiveReminderCollider", &MobileHudUI::m_objectiveReminderCollider);
    type.Field("m_skipCollider", &MobileHudUI::m_skipCollider);
    type.Field("m_burnerPhoneCollider", &MobileHudUI::m_burnerPhoneCollider);
    type.Field("m_sideBarBackground", &MobileHudUI::m_sideBarBackground);
    type.Field("m_buttonTable", &MobileHudUI::m_buttonTable);
    type.Field("m_sideBarPadding", &MobileHudUI::m_sideBarPadding);
    type.Message("BurnerPhoneButtonPressed", &MobileHudUI::BurnerPhoneButtonPressed);
}

namespace {

// A button lacking either part is left as it is. A disabled one stays visible at a quarter of full
// opacity and keeps its place in the table.
void Enable(const Ref<UISprite>& sprite, const Ref<Collider>& collider, bool enabled)
{
    if (!sprite || !collider)
        return;
    sprite->SetAlpha(enabled ? 1.0f : 0.25f);
    collider->SetEnabled(enabled);
}

// The entity switched is the collider's; the sprite is only checked for presence, so it disappears
// with the button only if it sits on or below that entity.
void Activate(const Ref<UISprite>& sprite, const Ref<Collider>& collider, bool active)
{
    if (sprite && collider)
        collider->entity()->SetActive(active);
}

}  // namespace

void MobileHudUI::ToggleButtonsEnabled(bool journal, bool pause, bool objectiveReminder, bool skip, bool burnerPhone)
{
    Enable(m_journalSprite, m_journalCollider, journal);
    Enable(m_pauseSprite, m_pauseCollider, pause);
    Enable(m_objectiveReminderSprite, m_objectiveReminderCollider, objectiveReminder);
    Enable(m_skipSprite, m_skipCollider, skip);
    Enable(m_burnerPhoneSprite, m_burnerPhoneCollider, burnerPhone);
}

void MobileHudUI::ToggleButtonsActive(bool journal, bool pause, bool objectiveReminder, bool skip, bool burnerPhone)
{
    Activate(m_journalSprite, m_journalCollider, journal);
    Activate(m_pauseSprite, m_pauseCollider, pause);
    Activate(m_objectiveReminderSprite, m_objectiveReminderCollider, objectiveReminder);
    Activate(m_skipSprite, m_skipCollider, skip);
    Activate(m_burnerPhoneSprite, m_burnerPhoneCollider, burnerPhone);
    // Has to follow the five switches, because the height is measured from the buttons as they now
    // stand.
    AdjustBackgroundTweenToFit();
}

Vector3 MobileHudUI::GetTableSize() const
{
    if (!m_buttonTable)
        return Vector3();
    const Transform* table = m_buttonTable->transform();
    // Measured in the table's own space, so where the table sits on the screen does not affect the
    // size.
    return UIWidget::CalculateRelativeWidgetBounds(table, table).size();
}

void MobileHudUI::AdjustBackgroundTweenToFit()
{
    if (!m_sideBarBackground)
        return;
    // The layout comes before the measurement; otherwise the height would still be that of the
    // previous set of buttons.
    if (m_buttonTable)
        m_buttonTable->Reposition();
    // Rounded up so that a fraction never makes the bar too short: a table 240.3 high with padding
    // 20 gives 261. Without a table the size is zero and the padding alone remains. Only the
    // tween's start height is set here.
    m_sideBarBackground->from = static_cast<int32_t>(std::ceil(GetTableSize().y + static_cast<float>(m_sideBarPadding)));
}

void MobileHudUI::SwapSprite(bool journal)
{
    // Journal and map share one sprite, so the enabled and active states set for the journal
    // button apply to whichever of the two is shown.
    if (m_journalSprite)
        m_journalSprite->SetSpriteName(std::string(journal ? c_JOURNAL_NAME : c_MAP_NAME));
}

void MobileHudUI::BurnerPhoneButtonPressed()
{
    // The two steps are independent: the slide bar is reset even when there is no game master or
    // UI to open the phone with.
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_brimorUI)
        master->m_brimorUI->OpenBurnerSMS();
    if (auto* hud = CWindowManager::Find<MobileHUDWindow>())
        hud->ResetButtonSlideBar();
}

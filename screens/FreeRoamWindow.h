#pragma once

#include <string_view>
#include <vector>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "ui/windows/CWindow.h"

class FW_Hotspot;

// The free-roam HUD, the window "FreeRoamWindow". Its verbs, prompts and notifications come with the
// in-game screens; so far it registers with the window manager and takes the requests the game
// master and the free-roam areas make of it, noting each.
class FreeRoamWindow : public COverlayWindow
{
    QUORV_TYPE(FreeRoamWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "FreeRoamWindow";

    // The HUD is hidden (during a camera hand-over, outside free roam).
    static inline bool s_hideUI = false;
    static void SetHideUI(bool hide);

    // The HUD's name-label pool is ready; raised with OnReady.
    static inline bool s_namePoolReady = false;
    static inline QuorvEngine::Event<> OnReady;
    static void SetNamePoolReady(bool ready);

    // The hotspots the character stands in. Registering hands the hotspot a pooled name label and
    // releases its selection; it is refused while the pool is missing, while the HUD is hidden, for a
    // hotspot that has nothing to offer (trigger-only), and for the one whose record holds the current
    // free-roam area's boundary verb.
    static bool AddTrigger(FW_Hotspot* hotspot, bool instant);
    static void RemoveTrigger(FW_Hotspot* hotspot, bool instant);
    static bool HasTrigger(const FW_Hotspot* hotspot);
    static const std::vector<QuorvEngine::Ref<FW_Hotspot>>& registeredTriggers() { return s_triggers; }
    static void ResetStatics();

    // Clears the HUD's graffiti notification.
    void ClearGraffitiNotification();
    // The scene hotspots a free-look area offers directly, without walking up to them.
    static void AddAllTriggers(const std::vector<FW_Hotspot*>& hotspots);
    // Forgets every scene hotspot.
    static void RemoveAllTriggers();
    // Drops the interaction prompt, and the hotspot labels (all, or the one of that name).
    void ResetInteractUI();
    void ResetHotspots();
    void ResetHotspot(std::string_view hotspotName);
    // Hides the verb menu.
    void HideInteractUI();

    // ---- prompts and notifications; their pictures come with the in-game screens, so far each is
    // an object switched on and off ----
    // Free look is on: the hub sets and clears it.
    static inline bool s_isFreeLook = false;
    // Marks a burner-phone message pending and shows it while the window is open and takes input.
    void ShowBurnerNotification();
    void HideBurner(bool clearShouldShow);
    // Shows the new-message notification with the sender (title case).
    void ShowSMSNotification(std::string_view senderName);
    // Hides it and, when asked, then shows a pending burner message.
    void HideSMSNotification(bool checkBurner);
    void ShowGraffitiAlertNotification();
    void HideGraffitiAlertNotification(bool checkBurner);
    void ShowInteractToLeave(std::string_view text, std::string_view textKey, std::string_view textSheet, FW_Hotspot* hotspot);
    void HideInteractToLeave();
    bool SMSNotificationShowing() const;
    bool GraffitiAlertShowing() const;
    bool InteractPromptShowing() const;

    // The interact prompt and the two notifications; made under the window when its template has none.
    QuorvEngine::Ref<QuorvEngine::Entity> m_interactUI;
    QuorvEngine::Ref<QuorvEngine::Entity> m_smsNotification;
    QuorvEngine::Ref<QuorvEngine::Entity> m_graffitiAlertNotification;
    bool m_burnerShouldShow = false;
    bool m_burnerShowing = false;
    std::string m_smsSender;
    std::string m_interactToLeaveText;

protected:
    void Awake() override;

private:
    static inline std::vector<QuorvEngine::Ref<FW_Hotspot>> s_triggers;
};

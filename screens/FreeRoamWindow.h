#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "audio/ZaltAudioManager.h"
#include "engine/events/Event.h"
#include "ui/windows/CWindow.h"

class FW_Hotspot;
class HotSpotUI;
class InteractUI;
class InteractToLeaveUI;
class CTweensResetter;
class OmbrelUiLabel;
namespace QuorvEngine {
class UISprite;
class UITable;
}

// The free-roam HUD, the window "FreeRoamWindow": the name labels of the hotspots near the player, the
// verb menu of the one she faces, and the corner notifications. The hotspot registry is static, so
// that hotspots may register and leave while the window is closed or not made yet.
class FreeRoamWindow : public COverlayWindow
{
    QUORV_TYPE(FreeRoamWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "FreeRoamWindow";
    static constexpr int32_t c_numNames = 10;
    static constexpr float c_minDist = 2.0f;
    static constexpr float c_frMinScaleDist = 3.0f;
    static constexpr float c_frDistanceScaleFactor = 0.28f;
    static constexpr float c_frMaxScale = 3.5f;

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
    // Kept for its callers; the registry is emptied by RemoveAllTriggers.
    static void Clear() {}
    static const std::vector<QuorvEngine::Ref<FW_Hotspot>>& registeredTriggers() { return s_currentTriggers; }
    static void ResetStatics();

    // The label scale of a hotspot at distance d from the follow camera, outside free look.
    static float FreeRoamLabelScale(float distance);
    // The label scale in free look, for the HUD's factor and the main camera's field of view.
    static float FreeLookLabelScale(float distance, float distanceScaleFactor, float fieldOfView);
    // The heading of the horizontal direction, in degrees from +Z, positive towards +X; 0 when too short.
    static float HeadingFromForward(const QuorvEngine::Vector3& direction);

    // Forgets a graffiti notification still waiting for the window to open: a checkpoint jump, a
    // restart or the way back to the menu leave it behind.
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
    // Shows the verb menu for the registered hotspot at the index.
    void ShowInteractUI(int32_t index);
    // Every registered label shown at once; hidden with a fade, the verb menu's hotspot's at once.
    void ShowNames();
    void HideNames();
    // Verb menu away, every hotspot unregistered, burner notification hidden.
    void HideUI();
    // The registered hotspot whose verb menu shows, or none.
    FW_Hotspot* interactHotspot() const;
    // Where, on the screen, the verb menu and each shown name label point (their hotspots' point-at
    // objects through the main camera), one line each, for a picture of the screen to be checked by.
    void LogScreenAnchors() const;

    // ---- prompts and notifications: each notification is a tween group whose object is switched on
    // to show it (its tweens play in from the start) and rewound and switched off to hide it ----
    // Free look is on: the hub sets and clears it.
    static inline bool s_isFreeLook = false;
    // Marks a burner-phone message pending and shows it while the window is open and takes input.
    void ShowBurnerNotification();
    void ShowBurner();
    void HideBurner(bool clearShouldShow);
    // The burner notification shows only while nothing else is pending and the HUD takes input.
    void CheckBurnerSMS();
    // A tap on the burner notification; the next frame opens the burner phone.
    void MobileShowBurner();
    // Shows the new-message notification with the sender (localised, title case), or keeps it for the
    // next time the window opens.
    void ShowSMSNotification(std::string_view senderName);
    // Shows it now, with its cue.
    void ShowSMSNotification();
    // Hides it and, when asked, then checks the burner message.
    void HideSMSNotification(bool checkBurner);
    // A new graffiti (a photo from episode 4, once the map is found), now or at the next opening.
    void ShowGraffitiAlertNotification();
    void HideGraffitiAlertNotification(bool checkBurner);
    // A tap on the message or graffiti notification opens where it points.
    void NotificationAreaPressed();
    // The glyphs and the "journal" label of the notifications for the control scheme.
    void SetControlType();
    void ShowInteractToLeave(std::string_view text, std::string_view textKey, std::string_view textSheet, FW_Hotspot* hotspot);
    void HideInteractToLeave();
    bool SMSNotificationShowing() const;
    bool GraffitiAlertShowing() const;
    bool BurnerShowing() const;
    bool InteractPromptShowing() const;

    // The verb menu and the label template, set in the template; the verb menu and the two
    // notifications are made bare under the window when its template has none.
    QuorvEngine::Ref<InteractUI> m_interactUI;
    QuorvEngine::Ref<HotSpotUI> m_nameUI;
    float m_distanceScaleFactor = 0.4f;
    QuorvEngine::Ref<InteractToLeaveUI> m_interactToLeave;
    bool m_inInteractToLeave = false;
    bool m_lastAcceptingState = false;
    QuorvEngine::Ref<CTweensResetter> m_smsNotification;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_smsButton;
    QuorvEngine::Ref<OmbrelUiLabel> m_smsSenderLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_smsJournal;
    // Laid out in order: the inner table first, then the one holding it.
    std::vector<QuorvEngine::Ref<QuorvEngine::UITable>> m_smsTables;
    bool m_shouldShowSMS = false;
    QuorvEngine::Ref<CTweensResetter> m_graffitiAlertNotification;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_graffitiButton;
    QuorvEngine::Ref<OmbrelUiLabel> m_graffitiJournal;
    QuorvEngine::Ref<QuorvEngine::UITable> m_graffitiTable;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_graffitiIcon;
    bool m_shouldShowGraffiti = false;
    QuorvEngine::Ref<CTweensResetter> m_burnerSMS;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_burnerButton;
    QuorvEngine::Ref<OmbrelUiLabel> m_burnerLabel;
    QuorvEngine::Ref<QuorvEngine::UITable> m_burnerTable;
    bool m_shouldShowBurner = false;
    bool m_openBurnerTapped = false;
    std::string m_smsSender;
    // The new-message cue, made once.
    static inline ZaltAudioManager::ZaltPlayParams s_smsParams;

    void UpdateAcceptingInput() override;
    void ResetWindow() override;
    // The back key never closes the HUD.
    void Back() override {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ChooseInteractHotspot();
    // Hides the verb menu and forgets its hotspot.
    void DropInteractUI();

    static inline std::vector<QuorvEngine::Ref<FW_Hotspot>> s_currentTriggers;
};

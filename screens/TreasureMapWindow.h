#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "foundation/util/CTimer.h"
#include "screens/MultiNavMenu.h"
#include "ui/windows/CWindow.h"

class BottomRightButtons;
class ButtonMenu;
class CTweensResetter;
class GameStateObjectModel;
class GraffitiPageUI;
class LocationTabUI;
class OmbrelUiLabel;
class TreasureMapWindow;

namespace QuorvEngine {
class Entity;
class UIRawImage;
}  // namespace QuorvEngine

// One place on the treasure map: its highlight, the path that leads to it and, at the current
// place, the current objective as a reminder.
class TreasureMapButton : public MultiNavButton
{
    QUORV_TYPE(TreasureMapButton, MultiNavButton)

public:
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_highlight;
    int32_t m_location = 0;
    QuorvEngine::Ref<QuorvEngine::Entity> m_reminderObject;
    QuorvEngine::Ref<OmbrelUiLabel> m_reminderLabel;
    TreasureMapWindow* m_window = nullptr;
    QuorvEngine::Ref<CTweensResetter> m_unlockedTweens;
    bool m_shouldEnable = false;
    // How the path was last set: drawn or not, and how often it drew itself.
    bool m_pathShown = false;
    int32_t m_unlocksPlayed = 0;

    float SelectTweenTo() const override { return 1.1f; }
    float PulseTweenTo() const override { return 1.14f; }
    float PulseTweenDuration() const override { return 0.45f; }
    void Highlight(bool select, bool immediate, bool fromMouse) override;
    void Chosen() override;

    void Setup();
    void ClearReminder();
    void ShouldEnable(bool enable) { m_shouldEnable = enable; }
    void Enable(bool enable);
    void ShowHighlight(bool showingAll);
    void ShowPath(bool show);
    void AnimateUnlock();
    void SetCurrent(bool current);
    bool ReminderShown() const;

protected:
    void Awake() override;
};

// The window "TreasureMapWindow": in the bonus episode it takes the journal's place. It shows the
// episode's four places joined by paths, the current place with the current objective, the photo
// page, and, place by place, the posters found there.
class TreasureMapWindow : public CModalWindow
{
    QUORV_TYPE(TreasureMapWindow, CModalWindow)

public:
    enum class eEbbmarkLocation : int32_t
    {
        kSecretLair = 0,
        kScaryCave = 1,
        kTreasureIsland = 2,
        kHarnetCastle = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(eEbbmarkLocation)

    enum class eMapOptions : int32_t
    {
        kPrevious = 0,
        kNext = 1,
        kSelect = 2,
        kRead = 3,
        kPosters = 4,
        kBack = 5,
        kPosterBack = 6,
        kExit = 7,
    };
    QUORV_DECLARE_NESTED_TYPE(eMapOptions)

    static constexpr std::string_view c_windowName = "TreasureMapWindow";
    static constexpr float c_delayTime = 0.5f;
    static constexpr std::string_view c_firstTime = "Journal_SeenMap";
    static constexpr std::string_view c_lastLoc = "Journal_LastMapLoc";
    static constexpr int32_t c_numLocations = 4;

    QuorvEngine::Ref<ButtonMenu> m_buttons;
    std::vector<QuorvEngine::Ref<TreasureMapButton>> m_locations;
    // The posters view; a layout without one gets a plain tab.
    QuorvEngine::Ref<LocationTabUI> m_posters;
    QuorvEngine::Ref<BottomRightButtons> m_options;
    QuorvEngine::Ref<GraffitiPageUI> m_photos;
    bool m_postersMode = false;
    eEbbmarkLocation m_postersLocation = eEbbmarkLocation::kSecretLair;
    eEbbmarkLocation m_currentLocation = eEbbmarkLocation::kSecretLair;
    CTimer m_moveTimer;
    int32_t m_currentSelections = 0;
    std::vector<std::string> m_photoVars;
    ZaltAudioManager::PlayToken* m_token = nullptr;
    uint32_t m_tokenID = 0;
    // Which corner buttons were last asked to show, by eMapOptions.
    bool m_optionShown[8] = {};

    static std::string GetEbbmarkLocationName(eEbbmarkLocation location);
    TreasureMapButton* Location(int32_t index) const;

    void SetOptions(bool showPrevious, bool showNext, bool showSelect, bool showPosters, bool showExit);
    void PostersPressed();
    void ExitPressed();
    void LocationHighlighted(TreasureMapButton* button);
    void LocationSelected();
    void OnVariableChange(GameStateObjectModel* objectModel);
    void SetCurrent();
    void ClearLocations();
    bool PostersViewOpen() const;

    void OnOpen() override;
    void _Close() override;
    void ResetWindow() override;
    void Back() override;
    void UpdateAcceptingInput() override;
    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowPhotos(bool shown);
    bool m_subscribed = false;
};

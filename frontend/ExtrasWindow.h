#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

class ButtonMenu;
class ButtonTweener;
class MainMenuUI;
class VideoSelectUI;
namespace QuorvEngine {
class UITable;
}

// The window "ExtrasWindow": the choice statistics, the credits of each episode, the publisher's
// support, privacy and terms pages, the video gallery, and the jukebox and achievements actions.
class ExtrasWindow : public COverlayWindow
{
    QUORV_TYPE(ExtrasWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "ExtrasWindow";
    static constexpr std::string_view c_privacyPath = "/en_GB/simpleDocument/privacy";
    static constexpr std::string_view c_termsPath = "/en_GB/simpleDocument/tnc";

    QuorvEngine::Ref<ButtonMenu> m_buttons;
    QuorvEngine::Ref<ButtonTweener> m_videosButton;
    QuorvEngine::Ref<ButtonTweener> m_choicesButton;
    QuorvEngine::Ref<ButtonTweener> m_jukeboxButton;
    QuorvEngine::Ref<ButtonTweener> m_creditsButton;
    QuorvEngine::Ref<ButtonTweener> m_achievementsButton;
    QuorvEngine::Ref<QuorvEngine::UITable> m_buttonTable;
    QuorvEngine::Ref<ButtonMenu> m_credits;
    QuorvEngine::Ref<VideoSelectUI> m_videos;
    MainMenuUI* m_mainMenu = nullptr;
    // The addresses are settings of the layout.
    std::string m_supportURL;
    std::string m_publisherURL;

    void OnOpen() override;
    void Back() override;
    void ResetWindow() override;
    void UpdateAcceptingInput() override;

    void ChoicesPressed();
    void CreditsPressed() { Episode1Pressed(); }
    void Episode1Pressed() { PlayCredits(1); }
    void Episode2Pressed() { PlayCredits(2); }
    void Episode3Pressed() { PlayCredits(3); }
    void Episode4Pressed() { PlayCredits(4); }
    void SupportLinkPressed();
    void PrivacyPolicyLinkPressed();
    void TermsOfServiceLinkPressed();
    // Opens the jukebox window when songs exist and the jukebox level can load, else a notice.
    void JukeboxPressed();
    // The gallery when the catalogue has videos, else a notice.
    void VideosPressed();
    // The platform's achievements screen, after a sign-in when none is up.
    void ViewAchievementsPressed();

    // Whether the episode's credits entries and the choices entry are shown.
    static bool ShowsChoices();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ControlSchemeChanged();
    static void ShowAchievementsOrNotice();
    void PlayCredits(int32_t episode);
    static void OpenAddress(const std::string& address);
    static void SetShown(ButtonTweener* button, bool shown);
};

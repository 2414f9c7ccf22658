/*
 * Drives two settings windows, a plain one and a dark one, through their entries, panels and
 * corner buttons inside a booted game, and checks what ends up on screen and in the preferences
 * store. The fixture builds both windows by hand and leaves its panel pointers on the dark one, so
 * most tests open that one with SettingsWindow::Open(true). After opening, a test lets a frame
 * pass with Frames and then calls the entry handlers directly, as a button press would. Results
 * are read from widget state, from OmbrelPrefs and the settings managers, or from the call record
 * m_calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/AndroidJavaObject.h"
#include "engine/ui/UISlider.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/PauseWindow.h"
#include "frontend/SaveSelectionUI.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "frontend/settings/SettingOptionUI.h"
#include "frontend/settings/SettingsPanels.h"
#include "frontend/settings/SettingsWindow.h"
#include "game/master/GameModeManager.h"
#include "engine/platform/GamesService.h"
#include "save/AchievementManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "support/TestPopup.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/input/AndroidVibration.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

using Audio = BrimorSettingsManager::AudioSettingsManager;
using Controls = BrimorSettingsManager::ControlSettingsManager;

// A booted game with the window manager, the shared popup and both settings windows laid out as the
// sample lays them out: a base menu with a save entry and a sign-in entry, the six corner buttons and
// the audio, controls, language and save panels.
class SettingsWindowTest : public GameMasterFixture
{
protected:
    // The order matters: the sign-in answer is set before Boot, because booting runs the start-up
    // sign-in, and the windows are built only once a window manager exists.
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        // The games service turns the start-up sign-in down: the entry offers the sign-in.
        QuorvEngine::GamesService::SetSignInAnswer(false);
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        // A manager is added only if booting left none, so that the singleton is not set up twice.
        if (CWindowManager::Singleton() == nullptr)
            Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
        m_windows = CWindowManager::Singleton();
        BrimorTest::MakePopup(m_engine->entryScene());
        OmbrelLanguage::s_useLocalization = false;
        // These two keys are the ones the sign-in entry switches between; the tests compare them
        // through textKey, not through the displayed text.
        OmbrelLanguage::AddEntry("global", "GOOGLE_PLAY_LOGIN", "Sign in");
        OmbrelLanguage::AddEntry("global", "GOOGLE_PLAY_LOGOUT", "Sign out");
        // The dark window is built second, so the panel and entry members that MakeWindow
        // overwrites end up pointing into it. Swapping the two calls would make the panel checks
        // look at a window that the tests have not opened.
        m_settings = MakeWindow(SettingsWindow::c_windowName);
        m_dark = MakeWindow(SettingsWindow::c_darkWindowName);
        Frames(1);
    }
    void TearDown() override
    {
        // Takes back the vibrator that one test installs, so that a later test again starts on a
        // device without one.
        HeadlessAndroid::Reset();
        GameMasterFixture::TearDown();
    }

    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    // The label child is in place before the tweener is added. The fixture never assigns the
    // tweener's m_label, yet the tests read it, so the node has to keep this shape.
    ButtonTweener* Button(Entity* parent, const std::string& name)
    {
        Entity* node = Child(parent, name);
        Child(node, "Label")->AddComponent<OmbrelUiLabel>();
        return node->AddComponent<ButtonTweener>();
    }
    // An option's index is its position in texts: with Off and On, 0 is off and 1 is on. The
    // language picker is given an empty list, which its panel fills with the language names.
    SettingOptionUI* Picker(Entity* parent, const std::string& name, std::vector<std::string> texts)
    {
        Entity* node = Child(parent, name);
        Child(node, "Label")->AddComponent<OmbrelUiLabel>();
        auto* picker = node->AddComponent<SettingOptionUI>();
        picker->m_optionText = std::move(texts);
        return picker;
    }
    // The handler is bound by its name as text, so renaming a volume handler of the panel means
    // changing the matching string in MakeWindow too.
    UISlider* Slider(Entity* parent, const std::string& name, const char* handler)
    {
        auto* slider = Child(parent, name)->AddComponent<UISlider>();
        slider->onChange.push_back(EventDelegate(m_audioPanel, handler));
        return slider;
    }

    // The root stays inactive while the children are made and the references wired, and is
    // switched on last, so the window becomes active with its buttons, options and panels already
    // set.
    SettingsWindow* MakeWindow(std::string_view name)
    {
        Entity* root = Entity::Create(std::string(name), m_engine->entryScene());
        root->SetActive(false);
        Entity* menuNode = Child(root, "Menu");
        auto* menu = menuNode->AddComponent<ButtonMenu>();
        m_saveEntry = Button(menuNode, "Saves");
        m_socialEntry = Button(menuNode, "SignIn");
        menu->m_buttons = {Ref<ButtonTweener>(Button(menuNode, "Audio")), Ref<ButtonTweener>(m_saveEntry),
                           Ref<ButtonTweener>(m_socialEntry)};
        Entity* strip = Child(root, "Options");
        auto* options = strip->AddComponent<BottomRightButtons>();
        // The order fixes the indices: Delete 0, Select 1, Reset 2, Back 3, Exit 4, Apply 5.
        // ExitShown reads index 4, so a name inserted before Exit would make it watch another
        // button.
        for (const char* corner : {"Delete", "Select", "Reset", "Back", "Exit", "Apply"})
            options->m_buttons.emplace_back(Button(strip, corner));

        Entity* audioNode = Child(root, "Audio");
        // Has to precede the Slider calls, which bind to this member. Set later, the dark window's
        // sliders would report to the panel of the window built before it.
        m_audioPanel = audioNode->AddComponent<AudioSettingsUI>();
        m_audioPanel->m_masterVolumeSlider = Slider(audioNode, "Master", "MasterVolumeChanged");
        m_audioPanel->m_musicVolumeSlider = Slider(audioNode, "Music", "MusicVolumeChanged");
        m_audioPanel->m_voicesVolumeSlider = Slider(audioNode, "Voices", "VoicesVolumeChanged");
        m_audioPanel->m_sfxVolumeSlider = Slider(audioNode, "Effects", "SFXVolumeChanged");
        m_audioPanel->m_buttons = Child(audioNode, "AudioMenu")->AddComponent<ButtonMenu>();

        Entity* controlsNode = Child(root, "Controls");
        const std::vector<std::string> onOff = {"Off", "On"};
        auto* vibration = Picker(controlsNode, "Vibration", onOff);
        auto* invertX = Picker(controlsNode, "InvertX", onOff);
        auto* invertY = Picker(controlsNode, "InvertY", onOff);
        // Switched off on its own, not just through the root, so that activating the root at the
        // end leaves this panel closed until its entry is pressed.
        controlsNode->SetActive(false);
        m_controlsPanel = controlsNode->AddComponent<ControlsSettingsUI>();
        m_controlsPanel->m_Vibration = vibration;
        m_controlsPanel->m_InvertX = invertX;
        m_controlsPanel->m_InvertY = invertY;

        Entity* languageNode = Child(root, "Language");
        auto* language = Picker(languageNode, "Language", {});
        auto* subtitles = Picker(languageNode, "Subtitles", onOff);
        auto* size = Picker(languageNode, "Size", {"Small", "Large"});
        auto* overlay = Picker(languageNode, "Background", onOff);
        languageNode->SetActive(false);
        m_languagePanel = languageNode->AddComponent<LanguageSettingsUI>();
        m_languagePanel->m_languageSetting = language;
        m_languagePanel->m_subtitleToggle = subtitles;
        m_languagePanel->m_subtitleSize = size;
        m_languagePanel->m_overlayToggle = overlay;

        auto* saves = Child(root, "Saves")->AddComponent<SaveSelectionUI>();
        m_versionLabel = Child(root, "Version")->AddComponent<OmbrelUiLabel>();

        auto* window = root->AddComponent<SettingsWindow>();
        window->m_buttons = menu;
        window->m_saveButton = m_saveEntry;
        window->m_socialAuthButton = m_socialEntry;
        window->m_options = options;
        window->m_versionLabel = m_versionLabel;
        window->m_audioSettings = m_audioPanel;
        window->m_controlsSettings = m_controlsPanel;
        window->m_languageSettings = m_languagePanel;
        window->m_saveSelection = saves;
        root->SetActive(true);
        return window;
    }

    void SetMode(eGameMode mode) { m_master->m_gameModeManager->SetMode(mode); }
    bool ExitShown(SettingsWindow* window) const { return window->m_options->m_buttons[4]->entity()->activeSelf(); }
    bool SaveEntryShown(SettingsWindow* window) const { return window->m_saveButton->entity()->activeSelf(); }
    // Whether the next step asks the preferences store to save.
    void ArmSave()
    {
        // Marks the preferences as changed and not failed, the state from which a request to save
        // can be told.
        OmbrelPrefs::s_dataChanged = true;
        OmbrelPrefs::s_failedToSave = false;
    }
    // Either flag leaving its armed state counts: the change mark cleared by a save that went
    // through, or the failure mark set by one that did not. The answer therefore does not depend
    // on whether the write succeeds.
    bool SaveAsked() const { return !OmbrelPrefs::s_dataChanged || OmbrelPrefs::s_failedToSave; }

    GameMaster* m_master = nullptr;
    CWindowManager* m_windows = nullptr;
    SettingsWindow* m_settings = nullptr;
    SettingsWindow* m_dark = nullptr;
    // Of the window made last ("DarkSettingsWindow").
    ButtonTweener* m_saveEntry = nullptr;
    ButtonTweener* m_socialEntry = nullptr;
    AudioSettingsUI* m_audioPanel = nullptr;
    ControlsSettingsUI* m_controlsPanel = nullptr;
    LanguageSettingsUI* m_languagePanel = nullptr;
    OmbrelUiLabel* m_versionLabel = nullptr;
};

}  // namespace

// Opens the settings from the main menu and then from the pause menu. The mode is set before each
// opening, because the window's entries are checked one frame later.
TEST_F(SettingsWindowTest, TheGameModeDecidesTheSaveEntryAndTheExitButtonAndBackReturnsToTheOpeningMenu)
{
    // Over the main menu: the save entry (unless saving is blocked), no exit; back rebuilds the menu panel.
    Entity* mainNode = Entity::Create(std::string(MainMenuWindow::c_windowName), m_engine->entryScene());
    // Kept inactive until the window and its panel point at each other.
    mainNode->SetActive(false);
    Entity* panelNode = Child(mainNode, "MainMenu");
    auto* panel = panelNode->AddComponent<MainMenuUI>();
    auto* mainMenu = mainNode->AddComponent<MainMenuWindow>();
    mainMenu->m_mainMenu = panel;
    panel->m_window = mainMenu;
    mainNode->SetActive(true);
    SetMode(eGameMode::kMainMenu);
    m_windows->OpenWindow(mainMenu, false);
    Frames(1);
    // Hidden by hand, so that finding the panel active after Back proves that Back brought it up
    // again.
    panelNode->SetActive(false);
    ASSERT_TRUE(SettingsWindow::Open(false));
    Frames(1);
    ASSERT_TRUE(m_windows->IsWindowOpen(SettingsWindow::c_windowName));
    EXPECT_TRUE(SaveEntryShown(m_settings));
    EXPECT_FALSE(ExitShown(m_settings));
    EXPECT_EQ(m_settings->m_versionLabel->text(), GameMaster::GAME_VERSION());
    EXPECT_EQ(m_settings->m_socialAuthButton->m_label->textKey(), "GOOGLE_PLAY_LOGIN");
    m_settings->Back();
    Frames(1);
    EXPECT_FALSE(m_windows->IsWindowOpen(SettingsWindow::c_windowName));
    EXPECT_TRUE(panelNode->activeSelf()) << "the main menu panel is set up again";
    // The menu set up again asks for the servers and, finding none, puts up its notice; it is answered
    // here, since the windows opened while it is up wait under it.
    ASSERT_TRUE(CUIManager::Instance()->IsPopupActive());
    CUIManager::Instance()->DisablePopup();

    // Set before the window is reopened, so that the opening itself has to take the block into
    // account. The flag is static and is cleared again below, or it would reach the pause menu
    // part and later tests.
    GameDataSaveManager::s_SaveFunctionsBlocked = true;
    SettingsWindow::Open(false);
    Frames(1);
    EXPECT_FALSE(SaveEntryShown(m_settings)) << "saving blocked";
    m_settings->Back();
    GameDataSaveManager::s_SaveFunctionsBlocked = false;
    Frames(1);

    // Over the pause menu: no save entry, exit shown; back shows the pause entries again.
    Entity* pauseNode = Entity::Create(std::string(PauseWindow::c_windowName), m_engine->entryScene());
    pauseNode->SetActive(false);
    auto* entries = Child(pauseNode, "Entries")->AddComponent<ButtonMenu>();
    auto* pause = pauseNode->AddComponent<PauseWindow>();
    pause->m_buttons = entries;
    pauseNode->SetActive(true);
    SetMode(eGameMode::kFreeRoam);
    m_windows->OpenWindow(PauseWindow::c_windowName, false);
    Frames(1);
    // Hidden by hand for the same reason as the main menu panel: the last check can only pass if
    // going back shows the entries again.
    entries->entity()->SetActive(false);
    SettingsWindow::Open(true);
    Frames(1);
    ASSERT_TRUE(m_windows->IsWindowOpen(SettingsWindow::c_darkWindowName));
    EXPECT_FALSE(SaveEntryShown(m_dark));
    EXPECT_TRUE(ExitShown(m_dark));
    m_dark->Back();
    Frames(1);
    EXPECT_FALSE(m_windows->IsWindowOpen(SettingsWindow::c_darkWindowName));
    EXPECT_TRUE(m_calls.Has("PauseWindow.ShowMenu"));
    EXPECT_TRUE(entries->entity()->activeSelf());
}

// Back works in two levels: with a panel open it closes just that panel and brings the entries
// back, while ExitPressed closes the whole window straight from a panel.
TEST_F(SettingsWindowTest, BackLeavesTheOpenPanelFirstAndExitSavesOnlyFromAudioOrControls)
{
    SetMode(eGameMode::kFreeRoam);
    SettingsWindow::Open(true);
    Frames(1);
    m_dark->AudioPressed();
    EXPECT_FALSE(m_dark->m_buttons->entity()->activeSelf());
    EXPECT_TRUE(m_audioPanel->entity()->activeSelf());
    // Armed after the panel is open, so that a save asked for while opening it cannot be mistaken
    // for the one made by leaving.
    ArmSave();
    m_dark->Back();
    EXPECT_TRUE(SaveAsked()) << "leaving audio saves";
    EXPECT_FALSE(m_audioPanel->entity()->activeSelf());
    EXPECT_TRUE(m_dark->m_buttons->entity()->activeSelf());
    EXPECT_TRUE(m_windows->IsWindowOpen(SettingsWindow::c_darkWindowName)) << "only the panel closed";

    // Pairs the entry that opens a panel with whether leaving through exit must save. Subtitles is
    // the case that must leave both armed flags as they were.
    struct Case
    {
        void (SettingsWindow::*entry)();
        bool saves;
    } cases[] = {
        {&SettingsWindow::SubtitlePressed, false},
        {&SettingsWindow::ControlsPressed, true},
        {&SettingsWindow::AudioPressed, true},
    };
    // ExitPressed closes the window at the end of a round, so the next round opens it again before
    // pressing its entry.
    for (const Case& c : cases)
    {
        SettingsWindow::Open(true);
        Frames(1);
        (m_dark->*c.entry)();
        ArmSave();
        m_dark->ExitPressed();
        Frames(1);
        EXPECT_EQ(SaveAsked(), c.saves);
        EXPECT_FALSE(m_windows->IsWindowOpen(SettingsWindow::c_darkWindowName));
    }
}

// Works through the stored values in both directions: the panels must show what is stored when
// they open, and resets and picker presses must write back to the store.
TEST_F(SettingsWindowTest, TheAudioResetWritesFourOnesAndTheControlsPanelHidesVibrationWithoutAVibrator)
{
    SettingsWindow::Open(true);
    Frames(1);
    // Stored before the audio panel opens, since opening is what copies the values to the sliders.
    // Both differ from 1, so the reset has something to change.
    Audio::SetMusicVolume(0.3f);
    Audio::SetMasterVolume(0.6f);
    m_dark->AudioPressed();
    EXPECT_FLOAT_EQ(m_audioPanel->m_musicVolumeSlider->value(), 0.3f);
    m_dark->ResetAudioLanguage();
    // The fallback of -1 is no valid volume, so a key the reset never wrote shows up as -1 instead
    // of passing as 1.
    for (const char* key : {"MASTER_VOLUME", "MUSIC_VOLUME", "VOICES_VOLUME", "SFX_VOLUME"})
        EXPECT_EQ(OmbrelPrefs::ReadNumber(key, -1.0f), 1.0f) << key;
    EXPECT_EQ(OmbrelPrefs::ReadNumber("SubtitleToggle", -1.0f), 1.0f);
    m_dark->Back();

    Controls::SetVibration(0);
    Controls::SetInvertY(1);
    m_dark->ControlsPressed();
    EXPECT_FALSE(m_controlsPanel->m_Vibration->entity()->activeSelf()) << "no vibrator on this device";
    EXPECT_EQ(m_controlsPanel->m_Vibration->CurrentOption(), 0) << "the stored value still reaches the hidden picker";
    EXPECT_EQ(m_controlsPanel->m_InvertY->CurrentOption(), 1);
    m_controlsPanel->m_InvertX->RightPressed();
    EXPECT_EQ(Controls::GetInvertX(), 1);
    // Before this call vibration is 0 and both inversions are 1, so each of the three values
    // checked below has to change.
    m_controlsPanel->ResetToDefault();
    EXPECT_EQ(Controls::GetInvertX(), 0);
    EXPECT_EQ(Controls::GetInvertY(), 0);
    EXPECT_EQ(Controls::GetVibration(), 1);

    // Inversion 2 with two texts: the picker refuses it and writes nothing.
    Controls::SetInvertX(2);
    // The picker still stands at 0 from the reset. Two texts allow indices 0 and 1, so loading 2
    // leaves it at 0, and the stored 2 is not overwritten by what the picker shows.
    m_controlsPanel->LoadControlSettings();
    EXPECT_EQ(m_controlsPanel->m_InvertX->CurrentOption(), 0);
    EXPECT_EQ(Controls::GetInvertX(), 2);
    // Sensitivity maps 2 to 3, and InvertSensitivity must undo it: 0.5 sent through both comes
    // back as 0.5.
    EXPECT_FLOAT_EQ(ControlsSettingsUI::Sensitivity(2.0f), 3.0f);
    EXPECT_FLOAT_EQ(ControlsSettingsUI::InvertSensitivity(ControlsSettingsUI::Sensitivity(0.5f)), 0.5f);

    // The vibrator is installed first and the vibration state then reset and initialised again, so
    // that the new device is looked at in place of the earlier finding of none.
    HeadlessAndroid::SetUpVibrator(true);
    AndroidVibration::Reset();
    AndroidVibration::Init();
    // The picker was hidden on the earlier visit. It is shown by hand, and the panel is left and
    // entered again to check that opening it with a vibrator present does not hide it.
    m_controlsPanel->m_Vibration->entity()->SetActive(true);
    m_dark->Back();
    m_dark->ControlsPressed();
    EXPECT_TRUE(m_controlsPanel->m_Vibration->entity()->activeSelf());
}

// The picker works with positions in the list of valid languages, so names and languages must keep
// the same order; the checks turn a language into its index by its distance from the start.
TEST_F(SettingsWindowTest, TheLanguagePanelListsTheLanguagesByNameAndSwitchesOnlyToAnotherOne)
{
    SettingsWindow::Open(true);
    Frames(1);
    m_dark->SubtitlePressed();
    SettingOptionUI* picker = m_languagePanel->m_languageSetting.get();
    ASSERT_EQ(picker->m_optionText, OmbrelLanguage::GetValidLanguageNames());
    const auto& languages = OmbrelLanguage::GetValidLanguages();
    ASSERT_GE(languages.size(), 2u);
    const auto current = std::find(languages.begin(), languages.end(), OmbrelLanguage::language());
    ASSERT_NE(current, languages.end());
    EXPECT_EQ(picker->CurrentOption(), current - languages.begin());

    // Read before picking, so that the test holds whether or not a code has been stored yet;
    // without one, both reads give the fallback text.
    const std::string before = OmbrelPrefs::ReadString("PF_LANG_CODE", "none");
    picker->SetCurrentOption(picker->CurrentOption());
    EXPECT_EQ(OmbrelPrefs::ReadString("PF_LANG_CODE", "none"), before) << "the language in use changes nothing";

    const auto german = std::find(languages.begin(), languages.end(), LanguageCode::DE);
    ASSERT_NE(german, languages.end());
    picker->SetCurrentOption(static_cast<int32_t>(german - languages.begin()));
    EXPECT_EQ(OmbrelLanguage::language(), LanguageCode::DE);
    EXPECT_EQ(OmbrelPrefs::ReadString("PF_LANG_CODE", "none"), "DE");
    Frames(3);

    m_languagePanel->m_subtitleToggle->LeftPressed();
    EXPECT_EQ(BrimorSettingsManager::LanguageSettingsManager::GetSubtitlesToggled(), 0);
    m_languagePanel->OnLanguageChanged(99);
    EXPECT_EQ(OmbrelLanguage::language(), LanguageCode::DE) << "an index outside the list is ignored";
}

TEST_F(SettingsWindowTest, TheSignInEntryStartsTheSignInAndItsCallbackRefreshesTheLabel)
{
    SettingsWindow::Open(true);
    Frames(1);
    // Booting has already used the refusal set in SetUp, so the changed answer applies to the
    // sign-in requested next. The key moving from login to logout then shows that the callback
    // reached the label.
    QuorvEngine::GamesService::SetSignInAnswer(true);
    m_dark->HandleGooglePlayLogIn();
    Frames(1);
    EXPECT_TRUE(QuorvEngine::GamesService::IsAuthenticated()) << "the service answers on the next frame";
    EXPECT_EQ(m_dark->m_socialAuthButton->m_label->textKey(), "GOOGLE_PLAY_LOGOUT");
    // Opens the how-to-play entry and then runs the controller's unpause handler; the call record
    // must show that the save panel's DenyTrash was reached.
    m_dark->HowToPlayPressed();
    m_dark->HandleControllerUnpause();
    EXPECT_TRUE(m_calls.Has("SaveSelectionUI.DenyTrash"));
}

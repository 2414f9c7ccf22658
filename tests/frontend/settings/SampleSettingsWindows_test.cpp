/*
 * Loads the two settings windows from the sample's UI bundles and drives them with an engine
 * stepped by hand. Load puts a copy of a window under the UI root, Dress gives its sprites and
 * labels an atlas and a font, and the tests then press entries, go back and read panels, labels
 * and stored settings. The UI manager must be created before Load, which needs its root as the
 * parent. Picture records what the UI camera shows at several stops. Resource paths and game
 * statics outlive a test, so the fixture sets them up before each one and restores or resets them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIPicture.h"
#include "engine/ui/UISlider.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/SingletonManager.h"
#include "frontend/SaveSelectionUI.h"
#include "frontend/settings/AdvancedVideoUI.h"
#include "frontend/settings/BindKey.h"
#include "frontend/settings/BrightnessUI.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "frontend/settings/SettingOptionUI.h"
#include "frontend/settings/SettingsPanels.h"
#include "frontend/settings/SettingsWindow.h"
#include "support/ResetGameStatics.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

// The sample's two settings windows as the UI bundles bring them, under the UI root.
class SampleSettingsWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        UICamera::ResetState();
        // The current paths are saved before they are replaced, since TearDown has no other source
        // for them.
        m_resources = Application::resourcesPath();
        m_streaming = Application::streamingAssetsPath();
        Application::SetResourcesPath(std::string(BRIMOR_BINARY_DIR) + "/content/Resources");
        Application::SetStreamingAssetsPath(std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets");
        Resources::Refresh();
    }
    // The Engine is a local of the test body, so it is already destroyed when this runs. The
    // statics are reset last, so that nothing the singletons' shutdown touches is carried into the
    // next test.
    void TearDown() override
    {
        Application::SetResourcesPath(m_resources);
        Application::SetStreamingAssetsPath(m_streaming);
        Resources::Refresh();
        SingletonManager::Shutdown();
        UICamera::ResetState();
        BrimorTest::ResetGameStatics();
    }

    // Gives nullptr when the bundle or the named template is missing. Otherwise the result is what
    // the window manager holds under that name after the copy was made; the template itself stays
    // in the bundle and is not changed by the test.
    SettingsWindow* Load(std::string_view bundleName, std::string_view windowName)
    {
        AssetBundle* bundle = AssetBundle::LoadFromFile(std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/" +
                                                        std::string(bundleName) + ".bytes");
        if (bundle == nullptr)
            return nullptr;
        const auto* original = bundle->LoadAsset<Entity>(windowName);
        if (original == nullptr)
            return nullptr;
        Instantiate(original, CUIManager::Instance()->m_root->transform());
        return CWindowManager::Singleton()->GetWindow<SettingsWindow>(windowName);
    }

    // The hub files the atlases and fonts at run time; here every sprite takes the menu atlas and every
    // label the body font, as the sample's screens do.
    void Dress(Entity* window)
    {
        // A bundle loads once; the second window is dressed from the same one.
        if (m_atlases == nullptr)
            m_atlases = AssetBundle::LoadFromFile(std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/uiatlases.bytes");
        AssetBundle* bundle = m_atlases;
        ASSERT_NE(bundle, nullptr);
        UIAtlas* atlas = nullptr;
        UIFont* font = nullptr;
        // Assets are chosen by type and exact name, so other atlases and fonts in the bundle are
        // passed over.
        for (Object* asset : bundle->LoadAllAssets())
        {
            if (auto* a = dynamic_cast<UIAtlas*>(asset); a != nullptr && a->name() == "MenuSprites")
                atlas = a;
            if (auto* f = dynamic_cast<UIFont*>(asset); f != nullptr && f->name() == "HelvetiBody")
                font = f;
        }
        // A failed assertion leaves only this helper; the calling test goes on with a window that
        // has not been dressed.
        ASSERT_TRUE(atlas != nullptr && font != nullptr);
        // Sprites that already have an atlas keep it, while the loop after this one replaces the
        // font of each label it finds.
        for (UISprite* sprite : window->GetComponentsInChildren<UISprite>(true))
            if (sprite->atlas() == nullptr)
                sprite->SetAtlas(atlas);
        for (OmbrelUiLabel* label : window->GetComponentsInChildren<OmbrelUiLabel>(true))
            label->SetBitmapFont(font);
    }

    // The picture of what the UI camera shows now, for people to look at: in the build folder, not
    // left in the temporary one.
    void Picture(const std::string& name)
    {
        // The name becomes part of the file name, for example settings-base.png, so using a name
        // twice overwrites the earlier picture.
        const std::string path = std::string(BRIMOR_BINARY_DIR) + "/settings-" + name + ".png";
        ASSERT_NE(CUIManager::s_uiCamera.get(), nullptr);
        ASSERT_TRUE(UIPicture::Write(*CUIManager::s_uiCamera, path)) << path;
        // Only a non-empty file is required; the content of the picture is not compared with
        // anything.
        EXPECT_GT(std::filesystem::file_size(path), 0u);
    }

    std::string m_resources;
    std::string m_streaming;
    // Null until the first Dress and then shared by later calls in the same test. GoogleTest
    // builds a new fixture object for each test, so the next one starts from null again.
    AssetBundle* m_atlases = nullptr;
};

}  // namespace

// Both windows are first checked for the references between their parts. Then the main one is
// walked panel by panel, and the dark one is opened last. Each new panel relies on the Back before
// it having returned to the base menu.
TEST_F(SampleSettingsWindowsTest, BothWindowsComeWiredWithTheirPanelsAndTheKeyBindingRows)
{
    Engine engine;
    CUIManager::Create(false);
    SettingsWindow* settings = Load("mainmenuui", SettingsWindow::c_windowName);
    SettingsWindow* dark = Load("otherui", SettingsWindow::c_darkWindowName);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(dark, nullptr);
    for (SettingsWindow* window : {settings, dark})
    {
        // Both windows run through the same checks, so the name is needed to tell from a failure
        // message which one it was.
        SCOPED_TRACE(window->WindowName());
        EXPECT_TRUE(window->m_buttons && window->m_options && window->m_versionLabel && window->m_saveButton &&
                    window->m_socialAuthButton);
        EXPECT_TRUE(window->m_videoSettings && window->m_audioSettings && window->m_languageSettings &&
                    window->m_controlsSettings && window->m_tobiiSettings && window->m_saveSelection);
        EXPECT_EQ(window->m_options->m_buttons.size(), 6u);
        EXPECT_FALSE(window->m_tobiiSettings->enabled()) << "the eye tracker is switched off";
        EXPECT_FALSE(window->m_tobiiButton->entity()->activeSelf());
        AudioSettingsUI* audio = window->m_audioSettings.get();
        EXPECT_TRUE(audio->m_masterVolumeSlider && audio->m_musicVolumeSlider && audio->m_voicesVolumeSlider &&
                    audio->m_sfxVolumeSlider);
        EXPECT_EQ(window->m_controlsSettings->m_InvertY->m_optionText.size(), 2u);
    }

    Dress(settings->entity());
    CWindowManager* windows = CWindowManager::Singleton();
    windows->OpenWindow(SettingsWindow::c_windowName, false);
    // One frame of 1/30 second passes before the open state and the picture are taken.
    engine.Step(1.0f / 30.0f);
    ASSERT_TRUE(windows->IsWindowOpen(SettingsWindow::c_windowName));
    Picture("base");
    settings->AudioPressed();
    engine.Step(1.0f / 30.0f);
    // The sliders' change notices reach the panel: a slider moved by hand writes its volume.
    settings->m_audioSettings->m_musicVolumeSlider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(BrimorSettingsManager::AudioSettingsManager::GetMusicVolume(), 0.4f);
    Picture("audio");
    settings->Back();
    settings->ControlsPressed();
    engine.Step(1.0f / 30.0f);
    Picture("controls");
    settings->Back();
    settings->SubtitlePressed();
    engine.Step(1.0f / 30.0f);
    // The text is searched for instead of being read at a fixed index, so the order and number of
    // languages may change.
    EXPECT_NE(std::find(settings->m_languageSettings->m_languageSetting->m_optionText.begin(),
                        settings->m_languageSettings->m_languageSetting->m_optionText.end(), "Deutsch"),
              settings->m_languageSettings->m_languageSetting->m_optionText.end());
    Picture("language");
    settings->Back();

    // The key-binding panel opens from the controls panel's last entry, and back returns there.
    auto* keys = settings->entity()->GetComponentInChildren<KeybindingsUI>(true);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(settings->m_keybindings.get(), keys);
    settings->ControlsPressed();
    ButtonMenu* controls = settings->m_controlsSettings->m_buttons.get();
    ASSERT_EQ(controls->m_buttons.size(), 4u);
    // The entry is taken by position and then confirmed by its label, so a menu in another order
    // is reported here.
    ButtonTweener* entry = controls->m_buttons.back().get();
    ASSERT_NE(entry->m_label.get(), nullptr);
    EXPECT_EQ(entry->m_label->text(), "Key Bindings");
    // Executing the callback directly stands in for a press and needs no pointer input.
    EXPECT_TRUE(entry->m_callback.Execute());
    engine.Step(1.0f / 30.0f);
    EXPECT_TRUE(keys->entity()->activeSelf());
    EXPECT_FALSE(settings->m_controlsSettings->entity()->activeSelf());
    // Nine is also the number of KeyBind_ defaults that the settings manager test expects after a
    // first start.
    EXPECT_EQ(BindKey::s_AllKeys.size(), 9u) << "the rows wake with their panel";
    EXPECT_EQ(BindKey::s_OpenKeys.size(), 9u);
    Picture("keys");
    // Back unwinds one level at a time: key bindings to controls, controls to the base menu, base
    // menu to a closed window. No step is taken between a call and its checks, so each change has
    // to happen within the call itself.
    settings->Back();
    EXPECT_FALSE(keys->entity()->activeSelf());
    EXPECT_TRUE(settings->m_controlsSettings->entity()->activeSelf());
    EXPECT_TRUE(windows->IsWindowOpen(SettingsWindow::c_windowName));
    settings->Back();
    EXPECT_TRUE(settings->m_buttons->entity()->activeSelf()) << "then the base menu";
    settings->Back();
    EXPECT_FALSE(windows->IsWindowOpen(SettingsWindow::c_windowName));

    // The pause menu's settings window, over the play screen.
    Dress(dark->entity());
    windows->OpenWindow(SettingsWindow::c_darkWindowName, false);
    engine.Step(1.0f / 30.0f);
    ASSERT_TRUE(windows->IsWindowOpen(SettingsWindow::c_darkWindowName));
    Picture("dark-base");
}

// The phone layout's brightness panel leaves the video panel when it applies, so its reset entry is
// never on screen there: the entry's own binding is run here, and the sample's shared popup counts
// down in whole seconds with the sample's texts.
TEST_F(SampleSettingsWindowsTest, TheVideoResetEntryCountsDownInTheSamplePopup)
{
    Engine engine;
    CUIManager::Create(false);
    // The language is chosen before the texts are loaded, because the assertions below compare
    // whole English sentences.
    Application::SetSystemLanguage(SystemLanguage::English);
    OmbrelLanguage::LoadCriticalLocalization();
    OmbrelLanguage::s_useLocalization = true;
    SettingsWindow* settings = Load("mainmenuui", SettingsWindow::c_windowName);
    ASSERT_NE(settings, nullptr);
    Dress(settings->entity());  // loads the atlas bundle the popup's template names
    // The popup is not a SettingsWindow, which is the type Load returns, so its bundle and
    // template are fetched by hand.
    AssetBundle* other = AssetBundle::LoadFromFile(std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/otherui.bytes");
    ASSERT_NE(other, nullptr);
    const auto* popupTemplate = other->LoadAsset<Entity>(ModalPopup::c_windowName);
    ASSERT_NE(popupTemplate, nullptr);
    Instantiate(popupTemplate, CUIManager::Instance()->m_root->transform());
    CWindowManager* windows = CWindowManager::Singleton();
    ModalPopup* popup = windows->GetWindow<ModalPopup>(ModalPopup::c_windowName);
    // Guards the text access and the indexing of buttons 0 and 1 further down.
    ASSERT_TRUE(popup != nullptr && popup->m_popupText && popup->m_buttons.size() >= 2);
    Dress(popup->entity());

    windows->OpenWindow(SettingsWindow::c_windowName, false);
    engine.Step(1.0f / 30.0f);
    settings->VideoPressed();
    engine.Step(1.0f / 30.0f);
    VideoSettingsUI* video = settings->m_videoSettings.get();
    ASSERT_TRUE(video->m_brightness && video->m_brightness->entity()->activeSelf()) << "opening goes straight to brightness";
    video->m_brightness->ApplyPressed();
    EXPECT_FALSE(video->entity()->activeSelf()) << "apply leaves the video panel for the base menu";
    // The panel again, its menu on screen, as a layout whose apply stays in the panel would leave it.
    video->entity()->SetActive(true);
    video->CloseBrightness();

    ButtonMenu* menu = video->m_buttons.get();
    ASSERT_NE(menu, nullptr);
    // The menu has a fixed order, brightness first and reset second. Comparing the pointers makes
    // sure that the callback run below belongs to the reset entry.
    ASSERT_EQ(menu->m_buttons.size(), 2u);
    EXPECT_EQ(menu->m_buttons[0].get(), video->m_brightnessButton.get());
    ButtonTweener* reset = menu->m_buttons[1].get();
    ASSERT_EQ(reset, video->m_resetToDefault.get());
    ASSERT_TRUE(reset->m_callback.Execute());
    engine.Step(1.0f / 30.0f);  // the reset routine's one frame
    ASSERT_TRUE(windows->IsWindowOpen(ModalPopup::c_windowName));
    EXPECT_EQ(popup->m_popupText->text(), "Keep these settings? The earlier ones come back in 15 seconds.");
    // Thirty steps of 1/30 second add up to one second, which moves the text from 15 to 14.
    for (int i = 0; i < 30; ++i)
        engine.Step(1.0f / 30.0f);
    EXPECT_EQ(popup->m_popupText->text(), "Keep these settings? The earlier ones come back in 14 seconds.");
    // The labels are checked for null first, since the next lines read through them.
    ASSERT_TRUE(popup->m_buttons[0]->m_label && popup->m_buttons[1]->m_label);
    EXPECT_EQ(popup->m_buttons[0]->m_label->text(), "Confirm");
    EXPECT_EQ(popup->m_buttons[1]->m_label->text(), "Cancel");
    Picture("countdown");
}

/*
 * Tests the brightness panel and the timed apply and reset of the video settings, with a separate
 * test for the render settings' presets and resolution list. Moving the slider sets the
 * brightness, which reaches the main camera's colour grading. Opening the panel suspends other
 * effects, and closing it restores them. Apply and reset start a countdown that returns to the
 * remembered earlier values unless confirmed. Time advances through explicit engine steps, and
 * much of the state is static, so it is reset before and after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/BrimorMainCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISlider.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/SingletonManager.h"
#include "frontend/settings/AdvancedVideoUI.h"
#include "frontend/settings/BrightnessUI.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "frontend/settings/CalibrationScreen.h"
#include "frontend/settings/SettingsPanels.h"
#include "save/OmbrelPrefs.h"
#include "support/AllocationCounter.h"
#include "support/ResetGameStatics.h"
#include "support/TestPopup.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/ModalPopup.h"

using namespace QuorvEngine;

namespace {

using Brightness = BrimorSettingsManager::BrightnessSettingsManager;
using ScreenSize = BrimorSettingsManager::ScreenSizSettingseManager;
using RenderSettings = AdvancedVideoUI::RenderSettings;
using Quality = BrimorSettingsManager::QualityLevels;

// At a tenth of a second per step, ten steps make one second; the step counts in the countdown
// tests rest on this.
constexpr float c_dt = 0.1f;

// A main camera with two image effects (one on, one off), a post-processing profile (vignette on,
// bloom off), the calibration image; a video panel with its brightness and advanced parts; the
// shared popup.
class BrightnessVideoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        UICamera::ResetState();
        m_engine = std::make_unique<Engine>();
        CUIManager::Create(true);
        m_popup = BrimorTest::MakePopup(m_engine->entryScene());
        // The popup tests compare literal message text, so localization is switched off.
        OmbrelLanguage::s_useLocalization = false;

        Entity* cameraNode = Entity::Create("MainCamera", m_engine->entryScene());
        m_camera = cameraNode->AddComponent<Camera>();
        m_bloom = cameraNode->AddComponent<BloomEffect>();
        m_blur = cameraNode->AddComponent<BlurEffect>();
        // One effect starts off, so the tests can tell restoring the earlier state from simply
        // switching everything on.
        m_blur->SetEnabled(false);
        m_calibration = cameraNode->AddComponent<CalibrationScreen>();
        m_calibration->SetEnabled(false);
        m_profile = PostProcessingProfile::Create();
        m_profile->vignette.enabled = true;
        m_profile->bloom.enabled = false;
        // Colour grading has to be on and stay on, since the applied brightness is read back from
        // its settings by Graded.
        m_profile->colorGrading.enabled = true;
        cameraNode->AddComponent<PostProcessingBehaviour>()->profile = m_profile;
        BrimorMainCamera::SetMain(m_camera);

        Entity* videoNode = Entity::Create("Video", m_engine->entryScene());
        m_video = videoNode->AddComponent<VideoSettingsUI>();
        Entity* brightnessNode = Entity::Create("Brightness", m_engine->entryScene());
        brightnessNode->transform()->SetParent(videoNode->transform(), false);
        m_brightness = brightnessNode->AddComponent<BrightnessUI>();
        Entity* sliderNode = Entity::Create("Slider", m_engine->entryScene());
        sliderNode->transform()->SetParent(brightnessNode->transform(), false);
        m_slider = sliderNode->AddComponent<UISlider>();
        m_brightness->m_slider = m_slider;
        // The panels point at each other: brightness and advanced know the video panel, and the
        // video panel opens and closes them.
        m_brightness->m_videoSettings = m_video;
        m_advanced = videoNode->AddComponent<AdvancedVideoUI>();
        m_advanced->m_videoSettings = m_video;
        m_video->m_brightness = m_brightness;
        m_video->m_advanced = m_advanced;
        m_engine->Step(c_dt);
    }
    void TearDown() override
    {
        // The sink goes first because one test's sink writes to a vector local to its body. That
        // vector is gone by now, and a message logged while the engine shuts down would reach it.
        Debug::SetSink({});
        m_engine.reset();
        SingletonManager::Shutdown();
        UICamera::ResetState();
        BrimorTest::ResetGameStatics();
    }

    // Setting the value is followed by a direct call to the handler, so the tests don't depend on
    // the slider raising its own change event.
    void Slide(float value)
    {
        m_slider->SetValue(value);
        m_brightness->OnSliderChange();
    }
    float Graded() const { return m_profile->colorGrading.settings.brightnessAdjust; }
    std::string PopupText() const { return m_popup->m_popupText->text(); }
    void Steps(int count, float dt = c_dt)
    {
        for (int i = 0; i < count; ++i)
            m_engine->Step(dt);
    }

    std::unique_ptr<Engine> m_engine;
    // The raw pointers from here on own nothing. Once a test destroys a component, as one does
    // with m_bloom, its pointer must not be used again.
    ModalPopup* m_popup = nullptr;
    Camera* m_camera = nullptr;
    BloomEffect* m_bloom = nullptr;
    BlurEffect* m_blur = nullptr;
    CalibrationScreen* m_calibration = nullptr;
    PostProcessingProfile* m_profile = nullptr;
    VideoSettingsUI* m_video = nullptr;
    BrightnessUI* m_brightness = nullptr;
    UISlider* m_slider = nullptr;
    AdvancedVideoUI* m_advanced = nullptr;
};

TEST_F(BrightnessVideoTest, TheSliderMapsToBrightnessAndAStoredOnePlacesItAtAThird)
{
    OmbrelPrefs::WriteNumber(Brightness::c_key, 1.0f);
    m_video->Setup();
    EXPECT_TRUE(m_brightness->entity()->activeSelf()) << "opening the video panel goes to brightness";
    // The slider's 0 to 1 covers brightness 0.5 to 2, so brightness is 0.5 + 1.5 * slider. A
    // stored 1.0 therefore sits at (1.0 - 0.5) / 1.5, a third of the way.
    EXPECT_NEAR(m_slider->value(), 1.0f / 3.0f, 1e-6f);
    const struct
    {
        float slider;
        float brightness;
    } cases[] = {{0.0f, 0.5f}, {0.5f, 1.25f}, {1.0f, 2.0f}, {-3.0f, 0.5f}};
    // The middle case gives 0.5 + 1.5 * 0.5 = 1.25. The slider value -3 is held to 0 and gives
    // 0.5, not a negative brightness.
    for (const auto& c : cases)
    {
        Slide(c.slider);
        EXPECT_FLOAT_EQ(Brightness::GetBrightness(), c.brightness) << c.slider;
        EXPECT_FLOAT_EQ(Graded(), c.brightness) << "applied to the main camera's colour grading";
    }
    m_brightness->ResetToDefault();
    // The default is 1.0, which is not the slider's midpoint.
    EXPECT_FLOAT_EQ(Brightness::GetBrightness(), 1.0f);
}

TEST_F(BrightnessVideoTest, OpeningSuspendsOnlyWhatIsOnAndApplyRestoresOnlyThat)
{
    m_profile->chromaticAberration.enabled = true;
    m_profile->chromaticAberration.blocked = true;  // blocked by someone else: left alone
    m_profile->ambientOcclusion.enabled = true;
    m_profile->volumetricFog.enabled = true;
    m_video->Setup();
    // Checked in the profile's order: ambient occlusion first, vignette last.
    ASSERT_FALSE(m_brightness->m_postProcBehaviours.empty());
    EXPECT_EQ(m_brightness->m_postProcBehaviours.front().model, BrightnessUI::BlockableModel::kAmbientOcclusion);
    EXPECT_EQ(m_brightness->m_postProcBehaviours.back().model, BrightnessUI::BlockableModel::kVignette);
    EXPECT_TRUE(m_profile->ambientOcclusion.blocked);
    EXPECT_TRUE(m_profile->volumetricFog.blocked);
    EXPECT_FALSE(m_profile->fog.blocked);
    EXPECT_TRUE(m_calibration->enabled());
    EXPECT_FALSE(m_bloom->enabled());
    EXPECT_TRUE(m_profile->vignette.blocked);
    EXPECT_FALSE(m_profile->bloom.blocked) << "a disabled model is not blocked";
    EXPECT_FALSE(m_profile->colorGrading.enabled == false) << "colour grading carries the brightness";
    EXPECT_EQ(UICamera::selectedObject(), m_slider->entity());
    // The calibration image is drawn as part of a frame, so a step has to run before its passes
    // can be counted.
    m_engine->Step(c_dt);
    EXPECT_GT(m_calibration->passesDrawn(), 0) << "the camera draws through the calibration image";
    EXPECT_EQ(m_calibration->lastPassMaterial(), m_calibration->m_material.get());
    {
        // The step above has already drawn the panel once, so the counter sees steady frames and
        // not first-time work.
        BrimorTest::AllocationCounter counter;
        Steps(3);
        EXPECT_EQ(counter.count(), 0) << "an open brightness panel allocates nothing per frame";
    }

    m_brightness->ApplyPressed();
    EXPECT_FALSE(m_brightness->entity()->activeSelf());
    EXPECT_FALSE(m_calibration->enabled());
    EXPECT_TRUE(m_bloom->enabled());
    EXPECT_FALSE(m_blur->enabled()) << "an effect already off stays off";
    EXPECT_FALSE(m_profile->vignette.blocked);
    EXPECT_FALSE(m_profile->ambientOcclusion.blocked);
    EXPECT_FALSE(m_profile->volumetricFog.blocked);
    EXPECT_TRUE(m_profile->chromaticAberration.blocked) << "what the panel did not block it does not unblock";
    // The two lists record what the panel itself suspended. Emptying them on close keeps the next
    // opening from restoring stale entries.
    EXPECT_TRUE(m_brightness->m_postEffects.empty());
    EXPECT_TRUE(m_brightness->m_postProcBehaviours.empty());
}

TEST_F(BrightnessVideoTest, EffectsDestroyedWhileOpenAreSkippedAndBackAppliesLikeSelect)
{
    m_video->Setup();
    // The panel noted the bloom effect as suspended when it opened, so closing it now meets an
    // entry whose effect is gone.
    DestroyImmediate(m_bloom);
    Slide(1.0f);
    // The first Back closes the brightness part and reports false, meaning the video panel stays.
    // The second, with nothing left to close or confirm, reports true.
    EXPECT_FALSE(m_video->Back()) << "the brightness panel answers back itself";
    EXPECT_FALSE(m_brightness->entity()->activeSelf());
    EXPECT_FALSE(m_calibration->enabled());
    EXPECT_FLOAT_EQ(OmbrelPrefs::ReadNumber(Brightness::c_key, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(m_advanced->m_priorSettingToReset.brightness, 2.0f) << "the advanced part remembers it as prior";
    EXPECT_TRUE(m_video->Back()) << "no pending change: the panel is left";
}

TEST_F(BrightnessVideoTest, WithoutAMainCameraTheSliderStillSetsTheBrightness)
{
    BrimorMainCamera::SetMain(nullptr);
    // The effects and the calibration screen sit on the same entity and go with the camera, so
    // this test leaves those pointers alone. The main camera is unset beforehand, while the entity
    // still exists.
    DestroyImmediate(m_camera->entity());
    m_video->Setup();
    Slide(0.0f);
    EXPECT_FLOAT_EQ(Brightness::GetBrightness(), 0.5f);
    m_brightness->ApplyPressed();
    EXPECT_FALSE(m_brightness->entity()->activeSelf());
}

TEST_F(BrightnessVideoTest, TheCountdownShowsWholeSecondsAndTimesOutToTheEarlierValues)
{
    m_video->Setup();
    Slide(0.0f);  // brightness 0.5 before the reset
    m_brightness->ApplyPressed();
    m_advanced->UpdatePriorSettings();
    ScreenSize::SetScale(0.8f);
    // The earlier values are recorded again after the scale change, which makes 0.8 with
    // brightness 0.5 the state that the time-out returns to.
    m_advanced->UpdatePriorSettings();

    std::vector<std::string> log;
    Debug::SetSink([&log](LogType, std::string_view message) { log.emplace_back(message); });
    m_video->ResetToDefaultPressed();
    EXPECT_FLOAT_EQ(Brightness::GetBrightness(), 1.0f) << "reset puts brightness back to 1 at once";
    // The reset finishes over a frame: the displayed text is updated one frame late, so the log,
    // timer and popup are checked after this step.
    m_engine->Step(c_dt);
    const std::vector<std::string> expected = {"*******************Begin Reset**********************", "Reading from OmbrelPrefs",
                                               "Update the displayed text: Waits 1 frame", "*******************End Reset**********************"};
    std::vector<std::string> resetLines;
    // Unrelated log lines are dropped, but a missing, repeated or misplaced reset line still makes
    // the comparison fail.
    for (const std::string& line : log)
        if (std::find(expected.begin(), expected.end(), line) != expected.end())
            resetLines.push_back(line);
    EXPECT_EQ(resetLines, expected);
    ASSERT_TRUE(m_advanced->m_applyTimer.Running());
    EXPECT_TRUE(m_advanced->m_resettingDefaults);
    EXPECT_NE(PopupText().find("restored in 15 seconds(s)."), std::string::npos) << PopupText();

    Time::SetTimeScale(0.0f);  // paused: the count runs on unscaled time
    Steps(10);
    EXPECT_NE(PopupText().find("restored in 14 second(s)."), std::string::npos) << PopupText();
    Time::SetTimeScale(1.0f);
    // With the 10 steps above, 148 steps use 14.8 of the 15 seconds. The 0.2 s left shows as 1, so
    // the count is rounded up to whole seconds.
    Steps(138);  // 0.2 s left
    EXPECT_NE(PopupText().find("restored in 1 second(s)."), std::string::npos) << PopupText();
    // Three steps are 0.3 s, just past the 0.2 s that remained.
    Steps(3);
    EXPECT_FALSE(m_advanced->m_applyTimer.Running());
    EXPECT_FLOAT_EQ(Brightness::GetBrightness(), 0.5f) << "time-out brings the brightness before the reset back";
    EXPECT_FLOAT_EQ(ScreenSize::GetScale(), 0.8f);
}

TEST_F(BrightnessVideoTest, ConfirmAfterResetKeepsOneAndCancelRestores)
{
    m_video->Setup();
    Slide(1.0f);
    m_brightness->ApplyPressed();
    m_video->ResetToDefaultPressed();
    m_engine->Step(c_dt);
    // Confirming stops the timer and makes the reset values the new earlier ones, so a later
    // cancel can't go back past them.
    m_advanced->ApplyConfirmed();
    EXPECT_FLOAT_EQ(Brightness::GetBrightness(), 1.0f);
    EXPECT_FALSE(m_advanced->m_applyTimer.Running());
    EXPECT_FLOAT_EQ(m_advanced->m_priorSettingToReset.brightness, 1.0f);

    // Brightness goes to 2.0 and is recorded as the earlier value before the second reset; without
    // that record, cancel would return to the confirmed 1.0.
    Slide(1.0f);
    m_advanced->UpdatePriorSettings();
    m_video->ResetToDefaultPressed();
    m_engine->Step(c_dt);
    m_popup->Button2Clicked();  // cancel
    EXPECT_FLOAT_EQ(Brightness::GetBrightness(), 2.0f) << "cancel restores the brightness from before the reset";
}

TEST_F(BrightnessVideoTest, ApplyTimesOutToTheStoredResolutionAndTheMessageIsRewrittenOnlyPerSecond)
{
    m_video->Setup();
    m_brightness->ApplyPressed();
    m_advanced->SetDetailLevelUp(1);
    EXPECT_TRUE(m_advanced->m_hasChanges);
    m_advanced->ApplyPressed();
    // Apply and reset share one timer, and this flag tells them apart.
    EXPECT_FALSE(m_advanced->m_resettingDefaults);
    // Five steps bring the count to about 0.5 s and the three counted ones to about 0.8 s, so no
    // whole second is crossed while allocations are counted.
    Steps(5);
    {
        BrimorTest::AllocationCounter counter;
        Steps(3);  // inside one whole second: no rewrite, no allocation
        EXPECT_EQ(counter.count(), 0);
    }
    // Together with the eight steps before, this makes 158 steps or 15.8 s, enough to run the
    // countdown out.
    Steps(150);
    EXPECT_FALSE(m_advanced->m_applyTimer.Running());
    EXPECT_FALSE(m_advanced->m_hasChanges) << "time-out cancels the change";
    EXPECT_FALSE(CUIManager::Instance()->PopupEnabled());
}

TEST(RenderSettingsTest, PresetsQualityLevelsResolutionsAndDamagedValues)
{
    // This test has no fixture, so it resets the static state itself at both ends.
    BrimorTest::ResetGameStatics();
    RenderSettings settings;
    settings.SetDetailMode(2);
    EXPECT_EQ(settings.m_effectsLevel, 2);
    // The indices of one preset need not be equal: preset 2 sets effects to 2 but anti-aliasing to
    // 3.
    EXPECT_EQ(settings.m_FXAALevel, 3);
    EXPECT_EQ(settings.CheckQualityLevel(), Quality::kHigh);
    settings.SetDetailMode(0);
    EXPECT_EQ(settings.m_FXAALevel, 0);
    EXPECT_EQ(settings.CheckQualityLevel(), Quality::kLow) << "(0, 0, 0, vsync 0)";
    settings.m_FXAALevel = 1;
    settings.m_vSync = 1;
    // Low matches more than one combination, so anti-aliasing 1 with vsync on still counts as low.
    // Raising the shadow level to 3 then fits no preset and gives custom.
    EXPECT_EQ(settings.CheckQualityLevel(), Quality::kLow) << "(1, 0, 0, vsync 1)";
    settings.m_shadowLevel = 3;
    EXPECT_EQ(settings.CheckQualityLevel(), Quality::kCustom);
    settings.SetDetailMode(7);
    EXPECT_EQ(settings.m_shadowLevel, 3) << "an unknown preset changes nothing";
    settings.m_FXAALevel = 99;
    // The field keeps the 99; it is the conversion that falls back, so code reading m_FXAALevel
    // directly has to expect such a value.
    EXPECT_EQ(RenderSettings::UiToFxaa(settings.m_FXAALevel), 2) << "an index past the table takes the default";

    OmbrelPrefs::WriteNumber(BrimorSettingsManager::RenderSettingsManager::c_fxaaKey, 9.0f);
    settings.ReadSettingsFromOmbrelPrefs();
    EXPECT_EQ(settings.m_FXAALevel, 3) << "a damaged stored value takes the default";
    OmbrelPrefs::WriteNumber(BrimorSettingsManager::RenderSettingsManager::c_fxaaKey, 4.0f);
    settings.ReadSettingsFromOmbrelPrefs();
    // Stored values and list indices are different scales: a stored 4 reads back as index 0.
    EXPECT_EQ(settings.m_FXAALevel, 0);

    Screen::resolutions = {{1920, 1080, 60}, {1280, 720, 60}, {1920, 1080, 50}, {1280, 720, 30}, {800, 600, 60}};
    settings.GenerateResolutions();
    // Sizes are listed once, in order of first appearance and whatever their refresh rate, so five
    // modes become three entries.
    ASSERT_EQ(settings.m_resolutionsAsString, (std::vector<std::string>{"1920X1080", "1280X720", "800X600"}));
    EXPECT_EQ(RenderSettings::ResolutionIndex(settings.m_resolutions, 1280, 720, 0), 1);
    EXPECT_EQ(RenderSettings::ResolutionIndex(settings.m_resolutions, 1920, 1080, 60), 0);
    // The list kept the first 1920 by 1080 mode, at 60, so asking for 50 finds nothing and gives
    // -1. A rate of 0, as in the 1280 by 720 lookup, matches on size alone.
    EXPECT_EQ(RenderSettings::ResolutionIndex(settings.m_resolutions, 1920, 1080, 50), -1);
    settings.SetScreenResolution(2);
    EXPECT_EQ(settings.m_currentResolution.width, 800);
    settings.SetScreenResolution(3);
    EXPECT_EQ(settings.m_currentResolution.width, 800) << "an index past the list keeps the current one";
    // The resolution list is static and was overwritten above, so it is put back for the tests
    // that follow.
    Screen::Reset();
    BrimorTest::ResetGameStatics();
}

}  // namespace

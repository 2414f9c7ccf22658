/*
 * Checks that the settings getters and setters agree with the stored preferences and with the live
 * objects that use them. A test writes a raw value into OmbrelPrefs and reads it through a getter,
 * or calls a setter and looks at the stored key and at its consumer, such as the follow camera,
 * the rumble manager or the graphics settings. Tests that call Boot have a started game with its
 * input service; the others show how a setting behaves without one. Preferences, quality statics
 * and the call log m_calls are shared state, so the order of writes, clears and calls within a
 * test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../../game/master/GameMasterFixture.h"
#include "../../game/master/FakePadRumble.h"
#include "audio/ZaltAudioManager.h"
#include "camera/FollowCamera.h"
#include "engine/platform/QualitySettings.h"
#include "frontend/BrimorPrefs.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "frontend/settings/OMGraphicsSettings.h"
#include "screens/SubtitleWindow.h"
#include "ui/input/InputManager.h"

using namespace QuorvEngine;

namespace {

using Settings = BrimorSettingsManager;
using Render = BrimorSettingsManager::RenderSettingsManager;
using Keys = BrimorSettingsManager::KeyBindingSettingsManager;

class SettingsModelTest : public GameMasterFixture
{
};

}  // namespace

// Settings read as whole numbers lose their fraction towards zero, so 0.9 reads 0 and -1.7 reads
// -1, while 2 passes although it is neither off nor on. A value that no int32_t can hold, such as
// 3e9, NaN or infinity, reads as the default. Float settings return 0.25 unchanged but replace NaN
// and infinity.
TEST_F(SettingsModelTest, StoredNumbersReadTruncatedAndDamagedOnesReadAsTheirDefaults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* key;
        float stored;
        float read;
    };
    const Case cases[] = {
        {"USE_VIBRATION", 0.9f, 0.0f},  {"USE_VIBRATION", 2.0f, 2.0f},     {"USE_VIBRATION", -1.7f, -1.0f},
        {"USE_VIBRATION", nan, 1.0f},   {"USE_VIBRATION", 3e9f, 1.0f},     {"INVERT_Y", -3e9f, 0.0f},
        {"SubtitleToggle", inf, 1.0f},  {"LOOK_SENSITIVITY", nan, 0.97f},  {"BrightnessAdjust", -inf, 1.0f},
        {"MASTER_VOLUME", nan, 1.0f},   {"Player_ScreenScale", inf, 1.0f}, {"Render_GeneralQuality", 1e20f, 2.0f},
        {"MUSIC_VOLUME", 0.25f, 0.25f},
    };
    auto read = [](const std::string& key) -> float {
        if (key == "USE_VIBRATION") return static_cast<float>(Settings::ControlSettingsManager::GetVibration());
        if (key == "INVERT_Y") return static_cast<float>(Settings::ControlSettingsManager::GetInvertY());
        if (key == "SubtitleToggle") return static_cast<float>(Settings::LanguageSettingsManager::GetSubtitlesToggled());
        if (key == "LOOK_SENSITIVITY") return Settings::ControlSettingsManager::GetLookSensitivity();
        if (key == "BrightnessAdjust") return Settings::BrightnessSettingsManager::GetBrightness();
        if (key == "MASTER_VOLUME") return Settings::AudioSettingsManager::GetMasterVolume();
        if (key == "MUSIC_VOLUME") return Settings::AudioSettingsManager::GetMusicVolume();
        if (key == "Player_ScreenScale") return Settings::ScreenSizSettingseManager::GetScale();
        // Render_GeneralQuality ends up here, and so would a key added to the table without a
        // branch of its own.
        return static_cast<float>(Render::GetQualityLevel());
    };
    for (const Case& c : cases)
    {
        OmbrelPrefs::WriteNumber(c.key, c.stored);
        // A NaN that slipped through a getter would fail here, since NaN equals nothing, itself
        // included.
        EXPECT_EQ(read(c.key), c.read) << c.key << " stored as " << c.stored;
    }
}

TEST_F(SettingsModelTest, SettersWithoutTheirConsumersStillWriteAndOddValuesAreStoredUnchanged)
{
    Settings::ControlSettingsManager::SetInvertX(2);
    Settings::LanguageSettingsManager::SetSubtitlesToggled(2);
    Settings::LanguageSettingsManager::SetSubtitleOverlayToggled(1);
    Settings::ControlSettingsManager::SetVibration(0);
    Settings::BrightnessSettingsManager::SetBrightness(1.5f);
    Settings::AudioSettingsManager::SetSFXVolume(0.5f);
    // The fallback -1 is none of the values written above, so a key that was never stored cannot
    // pass for a stored one.
    EXPECT_EQ(OmbrelPrefs::ReadNumber("INVERT_X", -1), 2.0f);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("SubtitleToggle", -1), 2.0f);
    EXPECT_FALSE(SubtitleWindow::ShowSubtitles) << "only 1 shows subtitles";
    EXPECT_TRUE(SubtitleWindow::ShowSubtitleOverlay);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("USE_VIBRATION", -1), 0.0f);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("BrightnessAdjust", -1), 1.5f);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("SFX_VOLUME", -1), 0.5f);

    // No audio manager to announce the configuration: the volumes are written unapplied at once.
    ASSERT_EQ(ZaltAudioManager::s_audioManager, nullptr);
    Settings::AudioSettingsManager::ResetAllSettingsFromPrefsAfterLoad();
    // These three keys were not written before in this test, so they receive the default 1.0.
    // SFX_VOLUME keeps its earlier 0.5, which shows that the reset writes back what it reads
    // instead of the defaults.
    for (const char* key : {"MASTER_VOLUME", "MUSIC_VOLUME", "VOICES_VOLUME"})
        EXPECT_EQ(OmbrelPrefs::ReadNumber(key, -1), 1.0f) << key;
    EXPECT_EQ(OmbrelPrefs::ReadNumber("SFX_VOLUME", -1), 0.5f);
}

TEST_F(SettingsModelTest, InversionAppliesOnlyZeroAndOneToTheFollowCamera)
{
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    auto* follow = Entity::Create("Follow")->AddComponent<FollowCamera>();
    // The setters reach the camera through the game master, so it has to be registered before the
    // first of them is called.
    master->RegisterFollowCamera(follow);
    using Controls = Settings::ControlSettingsManager;
    Controls::SetInvertY(1);
    EXPECT_TRUE(follow->m_invertY);
    // Inversion is already on at this point, so a setter that took 2 for off would be noticed.
    Controls::SetInvertY(2);
    EXPECT_TRUE(follow->m_invertY) << "2 leaves the camera";
    EXPECT_EQ(Controls::GetInvertY(), 2);
    Controls::SetInvertY(0);
    EXPECT_FALSE(follow->m_invertY);
    Controls::SetLookSensitivity(1.5f);
    EXPECT_EQ(follow->m_OptionSensitivity, 1.5f);

    master->m_rumbleManager = std::make_unique<BrimorTest::FakePadRumble>();
    // Vibration has no filter like the one for inversion: 0 disables the rumble manager, and both
    // 2 and 1 enable it. The second 0 disables it again, so that the final 1 has to do the
    // enabling itself instead of inheriting the state left by 2.
    for (const auto& [value, disabled] : {std::pair{0, true}, std::pair{2, false}, std::pair{0, true}, std::pair{1, false}})
    {
        Controls::SetVibration(value);
        EXPECT_EQ(master->m_rumbleManager->Disable(), disabled) << value;
        EXPECT_EQ(Controls::GetVibration(), value);
    }
}

// A preset fans out into separate keys and graphics fields. The second argument decides whether
// the general level itself is stored: level 0 with false leaves no Render_GeneralQuality, level 7
// with true records 7. Later steps rely on values left by earlier ones, so they cannot be
// reordered.
TEST_F(SettingsModelTest, PresetsEffectsAndShadowsFollowTheirTables)
{
    OMGraphicsSettings& g = OMGraphicsSettings::Instance();
    Render::SetQualityLevel(0, false);
    // A stored 4 goes with anti-aliasing switched off, as the kOff check below shows, and not with
    // a high setting.
    EXPECT_EQ(OmbrelPrefs::ReadNumber("Render_FXAA", -1), 4.0f);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("Render_FXQuality", -1), 0.0f);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("Render_ShadowQuality", -1), 0.0f);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("VSync", -1), 0.0f);
    EXPECT_FALSE(OmbrelPrefs::HasNumberKey("Render_GeneralQuality"));
    EXPECT_EQ(g.m_aaQuality, OMGraphicsSettings::OnOffQualitySetting::kOff);
    // kLow equals the start value: nothing moves, not even the engine's global resolution.
    EXPECT_EQ(g.m_mainDirectionalshadowQuality, 1);
    EXPECT_EQ(QualitySettings::shadowResolution, 2);

    Render::SetShadowQuality(1, false);
    EXPECT_EQ(g.m_mainDirectionalshadowQuality, 1);
    EXPECT_EQ(g.m_defaultShadowQuality, 2);
    EXPECT_EQ(QualitySettings::shadowResolution, 2);
    Render::SetShadowQuality(3, false);
    EXPECT_EQ(g.m_mainDirectionalshadowQuality, 2);
    EXPECT_EQ(QualitySettings::shadowResolution, 3);
    // Zero is a marker that applying level 3 again would overwrite. It survives, so a repeated
    // level is skipped even when the engine's value was changed in the meantime.
    QualitySettings::shadowResolution = 0;
    Render::SetShadowQuality(3, false);
    EXPECT_EQ(QualitySettings::shadowResolution, 0) << "the same level touches nothing";
    EXPECT_EQ(g.m_lowerShadowQuality, 1);

    // Going from 3 to 2 makes each call change the sunshaft resolution, to 2 and then to 1. The
    // unknown level 100 leaves that 1 in place and turns the quality field to kInvalid.
    Render::SetEffectsQuality(3, false);
    EXPECT_EQ(g.m_sunshaftResolution, 2);
    Render::SetEffectsQuality(2, false);
    EXPECT_EQ(g.m_sunshaftResolution, 1);
    Render::SetEffectsQuality(100, false);
    EXPECT_EQ(g.m_sunshaftResolution, 1);
    EXPECT_EQ(g.m_fxQuality, OMGraphicsSettings::QualitySetting::kInvalid);

    Render::SetQualityLevel(7, true);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("Render_GeneralQuality", -1), 7.0f);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("Render_FXAA", -1), 4.0f) << "level 7 applies nothing";
    Render::SetQualityLevel(3, true);
    EXPECT_EQ(g.m_aaQuality, OMGraphicsSettings::OnOffQualitySetting::kHighest);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("VSync", -1), 1.0f);
    EXPECT_EQ(Render::GetSettingsDesignation(), "High");
    EXPECT_FALSE(OmbrelPrefs::HasStringKey("Render_SettingsName"));
}

// The text is split at x or X and has to give exactly two numbers. Three parts, a missing width,
// no separator, an empty text or a number too large for int32_t, such as 99999999999, all give
// 640x480. A sign is accepted, so -5X7 yields a width of -5.
TEST_F(SettingsModelTest, ResolutionTextsBothWays)
{
    struct Case
    {
        const char* text;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {"1920x1080", 1920, 1080}, {"1280X720", 1280, 720}, {"1920X1080X60", 640, 480}, {"X1080", 640, 480},
        {"wide", 640, 480},        {"", 640, 480},          {"99999999999X2", 640, 480}, {"-5X7", -5, 7},
    };
    for (const Case& c : cases)
    {
        const Render::Resolution r = Render::stringToResolution(c.text);
        EXPECT_EQ(r, (Render::Resolution{c.width, c.height, 0})) << c.text;
    }
    EXPECT_EQ(Render::ResolutionToString({1920, 1080, 60}), "1920X1080");
    EXPECT_EQ(Render::GetCurrentScreenResolutionAsString(), "640X480");
    // The stored text is not handed back as it was written: a small x returns as a capital one.
    OmbrelPrefs::WriteString("Screen_Resolution", "800x600");
    EXPECT_EQ(Render::GetCurrentScreenResolutionAsString(), "800X600");
}

// Each list travels from stored text to a binding and back. Empty and non-numeric entries are
// dropped, so 119,,x,273 becomes 119,273. A partly numeric entry is dropped whole: 7a,-2 leaves
// only -2. An empty text gives an empty list, not the default key.
TEST_F(SettingsModelTest, KeyCodeListsBothWaysOnTheLiveBindings)
{
    // This has to come before Boot, which brings up the input service that a binding is taken
    // from.
    EXPECT_EQ(Keys::BindingFromCSV(eGameInput::kMovementYPositive, "119"), nullptr) << "no input service";
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    struct Case
    {
        const char* text;
        std::vector<int32_t> codes;
        const char* stored;
    };
    const Case cases[] = {
        {"119,273", {119, 273}, "119,273"}, {"119,,x,273", {119, 273}, "119,273"}, {"", {}, ""},
        {"53,261", {53, 261}, "53,261"},    {"7a,-2", {-2}, "-2"},
    };
    for (const Case& c : cases)
    {
        OmbrelPrefs::WriteString("KeyBind_Forward", c.text);
        Keys::Binding forward = Keys::GetForward();
        ASSERT_NE(forward, nullptr) << c.text;
        EXPECT_EQ(forward->m_key, c.codes) << c.text;
        EXPECT_EQ(forward->m_input, eGameInput::kMovementYPositive);
        EXPECT_FALSE(forward->m_joystick.empty()) << "the pad list stays";
        Keys::SetForward(forward);
        // The fallback ? tells a stored empty text from a missing key, which matters for the case
        // without codes.
        EXPECT_EQ(OmbrelPrefs::ReadString("KeyBind_Forward", "?"), c.stored) << c.text;
        EXPECT_EQ(master->m_inputManager->GetKeyBinding(eGameInput::kMovementYPositive)->m_key, c.codes);
    }
    m_calls.Clear();
    OmbrelPrefs::WriteString("KeyBind_Left", "97");
    Keys::SetLeft(nullptr);
    EXPECT_EQ(OmbrelPrefs::ReadString("KeyBind_Left", "?"), "97");
    EXPECT_FALSE(m_calls.Has("KeyBind_Left ")) << "no binding: nothing applied or written";
}

TEST_F(SettingsModelTest, FirstStartRecordsTheDefaultsOfEveryOptionButTheRenderOnes)
{
    m_calls.Clear();
    ASSERT_NE(Boot(), nullptr);
    Frames(1);
    const std::map<std::string, float>& numbers = OmbrelPrefs::s_defaultFloatValues;
    const std::map<std::string, std::string>& texts = OmbrelPrefs::s_defaultStringValues;
    const std::map<std::string, float> wanted = {
        {"CurrentSaveSlot", 0.0f}, {"BrightnessAdjust", 1.0f}, {"USE_VIBRATION", 1.0f},  {"INVERT_X", 0.0f},
        {"INVERT_Y", 0.0f},        {"LOOK_SENSITIVITY", 0.97f}, {"SubtitleToggle", 1.0f}, {"SubtitleSize", 0.0f},
        {"SubtitleOverlay", 0.0f}, {"Player_ScreenScale", 1.0f},
    };
    // Numbers are looked up key by key, so other defaults may exist beside the listed ones.
    for (const auto& [key, value] : wanted)
    {
        ASSERT_TRUE(numbers.contains(key)) << key;
        EXPECT_EQ(numbers.at(key), value) << key;
    }
    const std::map<std::string, std::string> keys = {
        {"KeyBind_Forward", "119"}, {"KeyBind_Left", "97"},         {"KeyBind_Right", "100"},
        {"KeyBind_Back", "115"},    {"KeyBind_Jog", "304"},         {"KeyBind_SkipCutscene", "32"},
        {"KeyBind_CheckReminder", "324"}, {"KeyBind_Journal", "9"}, {"KeyBind_Interact", "323"},
    };
    // Here the whole maps are compared, so one more recorded text, for example a tenth key
    // binding, fails until it is listed.
    EXPECT_EQ(texts, keys);
    for (const char* render : {"Render_GeneralQuality", "Render_FXAA", "Render_FXQuality", "Render_ShadowQuality", "VSync",
                               "Render_TextureQuality", "DISPLAY_MODE"})
        EXPECT_FALSE(numbers.contains(render)) << render;

    // A load re-applies every group but the render one, in its order.
    m_calls.Clear();
    // Both values differ from the recorded defaults, 0 and 1, so the calls logged below must have
    // taken them from the stored preferences. They have to be written before the event fires.
    OmbrelPrefs::WriteNumber("INVERT_Y", 1.0f);
    OmbrelPrefs::WriteNumber("SubtitleToggle", 0.0f);
    OmbrelPrefs::onPrefsInitialized.Invoke();
    const std::vector<std::string> order = {
        "ScreenSizSettingseManager.SetScale 1", "BrightnessSettingsManager.SetBrightness 1",
        "LanguageSettingsManager.SetSubtitlesToggled 0", "ControlSettingsManager.SetVibration 1",
        "ControlSettingsManager.SetInvertY 1", "KeyBind_Forward 119", "KeyBind_Interact 323",
    };
    // Equality with the list fixes the sequence as well as the presence of the calls: screen
    // scale, brightness, subtitles, controls, then key bindings.
    EXPECT_EQ(m_calls.Only(order), order);
    EXPECT_EQ(m_calls.Count("BrimorPrefs.CalledOnPrefsChange"), 1u);
    EXPECT_TRUE(m_output.HasMsg("INVERT_Y 1 LOOK_SENSITIVITY 0.97 SubtitleToggle 0")) << m_output.Dump();
    EXPECT_FALSE(SubtitleWindow::ShowSubtitles);
}

// A request made before the audio configuration is registered leaves a handler on OnAcfRegister.
// Two requests therefore set the master volume twice at the first event, and the handlers are gone
// afterwards, so a second event sets nothing.
TEST_F(SettingsModelTest, VolumesWaitForTheAudioConfigurationOncePerRequestAndLeaveNoHandler)
{
    auto* audio = Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
    ASSERT_EQ(ZaltAudioManager::s_audioManager, audio);
    ASSERT_FALSE(audio->ACFLoaded());
    // The count serves as a baseline, because the event may already have other subscribers.
    const int32_t before = audio->OnAcfRegister.Count();
    using Audio = Settings::AudioSettingsManager;
    OmbrelPrefs::WriteNumber("MASTER_VOLUME", 0.5f);
    OmbrelPrefs::WriteNumber("SFX_VOLUME", 0.25f);
    m_calls.Clear();
    Audio::ResetAllSettingsFromPrefsAfterLoad();
    Audio::ResetAllSettingsFromPrefsAfterLoad();
    EXPECT_EQ(m_calls.Count("AudioSettingsManager.SetMasterVolume 0.5"), 0u) << "deferred";
    audio->OnAcfRegister.Invoke();
    EXPECT_EQ(m_calls.Count("AudioSettingsManager.SetMasterVolume 0.5"), 2u) << "once per request";
    EXPECT_EQ(audio->masterVolume(), 0.5f);
    EXPECT_EQ(audio->SFXVolume(), 0.25f);
    EXPECT_EQ(audio->OnAcfRegister.Count(), before);
    audio->OnAcfRegister.Invoke();
    EXPECT_EQ(m_calls.Count("AudioSettingsManager.SetMasterVolume 0.5"), 2u);
}

/*
 * Carries the player's settings between the preference store and the systems that use them. A
 * getter reads the store and falls back to a default; a typical setter passes the value to its
 * consumer if that exists, then writes it and notes it for the call recorder. The
 * ResetAllSettingsFromPrefs functions feed getters into setters, so stored values reach the
 * consumers and defaults end up in the store. Key bindings take the same route as comma-separated
 * code lists, and need the game master's input manager even to be read. The render setters write
 * only when asked to save, and SaveSettings saves the store.
 */
#include "frontend/settings/BrimorSettingsManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "audio/ZaltAudioManager.h"
#include "camera/CameraAspectRatioClipping.h"
#include "camera/CameraUtils.h"
#include "camera/FollowCamera.h"
#include "engine/platform/Screen.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/settings/OMGraphicsSettings.h"
#include "game/master/ForceFeedback.h"
#include "game/master/GameMaster.h"
#include "save/OmbrelPrefs.h"
#include "screens/SubtitleWindow.h"
#include "frontend/settings/BindKey.h"
#include "ui/input/InputManager.h"

namespace {

using Audio = BrimorSettingsManager::AudioSettingsManager;
using Render = BrimorSettingsManager::RenderSettingsManager;
using Keys = BrimorSettingsManager::KeyBindingSettingsManager;

// A damaged store must never hand a NaN or an infinity to the mixer, the camera or the clipping.
float ReadFloat(std::string_view key, float defaultValue)
{
    // Only the returned value is replaced; the store keeps the damaged one until a setter writes
    // the key again.
    const float value = OmbrelPrefs::ReadNumber(key, defaultValue);
    return std::isfinite(value) ? value : defaultValue;
}

// Truncation toward zero; a value no 32-bit integer holds reads as the default rather than as an
// undefined conversion.
int32_t ReadIntegral(std::string_view key, int32_t defaultValue)
{
    const float value = OmbrelPrefs::ReadNumber(key, static_cast<float>(defaultValue));
    // The upper bound is 2 to the power 31, because a float cannot hold 2147483647 and would round
    // it up to that. The lower bound itself fits an int32_t and is let through. Within the range
    // 1.9 reads as 1 and -1.9 as -1.
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f)
        return defaultValue;
    return static_cast<int32_t>(value);
}

// The recording test comes first, so the text is not formatted for every settings change in normal
// play.
template <class T>
void Note(std::string_view setter, const T& value)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("{} {}", setter, value));
}

// Null without a game master or while it has no follow camera. The control setters then only write
// the preference, and a later ResetAllSettingsFromPrefs brings it to the camera.
FollowCamera* CurrentFollowCamera()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->followCamera() : nullptr;
}

// 1 sets, 0 clears, anything else leaves the flag.
void ApplyFlag(bool& flag, int32_t value)
{
    if (value == 1)
        flag = true;
    else if (value == 0)
        flag = false;
}

// Built on first use, so it does not depend on the order in which other statics are constructed.
// It parses to the same 640 by 480 that stringToResolution falls back to; keep the two in step.
const std::string& ScreenResolutionDefault()
{
    static const std::string s_default = "640X480";
    return s_default;
}

// The input each key-binding preference belongs to, with the key and the default codes.
struct KeyOption
{
    eGameInput input;
    std::string_view key;
    std::string_view defaultCodes;
};

// The defaults are written in the same form as the stored text, so a missing preference goes
// through the same parser as a saved one and could list several codes separated by commas.
constexpr KeyOption c_forward{eGameInput::kMovementYPositive, "KeyBind_Forward", "119"};
constexpr KeyOption c_left{eGameInput::kMovementXNegative, "KeyBind_Left", "97"};
constexpr KeyOption c_right{eGameInput::kMovementXPositive, "KeyBind_Right", "100"};
constexpr KeyOption c_back{eGameInput::kMovementYNegative, "KeyBind_Back", "115"};
constexpr KeyOption c_jog{eGameInput::kJog, "KeyBind_Jog", "304"};
constexpr KeyOption c_skipCutscene{eGameInput::kSkipCutscene, "KeyBind_SkipCutscene", "32"};
constexpr KeyOption c_checkReminder{eGameInput::kCheckObjective, "KeyBind_CheckReminder", "324"};
constexpr KeyOption c_journal{eGameInput::kOpenJournal, "KeyBind_Journal", "9"};
constexpr KeyOption c_interact{eGameInput::kInteract, "KeyBind_Interact", "323"};

// More than a plain read: BindingFromCSV puts the parsed codes into the binding the input manager
// returns. The result is null when there is no input manager.
Keys::Binding GetKeys(const KeyOption& option)
{
    return Keys::BindingFromCSV(option.input, OmbrelPrefs::ReadString(option.key, option.defaultCodes));
}

void SetKeys(const KeyOption& option, const Keys::Binding& binding)
{
    // A null binding is what GetKeys returns without an input manager. Stopping here means a reset
    // at that moment leaves the stored keys untouched.
    if (!binding)
        return;
    // Taken before the binding is handed to the input manager, so the stored text holds the codes
    // the caller passed in.
    const std::string text = Keys::CSVCodesFromBinding(*binding);
    Keys::setKeyBind(binding);
    OmbrelPrefs::WriteString(option.key, text);
    Note(option.key, text);
}

}  // namespace

// ---- audio ----

float Audio::GetMasterVolume() { return ReadFloat(c_masterKey, 1.0f); }
float Audio::GetMusicVolume() { return ReadFloat(c_musicKey, 1.0f); }
float Audio::GetVoicesVolume() { return ReadFloat(c_voicesKey, 1.0f); }
float Audio::GetSFXVolume() { return ReadFloat(c_sfxKey, 1.0f); }

// Like the other volume setters, passes the value on unclamped and writes it even when there is no
// audio manager, so a choice made early is not lost.
void Audio::SetMasterVolume(float value)
{
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->SetMasterVolume(value);
    OmbrelPrefs::WriteNumber(c_masterKey, value);
    Note("AudioSettingsManager.SetMasterVolume", value);
}

void Audio::SetMusicVolume(float value)
{
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->SetMusicVolume(value);
    OmbrelPrefs::WriteNumber(c_musicKey, value);
    Note("AudioSettingsManager.SetMusicVolume", value);
}

void Audio::SetVoicesVolume(float value)
{
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->SetVoicesVolume(value);
    OmbrelPrefs::WriteNumber(c_voicesKey, value);
    Note("AudioSettingsManager.SetVoicesVolume", value);
}

void Audio::SetSFXVolume(float value)
{
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->SetSFXVolume(value);
    OmbrelPrefs::WriteNumber(c_sfxKey, value);
    Note("AudioSettingsManager.SetSFXVolume", value);
}

// Each value is read and then written back, so a missing or non-finite volume is stored as 1
// afterwards.
void Audio::ResetAllSettingsFromPrefs()
{
    SetMasterVolume(GetMasterVolume());
    SetMusicVolume(GetMusicVolume());
    SetVoicesVolume(GetVoicesVolume());
    SetSFXVolume(GetSFXVolume());
}

void Audio::ResetAllSettingsFromPrefsAfterLoad()
{
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    // Without an audio manager nothing could announce the configuration: the values are written
    // as any setter writes them without its consumer.
    if (audio == nullptr || audio->ACFLoaded())
    {
        ResetAllSettingsFromPrefs();
        return;
    }
    // The apply is subscribed ahead of its cleanup, so the volumes are set before
    // DescribeAfterInvoke takes the pair off the event.
    audio->OnAcfRegister.Subscribe(&Audio::ResetAllSettingsFromPrefs);
    audio->OnAcfRegister.Subscribe(&Audio::DescribeAfterInvoke);
}

void Audio::DescribeAfterInvoke()
{
    // The earliest pair is the one whose apply just ran; later requests keep theirs for this same
    // notice, so each pending request applies once and none stays behind.
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio == nullptr)
        return;
    // One entry of each kind is removed per call. Two waiting requests stand as apply, cleanup,
    // apply, cleanup; the first cleanup takes off the first two entries and the second cleanup the
    // other two.
    audio->OnAcfRegister.UnsubscribeFirst(QuorvEngine::SubscriptionKey::Function(&Audio::ResetAllSettingsFromPrefs));
    audio->OnAcfRegister.UnsubscribeFirst(QuorvEngine::SubscriptionKey::Function(&Audio::DescribeAfterInvoke));
}

// ---- brightness ----

float BrimorSettingsManager::BrightnessSettingsManager::GetBrightness() { return ReadFloat(c_key, 1.0f); }

// Called on every slider step of the brightness panel. The value is not limited here; the panel's
// own mapping keeps it between 0.5 and 2.
void BrimorSettingsManager::BrightnessSettingsManager::SetBrightness(float value)
{
    CameraUtils::SetMainCameraCCBrightness(value);
    OmbrelPrefs::WriteNumber(c_key, value);
    Note("BrightnessSettingsManager.SetBrightness", value);
}

void BrimorSettingsManager::BrightnessSettingsManager::ResetAllSettingsFromPrefs()
{
    // Recorded ahead of the setter's own note, so a recording shows the reset before the value it
    // applied.
    CallRecorder::Record("BrimorSettingsManager.BrightnessSettingsManager.ResetAllSettingsFromPrefs");
    SetBrightness(GetBrightness());
}

// ---- controls ----

int32_t BrimorSettingsManager::ControlSettingsManager::GetVibration() { return ReadIntegral(c_vibrationKey, 1); }
int32_t BrimorSettingsManager::ControlSettingsManager::GetInvertX() { return ReadIntegral(c_invertXKey, 0); }
int32_t BrimorSettingsManager::ControlSettingsManager::GetInvertY() { return ReadIntegral(c_invertYKey, 0); }
float BrimorSettingsManager::ControlSettingsManager::GetLookSensitivity() { return ReadFloat(c_lookSensitivityKey, 0.97f); }

void BrimorSettingsManager::ControlSettingsManager::SetVibration(int32_t value)
{
    // The rumble manager takes the opposite sense: 0 disables it, and any other value, 2 as much
    // as 1, leaves it enabled.
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_rumbleManager)
        master->m_rumbleManager->SetDisable(value == 0);
    // Whole numbers are stored as floats, which is exact up to 16777216, so flags and levels come
    // back unchanged through ReadIntegral.
    OmbrelPrefs::WriteNumber(c_vibrationKey, static_cast<float>(value));
    Note("ControlSettingsManager.SetVibration", value);
}

void BrimorSettingsManager::ControlSettingsManager::SetInvertX(int32_t value)
{
    // ApplyFlag heeds only 0 and 1. Any other value leaves the camera as it was, though it is
    // still written to the store.
    if (FollowCamera* follow = CurrentFollowCamera())
        ApplyFlag(follow->m_invertX, value);
    OmbrelPrefs::WriteNumber(c_invertXKey, static_cast<float>(value));
    Note("ControlSettingsManager.SetInvertX", value);
}

void BrimorSettingsManager::ControlSettingsManager::SetInvertY(int32_t value)
{
    if (FollowCamera* follow = CurrentFollowCamera())
        ApplyFlag(follow->m_invertY, value);
    OmbrelPrefs::WriteNumber(c_invertYKey, static_cast<float>(value));
    Note("ControlSettingsManager.SetInvertY", value);
}

// The sensitivity goes to the camera unscaled and unclamped; a caller with a limited range has to
// enforce it.
void BrimorSettingsManager::ControlSettingsManager::SetLookSensitivity(float value)
{
    if (FollowCamera* follow = CurrentFollowCamera())
        follow->m_OptionSensitivity = value;
    OmbrelPrefs::WriteNumber(c_lookSensitivityKey, value);
    Note("ControlSettingsManager.SetLookSensitivity", value);
}

// The two inversions and the sensitivity reach only a follow camera that exists now, so a camera
// created later needs this run again.
void BrimorSettingsManager::ControlSettingsManager::ResetAllSettingsFromPrefs()
{
    SetVibration(GetVibration());
    SetInvertX(GetInvertX());
    SetInvertY(GetInvertY());
    SetLookSensitivity(GetLookSensitivity());
}

// ---- subtitles ----

int32_t BrimorSettingsManager::LanguageSettingsManager::GetSubtitlesToggled() { return ReadIntegral(c_toggleKey, 1); }
int32_t BrimorSettingsManager::LanguageSettingsManager::GetSubtitleSize() { return ReadIntegral(c_sizeKey, 0); }
int32_t BrimorSettingsManager::LanguageSettingsManager::GetSubtitleOverlayToggled() { return ReadIntegral(c_overlayKey, 0); }

void BrimorSettingsManager::LanguageSettingsManager::SetSubtitlesToggled(int32_t value)
{
    // Only 1 shows subtitles and everything else hides them, unlike the inversion flags, where an
    // odd value changes nothing. The overlay setter follows the same rule.
    SubtitleWindow::SetShowSubtitles(value == 1);
    OmbrelPrefs::WriteNumber(c_toggleKey, static_cast<float>(value));
    Note("LanguageSettingsManager.SetSubtitlesToggled", value);
}

void BrimorSettingsManager::LanguageSettingsManager::SetSubtitleSize(int32_t value)
{
    // The size is passed on as stored, with no range check here.
    SubtitleWindow::SetSubtitleSize(value);
    OmbrelPrefs::WriteNumber(c_sizeKey, static_cast<float>(value));
    Note("LanguageSettingsManager.SetSubtitleSize", value);
}

void BrimorSettingsManager::LanguageSettingsManager::SetSubtitleOverlayToggled(int32_t value)
{
    SubtitleWindow::SetShowSubtitleOverlay(value == 1);
    OmbrelPrefs::WriteNumber(c_overlayKey, static_cast<float>(value));
    Note("LanguageSettingsManager.SetSubtitleOverlayToggled", value);
}

void BrimorSettingsManager::LanguageSettingsManager::ResetAllSettingsFromPrefs()
{
    SetSubtitlesToggled(GetSubtitlesToggled());
    SetSubtitleSize(GetSubtitleSize());
    SetSubtitleOverlayToggled(GetSubtitleOverlayToggled());
}

// ---- screen size ----

float BrimorSettingsManager::ScreenSizSettingseManager::GetScale() { return ReadFloat(c_key, 1.0f); }

void BrimorSettingsManager::ScreenSizSettingseManager::SetScale(float value)
{
    // Without a clipping instance the scale is only stored, and a later reset applies it.
    if (CameraAspectRatioClipping* clipping = CameraAspectRatioClipping::s_instance.get())
        clipping->setClippingVariance(value);
    OmbrelPrefs::WriteNumber(c_key, value);
    Note("ScreenSizSettingseManager.SetScale", value);
}

void BrimorSettingsManager::ScreenSizSettingseManager::ResetAllSettingsFromPrefs() { SetScale(GetScale()); }

// ---- key bindings ----

Keys::Binding Keys::GetForward() { return GetKeys(c_forward); }
Keys::Binding Keys::GetLeft() { return GetKeys(c_left); }
Keys::Binding Keys::GetRight() { return GetKeys(c_right); }
Keys::Binding Keys::GetBack() { return GetKeys(c_back); }
Keys::Binding Keys::GetJog() { return GetKeys(c_jog); }
Keys::Binding Keys::GetSkipCutscene() { return GetKeys(c_skipCutscene); }
Keys::Binding Keys::GetCheckReminder() { return GetKeys(c_checkReminder); }
Keys::Binding Keys::GetOpenJournal() { return GetKeys(c_journal); }
Keys::Binding Keys::GetInteract() { return GetKeys(c_interact); }
// In each of these setters the option decides the preference key, while the binding's own m_input
// decides which input is rebound. The two must agree: a binding for the left input given to
// SetForward would be stored as forward but installed for left.
void Keys::SetForward(const Binding& binding) { SetKeys(c_forward, binding); }
void Keys::SetLeft(const Binding& binding) { SetKeys(c_left, binding); }
void Keys::SetRight(const Binding& binding) { SetKeys(c_right, binding); }
void Keys::SetBack(const Binding& binding) { SetKeys(c_back, binding); }
void Keys::SetJog(const Binding& binding) { SetKeys(c_jog, binding); }
void Keys::SetSkipCutscene(const Binding& binding) { SetKeys(c_skipCutscene, binding); }
void Keys::SetCheckReminder(const Binding& binding) { SetKeys(c_checkReminder, binding); }
void Keys::SetOpenJournal(const Binding& binding) { SetKeys(c_journal, binding); }
void Keys::SetInteract(const Binding& binding) { SetKeys(c_interact, binding); }

// The inverse of BindingFromCSV: codes 119 and 97 give "119,97", with no spaces, since the parser
// rejects them. A binding without keys gives an empty text.
std::string Keys::CSVCodesFromBinding(const KeyBinding& binding)
{
    std::string text;
    for (size_t i = 0; i < binding.m_key.size(); ++i)
    {
        if (i > 0)
            text += ',';
        text += std::to_string(binding.m_key[i]);
    }
    return text;
}

Keys::Binding Keys::BindingFromCSV(eGameInput input, std::string_view text)
{
    std::vector<int32_t> codes;
    size_t start = 0;
    // Equality is allowed so that the part after the last comma is seen, even an empty one. For
    // "97," the second pass starts at 3, finds an empty part, skips it and moves start to 4, which
    // ends the loop.
    while (start <= text.size())
    {
        // With no further comma, find returns npos; the minimum turns that into the end of the
        // text.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, comma - start);
        int32_t code = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), code);
        // A code counts only if the number fills its whole part. "12a", " 97" with its leading
        // space and a number too large for int32_t are dropped, and the other codes keep their
        // order.
        if (!part.empty() && error == std::errc() && end == part.data() + part.size())
            codes.push_back(code);
        start = comma + 1;
    }
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_inputManager)
        return nullptr;
    Binding binding = master->m_inputManager->GetKeyBinding(input);
    // The parsed codes replace the whole key list instead of adding to it, so a text without a
    // single valid code leaves the binding with no keys.
    if (binding)
        binding->m_key = std::move(codes);
    return binding;
}

// Installs the binding under the input it names itself. Does nothing for a null binding or without
// an input manager.
void Keys::setKeyBind(const Binding& binding)
{
    GameMaster* master = GameMaster::Instance();
    if (binding && master != nullptr && master->m_inputManager)
        master->m_inputManager->SetNewKeyBinding(binding->m_input, binding);
}

void Keys::ResetAllSettingsFromPrefs()
{
    SetForward(GetForward());
    SetLeft(GetLeft());
    SetRight(GetRight());
    SetBack(GetBack());
    SetJog(GetJog());
    SetSkipCutscene(GetSkipCutscene());
    SetCheckReminder(GetCheckReminder());
    SetOpenJournal(GetOpenJournal());
    SetInteract(GetInteract());
    // Comes last because the rows load their keys from the store, which the setters above have
    // just rewritten.
    BindKey::Refresh();
}

// ---- render ----

bool Render::CheckCanSetVideo()
{
    // Without a game master the answer is no, so early callers are refused.
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->buildTarget() == GameMaster::eBuildTarget::kStandaloneGame;
}

void Render::SetSetingsDesignation(std::string_view name) { OmbrelPrefs::WriteString(c_settingsNameKey, name); }
std::string Render::GetSettingsDesignation() { return OmbrelPrefs::ReadString(c_settingsNameKey, "High"); }
int32_t Render::GetQualityLevel() { return ReadIntegral(c_generalQualityKey, 2); }

// The save flag covers only the overall level. The individual settings of a preset are saved in
// any case, and texture quality is not part of a preset. A level outside 0 to 3 changes none of
// them but is still stored when save is set.
void Render::SetQualityLevel(int32_t level, bool save)
{
    struct Preset
    {
        int32_t aa, fx, shadow, vsync;
    };
    // The row index is the level. Level 2 gives aa 2, fx 2, shadow 2 and vsync 1, the same values
    // the getters below use as defaults, so a fresh store agrees with its default level. Note that
    // aa is 4 in row 0, while in the other rows it equals the level.
    static constexpr Preset c_presets[] = {{4, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 1}};
    if (level >= 0 && level <= 3)
    {
        const Preset& preset = c_presets[level];
        SetFXAA(preset.aa, true);
        SetEffectsQuality(preset.fx, true);
        SetShadowQuality(preset.shadow, true);
        SetVSync(preset.vsync, true);
    }
    if (save)
        OmbrelPrefs::WriteNumber(c_generalQualityKey, static_cast<float>(level));
}

void Render::SetFXAA(int32_t level, bool save)
{
    OMGraphicsSettings& settings = OMGraphicsSettings::Instance();
    const auto quality = static_cast<OMGraphicsSettings::OnOffQualitySetting>(level);
    // The anti-aliasing setter runs only on a real change, but the preference is written either
    // way.
    if (settings.aaQuality() != quality)
        settings.SetAaQuality(quality);
    if (save)
        OmbrelPrefs::WriteNumber(c_fxaaKey, static_cast<float>(level));
}

// The level is cast to the enum unchecked, here and in SetFXAA and SetShadowQuality, so callers
// must pass a value the enum knows.
void Render::SetEffectsQuality(int32_t level, bool save)
{
    OMGraphicsSettings::Instance().SetFxQuality(static_cast<OMGraphicsSettings::QualitySetting>(level));
    if (save)
        OmbrelPrefs::WriteNumber(c_fxQualityKey, static_cast<float>(level));
}

void Render::SetShadowQuality(int32_t level, bool save)
{
    OMGraphicsSettings::Instance().SetShadowQuality(static_cast<OMGraphicsSettings::QualitySetting>(level));
    if (save)
        OmbrelPrefs::WriteNumber(c_shadowQualityKey, static_cast<float>(level));
}

void Render::SetTextureQuality(int32_t level, bool save)
{
    OMGraphicsSettings::Instance().m_textureQuality = level;
    if (save)
        OmbrelPrefs::WriteNumber(c_textureQualityKey, static_cast<float>(level));
}

void Render::SetVSync(int32_t value, bool save)
{
    if (save)
        OmbrelPrefs::WriteNumber(c_vsyncKey, static_cast<float>(value));
}

// These defaults mirror preset 2 of SetQualityLevel; change them together.
int32_t Render::GetVSync() { return ReadIntegral(c_vsyncKey, 1); }
int32_t Render::GetFXAA() { return ReadIntegral(c_fxaaKey, 2); }
int32_t Render::GetTextureQuality() { return ReadIntegral(c_textureQualityKey, 1); }
int32_t Render::GetEffectsQuality() { return ReadIntegral(c_fxQualityKey, 2); }
int32_t Render::GetShadowQuality() { return ReadIntegral(c_shadowQualityKey, 2); }
int32_t Render::GetDisplayMode() { return ReadIntegral(c_displayModeKey, 1); }
int32_t Render::GetOmbrelPrefDisplayMode() { return ReadIntegral(c_displayModeKey, 1); }

// A missing preference and an unreadable one both end up as 640 by 480, the first through the
// default text and the second through the parser's fallback.
Render::Resolution Render::GetOmbrelPrefResolution()
{
    return stringToResolution(OmbrelPrefs::ReadString(c_resolutionKey, ScreenResolutionDefault()));
}

// Current here means the stored choice. CurrentResolution below reads the live screen size, and
// the two can differ until the choice is applied.
Render::Resolution Render::GetCurrentScreenResolution() { return GetOmbrelPrefResolution(); }
std::string Render::GetCurrentScreenResolutionAsString() { return ResolutionToString(GetOmbrelPrefResolution()); }

Render::Resolution Render::CurrentResolution() { return {QuorvEngine::Screen::width, QuorvEngine::Screen::height, 0}; }
std::string Render::CurrentResolutionString() { return ResolutionToString(CurrentResolution()); }

// Writes width, then a capital X, then height, such as "1280X720", which stringToResolution reads
// back. The third member of Resolution is not written and returns as 0.
std::string Render::ResolutionToString(const Resolution& resolution)
{
    return fmt::format("{}X{}", resolution.width, resolution.height);
}

Render::Resolution Render::stringToResolution(std::string_view text)
{
    std::string upper(text);
    // Upper-casing lets "1280x720" parse as well. The lambda takes unsigned char because toupper
    // is undefined for negative char values.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const Resolution fallback{640, 480, 0};
    const size_t x = upper.find('X');
    // Exactly one X is required, so "640" and "640X480X60" both give the fallback.
    if (x == std::string::npos || upper.find('X', x + 1) != std::string::npos)
        return fallback;
    // As with the key codes, the digits must fill the whole part: "1280 X720" fails on the space
    // after the width.
    auto parse = [](std::string_view part, int32_t& out) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && error == std::errc() && end == part.data() + part.size();
    };
    Resolution result{0, 0, 0};
    // The view points into upper, which has to stay alive and unchanged while both halves are
    // parsed.
    const std::string_view all(upper);
    // Both halves must parse or neither is used: "800Xabc" gives 640 by 480, not a width of 800
    // with a height of 0.
    if (!parse(all.substr(0, x), result.width) || !parse(all.substr(x + 1), result.height))
        return fallback;
    return result;
}

// The setters above write their preferences without saving the store, so a caller can change
// several settings and save once.
void Render::SaveSettings() { OmbrelPrefs::Save(); }

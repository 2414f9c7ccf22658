/*
 * Holds the advanced video panel's pending option values and the timed confirmation that keeps or
 * drops them, along with the screen-size panel. Option setters change m_renderSettings and raise
 * m_hasChanges; pressing apply opens a popup, starts a countdown and sends the display mode and
 * resolution to the renderer over several frames. Update then counts down until a popup button, a
 * lost controller, a user prompt or the timeout ends it through ApplyConfirmed, ApplyCanceled or
 * RestorePriorToDefaultsValues. Brightness and screen size are kept apart in
 * m_priorSettingToReset, which both panels refresh. A reset to defaults uses the same countdown
 * with m_resettingDefaults set.
 */
#include "frontend/settings/AdvancedVideoUI.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITable.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/settings/BrightnessUI.h"
#include "frontend/settings/SettingOptionUI.h"
#include "frontend/settings/SettingsPanels.h"
#include "frontend/settings/SettingsWindow.h"
#include "game/master/GameMaster.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/ModalPopup.h"

QUORV_REGISTER_TYPE(AdvancedVideoUI, "AdvancedVideoUI", QuorvEngine::Component)
{
    type.Field("m_videoSettings", &AdvancedVideoUI::m_videoSettings);
    type.Message("ApplyPressed", &AdvancedVideoUI::ApplyPressed);
}

QUORV_REGISTER_TYPE(ScreenSizeUI, "ScreenSizeUI", QuorvEngine::Component)
{
    type.Field("m_scalingSlider", &ScreenSizeUI::m_scalingSlider);
    // The spelling differs from AdvancedVideoUI, which registers m_videoSettings; each string
    // matches its own member.
    type.Field("m_VideoSettings", &ScreenSizeUI::m_VideoSettings);
    type.Field("m_directions", &ScreenSizeUI::m_directions);
    type.Field("m_applyIconLabel", &ScreenSizeUI::m_applyIconLabel);
    type.Field("m_applyTable", &ScreenSizeUI::m_applyTable);
}

namespace {

using Render = BrimorSettingsManager::RenderSettingsManager;
using Brightness = BrimorSettingsManager::BrightnessSettingsManager;
using ScreenSize = BrimorSettingsManager::ScreenSizSettingseManager;

// The stored anti-aliasing quality when nothing is stored, and its widget index.
constexpr int32_t c_defaultFxaaQuality = 2;
// Tied to c_defaultFxaaQuality through the tables: s_uiToFxaa[3] is 2 and s_fxaaToUi[2] is 3, so
// the two defaults must change together.
constexpr int32_t c_defaultFxaaWidget = 3;

// Used when localization is off. It ends in a space because the number of seconds is appended
// directly.
constexpr const char* c_applyMessageStart = "Do you want to keep your modifications? Initial settings will be restored in ";

// Null when there is no GameMaster, so callers test the result.
InputManager* Input()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_inputManager.get() : nullptr;
}

void RaiseScreenResize() { QuorvEngine::UIRoot::onScreenResize.Invoke(); }

}  // namespace

// ---- the option values ----

int32_t AdvancedVideoUI::RenderSettings::UiToFxaa(int32_t index)
{
    // Widget index 0 gives quality 4 and index 1 gives quality 0; an index of -1 or 5 falls back
    // to quality 2.
    return index >= 0 && index < static_cast<int32_t>(s_uiToFxaa.size()) ? s_uiToFxaa[static_cast<size_t>(index)] : c_defaultFxaaQuality;
}

int32_t AdvancedVideoUI::RenderSettings::FxaaToUi(int32_t quality)
{
    // The inverse of UiToFxaa inside the table: quality 4 gives widget 0, quality 0 gives widget
    // 1, and each pair leads back to its start.
    return quality >= 0 && quality < static_cast<int32_t>(s_fxaaToUi.size()) ? s_fxaaToUi[static_cast<size_t>(quality)] : c_defaultFxaaWidget;
}

void AdvancedVideoUI::RenderSettings::SetDetailMode(int32_t preset)
{
    // Effects, shadows, vertical sync and the anti-aliasing quality of each preset.
    struct Preset
    {
        int32_t level;
        int32_t vsync;
        // Held as a quality, not as a widget index; FxaaToUi converts it when the preset is taken.
        int32_t fxaaQuality;
    };
    // Preset 0 sets effects, shadows and vertical sync to 0, and its quality 4 becomes widget 0.
    // Preset 3 sets both levels to 3 and vertical sync to 1, and its quality 3 becomes widget 4.
    static constexpr Preset c_presets[] = {{0, c_lowVsync, 4}, {1, c_medVsync, 1}, {2, c_highVsync, 2}, {3, c_hellaVsync, 3}};
    if (preset < 0 || preset > 3)
        return;
    const Preset& chosen = c_presets[preset];
    m_effectsLevel = chosen.level;
    m_shadowLevel = chosen.level;
    m_vSync = chosen.vsync;
    m_FXAALevel = FxaaToUi(chosen.fxaaQuality);
}

void AdvancedVideoUI::RenderSettings::SetScreenResolution(int32_t index)
{
    // ResolutionIndex answers -1 when nothing matches, and such an index leaves
    // m_currentResolution as it is.
    if (index >= 0 && index < static_cast<int32_t>(m_resolutions.size()))
        m_currentResolution = m_resolutions[static_cast<size_t>(index)];
}

void AdvancedVideoUI::RenderSettings::ReadSettingsFromOmbrelPrefs()
{
    m_currentResolution = Render::GetOmbrelPrefResolution();
    m_displayMode = Render::GetDisplayMode();
    m_vSync = Render::GetVSync();
    m_effectsLevel = Render::GetEffectsQuality();
    m_shadowLevel = Render::GetShadowQuality();
    // The store holds a quality while m_FXAALevel is a widget index, so this value alone is
    // converted on the way in.
    m_FXAALevel = FxaaToUi(Render::GetFXAA());
}

// The two lists are rebuilt together and stay parallel, so an index into the strings is also the
// index to pass to SetScreenResolution. Without screen modes both end up empty.
void AdvancedVideoUI::RenderSettings::GenerateResolutions()
{
    m_currentResolution = Render::GetOmbrelPrefResolution();
    m_resolutions.clear();
    for (const QuorvEngine::Resolution& mode : QuorvEngine::Screen::resolutions)
        m_resolutions.push_back({mode.width, mode.height, mode.refreshRate});
    // Keep the earliest of each size: other refresh rates of one size show as one entry.
    for (size_t b = m_resolutions.size(); b-- > 1;)
        for (size_t a = b; a-- > 0;)
            if (m_resolutions[a].height == m_resolutions[b].height && m_resolutions[a].width == m_resolutions[b].width)
            {
                // Walking b from the back means an erase shifts only entries already checked. With
                // 1920x1080 at 60, 1920x1080 at 144 and 1280x720 at 60, b = 2 stays, b = 1 matches
                // a = 0 and goes, and two entries remain.
                m_resolutions.erase(m_resolutions.begin() + static_cast<std::ptrdiff_t>(b));
                // Index b now names another entry or the end of the list, so the inner search must
                // stop here.
                break;
            }
    m_resolutionsAsString.clear();
    for (const Resolution& entry : m_resolutions)
        m_resolutionsAsString.push_back(std::to_string(entry.width) + "X" + std::to_string(entry.height));
}

// A refresh rate of 0 or less matches any rate, and the first match wins. GenerateResolutions
// keeps one rate for each size, so asking for an exact rate that was merged away gives -1.
int32_t AdvancedVideoUI::RenderSettings::ResolutionIndex(const std::vector<Resolution>& list, int32_t width, int32_t height, int32_t refreshRate)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].width == width && list[i].height == height && (refreshRate <= 0 || list[i].refreshRate == refreshRate))
            return static_cast<int32_t>(i);
    return -1;
}

AdvancedVideoUI::QualityLevels AdvancedVideoUI::RenderSettings::CheckQualityLevel() const
{
    const int32_t q = UiToFxaa(m_FXAALevel);
    // Preset 2 stores widget 3, both levels 2 and vertical sync 1; widget 3 is quality 2, so
    // everything agrees and 2 is returned as the level.
    if (q == m_effectsLevel && q == m_shadowLevel && m_vSync == 1)
        return static_cast<QualityLevels>(q);
    // The low preset needs its own test: it stores widget 0, whose quality is 4, so q cannot equal
    // its effects level of 0, and its vertical sync is 0 rather than 1.
    if (m_FXAALevel == 0 && m_effectsLevel == 0 && m_shadowLevel == 0 && m_vSync == 0)
        return QualityLevels::kLow;
    return QualityLevels::kCustom;
}

// Display mode and resolution are not part of this; ApplyResolution sends those. The anti-aliasing
// widget index is turned back into a quality before it leaves.
void AdvancedVideoUI::RenderSettings::ApplySettings() const
{
    Render::SetVSync(m_vSync, false);
    Render::SetFXAA(UiToFxaa(m_FXAALevel), false);
    Render::SetEffectsQuality(m_effectsLevel, false);
    Render::SetShadowQuality(m_shadowLevel, false);
}

void AdvancedVideoUI::RenderSettings::SaveSettings() const { OmbrelPrefs::Save(); }

// ---- the panel ----

void AdvancedVideoUI::Setup()
{
    m_hasChanges = false;
    m_applyTimer.Init(c_applyTime);
    m_applyTimer.Reset();
    // Gives RestorePriorToDefaultsValues values to return to before any change has been confirmed.
    UpdatePriorSettings();
}

void AdvancedVideoUI::UpdatePriorSettings()
{
    m_priorSettingToReset.brightness = Brightness::GetBrightness();
    m_priorSettingToReset.screenSize = ScreenSize::GetScale();
}

// Either the video panel or its window may be missing; the strip is then left alone.
void AdvancedVideoUI::ShowCornerStrip(bool shown)
{
    SettingsWindow* window = m_videoSettings ? m_videoSettings->m_window.get() : nullptr;
    if (window == nullptr)
        return;
    if (shown)
        window->ShowOptions();
    else
        window->HideOptions();
}

void AdvancedVideoUI::HideApplyOptions()
{
    if (SettingsWindow* window = m_videoSettings ? m_videoSettings->m_window.get() : nullptr)
        window->SetOptions(false, false, false, false, false, "GLOBAL_UI_SELECT", false);
}

// The option setters call this after writing m_renderSettings. Its SetOptions call differs from
// the one in HideApplyOptions in the last argument alone.
void AdvancedVideoUI::SettingHasChanged()
{
    m_hasChanges = true;
    if (SettingsWindow* window = m_videoSettings ? m_videoSettings->m_window.get() : nullptr)
        window->SetOptions(false, false, false, false, false, "GLOBAL_UI_SELECT", true);
}

void AdvancedVideoUI::SetOption(SettingOptionUI* widget, int32_t index)
{
    if (widget != nullptr)
        widget->SetCurrentOption(index);
}

std::string AdvancedVideoUI::ApplyMessage(int32_t seconds, bool forCountdown)
{
    if (OmbrelLanguage::s_useLocalization)
    {
        std::string message = OmbrelLanguage::Get(c_applyMsgKey);
        const std::string number = std::to_string(seconds);
        // The marker is six characters long. The search resumes after the inserted number, so
        // repeated markers are all replaced and the new text is not scanned again.
        for (size_t at = message.find("[time]"); at != std::string::npos; at = message.find("[time]", at + number.size()))
            message.replace(at, 6, number);
        return message;
    }
    // The opening message and the count read differently, as they always have.
    return std::string(c_applyMessageStart) + std::to_string(seconds) + (forCountdown ? " second(s)." : " seconds(s).");
}

void AdvancedVideoUI::OpenCountdownPopup(bool resetting)
{
    // Update reads this on timeout to make the same choice as the cancel button:
    // RestorePriorToDefaultsValues for a reset, ApplyCanceled for an apply.
    m_resettingDefaults = resetting;
    ShowCornerStrip(false);
    m_applyTimer.Init(c_applyTime);
    m_applyTimer.Restart();
    // The popup opens with 15 already in its text, so Update leaves the text alone until the
    // rounded count reaches 14.
    m_shownSeconds = static_cast<int32_t>(c_applyTime);
    // A reset changes no display mode or resolution here, so only an apply starts the routine.
    if (!resetting)
        StartCoroutine(ApplyResolution(m_renderSettings));
    CUIManager* ui = CUIManager::Instance();
    // The timer is already running, so without a CUIManager the countdown still ends in Update.
    if (ui == nullptr)
        return;
    const bool localized = OmbrelLanguage::s_useLocalization;
    const std::string confirm = localized ? OmbrelLanguage::Get("GLOBAL_CODE_CONFIRM") : "Confirm";
    const std::string cancel = localized ? OmbrelLanguage::Get("GLOBAL_CODE_CANCEL") : "Cancel";
    // The callbacks run later, when a button is pressed, so they hold a Ref and test it instead of
    // capturing a bare this pointer.
    QuorvEngine::Ref<AdvancedVideoUI> self(this);
    ui->EnablePopup("", ApplyMessage(static_cast<int32_t>(c_applyTime), false), confirm, cancel,
                    [self] {
                        if (AdvancedVideoUI* panel = self.get())
                            panel->ApplyConfirmed();
                    },
                    [self, resetting] {
                        if (AdvancedVideoUI* panel = self.get())
                        {
                            if (resetting)
                                panel->RestorePriorToDefaultsValues();
                            else
                                panel->ApplyCanceled();
                        }
                    },
                    eGameInput::kMenuSelect, eGameInput::kMenuBack, false, nullptr, false);
}

void AdvancedVideoUI::ApplyPressed() { OpenCountdownPopup(false); }

void AdvancedVideoUI::RestoreDefaultsTimerMessage() { OpenCountdownPopup(true); }

// The settings are taken by value and live in the coroutine's frame, so options changed during the
// waits do not alter what is being applied. Display mode, resolution and the resize event each get
// a frame of their own, in that order.
QuorvEngine::Routine AdvancedVideoUI::ApplyResolution(RenderSettings settings)
{
    co_await QuorvEngine::NextFrame{};
    Render::SetDisplayMode(settings.m_displayMode, false);
    co_await QuorvEngine::NextFrame{};
    Render::SetScreenResolution(settings.m_currentResolution, false);
    co_await QuorvEngine::NextFrame{};
    RaiseScreenResize();
}

// Mirrors the steps of ApplyResolution, but reads the OmbrelPrefs values when each step runs
// instead of carrying a copy.
QuorvEngine::Routine AdvancedVideoUI::RevertResolution()
{
    co_await QuorvEngine::NextFrame{};
    Render::SetDisplayMode(Render::GetOmbrelPrefDisplayMode(), false);
    co_await QuorvEngine::NextFrame{};
    Render::SetScreenResolution(Render::GetOmbrelPrefResolution(), false);
    co_await QuorvEngine::NextFrame{};
    RaiseScreenResize();
}

void AdvancedVideoUI::Update()
{
    if (!m_applyTimer.Running())
        return;
    GameMaster* master = GameMaster::Instance();
    // A missing GameMaster or hub counts as a connected controller, so the countdown goes on.
    const bool controllerGone = master != nullptr && master->m_brimorUI && master->m_brimorUI->ControllerDisconnected();
    if (controllerGone || OmbrelUserManager::BlockingUserForPrompt())
    {
        // The replacing popup stays; the change is dropped at once.
        ApplyCanceled();
        return;
    }
    // At a time scale of 0 the scaled delta is 0 too and the countdown would stand still, so
    // unscaled time is used while the game is paused.
    const float step = QuorvEngine::Time::timeScale() == 0.0f ? QuorvEngine::Time::unscaledDeltaTime() : QuorvEngine::Time::deltaTime();
    m_applyTimer.Update(step);
    if (!m_applyTimer.IsElapsed())
    {
        // Rounding up shows whole seconds still to come: with 1.2 of 15 seconds gone, 13.8 are
        // left and 14 is shown. The text is rebuilt only when this number changes, not on each
        // frame.
        const int32_t seconds = static_cast<int32_t>(std::ceil(m_applyTimer.TimeSet() - m_applyTimer.TimeElapsed()));
        if (seconds == m_shownSeconds)
            return;
        m_shownSeconds = seconds;
        CUIManager* ui = CUIManager::Instance();
        if (ui != nullptr && ui->m_popup && ui->m_popup->m_popupText)
            ui->m_popup->m_popupText->SetText(ApplyMessage(seconds, true));
        return;
    }
    m_applyTimer.Reset();
    // No button closed the popup on this path, so it is taken down here before the outcome is
    // handled.
    if (CUIManager* ui = CUIManager::Instance())
        ui->DisablePopup();
    if (m_resettingDefaults)
        RestorePriorToDefaultsValues();
    else
        ApplyCanceled();
}

void AdvancedVideoUI::ApplyConfirmed()
{
    // Makes the current brightness and screen size the values that a later reset countdown returns
    // to.
    UpdatePriorSettings();
    m_resettingDefaults = false;
    m_applyTimer.Reset();
    Render::SaveSettings();
    m_hasChanges = false;
    HideApplyOptions();
    ShowCornerStrip(true);
}

void AdvancedVideoUI::ApplyCanceled()
{
    m_resettingDefaults = false;
    m_applyTimer.Reset();
    m_renderSettings.RevertSettings();
    // The revert spans several frames. The video panel hosts it when there is one, and this
    // component is the fallback.
    if (m_videoSettings)
        m_videoSettings->StartCoroutine(RevertResolution());
    else
        StartCoroutine(RevertResolution());
    ShowCornerStrip(true);
    m_hasChanges = false;
    HideApplyOptions();
}

void AdvancedVideoUI::RestorePriorToDefaultsValues()
{
    // Both values must go back before ApplyConfirmed, because that call snapshots them again and
    // saves; in the other order the snapshot would hold the values being dropped.
    Brightness::SetBrightness(m_priorSettingToReset.brightness);
    ScreenSize::SetScale(m_priorSettingToReset.screenSize);
    ApplyConfirmed();
}

QuorvEngine::Routine AdvancedVideoUI::ResetDefaults(QuorvEngine::Ref<AdvancedVideoUI> self)
{
    QuorvEngine::Debug::Log("*******************Begin Reset**********************");
    QuorvEngine::Debug::Log("Reading from OmbrelPrefs");
    co_await QuorvEngine::NextFrame{};
    // The panel may have gone during the wait, so the Ref is looked up after it and not before. As
    // the routine is static, there is no this pointer to go stale.
    AdvancedVideoUI* panel = self.get();
    if (panel == nullptr)
        co_return;
    panel->m_renderSettings.ReadSettingsFromOmbrelPrefs();
    QuorvEngine::Debug::Log("Update the displayed text: Waits 1 frame");
    QuorvEngine::Debug::Log("*******************End Reset**********************");
    RaiseScreenResize();
    panel->RestoreDefaultsTimerMessage();
}

// Opens the question without testing m_hasChanges, so deciding whether there is anything to ask
// about is left to the caller.
void AdvancedVideoUI::Back()
{
    ShowCornerStrip(false);
    CUIManager* ui = CUIManager::Instance();
    if (ui == nullptr)
        return;
    QuorvEngine::Ref<AdvancedVideoUI> self(this);
    auto confirmed = [self] {
        if (AdvancedVideoUI* panel = self.get())
            panel->BackConfirmed();
    };
    auto canceled = [self] {
        if (AdvancedVideoUI* panel = self.get())
            panel->BackCanceled();
    };
    if (OmbrelLanguage::s_useLocalization)
        ui->EnableLocalizedPopup("", c_backMsgKey, "GLOBAL_CODE_CONFIRM", "GLOBAL_CODE_CANCEL", confirmed, canceled, eGameInput::kMenuSelect,
                                 eGameInput::kMenuBack, false, nullptr, false);
    else
        ui->EnablePopup("", "Some changes have been made. Abort modifications?", "Confirm", "Cancel", confirmed, canceled,
                        eGameInput::kMenuSelect, eGameInput::kMenuBack, false, nullptr, false);
}

void AdvancedVideoUI::BackConfirmed()
{
    ShowCornerStrip(true);
    m_renderSettings.RevertSettings();
    // Cleared before window->Back(), so that call already finds no pending change.
    m_hasChanges = false;
    if (SettingsWindow* window = m_videoSettings ? m_videoSettings->m_window.get() : nullptr)
        window->Back();
}

void AdvancedVideoUI::BackCanceled() { ShowCornerStrip(true); }

// This and the setters below change the stored option values and raise the pending state; none of
// them calls the renderer.
void AdvancedVideoUI::SetDetailLevel(int32_t index)
{
    m_renderSettings.SetDetailMode(index);
    SettingHasChanged();
}

void AdvancedVideoUI::SetResolution(int32_t index)
{
    m_renderSettings.SetScreenResolution(index);
    SettingHasChanged();
}

void AdvancedVideoUI::SetDisplayMode(int32_t index)
{
    m_renderSettings.SetDisplayMode(index);
    SettingHasChanged();
}

void AdvancedVideoUI::SetVSync(int32_t index)
{
    m_renderSettings.SetVSync(index);
    SettingHasChanged();
}

void AdvancedVideoUI::SetAntiAlisasingFXAA(int32_t index)
{
    m_renderSettings.SetAntiAlisasingFXAA(index);
    SettingHasChanged();
}

void AdvancedVideoUI::SetEffectsQuality(int32_t index)
{
    m_renderSettings.SetEffectsQuality(index);
    SettingHasChanged();
}

void AdvancedVideoUI::SetShadowQuality(int32_t index)
{
    m_renderSettings.SetShadowQuality(index);
    SettingHasChanged();
}

// ---- the screen-size panel ----

void ScreenSizeUI::OnEnable() { SetControlType(); }

// Mouse and controller schemes each set their own texts. Under any other scheme the texts stay as
// they were and only the table is laid out again.
void ScreenSizeUI::SetControlType()
{
    const InputManager* input = Input();
    const auto scheme = QuorvEngine::UICamera::currentScheme();
    if (scheme == QuorvEngine::UICamera::ControlScheme::Mouse)
    {
        if (m_directions)
            m_directions->SetText(OmbrelLanguage::Get(c_SCREEN_SIZE_LOC_KEY_PC));
        if (m_applyIconLabel)
            m_applyIconLabel->SetText("");
    }
    else if (scheme == QuorvEngine::UICamera::ControlScheme::Controller)
    {
        // The slider is selected only while it can be seen, so a scheme change on a hidden panel
        // does not take the selection away from another one.
        if (m_scalingSlider && entity()->activeInHierarchy())
            QuorvEngine::UICamera::SetSelectedObject(m_scalingSlider->entity());
        const eControlType pad = input != nullptr ? input->GetControlType() : eControlType::kUnknown;
        const bool xbox = pad == eControlType::kXboxOne || pad == eControlType::kXbox360;
        const bool playStation = pad == eControlType::kPS4 || pad == eControlType::kPS3;
        // For a pad of neither family the labels keep their present text.
        if (xbox || playStation)
        {
            std::string directions = OmbrelLanguage::Get(c_SCREEN_SIZE_LOC_KEY_CONSOLE);
            const std::string button = xbox ? "[XL]" : "[PL]";
            // The marker is nine characters long, and its first occurrence alone is replaced. A
            // translation without it is shown unchanged.
            if (const size_t at = directions.find("[BUTTON1]"); at != std::string::npos)
                directions.replace(at, 9, button);
            if (m_directions)
                m_directions->SetText(directions);
            if (m_applyIconLabel)
                m_applyIconLabel->SetText(xbox ? "[XAD]/[XAR]" : "[PAD]/[PAR]");
        }
    }
    // The icon label may have changed its width above, so the layout comes last.
    if (m_applyTable)
        m_applyTable->Reposition();
}

void ScreenSizeUI::Update()
{
    const InputManager* input = Input();
    if (input == nullptr)
        return;
    // Select and back do the same thing: both leave the panel and keep the chosen size.
    if (input->GetInputState(eGameInput::kMenuSelect, true, false, true) == eInputState::kDown ||
        input->GetInputState(eGameInput::kMenuBack, true, true, true) == eInputState::kDown)
        ApplyPressed();
}

void ScreenSizeUI::ApplyPressed()
{
    VideoSettingsUI* video = m_VideoSettings.get();
    if (video != nullptr)
    {
        video->Back();
        // Without this the snapshot would keep the earlier scale, and a canceled reset countdown
        // would bring that one back.
        if (video->m_advanced)
            video->m_advanced->UpdatePriorSettings();
    }
    OmbrelPrefs::Save();
}

void ScreenSizeUI::Load()
{
    m_currentCameraScale = ScreenSize::GetScale();
    // Maps the scale range 0.6 to 1.0 onto the slider's 0 to 1: a scale of 0.8 gives 0.2 / 0.4,
    // the middle of the slider.
    if (m_scalingSlider)
        m_scalingSlider->SetValue((m_currentCameraScale - c_minScreenSize) / (c_maxScreenSize - c_minScreenSize));
}

void ScreenSizeUI::ResetToDefault()
{
    // The slider's top end, which stands for c_maxScreenSize in the mapping used by Load.
    if (m_scalingSlider)
        m_scalingSlider->SetValue(1.0f);
}

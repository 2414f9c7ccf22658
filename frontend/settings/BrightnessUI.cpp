/*
 * Runs the brightness panel from opening to closing. Setup saves the state of the main camera's
 * picture by recording each effect and post-processing model it switches off, then loads the
 * stored brightness into the slider. While the panel is open, slider changes and pans go through
 * OnSliderChange to the brightness setting. Select and back both end in ApplyPressed, which walks
 * the two recorded lists to undo Setup and then saves the preferences. Those lists are the only
 * record of what was suspended, so a Setup has to be followed by ApplyPressed before the next
 * Setup clears them.
 */
#include "frontend/settings/BrightnessUI.h"

#include <algorithm>

#include "camera/BrimorMainCamera.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/settings/AdvancedVideoUI.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "frontend/settings/CalibrationScreen.h"
#include "frontend/settings/SettingsPanels.h"
#include "frontend/settings/SettingsWindow.h"
#include "game/master/GameMaster.h"
#include "save/OmbrelPrefs.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindow.h"
#include "ui/windows/CWindowManager.h"

// The strings are the names by which template data and UI messages reach these members, so
// renaming one breaks whatever refers to it. The brightness value, the suspended lists and the
// calibration reference are run state that Setup fills, and they are not registered.
QUORV_REGISTER_TYPE(BrightnessUI, "BrightnessUI", QuorvEngine::Component)
{
    type.Field("m_slider", &BrightnessUI::m_slider);
    type.Field("m_directions", &BrightnessUI::m_directions);
    type.Field("m_applyIconLabel", &BrightnessUI::m_applyIconLabel);
    type.Field("m_apply", &BrightnessUI::m_apply);
    type.Field("m_applyTable", &BrightnessUI::m_applyTable);
    type.Field("m_videoSettings", &BrightnessUI::m_videoSettings);
    type.Message("OnSliderChange", &BrightnessUI::OnSliderChange);
    type.Message("ApplyPressed", &BrightnessUI::ApplyPressed);
    type.Message("ResetToDefault", &BrightnessUI::ResetToDefault);
}

namespace {

using Model = BrightnessUI::BlockableModel;

// The profile's models the panel suspends, in the order it checks them; colour grading carries the
// brightness and is never among them.
constexpr Model c_blockable[] = {Model::kAmbientOcclusion, Model::kAntialiasing,          Model::kBloom,     Model::kChromaticAberration,
                                 Model::kColorStrokes,     Model::kDebugViews,            Model::kDepthOfField, Model::kEyeAdaptation,
                                 Model::kFog,              Model::kMotionBlur,            Model::kScreenSpaceReflection, Model::kUserLut,
                                 Model::kVolumetricFog,    Model::kVignette};

// The model's enabled state and its blocked flag.
bool ModelEnabled(const QuorvEngine::PostProcessingProfile& profile, Model model)
{
    // Debug views have no enabled flag of their own; a mode other than None counts as enabled. A
    // value outside the enum reads as disabled, so Setup passes over it.
    switch (model)
    {
    case Model::kAmbientOcclusion: return profile.ambientOcclusion.enabled;
    case Model::kAntialiasing: return profile.antialiasing.enabled;
    case Model::kEyeAdaptation: return profile.eyeAdaptation.enabled;
    case Model::kFog: return profile.fog.enabled;
    case Model::kMotionBlur: return profile.motionBlur.enabled;
    case Model::kScreenSpaceReflection: return profile.screenSpaceReflection.enabled;
    case Model::kVolumetricFog: return profile.volumetricFog.enabled;
    case Model::kBloom: return profile.bloom.enabled;
    case Model::kChromaticAberration: return profile.chromaticAberration.enabled;
    case Model::kColorStrokes: return profile.colorStrokes.enabled;
    case Model::kDebugViews: return profile.debugViews.mode != QuorvEngine::DebugViewMode::None;
    case Model::kDepthOfField: return profile.depthOfField.enabled;
    case Model::kUserLut: return profile.userLut.enabled;
    case Model::kVignette: return profile.vignette.enabled;
    }
    return false;
}

// Hands back the flag itself rather than a copy, so one lookup serves Setup, which tests and sets
// it, and ApplyPressed, which clears it.
bool& ModelBlocked(QuorvEngine::PostProcessingProfile& profile, Model model)
{
    switch (model)
    {
    case Model::kAmbientOcclusion: return profile.ambientOcclusion.blocked;
    case Model::kAntialiasing: return profile.antialiasing.blocked;
    case Model::kEyeAdaptation: return profile.eyeAdaptation.blocked;
    case Model::kFog: return profile.fog.blocked;
    case Model::kMotionBlur: return profile.motionBlur.blocked;
    case Model::kScreenSpaceReflection: return profile.screenSpaceReflection.blocked;
    case Model::kVolumetricFog: return profile.volumetricFog.blocked;
    case Model::kBloom: return profile.bloom.blocked;
    case Model::kChromaticAberration: return profile.chromaticAberration.blocked;
    case Model::kColorStrokes: return profile.colorStrokes.blocked;
    case Model::kDebugViews: return profile.debugViews.blocked;
    case Model::kDepthOfField: return profile.depthOfField.blocked;
    case Model::kUserLut: return profile.userLut.blocked;
    case Model::kVignette: return profile.vignette.blocked;
    }
    // A reference has to bind to something, so bloom's flag stands in for a value outside the
    // enum. Setup tests ModelEnabled first, and that is false for such a value, so it never sets
    // this flag by accident.
    return profile.bloom.blocked;
}

// Null while there is no game master or it has no input manager; Update then skips the frame.
InputManager* Input()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_inputManager.get() : nullptr;
}

void SetUiCamera3D(bool enabled)
{
    if (QuorvEngine::Camera* camera = CUIManager::s_uiCamera3D.get())
        camera->SetEnabled(enabled);
}

}  // namespace

// Linear from c_min to c_max, with the slider clamped first so the result stays within 0.5 to 2.
// The default place 0.33333334 gives 0.5 + 1.5 * 0.33333334, which is brightness 1.
float BrightnessUI::SliderToBrightness(float sliderValue)
{
    const float v = std::clamp(sliderValue, 0.0f, 1.0f);
    return c_min + (c_max - c_min) * v;
}

// The inverse of SliderToBrightness, but without a clamp: brightness 1 gives 0.5 / 1.5 = 0.333,
// while a stored 0.2 gives -0.2.
float BrightnessUI::BrightnessToSlider(float brightness) { return (brightness - c_min) / (c_max - c_min); }

CWindow* BrightnessUI::ParentWindow()
{
    if (!m_parentWindow)
        m_parentWindow = entity()->GetComponentInParent<CWindow>();
    return m_parentWindow.get();
}

void BrightnessUI::SetControlType()
{
    if (OmbrelDynamicUILabel* directions = m_directions.get())
        directions->SetText(OmbrelLanguage::Get(c_directionsKey));
    if (OmbrelDynamicUILabel* icon = m_applyIconLabel.get())
        icon->entity()->SetActive(false);
    // Laid out last, so the table is arranged with the icon already switched off.
    if (QuorvEngine::UITable* table = m_applyTable.get())
        table->Reposition();
}

void BrightnessUI::Setup()
{
    SetControlType();

    QuorvEngine::Camera* camera = BrimorMainCamera::main();
    m_bgImage = camera != nullptr ? camera->GetComponent<CalibrationScreen>() : nullptr;
    if (CalibrationScreen* calibration = m_bgImage.get())
        calibration->SetEnabled(true);

    // Filled afresh on each opening. Without a main camera both lists stay empty and ApplyPressed
    // has nothing to bring back.
    m_postEffects.clear();
    m_postProcBehaviours.clear();
    if (camera != nullptr)
    {
        std::vector<QuorvEngine::ImageEffect*> effects;
        camera->entity()->GetComponents(effects);
        // An effect that is already off is not recorded, so closing the panel does not switch it
        // on.
        for (QuorvEngine::ImageEffect* effect : effects)
            if (effect->enabled())
            {
                m_postEffects.emplace_back(effect);
                effect->SetEnabled(false);
            }
        auto* stack = camera->GetComponent<QuorvEngine::PostProcessingBehaviour>();
        if (QuorvEngine::PostProcessingProfile* profile = stack != nullptr ? stack->profile.get() : nullptr)
            for (Model model : c_blockable)
            {
                bool& blocked = ModelBlocked(*profile, model);
                // A model someone else has already blocked is left out of the list; otherwise
                // ApplyPressed would lift a block this panel did not set.
                if (ModelEnabled(*profile, model) && !blocked)
                {
                    m_postProcBehaviours.push_back({QuorvEngine::Ref<QuorvEngine::PostProcessingProfile>(profile), model});
                    blocked = true;
                }
            }
    }

    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->SetAlphaOnCurrentWindows(0.0f, true);
    // Comes after the fade, which would otherwise take the panel's own parent window down with the
    // rest.
    if (CWindow* parent = ParentWindow(); parent != nullptr && parent->m_panel)
        parent->m_panel->SetAlpha(1.0f);

    m_brightnessValue = BrimorSettingsManager::BrightnessSettingsManager::GetBrightness();
    if (QuorvEngine::UISlider* slider = m_slider.get())
        slider->SetValue(BrightnessToSlider(m_brightnessValue));

    SetUiCamera3D(false);
    if (m_slider)
        QuorvEngine::UICamera::SetSelectedObject(m_slider->entity());
    SubscribePan(true);
    CommonTools::Output::Msg("BrightnessUI: open at {0}, calibration image {1}, {2} effects and {3} models suspended", m_brightnessValue,
                             m_bgImage ? "on" : "absent", m_postEffects.size(), m_postProcBehaviours.size());
}

void BrightnessUI::OnSliderChange()
{
    if (!m_slider)
        return;
    // Every slider change goes to the camera and the preference at once; OmbrelPrefs::Save waits
    // for ApplyPressed.
    m_brightnessValue = SliderToBrightness(m_slider->value());
    BrimorSettingsManager::BrightnessSettingsManager::SetBrightness(m_brightnessValue);
}

// The target is ignored, so a drag that starts anywhere on the screen moves the slider.
void BrightnessUI::OnPan(QuorvEngine::Entity* /*target*/, QuorvEngine::Vector2 delta)
{
    if (QuorvEngine::UISlider* slider = m_slider.get())
        slider->OnPan(delta);
}

void BrightnessUI::Update()
{
    const InputManager* input = Input();
    if (input == nullptr)
        return;
    // Both inputs leave by the same path. There is no cancel that would return to the brightness
    // the panel opened with.
    if (input->GetInputState(eGameInput::kMenuSelect, true, false, true) == eInputState::kDown ||
        input->GetInputState(eGameInput::kMenuBack, true, true, true) == eInputState::kDown)
        ApplyPressed();
}

void BrightnessUI::ApplyPressed()
{
    VideoSettingsUI* video = m_videoSettings.get();
    // The advanced panel takes its new prior settings before the brightness panel is closed.
    if (video != nullptr && video->m_advanced)
        video->m_advanced->UpdatePriorSettings();
    if (video != nullptr)
        video->CloseBrightness();
    else
        entity()->SetActive(false);

    if (CalibrationScreen* calibration = m_bgImage.get())
        calibration->SetEnabled(false);
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->SetAlphaOnCurrentWindows(1.0f, true);
    SetUiCamera3D(true);
    SubscribePan(false);

    // Only what this panel switched off comes back; an effect or profile destroyed meanwhile is gone.
    for (const auto& effect : m_postEffects)
        if (QuorvEngine::ImageEffect* alive = effect.get())
            alive->SetEnabled(true);
    m_postEffects.clear();
    // Each recorded model was unblocked when Setup found it, so clearing the flag restores exactly
    // its earlier state.
    for (const BlockedModel& blocked : m_postProcBehaviours)
        if (QuorvEngine::PostProcessingProfile* profile = blocked.profile.get())
            ModelBlocked(*profile, blocked.model) = false;
    m_postProcBehaviours.clear();

    OmbrelPrefs::Save();
    CommonTools::Output::Msg("BrightnessUI: applied {0}", m_brightnessValue);
    // Leaves the window last, once the camera, the window alphas and the preferences are settled.
    if (video != nullptr && video->m_window)
        video->m_window->Back();
}

bool BrightnessUI::Back()
{
    ApplyPressed();
    return true;
}

void BrightnessUI::ResetToDefault()
{
    if (QuorvEngine::UISlider* slider = m_slider.get())
        slider->SetValue(c_defaultSlider);
    // Called directly, so brightness 1 is applied and stored without relying on the slider to
    // announce the new value. Without a slider it returns at once and nothing changes.
    OnSliderChange();
}

void BrightnessUI::UpdateAcceptingInput(bool accepting)
{
    // A hidden panel must not take the selection or the pan event away from whatever is on screen.
    if (!entity()->activeInHierarchy())
        return;
    if (accepting)
    {
        if (m_slider)
            QuorvEngine::UICamera::SetSelectedObject(m_slider->entity());
        SubscribePan(true);
    }
    else
    {
        QuorvEngine::UICamera::SetSelectedObject(nullptr);
        SubscribePan(false);
    }
}

// Setup and a return of input can both subscribe with no unsubscribe between them, so this has to
// bear repeated calls.
void BrightnessUI::SubscribePan(bool subscribe)
{
    if (subscribe)
        QuorvEngine::UICamera::onPan.SubscribeOnce(this, &BrightnessUI::OnPan);
    else
        QuorvEngine::UICamera::onPan.Unsubscribe(this, &BrightnessUI::OnPan);
}

// The pan event is static and outlives the panel; a subscription left behind would call into a
// destroyed object.
void BrightnessUI::OnDestroy() { SubscribePan(false); }

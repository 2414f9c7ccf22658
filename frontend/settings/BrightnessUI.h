#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/PostProcessingProfile.h"

class CWindow;
class CalibrationScreen;
class OmbrelDynamicUILabel;
class OmbrelUiLabel;
class VideoSettingsUI;
namespace QuorvEngine {
class Entity;
class ImageEffect;
class UISlider;
class UITable;
}  // namespace QuorvEngine

// The brightness panel of the video settings. While open, the game's own windows fade out, the main
// camera's screen effects are suspended and it draws through the calibration image, so the player
// judges the brightness on a neutral picture. Each slider change is applied and written at once;
// select or back applies: what the panel switched off comes back, and nothing else.
class BrightnessUI : public QuorvEngine::Component
{
    QUORV_TYPE(BrightnessUI, QuorvEngine::Component)

public:
    // Brightness at slider 0 and 1.
    static constexpr float c_min = 0.5f;
    static constexpr float c_max = 2.0f;
    // The slider place of brightness 1.
    static constexpr float c_defaultSlider = 0.33333334f;
    static constexpr const char* c_directionsKey = "SETTINGS_CODE_BRIGHTNESS_DIRECTIONS_MOBILE";

    // A post-processing model this panel blocked: the profile and which of its models.
    enum class BlockableModel : int32_t
    {
        kAmbientOcclusion,
        kAntialiasing,
        kBloom,
        kChromaticAberration,
        kColorStrokes,
        kDebugViews,
        kDepthOfField,
        kEyeAdaptation,
        kFog,
        kMotionBlur,
        kScreenSpaceReflection,
        kUserLut,
        kVolumetricFog,
        kVignette,
    };
    struct BlockedModel
    {
        QuorvEngine::Ref<QuorvEngine::PostProcessingProfile> profile;
        BlockableModel model = BlockableModel::kBloom;
    };

    // ---- template ----
    QuorvEngine::Ref<QuorvEngine::UISlider> m_slider;
    QuorvEngine::Ref<OmbrelDynamicUILabel> m_directions;
    QuorvEngine::Ref<OmbrelDynamicUILabel> m_applyIconLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_apply;
    QuorvEngine::Ref<QuorvEngine::UITable> m_applyTable;
    QuorvEngine::Ref<VideoSettingsUI> m_videoSettings;

    float m_brightnessValue = 1.0f;
    std::vector<QuorvEngine::Ref<QuorvEngine::ImageEffect>> m_postEffects;
    std::vector<BlockedModel> m_postProcBehaviours;
    QuorvEngine::Ref<CalibrationScreen> m_bgImage;

    void Setup();
    void ApplyPressed();
    // Applies and answers true: back leaves the panel exactly as select does.
    bool Back();
    void ResetToDefault();
    void OnSliderChange();
    void OnPan(QuorvEngine::Entity* target, QuorvEngine::Vector2 delta);
    void SetControlType();
    void UpdateAcceptingInput(bool accepting);
    // The nearest window above the panel, found on first use.
    CWindow* ParentWindow();

    static float SliderToBrightness(float sliderValue);
    static float BrightnessToSlider(float brightness);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SubscribePan(bool subscribe);

    QuorvEngine::Ref<CWindow> m_parentWindow;
};

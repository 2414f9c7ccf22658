/*
 * Describes the post-processing models, and the profile that holds them, to the type registry, and
 * makes profiles in code. Each registration pairs a text name with a member, so renaming a member
 * in C++ leaves the registered name as it was until the string is changed too. The blocked
 * switches and the colour grading rebuild count are not registered, so code that goes by the
 * registered fields does not see them.
 */
#include "engine/render/PostProcessingProfile.h"

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

// The plus sign in the registered name stands for nesting, where C++ writes two colons.
QUORV_REGISTER_ENUM(DepthOfFieldModel::KernelSize, "QuorvEngine.DepthOfFieldModel+KernelSize")
{
    type.Add("Small", DepthOfFieldModel::KernelSize::Small)
        .Add("Medium", DepthOfFieldModel::KernelSize::Medium)
        .Add("Large", DepthOfFieldModel::KernelSize::Large)
        .Add("VeryLarge", DepthOfFieldModel::KernelSize::VeryLarge);
}

QUORV_REGISTER_RECORD(DepthOfFieldModel, "QuorvEngine.DepthOfFieldModel")
{
    type.Field("enabled", &DepthOfFieldModel::enabled);
    type.Field("focusDistance", &DepthOfFieldModel::focusDistance);
    type.Field("aperture", &DepthOfFieldModel::aperture);
    type.Field("focalLength", &DepthOfFieldModel::focalLength);
    type.Field("kernelSize", &DepthOfFieldModel::kernelSize);
}

QUORV_REGISTER_RECORD(BloomModel, "QuorvEngine.BloomModel")
{
    type.Field("enabled", &BloomModel::enabled);
    type.Field("intensity", &BloomModel::intensity);
    type.Field("threshold", &BloomModel::threshold);
}

QUORV_REGISTER_ENUM(DebugViewMode, "QuorvEngine.DebugViewMode")
{
    // The values are 0, 6 and 9, so a mode is no position in this list: UserLut is the third entry
    // but has the value 9.
    type.Add("None", DebugViewMode::None).Add("FocusPlane", DebugViewMode::FocusPlane).Add("UserLut", DebugViewMode::UserLut);
}

// Unlike the other models this one has no enabled switch; mode None is its off state.
QUORV_REGISTER_RECORD(DebugViewModel, "QuorvEngine.DebugViewModel") { type.Field("mode", &DebugViewModel::mode); }

QUORV_REGISTER_RECORD(UserLutModel, "QuorvEngine.UserLutModel")
{
    type.Field("enabled", &UserLutModel::enabled);
    type.Field("weight", &UserLutModel::weight);
    type.Field("falloffStart", &UserLutModel::falloffStart);
    type.Field("falloffWidth", &UserLutModel::falloffWidth);
}

QUORV_REGISTER_RECORD(ColorStrokesModel, "QuorvEngine.ColorStrokesModel")
{
    // The two strokes are flat fields told apart by the suffix 0 or 1, not a list, so a further
    // stroke would need its own members and its own lines here.
    type.Field("enabled", &ColorStrokesModel::enabled);
    type.Field("lightSrcPos0", &ColorStrokesModel::lightSrcPos0);
    type.Field("lightSrcSize0", &ColorStrokesModel::lightSrcSize0);
    type.Field("lightSrcColor0", &ColorStrokesModel::lightSrcColor0);
    type.Field("lightSrcPos1", &ColorStrokesModel::lightSrcPos1);
    type.Field("lightSrcSize1", &ColorStrokesModel::lightSrcSize1);
    type.Field("lightSrcColor1", &ColorStrokesModel::lightSrcColor1);
}

QUORV_REGISTER_RECORD(VignetteModel, "QuorvEngine.VignetteModel")
{
    type.Field("enabled", &VignetteModel::enabled);
    type.Field("intensity", &VignetteModel::intensity);
    type.Field("smoothness", &VignetteModel::smoothness);
}

QUORV_REGISTER_RECORD(ChromaticAberrationModel, "QuorvEngine.ChromaticAberrationModel")
{
    type.Field("enabled", &ChromaticAberrationModel::enabled);
    type.Field("intensity", &ChromaticAberrationModel::intensity);
}

// A record of its own, so that it can nest in the model: the brightness is reached as
// colorGrading, then settings, then brightnessAdjust.
QUORV_REGISTER_RECORD(ColorGradingModel::Settings, "QuorvEngine.ColorGradingModel+Settings")
{
    type.Field("brightnessAdjust", &ColorGradingModel::Settings::brightnessAdjust);
}

QUORV_REGISTER_RECORD(ColorGradingModel, "QuorvEngine.ColorGradingModel")
{
    type.Field("enabled", &ColorGradingModel::enabled);
    // The field points at the member itself, not at SetSettings, which is the method that raises
    // rebuildCount.
    type.Field("settings", &ColorGradingModel::settings);
}

// From here down to the profile the models register just their switch; a setting added to one of
// them needs a Field line to be reached by name.
QUORV_REGISTER_RECORD(AmbientOcclusionModel, "QuorvEngine.AmbientOcclusionModel") { type.Field("enabled", &AmbientOcclusionModel::enabled); }

QUORV_REGISTER_RECORD(AntialiasingModel, "QuorvEngine.AntialiasingModel") { type.Field("enabled", &AntialiasingModel::enabled); }

QUORV_REGISTER_RECORD(EyeAdaptationModel, "QuorvEngine.EyeAdaptationModel") { type.Field("enabled", &EyeAdaptationModel::enabled); }

QUORV_REGISTER_RECORD(FogModel, "QuorvEngine.FogModel") { type.Field("enabled", &FogModel::enabled); }

QUORV_REGISTER_RECORD(MotionBlurModel, "QuorvEngine.MotionBlurModel") { type.Field("enabled", &MotionBlurModel::enabled); }

QUORV_REGISTER_RECORD(ScreenSpaceReflectionModel, "QuorvEngine.ScreenSpaceReflectionModel") { type.Field("enabled", &ScreenSpaceReflectionModel::enabled); }

QUORV_REGISTER_RECORD(VolumetricFogModel, "QuorvEngine.VolumetricFogModel") { type.Field("enabled", &VolumetricFogModel::enabled); }

QUORV_REGISTER_TYPE(PostProcessingProfile, "QuorvEngine.PostProcessingProfile", Object)
{
    // These are the names of the profile's members, not of the model types: the DebugViewModel is
    // found under debugViews. A new model needs both its own record and a line here.
    type.Field("depthOfField", &PostProcessingProfile::depthOfField);
    type.Field("userLut", &PostProcessingProfile::userLut);
    type.Field("colorStrokes", &PostProcessingProfile::colorStrokes);
    type.Field("vignette", &PostProcessingProfile::vignette);
    type.Field("chromaticAberration", &PostProcessingProfile::chromaticAberration);
    type.Field("colorGrading", &PostProcessingProfile::colorGrading);
    type.Field("bloom", &PostProcessingProfile::bloom);
    type.Field("debugViews", &PostProcessingProfile::debugViews);
    type.Field("ambientOcclusion", &PostProcessingProfile::ambientOcclusion);
    type.Field("antialiasing", &PostProcessingProfile::antialiasing);
    type.Field("eyeAdaptation", &PostProcessingProfile::eyeAdaptation);
    type.Field("fog", &PostProcessingProfile::fog);
    type.Field("motionBlur", &PostProcessingProfile::motionBlur);
    type.Field("screenSpaceReflection", &PostProcessingProfile::screenSpaceReflection);
    type.Field("volumetricFog", &PostProcessingProfile::volumetricFog);
}

PostProcessingProfile* PostProcessingProfile::Create()
{
    // The unique_ptr moves into the store, so the caller gets a plain pointer that it must not
    // delete.
    return AssetStore::Instance().AddLoose(std::make_unique<PostProcessingProfile>());
}

}  // namespace QuorvEngine

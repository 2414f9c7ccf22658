#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// The models of a post-processing profile. Nothing is drawn: each model keeps its switch and the
// settings the game reads and changes. Each is a value record of the type registry.
struct DepthOfFieldModel
{
    // The sizes of the blur kernel.
    enum class KernelSize : int32_t
    {
        Small = 0,
        Medium = 1,
        Large = 2,
        VeryLarge = 3,
    };

    bool enabled = false;
    // Metres to the sharp plane, the lens's f-number and its focal length in millimetres.
    float focusDistance = 10.0f;
    float aperture = 5.6f;
    float focalLength = 50.0f;
    KernelSize kernelSize = KernelSize::Medium;
    // Last, so brace-initialised models keep their order. Stays configured but is not drawn while
    // set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(DepthOfFieldModel::KernelSize)
QUORV_DECLARE_TYPE(DepthOfFieldModel)

// A colour look-up table of the game's own, blended in by weight and faded by distance.
struct UserLutModel
{
    bool enabled = false;
    float weight = 1.0f;
    float falloffStart = 0.0f;
    float falloffWidth = 0.0f;
    // Last, so brace-initialised models keep their order. Stays configured but is not drawn while
    // set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(UserLutModel)

// Two coloured light strokes laid over the image, each at a position with a size.
struct ColorStrokesModel
{
    bool enabled = false;
    Vector3 lightSrcPos0;
    Vector3 lightSrcSize0;
    Color lightSrcColor0 = Color::white;
    Vector3 lightSrcPos1;
    Vector3 lightSrcSize1;
    Color lightSrcColor1 = Color::white;
    // Last, so brace-initialised models keep their order. Stays configured but is not drawn while
    // set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(ColorStrokesModel)

struct VignetteModel
{
    bool enabled = false;
    float intensity = 0.45f;
    float smoothness = 0.2f;
    // Last, so brace-initialised models keep their order. Stays configured but is not drawn while
    // set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(VignetteModel)

struct ChromaticAberrationModel
{
    bool enabled = false;
    float intensity = 0.1f;
    // Last, so brace-initialised models keep their order. Stays configured but is not drawn while
    // set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(ChromaticAberrationModel)

struct ColorGradingModel
{
    struct Settings
    {
        float brightnessAdjust = 1.0f;
    };

    bool enabled = false;
    Settings settings;
    // How often the settings were written as a whole: each write rebuilds the grading table.
    int32_t rebuildCount = 0;

    void SetSettings(const Settings& value)
    {
        settings = value;
        ++rebuildCount;
    }
};
QUORV_DECLARE_TYPE(ColorGradingModel)
QUORV_DECLARE_TYPE(ColorGradingModel::Settings)

// Glow around bright parts: what is brighter than the threshold spreads by the intensity.
struct BloomModel
{
    bool enabled = false;
    float intensity = 0.5f;
    float threshold = 1.1f;
    // Last, so brace-initialised models keep their order. Stays configured but is not drawn while
    // set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(BloomModel)

// What the stack shows instead of the picture, to set its effects up.
enum class DebugViewMode : int32_t
{
    None = 0,
    FocusPlane = 6,
    UserLut = 9,
};
QUORV_DECLARE_TYPE(DebugViewMode)

struct DebugViewModel
{
    DebugViewMode mode = DebugViewMode::None;
    // Last, so brace-initialised models keep their order. Stays configured but is not drawn while
    // set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(DebugViewModel)

// Darkens creases and corners where ambient light reaches less.
struct AmbientOcclusionModel
{
    bool enabled = false;
    // Stays configured but is not drawn while set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(AmbientOcclusionModel)

// Smooths jagged edges.
struct AntialiasingModel
{
    bool enabled = false;
    // Stays configured but is not drawn while set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(AntialiasingModel)

// Follows the picture's brightness like an eye adapting to it.
struct EyeAdaptationModel
{
    bool enabled = false;
    // Stays configured but is not drawn while set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(EyeAdaptationModel)

// Fades distant parts of the picture into the fog colour.
struct FogModel
{
    bool enabled = false;
    // Stays configured but is not drawn while set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(FogModel)

// Smears what moves fast across the picture.
struct MotionBlurModel
{
    bool enabled = false;
    // Stays configured but is not drawn while set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(MotionBlurModel)

// Reflections of what is on screen in glossy surfaces.
struct ScreenSpaceReflectionModel
{
    bool enabled = false;
    // Stays configured but is not drawn while set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(ScreenSpaceReflectionModel)

// Light scattered in fog that fills the volume.
struct VolumetricFogModel
{
    bool enabled = false;
    // Stays configured but is not drawn while set (a screen that needs the bare picture sets it).
    bool blocked = false;
};
QUORV_DECLARE_TYPE(VolumetricFogModel)

// A post-processing profile: a shared asset, so every camera that uses it sees one change. Read from a
// ".profile.json" manifest whose members are the models by name, each an object of its fields; what is
// left out keeps its default.
class PostProcessingProfile final : public Object
{
    QUORV_TYPE(PostProcessingProfile, Object)

public:
    // A profile made in code: a loose asset of the asset store.
    static PostProcessingProfile* Create();

    DepthOfFieldModel depthOfField;
    UserLutModel userLut;
    ColorStrokesModel colorStrokes;
    VignetteModel vignette;
    ChromaticAberrationModel chromaticAberration;
    ColorGradingModel colorGrading;
    BloomModel bloom;
    DebugViewModel debugViews;
    AmbientOcclusionModel ambientOcclusion;
    AntialiasingModel antialiasing;
    EyeAdaptationModel eyeAdaptation;
    FogModel fog;
    MotionBlurModel motionBlur;
    ScreenSpaceReflectionModel screenSpaceReflection;
    VolumetricFogModel volumetricFog;
};

}  // namespace QuorvEngine

/*
 * Picks an aspect ratio mode from the screen's shape at start-up and lays out the camera viewports
 * again whenever something changes. Awake, mode changes, variance changes, screen resizes and a
 * newly registered main camera all end in ReClipAspectRatio, which places the picture-in-picture
 * view, keeps the letterbox camera active and gives the main camera the full screen. The static
 * mode setter works through the shared instance, so it does nothing until Awake has run.
 */
#include "camera/CameraAspectRatioClipping.h"

#include <fmt/format.h>

#include "camera/BrimorMainCamera.h"
#include "camera/CameraUpscaler.h"
#include "camera/CameraUpscalerMain.h"
#include "camera/LetterboxCamera.h"
#include "engine/core/Entity.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "tools/PlotloomClient.h"

QUORV_REGISTER_ENUM(eAspectRatioMode, "eAspectRatioMode")
{
    type.Add("kFourByThree", eAspectRatioMode::kFourByThree)
        .Add("kSixteenByNine", eAspectRatioMode::kSixteenByNine)
        .Add("kSixteenByTen", eAspectRatioMode::kSixteenByTen)
        .Add("kTwoPointThreeNineByOne", eAspectRatioMode::kTwoPointThreeNineByOne)
        .Add("kTwentyOneByNine", eAspectRatioMode::kTwentyOneByNine)
        .Add("kTwelveHalfByNine", eAspectRatioMode::kTwelveHalfByNine);
}

QUORV_REGISTER_TYPE(CameraAspectRatioClipping, "CameraAspectRatioClipping", QuorvEngine::Component)
{
    type.Field("targetAspectRatioWidth", &CameraAspectRatioClipping::targetAspectRatioWidth);
    type.Field("targetAspectRatioHeight", &CameraAspectRatioClipping::targetAspectRatioHeight);
    type.Field("m_minCliping", &CameraAspectRatioClipping::m_minCliping);
    type.Field("m_maxClipping", &CameraAspectRatioClipping::m_maxClipping);
    type.Field("m_pipScale", &CameraAspectRatioClipping::m_pipScale);
    type.Field("m_pipSpacing", &CameraAspectRatioClipping::m_pipSpacing);
}

namespace {

struct TargetRatio
{
    float width;
    float height;
};

// Indexed by the mode's value.
constexpr TargetRatio c_targetRatios[] = {{4.0f, 3.0f}, {16.0f, 9.0f}, {16.0f, 10.0f}, {2.39f, 1.0f}, {20.0f, 9.0f}, {19.5f, 9.0f}};

}  // namespace

void CameraAspectRatioClipping::Awake()
{
    // Set first, because SetAspectRatioMode below returns at once when there is no instance.
    s_instance = this;
    // The main camera draws straight to the screen for the whole run.
    CameraUpscaler::s_disableClipping = true;
    // The cast avoids integer division. For example, 2048 by 1536 gives 1.33 and takes 4:3, 1920
    // by 1080 gives 1.78 and takes 16:9, and 2400 by 1080 gives 2.22 and takes the 20:9 entry. A
    // 16:10 screen, at 1.6, also lands in the standard branch.
    const float ratio = static_cast<float>(QuorvEngine::Screen::width) / static_cast<float>(QuorvEngine::Screen::height);
    QuorvEngine::Debug::Log(fmt::format("Screen aspect ratio: {}", ratio));
    if (ratio < 1.4f)
    {
        QuorvEngine::Debug::Log(fmt::format("Tablet {}", ratio));
        SetAspectRatioMode(eAspectRatioMode::kFourByThree);
    }
    else if (ratio > 1.9f)
    {
        QuorvEngine::Debug::Log(fmt::format("Ultra-Wide {}", ratio));
        SetAspectRatioMode(eAspectRatioMode::kTwentyOneByNine);
    }
    else
    {
        QuorvEngine::Debug::Log(fmt::format("Standard{}", ratio));
        SetAspectRatioMode(eAspectRatioMode::kSixteenByNine);
    }
}

void CameraAspectRatioClipping::Start()
{
    // Awake has clipped already; this second pass picks up cameras that were registered in
    // between.
    ReClipAspectRatio();
    QuorvEngine::UIRoot::onScreenResize.Subscribe(this, &CameraAspectRatioClipping::ReClipAspectRatio);
}

void CameraAspectRatioClipping::OnDestroy()
{
    QuorvEngine::UIRoot::onScreenResize.Unsubscribe(this, &CameraAspectRatioClipping::ReClipAspectRatio);
    // Cleared only if it still points here, so destroying an older instance does not unregister a
    // newer one.
    if (s_instance.get() == this)
        s_instance = nullptr;
}

void CameraAspectRatioClipping::SetAspectRatioMode(eAspectRatioMode mode)
{
    CameraAspectRatioClipping* clipping = s_instance.get();
    if (clipping == nullptr)
        return;
    const auto index = static_cast<int32_t>(mode);
    // A mode outside the table keeps the previous ratio, but the re-clip below still runs.
    if (index >= 0 && index < static_cast<int32_t>(std::size(c_targetRatios)))
    {
        clipping->targetAspectRatioWidth = c_targetRatios[index].width;
        clipping->targetAspectRatioHeight = c_targetRatios[index].height;
    }
    clipping->ReClipAspectRatio();
}

void CameraAspectRatioClipping::setClippingVariance(float value)
{
    // The two limits mirror each other around one half: a value of 0.75 gives 0.25 and 0.75.
    m_minCliping = 1.0f - value;
    m_maxClipping = value;
    ReClipAspectRatio();
}

void CameraAspectRatioClipping::ReClipAspectRatio()
{
    // The UI cameras' viewports stay as they are: clipping is off for the run.
    PlotloomClient* client = PlotloomClient::Instance();
    QuorvEngine::Camera* pip = client != nullptr ? client->m_pipCamera.get() : nullptr;
    QuorvEngine::Camera* uiCamera = BrimorMainCamera::MainUICamera();
    if (pip != nullptr && uiCamera != nullptr)
    {
        const QuorvEngine::Rect& view = uiCamera->rect;
        const float width = view.width * m_pipScale;
        const float height = view.height * m_pipScale;
        // Tucks the view into the far corner in x and y. With a full view, a scale of 0.25 and a
        // spacing of 0.02, it is 0.25 wide and starts at 1 - 0.27 = 0.73 on both axes.
        pip->rect = QuorvEngine::Rect(view.x + view.width - (width + m_pipSpacing),
                                      view.y + view.height - (height + m_pipSpacing), width, height);
    }
    LetterboxCamera::KeepInstanceActive();
    if (QuorvEngine::Camera* main = BrimorMainCamera::main())
    {
        main->rect = QuorvEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
        // Looked up before adding, so repeated re-clips reuse one upscaler instead of stacking
        // them on the camera.
        auto* upscaler = main->GetComponent<CameraUpscalerMain>();
        if (upscaler == nullptr)
            upscaler = main->entity()->AddComponent<CameraUpscalerMain>();
        CameraUpscaler::RebuildCommandBuffer(upscaler);
    }
}

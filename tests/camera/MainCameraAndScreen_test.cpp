/*
 * Drives the camera components through a running engine and checks what they leave behind in
 * static state, in camera viewports and in the captured log. Much of that state is shared: the
 * current main camera, the reduced texture size, the clipping switch, the screen size and the
 * singleton instances. The tests therefore plant odd values first and then look for them to be
 * replaced or kept. Work done on creation is checked straight after the component is added, while
 * work done per frame needs a step of the engine first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/BrimorMainCamera.h"
#include "camera/CameraAspectRatioClipping.h"
#include "camera/CameraSurroundView.h"
#include "camera/CameraUpscaler.h"
#include "camera/CameraUpscalerMain.h"
#include "camera/CameraUtils.h"
#include "camera/LetterboxCamera.h"
#include "camera/ScreenFader.h"
#include "camera/SlaveCamera.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Shader.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIRawImage.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tools/PlotloomClient.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

namespace {

using QuorvEngine::Camera;
using QuorvEngine::CameraEvent;
using QuorvEngine::Entity;
using QuorvEngine::Rect;

// Adds a log capture and camera helpers to the game master fixture, whose engine, entry scene and
// frame length the tests use throughout.
class MainCameraTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        // The sink holds a pointer to this fixture and appends to m_log, so it may stay installed
        // only while the fixture lives.
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType, std::string_view message) { m_log.emplace_back(message); });
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so that nothing logged while the game is taken down
        // reaches a fixture that is about to be destroyed.
        QuorvEngine::Debug::SetSink({});
        GameMasterFixture::TearDown();
    }

    // The default tag keeps a new camera from being the engine's own main camera. A test that
    // wants that fallback passes "MainCamera" instead.
    Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged")
    {
        Entity* node = Entity::Create(name, m_engine->entryScene());
        node->SetTag(tag);
        return node->AddComponent<Camera>();
    }

    // The UI 3D camera after its first frame, with the depth-only shader loaded.
    Camera* MakeUI3DCamera()
    {
        // The shader has to exist before the step below, in which UI3DCamera prepares the
        // depth-only material that the rebuild test asserts and then looks for in the command
        // buffer.
        QuorvEngine::Shader::Create("Hidden/DepthOnly");
        Entity* node = Entity::Create("UI3D", m_engine->entryScene());
        Camera* camera = node->AddComponent<Camera>();
        node->AddComponent<UI3DCamera>();
        m_engine->Step(c_frame);
        return camera;
    }

    // Matches a part of a line, so callers can look for a fixed prefix such as "Screen aspect
    // ratio: " without knowing the number that follows it.
    bool Logged(const std::string& text) const
    {
        for (const std::string& line : m_log)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> m_log;
};

TEST_F(MainCameraTest, TheDeviceTierFollowsCoresFrequencyAndModelInThatOrder)
{
    using Spec = CameraUpscaler::eDevicePerformanceSpec;
    struct Case
    {
        int32_t cores;
        int32_t megahertz;
        const char* model;
        Spec spec;
    };
    // Each row isolates one rule. Six cores are low even at 3000 MHz. With eight cores 2200 is low
    // and 2299 already high, so the limit lies between them. The two Samsung-style models are low
    // at 2400, a speed at which "Pixel" is high, and the lower-case "sm-" row shows that the model
    // match ignores case.
    for (const Case& c : {Case{6, 3000, "Pixel", Spec::kLow}, Case{8, 2200, "Pixel", Spec::kLow},
                          Case{8, 2400, "SM-G930F", Spec::kLow}, Case{8, 2400, "sm-G935x", Spec::kLow},
                          Case{8, 2299, "Pixel", Spec::kHigh}, Case{8, 2400, "Pixel", Spec::kHigh}})
    {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.cores) + " " + std::to_string(c.megahertz));
        QuorvEngine::SystemInfo::SetProcessorCount(c.cores);
        QuorvEngine::SystemInfo::SetProcessorFrequency(c.megahertz);
        QuorvEngine::SystemInfo::SetDeviceModel(c.model);
        EXPECT_EQ(CameraUpscaler::GetDevicePerformanceSpec(), c.spec);
    }

    // The low tier is forced first so that the component below has something to change. The loop's
    // last row left eight cores at 2400 MHz and "Pixel" in SystemInfo, which is why the component
    // then lands on the high tier.
    CameraUpscaler::SetGraphicsSpec(Spec::kLow);
    EXPECT_EQ(QuorvEngine::Application::targetFrameRate, 20);
    EXPECT_EQ(CameraUpscaler::s_downResWidth, 768);
    EXPECT_EQ(CameraUpscaler::s_downResHeight, 432);
    EXPECT_EQ(QuorvEngine::QualitySettings::vSyncCount, 0);
    // Created on a fast device, the component picks the high tier itself.
    Entity::Create("Scaler", m_engine->entryScene())->AddComponent<CameraUpscaler>();
    EXPECT_EQ(QuorvEngine::Application::targetFrameRate, 30);
    EXPECT_EQ(CameraUpscaler::s_downResWidth, 1024);
    EXPECT_EQ(CameraUpscaler::s_downResHeight, 576);
}

TEST_F(MainCameraTest, WritingTheSameCameraTwiceTouchesItOnceAndNoneFallsBack)
{
    // Two candidates are needed: the tagged camera is what the engine itself would report, and the
    // untagged one becomes main only through SetMain.
    Camera* engineMain = MakeCamera("Tagged", "MainCamera");
    Camera* level = MakeCamera("Level");
    Entity::Create("Clipping", m_engine->entryScene())->AddComponent<CameraAspectRatioClipping>();

    BrimorMainCamera::SetMain(level);
    EXPECT_EQ(BrimorMainCamera::main(), level);
    EXPECT_FLOAT_EQ(level->nearClipPlane, 0.1f);
    EXPECT_NE(level->GetComponent<CameraUpscalerMain>(), nullptr);  // the re-clip ran
    // Marks that a second full pass would overwrite: 0.5 would go back to 0.1 and the small
    // viewport to the full one. Both surviving shows that writing the current camera again returns
    // early.
    level->nearClipPlane = 0.5f;
    level->rect = Rect(0.2f, 0.2f, 0.5f, 0.5f);
    BrimorMainCamera::SetMain(level);
    EXPECT_FLOAT_EQ(level->nearClipPlane, 0.5f);
    EXPECT_EQ(level->rect, Rect(0.2f, 0.2f, 0.5f, 0.5f));

    // Null is a valid argument and clears the explicit choice, after which main() answers with the
    // tagged camera.
    BrimorMainCamera::SetMain(nullptr);
    EXPECT_EQ(BrimorMainCamera::main(), engineMain);
    BrimorMainCamera::SetMain(level);
    // The chosen camera is destroyed without SetMain being told. main() must notice that its
    // reference is dead and fall back rather than hand out the destroyed camera.
    QuorvEngine::DestroyImmediate(level->entity());
    EXPECT_EQ(BrimorMainCamera::main(), engineMain);
}

TEST_F(MainCameraTest, TheMainUICameraFallsBackToTheLastOneRememberedThenTheMasterCamera)
{
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    Camera* masterCamera = MakeCamera("Master");
    // The last resort in the chain. With no tagged camera and none remembered yet, this is the one
    // returned.
    master->m_masterCamera = masterCamera;
    EXPECT_EQ(BrimorMainCamera::MainUICamera(), masterCamera);

    Camera* tagged = MakeCamera("Tagged", "MainCamera");
    // This read does more than check the result: it also makes the tagged camera the remembered
    // one, which the next step relies on after the tag is taken away.
    EXPECT_EQ(BrimorMainCamera::MainUICamera(), tagged);
    // Untagged, the engine has no main camera: the first camera at or below the one remembered.
    tagged->entity()->SetTag("Untagged");
    EXPECT_EQ(BrimorMainCamera::MainUICamera(), tagged);
    // With the remembered camera gone the lookup passes on to the master camera, so the memory
    // does not keep a destroyed camera in use.
    QuorvEngine::DestroyImmediate(tagged->entity());
    EXPECT_EQ(BrimorMainCamera::MainUICamera(), masterCamera);
}

TEST_F(MainCameraTest, RebuildingKeepsOneUpresBufferBeforeForwardOpaque)
{
    Camera* main = MakeCamera("Main");
    // The upscaler sits on the camera it scales, and its reduced texture becomes that camera's
    // target, as checked below.
    auto* upscaler = main->entity()->AddComponent<CameraUpscalerMain>();

    // Without a UI 3D camera nothing is built.
    CameraUpscaler::RebuildCommandBuffer(upscaler);
    EXPECT_FALSE(CameraUpscaler::s_upscaleCommandBuffer);

    Camera* ui = MakeUI3DCamera();
    ASSERT_NE(CUIManager::s_ui3DCamera.get(), nullptr);
    ASSERT_TRUE(CUIManager::s_ui3DCamera->m_zOnlyMaterial);
    // Called twice on purpose. The second call must refill the buffer already attached to the UI
    // camera. Attaching another would draw the picture twice, and the count of one below would
    // fail.
    CameraUpscaler::RebuildCommandBuffer(upscaler);
    CameraUpscaler::RebuildCommandBuffer(upscaler);
    const std::vector<QuorvEngine::CommandBuffer*> buffers = ui->GetCommandBuffers(CameraEvent::BeforeForwardOpaque);
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_EQ(ui->commandBufferCount(), 1);
    QuorvEngine::CommandBuffer* buffer = buffers.front();
    EXPECT_EQ(buffer->name(), "UpresMain");
    // The order matters: command 0 copies the reduced main picture to the UI camera, then command
    // 1 draws with the depth-only material and has no source texture.
    ASSERT_EQ(buffer->commands().size(), 2u);
    EXPECT_EQ(buffer->commands()[0].source.get(), upscaler->m_renderTextureMain.get());
    EXPECT_EQ(main->targetTexture.get(), upscaler->m_renderTextureMain.get());
    EXPECT_EQ(buffer->commands()[1].source.get(), nullptr);
    EXPECT_EQ(buffer->commands()[1].material.get(), CUIManager::s_ui3DCamera->m_zOnlyMaterial.get());

    // A new reduced size gives a new texture; the old one is released.
    QuorvEngine::Ref<QuorvEngine::RenderTexture> old = upscaler->m_renderTextureMain;
    // Holding a Ref lets the test see the release: it tests true while the texture lives and false
    // once it is destroyed. The width of 768 is the low tier's, in force before the size is
    // changed below.
    ASSERT_TRUE(old);
    EXPECT_EQ(old->width(), 768);
    CameraUpscaler::s_downResWidth = 1024;
    CameraUpscaler::s_downResHeight = 576;
    // The getter compares the existing texture with the static size. Since 768 x 432 no longer
    // matches 1024 x 576, it builds a new one and retargets the main camera in the same call, so a
    // pointer kept from before must not be used afterwards.
    QuorvEngine::RenderTexture* grown = upscaler->RenderTextureMain();
    EXPECT_FALSE(old);
    EXPECT_EQ(grown->width(), 1024);
    EXPECT_EQ(grown->height(), 576);
    EXPECT_EQ(grown->depth(), 24);
    EXPECT_EQ(main->targetTexture.get(), grown);

    // With clipping disabled only the depth-only pass stays.
    CameraUpscaler::s_disableClipping = true;
    // Disabled clipping makes the getter return null, so callers have to allow for having no
    // reduced texture. The rebuild then leaves out the copy, and the former command 1 moves up to
    // index 0.
    EXPECT_EQ(upscaler->RenderTextureMain(), nullptr);
    CameraUpscaler::RebuildCommandBuffer(upscaler);
    // Still the pointer taken earlier, which holds because the rebuild empties and refills the
    // same buffer object.
    ASSERT_EQ(buffer->commands().size(), 1u);
    EXPECT_EQ(buffer->commands()[0].material.get(), CUIManager::s_ui3DCamera->m_zOnlyMaterial.get());
}

TEST_F(MainCameraTest, TheScreenRatioPicksTheFormat)
{
    struct Case
    {
        int32_t width;
        int32_t height;
        const char* log;
        float targetWidth;
        float targetHeight;
    };
    // The ratios are 1440/1080 = 1.33 for 4:3, 2400/1080 = 2.22 for 20:9, and 1.4 and 1.9 for the
    // standard 16:9. The last two lie on either side of 16:9 (1.78) and bound the standard band:
    // 1.4 is no longer a tablet and 1.9 not yet ultra-wide.
    for (const Case& c : {Case{1440, 1080, "Tablet ", 4.0f, 3.0f}, Case{2400, 1080, "Ultra-Wide ", 20.0f, 9.0f},
                          Case{1400, 1000, "Standard", 16.0f, 9.0f}, Case{1900, 1000, "Standard", 16.0f, 9.0f}})
    {
        SCOPED_TRACE(c.width);
        QuorvEngine::Screen::width = c.width;
        QuorvEngine::Screen::height = c.height;
        // Without this, a format name logged by an earlier row could satisfy the check of a later
        // one.
        m_log.clear();
        Entity* node = Entity::Create("Clipping", m_engine->entryScene());
        auto* clipping = node->AddComponent<CameraAspectRatioClipping>();
        EXPECT_EQ(CameraAspectRatioClipping::s_instance.get(), clipping);
        EXPECT_TRUE(CameraUpscaler::s_disableClipping);
        EXPECT_TRUE(Logged("Screen aspect ratio: "));
        EXPECT_TRUE(Logged(c.log));
        EXPECT_EQ(clipping->targetAspectRatioWidth, c.targetWidth);
        EXPECT_EQ(clipping->targetAspectRatioHeight, c.targetHeight);
        // Removes the singleton's owner, so that the component of the next row can register itself
        // as s_instance.
        QuorvEngine::DestroyImmediate(node);
    }
}

TEST_F(MainCameraTest, ReClippingKeepsTheMainViewportFullAndPlacesThePictureInPicture)
{
    Camera* ui = MakeCamera("UI", "MainCamera");
    Camera* main = MakeCamera("Level");
    // Starts away from the full viewport, so that the full rectangle found later must have been
    // written by the re-clip.
    main->rect = Rect(0.1f, 0.1f, 0.8f, 0.8f);
    BrimorMainCamera::SetMain(main);
    Entity* tool = Entity::Create("Tool", m_engine->entryScene());
    auto* client = tool->AddComponent<PlotloomClient>();
    client->m_pipCamera = MakeCamera("Pip");
    Entity* bars = Entity::Create("Bars", m_engine->entryScene());
    bars->AddComponent<LetterboxCamera>();
    // The letterbox starts switched off. Finding it active later shows that re-clipping reaches
    // inactive objects too.
    bars->SetActive(false);
    // Created last, because adding the component clips at once and the cameras, the tool and the
    // bars must already be there to be found.
    auto* clipping = Entity::Create("Clipping", m_engine->entryScene())->AddComponent<CameraAspectRatioClipping>();

    EXPECT_EQ(main->rect, Rect(0, 0, 1, 1));
    EXPECT_EQ(ui->rect, Rect(0, 0, 1, 1));
    ASSERT_NE(main->GetComponent<CameraUpscalerMain>(), nullptr);
    const Rect pip = client->m_pipCamera->rect;
    // An inset of 0.3 placed at 0.69 ends at 0.99, which leaves a margin of 0.01 to the right and
    // top edges of the screen.
    EXPECT_NEAR(pip.x, 0.69f, 1e-5f);
    EXPECT_NEAR(pip.y, 0.69f, 1e-5f);
    EXPECT_NEAR(pip.width, 0.3f, 1e-5f);
    EXPECT_NEAR(pip.height, 0.3f, 1e-5f);
    EXPECT_TRUE(bars->activeSelf());

    // The one argument sets both limits: the maximum is the value itself and the minimum is its
    // complement, here 1 - 0.9 = 0.1. The UI viewport stays full.
    clipping->setClippingVariance(0.9f);
    EXPECT_NEAR(clipping->m_minCliping, 0.1f, 1e-6f);
    EXPECT_EQ(clipping->m_maxClipping, 0.9f);
    EXPECT_EQ(ui->rect, Rect(0, 0, 1, 1));

    // A mode outside the table keeps the target and still re-clips.
    CameraAspectRatioClipping::SetAspectRatioMode(eAspectRatioMode::kTwelveHalfByNine);
    EXPECT_EQ(clipping->targetAspectRatioWidth, 19.5f);
    // Shrunk again so that the next call has something to restore. This separates "the mode was
    // ignored" from "the whole call was ignored".
    main->rect = Rect(0.3f, 0.3f, 0.3f, 0.3f);
    CameraAspectRatioClipping::SetAspectRatioMode(static_cast<eAspectRatioMode>(9));
    EXPECT_EQ(clipping->targetAspectRatioWidth, 19.5f);
    EXPECT_EQ(main->rect, Rect(0, 0, 1, 1));

    // Opening a window brings the bars back too; the first frame hooks the screen-resize notice.
    m_engine->Step(c_frame);
    // Switched off after the step, so that only opening the window can explain the bars being
    // active again.
    bars->SetActive(false);
    auto* windows = Entity::Create("Windows", m_engine->entryScene())->AddComponent<CWindowManager>();
    Entity::Create("PauseWindow", m_engine->entryScene())->AddComponent<CModalWindow>();
    windows->OpenWindow("PauseWindow", false);
    EXPECT_TRUE(bars->activeSelf());
    main->rect = Rect(0.3f, 0.3f, 0.3f, 0.3f);
    // Works only because the earlier step subscribed the clipping to this event. Raised before
    // that first frame, it would leave the viewport as it was.
    QuorvEngine::UIRoot::onScreenResize.Invoke();
    EXPECT_EQ(main->rect, Rect(0, 0, 1, 1));
}

TEST_F(MainCameraTest, TheSurroundViewSetsTheFieldOfViewFactorAndShowsItsFrame)
{
    CameraSurroundView::SetCameraSurroundViewMode(true);  // no instance: nothing
    EXPECT_EQ(CameraUtils::SurroundViewFOVPercent, 1.0f);
    Entity* box = Entity::Create("Frame", m_engine->entryScene());
    // The box is assigned on a template, so the instantiated copy already has it when it wakes.
    // The copy hides the box during Instantiate, with no frame stepped in between.
    Entity* node = Entity::CreateTemplate("Surround");
    node->AddComponent<CameraSurroundView>()->surroundViewBox = box;
    Entity* view = QuorvEngine::Instantiate(node);
    QuorvEngine::DestroyImmediate(node);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(box->activeSelf());
    CameraSurroundView::SetCameraSurroundViewMode(true);
    EXPECT_FLOAT_EQ(CameraUtils::SurroundViewFOVPercent, 0.8f);
    EXPECT_TRUE(box->activeSelf());
    CameraSurroundView::SetCameraSurroundViewMode(false);
    EXPECT_EQ(CameraUtils::SurroundViewFOVPercent, 1.0f);
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(MainCameraTest, TheFaderTintsByTheClampedValueAndShowsForAnyValueButZero)
{
    ScreenFader::SetFade(0.5f, QuorvEngine::Color(1, 0, 0, 1));  // no instance: nothing
    Entity* node = Entity::Create("Fader", m_engine->entryScene());
    auto* widget = node->AddComponent<QuorvEngine::UIRawImage>();
    // Built from a template for the same reason: the fader touches its widget while waking, so the
    // widget has to be set before then.
    Entity* faderNode = Entity::CreateTemplate("FaderTemplate");
    faderNode->AddComponent<ScreenFader>()->texture = widget;
    QuorvEngine::Instantiate(faderNode);
    QuorvEngine::DestroyImmediate(faderNode);
    ScreenFader* fader = ScreenFader::s_instance.get();
    ASSERT_NE(fader, nullptr);
    EXPECT_FALSE(widget->enabled());  // starts clear and off

    struct Case
    {
        float value;
        QuorvEngine::Color tint;
        bool enabled;
    };
    // Colour and alpha are both scaled by the value clamped to 0..1: red at 0.5 gives (0.5, 0, 0,
    // 0.5), and 1.7 gives full red. The widget's switch looks at the raw value instead, so -0.2
    // tints with nothing and still leaves the widget enabled, while exactly 0 turns it off.
    for (const Case& c : {Case{0.5f, {0.5f, 0, 0, 0.5f}, true}, Case{1.7f, {1, 0, 0, 1}, true},
                          Case{-0.2f, {0, 0, 0, 0}, true}, Case{0.0f, {0, 0, 0, 0}, false}})
    {
        SCOPED_TRACE(c.value);
        ScreenFader::SetFade(c.value, QuorvEngine::Color(1, 0, 0, 1));
        // The raw value is stored, so a reader of m_fadeValue can see numbers outside 0..1, such
        // as 1.7.
        EXPECT_EQ(fader->m_fadeValue, c.value);
        EXPECT_EQ(widget->color(), c.tint);
        EXPECT_EQ(widget->enabled(), c.enabled);
    }

    // Without a widget the values are kept and nothing is drawn.
    fader->texture = nullptr;
    ScreenFader::SetFade(0.3f, QuorvEngine::Color(0, 1, 0, 1));
    EXPECT_EQ(fader->m_fadeValue, 0.3f);
    EXPECT_EQ(fader->m_fadeColor, QuorvEngine::Color(0, 1, 0, 1));
}

TEST_F(MainCameraTest, ASlaveCameraFollowsTheMainFieldOfView)
{
    Camera* main = MakeCamera("Level");
    BrimorMainCamera::SetMain(main);
    main->fieldOfView = 42.0f;
    Camera* slave = MakeCamera("Slave");
    // The slave is assigned after the component is added, which is early enough because the field
    // of view is copied during the frame stepped below.
    Entity::Create("Follower", m_engine->entryScene())->AddComponent<SlaveCamera>()->m_slaveCamera = slave;
    m_engine->Step(c_frame);
    EXPECT_EQ(slave->fieldOfView, 42.0f);
}

}  // namespace

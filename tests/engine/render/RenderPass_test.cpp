/*
 * Checks the order and content of a frame's render pass by letting components write down every
 * step they are given. Recorders on cameras and renderers append to one shared call list, and the
 * tests compare that list with the expected sequence after stepping the engine. Image steps also
 * keep the textures they were handed, which shows how the camera's image travels from step to
 * step. Copies between render targets are tested apart from the pass, without any camera. Tests
 * that read the shared list must clear it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

// Shared by all recorders and by the end-of-frame coroutine, so one list shows their order
// relative to each other.
std::vector<std::string> g_calls;
// Turned off while allocations are counted, since building a note's string may itself allocate.
bool g_recording = true;

// Writes each render step it meets, with its own name and the camera drawing.
class RenderRecorder : public Component
{
    QUORV_TYPE(RenderRecorder, Component)

public:
    std::string label;
    bool imageStep = false;
    std::vector<std::pair<RenderTexture*, RenderTexture*>> images;

protected:
    // Keeps the plain recorder out of the update steps, so only render steps reach the list.
    bool TakesFrameSteps() const override { return false; }
    void OnPreCull() override { Note("PreCull"); }
    void OnWillRenderObject() override { Note("WillRender"); }
    void OnPreRender() override { Note("PreRender"); }
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override
    {
        Note("Image");
        images.emplace_back(source, destination);
        // An image step has to pass the picture on itself; without this copy the next step, and at
        // the end the target, would not get the camera's image.
        Graphics::Blit(source, destination);
    }
    // Off unless a test asks for it, so a recorder joins the image chain only by choice.
    bool TakesImageStep() const override { return imageStep; }
    void OnPostRender() override { Note("PostRender"); }

protected:
    void Note(const char* step)
    {
        // A note reads label.step@camera, for example "b.PreCull@Back"; a dash stands for no
        // camera drawing at that moment.
        if (g_recording)
            g_calls.push_back(label + "." + step + "@" + (Camera::current() != nullptr ? Camera::current()->entity()->name() : "-"));
    }
};
QUORV_REGISTER_TYPE(RenderRecorder, "Tests.RenderRecorder", Component) {}

// A recorder that also takes the late step.
class LateRenderRecorder : public RenderRecorder
{
    QUORV_TYPE(LateRenderRecorder, RenderRecorder)

protected:
    bool TakesFrameSteps() const override { return true; }
    void LateUpdate() override { Note("Late"); }
};
QUORV_REGISTER_TYPE(LateRenderRecorder, "Tests.LateRenderRecorder", RenderRecorder) {}

// Adds its entry when the end-of-frame wait is over, which places that moment in the call list.
Routine NoteEndOfFrame()
{
    co_await WaitForEndOfFrame{};
    g_calls.push_back("EndOfFrame");
}

RenderRecorder* AddRecorder(Entity* entity, std::string label, bool imageStep = false)
{
    auto* recorder = entity->AddComponent<RenderRecorder>();
    recorder->label = std::move(label);
    recorder->imageStep = imageStep;
    return recorder;
}

}  // namespace

TEST(RenderPass, CamerasRunTheirStepsByDepthAndOnlySeenRenderersAreAsked)
{
    Engine engine;
    g_calls.clear();
    Entity* front = Entity::Create("Front");
    auto* frontCamera = front->AddComponent<Camera>();
    // Front is created first but has the higher depth, so Back with -1 must still draw before it.
    frontCamera->depth = 1;
    // A mask has one bit per layer: 1 << 3 sees layer 3 only, and Back's 1 << 0 sees layer 0 only.
    // The statue on layer 3 is therefore asked by Front and never by Back.
    frontCamera->cullingMask = 1 << 3;
    Entity* back = Entity::Create("Back");
    auto* backCamera = back->AddComponent<Camera>();
    backCamera->depth = -1;
    backCamera->cullingMask = 1 << 0;
    Ref<RenderTexture> target(RenderTexture::Create(8, 4, 24));
    backCamera->targetTexture = target.get();
    backCamera->clearFlags = CameraClearFlags::SolidColor;
    backCamera->backgroundColor = Color(1, 0, 0, 1);
    Entity* off = Entity::Create("Off");
    // A disabled camera draws nothing, so its recorder must be absent from the list.
    off->AddComponent<Camera>()->SetEnabled(false);
    AddRecorder(off, "off");

    AddRecorder(front, "f");
    AddRecorder(back, "b");
    RenderRecorder* first = AddRecorder(back, "fx1", true);
    RenderRecorder* second = AddRecorder(back, "fx2", true);
    Entity* statue = Entity::Create("Statue");
    statue->SetLayer(3);
    statue->AddComponent<MeshRenderer>();
    AddRecorder(statue, "statue");
    // On the layer Front sees, but with its renderer disabled, so it must not be asked.
    Entity* hidden = Entity::Create("Hidden");
    hidden->SetLayer(3);
    hidden->AddComponent<MeshRenderer>()->SetEnabled(false);
    AddRecorder(hidden, "hidden");

    engine.Step(0.1f);
    // Each camera finishes all its steps before the next begins. Within a step, components run in
    // the order they were added, and images are handled between PreRender and PostRender. Recorder
    // b takes no image step, so only fx1 and fx2 appear there.
    const std::vector<std::string> expected = {
        "b.PreCull@Back",   "fx1.PreCull@Back",   "fx2.PreCull@Back",   "b.PreRender@Back",   "fx1.PreRender@Back",
        "fx2.PreRender@Back", "fx1.Image@Back",   "fx2.Image@Back",     "b.PostRender@Back",  "fx1.PostRender@Back",
        "fx2.PostRender@Back", "f.PreCull@Front", "statue.WillRender@Front", "f.PreRender@Front", "f.PostRender@Front"};
    EXPECT_EQ(g_calls, expected);

    // The chain: the camera's image into the first step, its output into the second, which writes the target.
    ASSERT_EQ(first->images.size(), 1u);
    ASSERT_EQ(second->images.size(), 1u);
    EXPECT_NE(first->images[0].first, nullptr);
    // The first step's destination is the very texture the second reads from, so nothing is copied
    // in between.
    EXPECT_EQ(first->images[0].second, second->images[0].first);
    EXPECT_EQ(second->images[0].second, target.get());
    // (7, 3) is the far corner of the 8 by 4 target, so the copies must have covered the whole
    // area.
    EXPECT_EQ(target->GetPixel(7, 3), Color32(255, 0, 0, 255)) << "the clear colour went through both copies";
    EXPECT_EQ(Camera::current(), nullptr);

    // A disabled step leaves the chain; the one left writes the target straight from the camera's image.
    first->SetEnabled(false);
    // Front is switched off so that the expected list holds Back's calls alone.
    frontCamera->SetEnabled(false);
    g_calls.clear();
    engine.Step(0.1f);
    EXPECT_EQ(second->images.back().second, target.get());
    // The camera's image is the same texture as in the frame before: it is kept and used again.
    EXPECT_EQ(second->images.back().first, first->images[0].first);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.PreCull@Back", "fx2.PreCull@Back", "b.PreRender@Back",
                                                  "fx2.PreRender@Back", "fx2.Image@Back", "b.PostRender@Back",
                                                  "fx2.PostRender@Back"}));

    // A warm pass takes nothing from the heap.
    g_recording = false;
    first->SetEnabled(true);
    frontCamera->SetEnabled(true);
    // Image steps store their textures even while g_recording is off, so room is reserved to keep
    // that push from allocating.
    first->images.reserve(16);
    second->images.reserve(16);
    // This frame runs uncounted, so that whatever the re-enabled camera and step need is allocated
    // before the measured frame.
    engine.Step(0.1f);
    {
        BrimorTest::AllocationCounter counter;
        engine.Step(0.1f);
        EXPECT_EQ(counter.count(), 0);
    }
    // The flag is global; left off, it would silence the recorders of later tests.
    g_recording = true;
}

TEST(RenderPass, BlitsCopyBetweenSameSizeTargetsAndThroughAMaterialOnlyRecord)
{
    Engine engine;
    RenderTexture* source = RenderTexture::Create(4, 4, 0);
    RenderTexture* same = RenderTexture::Create(4, 4, 0);
    RenderTexture* small = RenderTexture::Create(2, 2, 0);
    // Four different bytes, so swapped colour channels would show.
    source->Fill(0, 0, 4, 4, Color32(1, 2, 3, 4));
    Graphics::Blit(source, same);
    Graphics::Blit(source, small);
    EXPECT_EQ(same->GetPixel(3, 3), Color32(1, 2, 3, 4));
    // The pixel keeps its initial value, which shows that a blit to another size writes nothing.
    EXPECT_EQ(small->GetPixel(1, 1), Color32()) << "other sizes are not scaled";

    Material* material = Material::Create();
    // The source changes first, so a copy made through the material would turn the target to 9s;
    // it keeps 1, 2, 3, 4 and only notes the material and pass.
    source->Fill(0, 0, 4, 4, Color32(9, 9, 9, 9));
    Graphics::Blit(source, same, material, 3);
    EXPECT_EQ(same->GetPixel(0, 0), Color32(1, 2, 3, 4));
    EXPECT_EQ(same->lastBlitMaterial(), material);
    EXPECT_EQ(same->lastBlitPass(), 3);
    Graphics::Blit(source, nullptr, material);  // the screen keeps nothing

    // Made in code, a target has no pixels until created; created, they start at zero.
    RenderTexture target(16, 8, 24, RenderTextureFormat::ARGBFloat);
    EXPECT_FALSE(target.IsCreated());
    EXPECT_TRUE(target.Create());
    EXPECT_EQ(target.GetPixel(15, 7), Color32());
    // Release gives up the pixels but not the object, which then reports itself as not created.
    target.Release();
    EXPECT_FALSE(target.IsCreated());
    // A size of zero or less cannot be created. The member Create reports false, while the static
    // one returns null, so its callers need a null check.
    RenderTexture empty(0, -3, 24);
    EXPECT_FALSE(empty.Create());
    EXPECT_EQ(RenderTexture::Create(0, 4, 24), nullptr);
}

TEST(RenderPass, RunsAfterTheLateStepsAndBeforeTheEndOfFrameWaits)
{
    Engine engine;
    g_calls.clear();
    Entity* eye = Entity::Create("Eye");
    eye->AddComponent<Camera>();
    auto* recorder = eye->AddComponent<LateRenderRecorder>();
    recorder->label = "eye";
    // One frame runs before the list is cleared, so what is compared is a settled second frame.
    engine.Step(0.1f);
    g_calls.clear();
    recorder->StartCoroutine(NoteEndOfFrame());
    engine.Step(0.1f);
    // "eye.Late@-" shows that no camera is current during the late step; the camera's name appears
    // once its pass has begun.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"eye.Late@-", "eye.PreCull@Eye", "eye.PreRender@Eye", "eye.PostRender@Eye",
                                                  "EndOfFrame"}));
}

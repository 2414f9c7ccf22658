/*
 * Draws the enabled cameras once per render phase, lowest depth first, and calls the components'
 * render steps around each drawing. Install hooks Run into the engine; Run sorts the cameras into
 * s_cameras and passes each to RenderCamera, which uses s_chain for the image steps. Steps can
 * destroy or disable things, so cameras and image steps are held in Refs and checked again before
 * use.
 */
#include "engine/render/RenderPass.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/GuardedStep.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"

namespace QuorvEngine {

namespace {
// Only the address matters: it identifies this hook, so a repeated Install on the same engine adds
// nothing.
const int s_hookKey = 0;
}  // namespace

void RenderPass::Install()
{
    Engine* engine = Engine::Current();
    if (engine != nullptr && !engine->HasPhaseHook(Engine::Phase::kRender, &s_hookKey))
        engine->AddPhaseHook(Engine::Phase::kRender, &s_hookKey, &RenderPass::Run);
}

template <class Step>
void RenderPass::ForEachEnabled(Entity* entity, const char* name, Step&& step)
{
    const auto& components = entity->components();
    // Goes by index and reads the size anew each turn, as a step may change the list.
    for (size_t i = 0; i < components.size(); ++i)
    {
        Component* component = components[i].get();
        if (component->isActiveAndEnabled())
            GuardedStep(component, name, [&] { step(component); });
    }
}

void RenderPass::Run()
{
    // Sorted by depth, keeping the enabling order among equals; by insertion, as there are few cameras
    // and a library sort may take room from the heap.
    const std::vector<Camera*>& enabled = Camera::allCameras();
    s_cameras.resize(enabled.size());
    for (size_t i = 0; i < enabled.size(); ++i)
    {
        size_t at = i;
        // Depths 1, 0, 0 come out as second, third, first; a test with >= would swap the two equal
        // ones.
        while (at > 0 && s_cameras[at - 1]->depth > enabled[i]->depth)
        {
            s_cameras[at] = s_cameras[at - 1];
            --at;
        }
        s_cameras[at] = enabled[i];
    }
    for (size_t i = 0; i < s_cameras.size(); ++i)
        if (Camera* camera = s_cameras[i].get(); camera != nullptr && camera->isActiveAndEnabled())
            RenderCamera(camera);
    // Empties the slots but keeps the list's size, so a later run with no more cameras needs no
    // new room.
    for (Ref<Camera>& camera : s_cameras)
        camera = nullptr;
}

void RenderPass::RenderCamera(Camera* drawing)
{
    // A step may destroy the camera at once: every stage looks again.
    const Ref<Camera> camera(drawing);
    Camera::s_current = drawing;
    ForEachEnabled(drawing->entity(), "OnPreCull", [](Component* c) { c->OnPreCull(); });

    const std::vector<Renderer*>& renderers = Renderer::allEnabled();
    for (size_t i = 0; i < renderers.size() && camera; ++i)
    {
        Entity* shown = renderers[i]->entity();
        // The mask keeps the shift within 0 to 31; layer 5, for example, tests the bit of value
        // 32.
        if (shown == nullptr || !shown->activeInHierarchy() || (camera->cullingMask & (1 << (shown->layer() & 31))) == 0)
            continue;
        ForEachEnabled(shown, "OnWillRenderObject", [](Component* c) { c->OnWillRenderObject(); });
    }

    if (camera)
        ForEachEnabled(camera->entity(), "OnPreRender", [](Component* c) { c->OnPreRender(); });
    if (!camera)
    {
        Camera::s_current = nullptr;
        return;
    }

    // Gathered only now, so that components switched on or off by the earlier steps are counted
    // correctly.
    s_chain.clear();
    for (const auto& component : camera->entity()->components())
        if (component->TakesImageStep() && component->isActiveAndEnabled())
            s_chain.emplace_back(component.get());

    RenderTexture* target = camera->targetTexture.get();
    if (s_chain.empty())
        camera->DrawInto(target);
    else
    {
        // The camera draws into the first of its own images; the chain hands them back and forth, and
        // the last step writes the real target.
        RenderTexture* const* images = camera->ChainImages();
        camera->DrawInto(images[0]);
        for (size_t i = 0; i < s_chain.size(); ++i)
        {
            RenderTexture* source = images[i % 2];
            // With three steps the images go 0 to 1, 1 to 0, then 0 to the target; a single step
            // goes straight from 0 to the target.
            RenderTexture* destination = i + 1 == s_chain.size() ? target : images[(i + 1) % 2];
            if (Component* step = s_chain[i].get(); step != nullptr && step->isActiveAndEnabled())
                GuardedStep(step, "OnRenderImage", [&] { step->OnRenderImage(source, destination); });
        }
        s_chain.clear();
    }

    if (camera)
        ForEachEnabled(camera->entity(), "OnPostRender", [](Component* c) { c->OnPostRender(); });
    Camera::s_current = nullptr;
}

}  // namespace QuorvEngine

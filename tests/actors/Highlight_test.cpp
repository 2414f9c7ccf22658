/*
 * Drives highlight components through a stepped engine and checks what they leave behind: the mask
 * value on materials, the settings of the screen effect, and the commands queued on the camera.
 * The fixture puts camera, effect and manager on one entity; tests then raise m_isSelected and
 * step a frame, or call the manager's SelectObject and DeselectObject directly. The effect and the
 * manager's selection list are shared by the highlighted objects, so the order of selection
 * decides the result. Areas show an overlay renderer of their own and also work after the manager
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/HighlightManager.h"
#include "actors/HighlightableArea.h"
#include "actors/HighlightableObject.h"
#include "camera/BrimorMainCamera.h"
#include "effects/StenciledEdgeDetection.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

using namespace QuorvEngine;

namespace {

// One thirtieth of a second, so the 30 steps in the area test add up to about one second.
constexpr float c_frame = 1.0f / 30.0f;
using Mode = HighlightManager::HighlightMode;

// The main camera carrying the highlight manager and its edge effect, as the levels set it up.
class HighlightTest : public ::testing::Test
{
protected:
    // The hatch texture is assigned after the manager has been added, so its arrival in the
    // effect, which the first test checks, can only come with the closing step. That step also
    // gives each component a frame before a test body looks at it.
    void SetUp() override
    {
        Entity* main = Entity::Create("Main", m_engine.entryScene());
        m_camera = main->AddComponent<Camera>();
        BrimorMainCamera::SetMain(m_camera);
        m_effect = main->AddComponent<StenciledEdgeDetection>();
        m_effect->edgeDetectShader = Ref<Shader>(Shader::Create("Hidden/StenciledEdgeDetection"));
        m_hatch = Texture("hatch");
        m_manager = main->AddComponent<HighlightManager>();
        m_manager->m_hatchTexture = Ref<Texture2D>(m_hatch);
        m_engine.Step(c_frame);
    }
    // The main camera is set through a static call and so outlasts the test, while the camera
    // itself lives in this fixture's engine. Clearing it keeps the next test from starting with a
    // camera that is gone.
    void TearDown() override { BrimorMainCamera::SetMain(nullptr); }

    // The asset store takes over the unique_ptr, so the returned pointer is borrowed and must not
    // be deleted by the caller.
    static Texture2D* Texture(const std::string& name)
    {
        Texture2D* texture = AssetStore::Instance().AddLoose(std::make_unique<Texture2D>());
        texture->SetName(name);
        return texture;
    }

    // A node with a renderer of the given number of materials, under parent when given.
    template <class R = MeshRenderer>
    Entity* Part(const std::string& name, int32_t materials, Entity* parent = nullptr)
    {
        Entity* node = Entity::Create(name, m_engine.entryScene());
        if (parent != nullptr)
            node->transform()->SetParent(parent->transform(), false);
        // Added as the concrete type R, but the tests read it back through the Renderer base,
        // which is why the same helpers serve static and skinned meshes.
        auto* renderer = node->AddComponent<R>();
        for (int32_t i = 0; i < materials; ++i)
            renderer->sharedMaterials.emplace_back(Material::Create());
        return node;
    }

    // The node needs a renderer and index must be below its material count, since neither is
    // checked. In these tests a flagged material reads 2 and a cleared one 0.
    static float Mask(Entity* node, size_t index) { return node->GetComponent<Renderer>()->materials()[index]->GetFloat("_HighlightMask"); }

    // Sets the flag and runs a frame, as a hotspot's selection reaches its highlight.
    void Flag(HighlightableObjectBase* hlo, bool selected)
    {
        hlo->m_isSelected = selected;
        m_engine.Step(c_frame);
    }

    // Holds the scene that the component pointers below point into; they are borrowed and are of
    // use only while it lives.
    Engine m_engine;
    Camera* m_camera = nullptr;
    StenciledEdgeDetection* m_effect = nullptr;
    HighlightManager* m_manager = nullptr;
    Texture2D* m_hatch = nullptr;
};

// The first object keeps its default mode, which shows up as kOutlineHatch, and the second is set
// to kOutline. The active pass therefore tells which of the two the effect is following.
TEST_F(HighlightTest, SelectingFlagsMaterialsAndFollowsTheLastObjectAndAnyDeselectClearsAll)
{
    EXPECT_FALSE(m_effect->enabled()) << "the manager switches the effect off until something is highlighted";
    EXPECT_EQ(m_effect->m_hash.get(), m_hatch);
    ASSERT_NE(m_manager->m_highlightMaterial.get(), nullptr);
    EXPECT_EQ(m_manager->m_highlightMaterial->shader, "Hidden/WriteHighlightIntoOcclusion");

    Entity* crate = Part("Crate", 2);
    auto* a = crate->AddComponent<HighlightableObject>();
    a->m_hatchScale = Vector2(3.0f, 2.0f);
    // The character gets a parent with nothing else under it, because a character's highlight
    // spreads over everything below its parent.
    Entity* body = Part("Body", 1, Entity::Create("Dorvin", m_engine.entryScene()));
    auto* b = body->AddComponent<HighlightableCharacter>();
    b->m_highlightMode = Mode::kOutline;
    // Both components run one frame with the flag down, so that raising it afterwards is a change
    // they can notice.
    m_engine.Step(c_frame);

    Flag(a, true);
    EXPECT_EQ(Mask(crate, 0), 2.0f);
    EXPECT_EQ(Mask(crate, 1), 2.0f);
    EXPECT_TRUE(m_effect->enabled());
    EXPECT_EQ(m_effect->m_activePass, static_cast<int32_t>(Mode::kOutlineHatch));
    // The jitter goes with the mode: 1.8 for the hatched outline here, 0.6 for the plain outline
    // further down.
    EXPECT_FLOAT_EQ(m_effect->m_outlineJitter, 1.8f);
    EXPECT_EQ(m_effect->m_hatchScale, Vector2(3.0f, 2.0f));
    const std::vector<CommandBuffer*> buffers = m_camera->GetCommandBuffers(CameraEvent::AfterGBuffer);
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_EQ(buffers[0]->name(), "OutlineTransparent");

    // Selecting again does nothing.
    m_manager->SelectObject(a);
    EXPECT_EQ(m_manager->m_selectedObject.size(), 1u);

    // B while A stays: the effect follows B, A keeps its flags.
    Flag(b, true);
    EXPECT_EQ(m_manager->m_selectedObject.size(), 2u);
    EXPECT_EQ(m_effect->m_activePass, static_cast<int32_t>(Mode::kOutline));
    EXPECT_FLOAT_EQ(m_effect->m_outlineJitter, 0.6f);
    EXPECT_EQ(m_effect->m_hatchScale, Vector2(3.0f, 2.0f)) << "an outline mode leaves the hatch scale";
    EXPECT_EQ(Mask(crate, 0), 2.0f);
    EXPECT_EQ(Mask(body, 0), 2.0f);

    // Deselecting A clears both; B's later falling edge finds nothing to do.
    Flag(a, false);
    EXPECT_TRUE(m_manager->m_selectedObject.empty());
    EXPECT_FALSE(m_effect->enabled());
    EXPECT_EQ(Mask(crate, 0), 0.0f);
    EXPECT_EQ(Mask(body, 0), 0.0f);
    // The manager empties its own list but does not write back to the object, so the flag is still
    // up. Lowering it next asks for the deselection of an object that is no longer listed.
    EXPECT_TRUE(b->m_isSelected);
    Flag(b, false);
    EXPECT_TRUE(m_manager->m_selectedObject.empty());

    // A flag set and cleared between two frame steps never reaches the manager.
    a->m_isSelected = true;
    a->m_isSelected = false;
    m_engine.Step(c_frame);
    EXPECT_EQ(Mask(crate, 0), 0.0f);

    // Disabling the manager takes its buffer off the camera.
    m_manager->SetEnabled(false);
    EXPECT_TRUE(m_camera->GetCommandBuffers(CameraEvent::AfterGBuffer).empty());
}

// Selection goes straight to the manager here, without a frame step. Each part deselects before
// the next begins, so the masks and commands checked belong to one object at a time.
TEST_F(HighlightTest, WhatGetsFlaggedCharacterSubtreesMaterialIndexAndSemiTransparentParts)
{
    // A character covers the whole node under its parent, siblings included, but not inactive parts.
    Entity* rig = Entity::Create("Rig", m_engine.entryScene());
    Entity* body = Part("Body", 1, rig);
    Entity* hat = Part("Hat", 1, rig);
    Entity* hidden = Part("Spare", 1, rig);
    hidden->SetActive(false);
    Entity* brim = Part("Brim", 1, hat);
    auto* character = body->AddComponent<HighlightableCharacter>();
    m_manager->SelectObject(character);
    EXPECT_EQ(Mask(body, 0), 2.0f);
    EXPECT_EQ(Mask(hat, 0), 2.0f);
    EXPECT_EQ(Mask(brim, 0), 2.0f);
    // The missing property shows that the mask was never written; a value of 0 would not, since a
    // cleared mask reads 0 too.
    EXPECT_FALSE(hidden->GetComponent<Renderer>()->materials()[0]->HasProperty("_HighlightMask"));
    m_manager->DeselectObject(character);

    // meshIndex outside the renderer's two materials flags material 0 only.
    Entity* sign = Part("Sign", 2);
    auto* object = sign->AddComponent<HighlightableObject>();
    object->meshIndex = 3;
    m_manager->SelectObject(object);
    EXPECT_EQ(Mask(sign, 0), 2.0f);
    EXPECT_FALSE(sign->GetComponent<Renderer>()->materials()[1]->HasProperty("_HighlightMask"));
    m_manager->DeselectObject(object);

    // A semi-transparent material on a static mesh takes pass 5 and is drawn into the occlusion buffer;
    // the same on a skinned mesh does not.
    struct Case
    {
        bool skinned;
        int32_t pass;
        size_t draws;
    };
    // The static pane also asks for kPaper, so pass 5 shows its own mode being overridden, while
    // the skinned one keeps kPaper. The second round expects no commands, which relies on the
    // first round's deselection having emptied the buffer.
    for (const Case& c : {Case{false, 5, 1}, Case{true, static_cast<int32_t>(Mode::kPaper), 0}})
    {
        Entity* glass = c.skinned ? Part<SkinnedMeshRenderer>("Glass", 1) : Part("Glass", 1);
        // The value 3 in _Mode is what makes the material count as semi-transparent, and it has to
        // be set before the object is selected.
        glass->GetComponent<Renderer>()->sharedMaterials[0]->SetFloat("_Mode", 3.0f);
        auto* pane = glass->AddComponent<HighlightablePaper>();
        pane->m_highlightMode = Mode::kPaper;
        m_manager->SelectObject(pane);
        EXPECT_EQ(m_effect->m_activePass, c.pass) << "skinned " << c.skinned;
        const auto& commands = m_manager->m_commandBuffer->commands();
        // A fatal check, because the lines below index the first command.
        ASSERT_EQ(commands.size(), c.draws);
        if (c.draws == 1)
        {
            EXPECT_EQ(commands[0].renderer.get(), glass->GetComponent<Renderer>());
            EXPECT_EQ(commands[0].material.get(), m_manager->m_highlightMaterial.get());
        }
        // A renderer unloaded while highlighted is passed over when the highlight goes.
        Engine::DestroyImmediate(glass->GetComponent<Renderer>());
        m_manager->DeselectObject(pane);
        EXPECT_TRUE(m_manager->m_selectedRenderers.empty());
        EXPECT_TRUE(m_manager->m_commandBuffer->commands().empty());
    }
}

TEST_F(HighlightTest, AnAreaShowsItsOverlayInsteadOfTheEffectAndNeedsNoManager)
{
    // A fixed seed makes the random frames and switch times repeat from run to run.
    Random::InitState(7);
    Entity* crate = Part("Crate", 1);
    auto* object = crate->AddComponent<HighlightableObject>();
    Entity* zone = Entity::Create("Zone", m_engine.entryScene());
    Entity* overlay = Part("Overlay", 1, zone);
    auto* area = zone->AddComponent<HighlightableArea>();
    area->m_animSpeed = Vector2(0.1f, 0.2f);
    area->m_highlightMaterial = Ref<Material>(Material::Create());
    m_engine.Step(c_frame);
    auto* renderer = overlay->GetComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->enabled()) << "the overlay shows only while selected";

    // With an ordinary object selected first the effect is on, so finding it off afterwards is the
    // area's doing and not the starting state.
    Flag(object, true);
    ASSERT_TRUE(m_effect->enabled());
    Flag(area, true);
    EXPECT_FALSE(m_effect->enabled()) << "an area switches the screen effect off";
    EXPECT_TRUE(renderer->enabled());
    std::vector<float> frames;
    for (int i = 0; i < 30; ++i)
    {
        m_engine.Step(c_frame);
        frames.push_back(area->m_highlightMaterial->GetFloat("_Frame"));
        EXPECT_GE(frames.back(), 0.0f);
        EXPECT_LE(frames.back(), 6.0f);
        EXPECT_LE(area->m_nextSwitch, 0.2f);
    }
    // Thirty steps cover about one second; at the slowest interval of 0.2 s that makes about five
    // switches, hence the bound of more than 4.
    EXPECT_GT(area->m_highlightMaterial->writeCount("_Frame"), 4) << "the frame switches every 0.1 to 0.2 s";

    Flag(area, false);
    EXPECT_FALSE(renderer->enabled());
    // The crate was still selected, so the empty list shows that an area's deselection drops the
    // other objects as well.
    EXPECT_TRUE(m_manager->m_selectedObject.empty());

    // Without a manager the overlay alone shows.
    Engine::DestroyImmediate(m_manager);
    // The rest of the test means something only if the static instance is gone too. From here on
    // m_manager points to a destroyed component and must not be used.
    ASSERT_EQ(HighlightManager::Instance(), nullptr);
    Flag(area, true);
    EXPECT_TRUE(renderer->enabled());
    Flag(area, false);
    EXPECT_FALSE(renderer->enabled());
}

}  // namespace

/*
 * Runs the 3D UI camera, the highlight blockers, the text writer and the UI scene cleaner inside a
 * booted game, stepping frames between an action and its check because much of their work happens
 * in a later frame. The tests build small entity trees by hand, except one that instantiates the
 * text writer from the built content bundles. Results are read from component fields, logged
 * errors, material properties and rendered pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/BrimorMainCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/assets/AssetBundle.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "ui/text/OmbrelUiLabel.h"
#include "engine/render/Renderer.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/TextWriter.h"
#include "ui/windows/UI3DCamera.h"
#include "ui/windows/UiBlockingObject.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

// Boots a game master for each test and lets one frame pass, so tests start with m_master set and
// the game already running.
class UI3DCameraTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Frames(1);
    }

    // The Camera is added first, so it is already on the entity when UI3DCamera is attached.
    UI3DCamera* MakeCamera(const char* name)
    {
        Entity* node = Entity::Create(name, m_engine->entryScene());
        node->AddComponent<Camera>();
        return node->AddComponent<UI3DCamera>();
    }

    GameMaster* m_master = nullptr;
};

TEST_F(UI3DCameraTest, ItRidesOnTheMainCameraAndIsReRootedWhenSwitchedOffWithIt)
{
    Entity* mainNode = Entity::Create("Main", m_engine->entryScene());
    auto* main = mainNode->AddComponent<Camera>();
    // An arbitrary value that the 3D camera is expected to take over once it is parented to the
    // main camera.
    main->fieldOfView = 42.0f;
    BrimorMainCamera::SetMain(main);
    UI3DCamera* camera = MakeCamera("UI3DCamera");
    ASSERT_EQ(CUIManager::s_ui3DCamera.get(), camera);
    // A second one removes itself.
    UI3DCamera* second = MakeCamera("Second");
    // Taken while the second camera still exists: the reference turns false once its entity is
    // destroyed, whereas the raw pointer would dangle.
    Ref<Entity> secondNode = second->entity();
    Frames(1);
    EXPECT_FALSE(secondNode);
    EXPECT_EQ(CUIManager::s_ui3DCamera.get(), camera);

    Frames(1);
    ASSERT_EQ(camera->transform()->parent(), mainNode->transform());
    EXPECT_EQ(camera->m_camera->fieldOfView, 42.0f);

    // Switching the node off only raises m_reset3DCam at once; the camera is detached during the
    // next frame, which also clears the flag. Until then it hangs under an inactive parent and is
    // itself inactive in the hierarchy, so the order of these checks matters.
    mainNode->SetActive(false);  // the level's camera goes away
    EXPECT_TRUE(m_master->m_brimorUI->m_reset3DCam);
    Frames(1);
    EXPECT_FALSE(m_master->m_brimorUI->m_reset3DCam);
    EXPECT_EQ(camera->transform()->parent(), nullptr);
    EXPECT_TRUE(camera->entity()->activeInHierarchy());
}

TEST_F(UI3DCameraTest, BlockersMarkTheRenderersOfTheirActiveSubtreeOnce)
{
    UI3DCamera* camera = MakeCamera("UI3DCamera");
    Entity* root = Entity::Create("Blocker", m_engine->entryScene());
    // The subtree is completed while the root is inactive, so the blocker meets all its children
    // and their renderers when it is activated.
    root->SetActive(false);
    Entity* shown = Entity::Create("Shown");
    shown->transform()->SetParent(root->transform(), false);
    Entity* hidden = Entity::Create("Hidden");
    hidden->transform()->SetParent(root->transform(), false);
    hidden->SetActive(false);
    Material* shownMaterial = Material::Create();
    Material* hiddenMaterial = Material::Create();
    shown->AddComponent<MeshRenderer>()->sharedMaterials.emplace_back(shownMaterial);
    hidden->AddComponent<MeshRenderer>()->sharedMaterials.emplace_back(hiddenMaterial);
    auto* blocker = root->AddComponent<UiBlockingObject>();
    root->SetActive(true);
    Frames(1);
    EXPECT_TRUE(blocker->m_initialized);
    EXPECT_EQ(shownMaterial->GetFloat("_HighlightMask"), 1.0f);
    // HasProperty tells a mask that was never written from one written as 0.
    EXPECT_FALSE(hiddenMaterial->HasProperty("_HighlightMask"));
    (void)camera;
}

TEST_F(UI3DCameraTest, ATextWriterWithoutCameraOrLabelSaysSoAndIgnoresCaptures)
{
    Entity* node = Entity::Create("TextWriter", m_engine->entryScene());
    auto* writer = node->AddComponent<TextWriter>();
    Frames(1);
    EXPECT_TRUE(m_output.HasError("Error in TextWriter.Start - no camera attached to TextWriter game object."));
    EXPECT_TRUE(m_output.HasError("Error in TextWriter.Start - no label attached to TextWriter game object."));
    EXPECT_EQ(TextWriter::Instance(), writer);
    // With neither camera nor label the request must be dropped: the node stays active two frames
    // later, while a completed capture switches it off.
    writer->CaptureText("objective", nullptr);
    Frames(2);
    EXPECT_TRUE(node->activeSelf());
}

// The sample's text writer: a capture sets its label's text and prints it over the camera's clear into
// the given texture, then puts the writer away until the next one.
TEST_F(UI3DCameraTest, TheSamplesTextWriterPrintsTheCapturedTextIntoTheTexture)
{
    const std::string folder = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
    ASSERT_NE(AssetBundle::LoadFromFile(folder + "uiatlases.bytes"), nullptr);
    AssetBundle* bundle = AssetBundle::LoadFromFile(folder + "quennaui.bytes");
    ASSERT_NE(bundle, nullptr);
    const auto* original = bundle->LoadAsset<Entity>("ObjectiveTextWriter");
    ASSERT_NE(original, nullptr);
    Instantiate(original);
    Frames(1);
    // The instance is looked up only after a frame has passed since the prefab was instantiated.
    TextWriter* writer = TextWriter::Instance();
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->m_camera);
    ASSERT_TRUE(writer->m_label);
    EXPECT_FALSE(m_output.HasError("TextWriter"));

    auto texture = std::make_unique<RenderTexture>(256, 256, 0);
    // Pixels unlike the corner, which the text never reaches.
    auto inked = [&texture] {
        // The background is sampled on each call, so the count does not depend on a particular
        // clear colour, and a uniformly filled texture gives 0.
        const Color32 background = texture->GetPixel(0, 0);
        int32_t count = 0;
        for (int32_t y = 0; y < texture->height(); ++y)
            for (int32_t x = 0; x < texture->width(); ++x)
                count += texture->GetPixel(x, y) != background ? 1 : 0;
        return count;
    };
    // Read before any capture, so the later comparison shows that the camera's clear reached even
    // a corner without text.
    const Color32 clear = texture->GetPixel(0, 0);
    writer->CaptureText("Find the ferry", texture.get());
    Frames(3);
    EXPECT_EQ(writer->m_label->text(), "Find the ferry");
    const int32_t ink = inked();
    // A loose lower bound out of 65536 pixels, which avoids tying the test to exact glyph shapes.
    EXPECT_GT(ink, 40) << "the glyphs leave ink on the cleared texture";
    EXPECT_NE(texture->GetPixel(0, 0), clear) << "the camera's clear fills the texture";
    EXPECT_FALSE(writer->entity()->activeSelf());
    EXPECT_FALSE(writer->m_camera->enabled()) << "the camera never draws to the screen";

    // The first capture left the writer inactive, so this one must also wake it. The texture still
    // holds the earlier text, and a count of 0 means those glyphs were wiped too.
    writer->CaptureText("", texture.get());
    Frames(3);
    EXPECT_EQ(inked(), 0) << "an empty objective leaves the texture clear";
}

TEST_F(UI3DCameraTest, AnEmptiedUISceneIsUnloaded)
{
    Scene* scene = m_engine->CreateScene("UIScene");
    Entity* root = Entity::Create("Cleaner", scene);
    Entity* child = Entity::Create("Window");
    child->transform()->SetParent(root->transform(), false);
    root->AddComponent<UISceneCleaner>();
    // With Window still under the cleaner, the scene has to survive these frames.
    Frames(2);
    EXPECT_NE(m_engine->GetSceneByName("UIScene"), nullptr);
    // Only the child is destroyed. The scene is expected to go even though the Cleaner entity
    // itself was still in it.
    Engine::Destroy(child);
    Frames(3);
    EXPECT_EQ(m_engine->GetSceneByName("UIScene"), nullptr);
}

}  // namespace

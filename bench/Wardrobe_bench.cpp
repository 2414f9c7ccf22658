/*
 * Times one update of the wardrobe window against a plain loop of dot products over the same
 * items. WardrobeBench writes a scrambled catalogue to disk, boots an engine that reads it, then
 * builds the dresser, its items, the camera and the window by hand; a failed step leaves its
 * reason in the error text. The benchmark checks that text, warms the window with two updates,
 * counts the allocations of a third, and then times both sides. Teardown runs in a set order,
 * because the engine holds pointers into the fixture.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BootGameMaster.h"
#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "foundation/files/Encrypto.h"
#include "foundation/output/Output.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "screens/CustomizationContainerObj.h"
#include "screens/CustomizationItem.h"
#include "screens/CustomizationWindow.h"
#include "story/CustomizationGraphObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "story/StoryExport.h"
#include "support/AllocationCounter.h"
#include "ui/windows/CWindowManager.h"

namespace {

using namespace QuorvEngine;

// The sample game's three outfits: two always owned, the third owned once its found variable is set.
constexpr std::string_view c_catalogue = R"({
	"$type": "PlotloomData.SceneProject",
	"uniqueId": "7a0d3e61-0001-4c2b-8f00-000000000001",
	"nodeName": "GameData",
	"m_children": [
		{ "$type": "BrimorData.OutfitObject", "uniqueId": "7a0d3e61-0002-4c2b-8f00-000000000002",
		  "nodeName": "Outfit_Raincoat", "nameKey": "OUTFIT_RAINCOAT", "variableValue": 0, "bundleName": "quenna_raincoat" },
		{ "$type": "BrimorData.OutfitObject", "uniqueId": "7a0d3e61-0003-4c2b-8f00-000000000003",
		  "nodeName": "Outfit_Overalls", "nameKey": "OUTFIT_OVERALLS", "variableValue": 1, "bundleName": "quenna_overalls" },
		{ "$type": "BrimorData.OutfitObject", "uniqueId": "7a0d3e61-0004-4c2b-8f00-000000000004",
		  "nodeName": "Outfit_FerryJacket", "nameKey": "OUTFIT_FERRY_JACKET", "variableValue": 2, "bundleName": "quenna_jacket",
		  "optionalVarName": "e1_ferry_jacket_found" }
	]
})";
// A multiple of three, so each outfit is worn by four items. The benchmark's view targets depend
// on it: the last item, 11, stands at x = 11 - 6 = 5.
constexpr int32_t c_items = 12;

// The catalogue shipped as the game reads it (scrambled), in a folder of its own.
std::string WriteCatalogue()
{
    // The folder name is fixed, so a later run overwrites the same file instead of leaving another
    // folder behind.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brimor-wardrobe-bench";
    const std::filesystem::path scripts = folder / "StreamingAssets" / "Data" / "DataScripts";
    std::filesystem::create_directories(scripts);
    std::vector<uint8_t> bytes(c_catalogue.begin(), c_catalogue.end());
    Encrypto::EncryptoIt(bytes);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the engine looks for it. Binary mode keeps the scrambled bytes from newline
    // translation.
    std::ofstream(scripts / "GameData.et.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return (folder / "StreamingAssets").string();
}

struct WardrobeBench
{
    std::unique_ptr<CommonTools::IOutput> previousOutput;
    // Outlives the engine, whose model points into it.
    StoryExport story;
    std::unique_ptr<Engine> engine;
    // These pointers are borrowed from the engine's scene and are not deleted here. They stay null
    // if the constructor stops early, so check the error text before using them.
    GameMaster* master = nullptr;
    CustomizationWindow* window = nullptr;
    CustomizationContainerObj* dresser = nullptr;
    Camera* camera = nullptr;
    std::vector<CustomizationItem*> items;
    // The graph manager is given this member's address, so the destructor withdraws it before the
    // engine goes.
    BrimorData::GraphObjects::CustomizationGraphObject node;
    std::string error;

    WardrobeBench()
    {
        previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
        // The path has to be in place before the boot and the first step, since the check after
        // them expects the outfits to be loaded.
        Application::SetStreamingAssetsPath(WriteCatalogue());
        engine = std::make_unique<Engine>();
        master = BrimorBench::BootGameMaster(*engine);
        engine->Step(1.0f / 30.0f);
        GameStateManager* states = master->m_gameStateManager.get();
        if (states == nullptr || !master->m_gameDataManager || master->m_gameDataManager->outfits().size() != 3)
        {
            error = "the catalogue's three outfits were not read";
            return;
        }
        auto found = std::make_unique<StoryVariable>();
        found->nodeName = "e1_ferry_jacket_found";
        found->objectName = found->nodeName;
        // A value of 1 makes the third outfit owned. Items 2, 5, 8 and 11 wear it, and the last of
        // them is the one the benchmark looks at.
        found->initialValue = 1;
        story.variables.push_back(std::move(found));
        story.Init();
        if (!states->m_currentModel)
            states->m_currentModel = std::make_unique<GameStateModel>();
        states->m_currentModel->Bind(&story);
        master->m_graphManager->SetCurrentGraphNode(&node);

        Entity* ui = Entity::Create("UI", engine->entryScene());
        if (CWindowManager::Singleton() == nullptr)
            ui->AddComponent<CWindowManager>();
        Entity* root = Entity::Create(std::string(CustomizationWindow::c_windowName), engine->entryScene());
        root->transform()->SetParent(ui->transform(), false);
        window = root->AddComponent<CustomizationWindow>();

        // A dresser facing +z (its right axis +x) with its items in a row five metres ahead, the
        // outfits taken in turn.
        Entity* dresserNode = Entity::Create("Dresser", engine->entryScene());
        dresser = dresserNode->AddComponent<CustomizationContainerObj>();
        Entity* stand = Entity::Create("Stand", engine->entryScene());
        stand->transform()->SetParent(dresserNode->transform(), false);
        dresser->m_charTransformObj = Ref<Entity>(stand);
        for (int32_t i = 0; i < c_items; ++i)
        {
            Entity* itemNode = Entity::Create("Item" + std::to_string(i), engine->entryScene());
            // Kept inactive until its parent, position and outfit are set, so activation finds the
            // item fully described.
            itemNode->SetActive(false);
            itemNode->transform()->SetParent(dresserNode->transform(), false);
            // The row runs from x = -6 for item 0 to x = 5 for item 11, one metre apart.
            itemNode->transform()->SetPosition(Vector3(static_cast<float>(i) - 6.0f, 0.0f, 5.0f));
            auto* item = itemNode->AddComponent<CustomizationItem>();
            item->m_outfitVariable = i % 3;
            itemNode->SetActive(true);
            items.push_back(item);
        }

        camera = Camera::main();
        if (camera == nullptr)
        {
            Entity* eye = Entity::Create("MainCamera", engine->entryScene());
            eye->SetTag("MainCamera");
            camera = eye->AddComponent<Camera>();
        }
        // Handed over once all twelve items are active; the count just below relies on the window
        // having listed them by then.
        window->SetCustomizationContainerObj(dresser, nullptr);
        window->m_bHideUI = false;
        if (window->m_Items.size() != static_cast<size_t>(c_items))
            error = "not every outfit is owned, so not every item is listed";
    }
    ~WardrobeBench()
    {
        // The node is withdrawn while the graph manager still exists, which means before the
        // engine is reset.
        if (master != nullptr && master->m_graphManager)
            master->m_graphManager->SetCurrentGraphNode(nullptr);
        CustomizationWindow::ResetStatics();
        engine.reset();
        // Restored last, so anything written during the engine's teardown still goes to the quiet
        // output.
        CommonTools::Output::SetInstance(std::move(previousOutput));
    }

    void LookAt(Vector3 target)
    {
        // With the eye at the origin, a target's position is also its direction. The target must
        // not be the origin itself, which gives no direction.
        camera->transform()->SetPosition(Vector3(0, 0, 0));
        camera->transform()->SetRotation(Quaternion::LookRotation(target.normalized(), Vector3::up));
    }
};

// The wardrobe's frame over twelve owned items, the camera resting on the last: the window's step
// (input, then the highlight over every item) against the twelve dot products of the highlight alone
// (the camera's forward against the unit direction to each item).
// vs_dot_products is the frame's time over the dot products', from the fastest of each;
// allocations_per_frame counts one warm frame's heap allocations.
void BM_WardrobeFrameOverTwelveItems(benchmark::State& state)
{
    WardrobeBench bench;
    if (!bench.error.empty())
    {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    // Looking at the first item and then the last makes the highlight move once before anything is
    // counted, so the measured frames repeat a settled view.
    bench.LookAt(Vector3(-6, 0, 5));
    bench.window->Update();
    bench.LookAt(Vector3(5, 0, 5));
    bench.window->Update();
    if (bench.window->m_currentItemIndex != c_items - 1)
    {
        state.SkipWithError("the item looked at is not highlighted");
        return;
    }

    int64_t allocations = 0;
    {
        BrimorTest::AllocationCounter counter;
        bench.window->Update();
        allocations = counter.count();
    }
    const Transform* eye = bench.camera->transform();
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                const Vector3 from = eye->position();
                const Vector3 forward = eye->forward();
                // Only items within about 32 degrees of the view can raise this. Looking at (5, 0,
                // 5), the item at x = 1 scores 30 / 36.06 = 0.83 and stays below, while the one at
                // x = 2 scores 0.92.
                float best = 0.85f;
                for (const CustomizationItem* item : bench.items)
                {
                    const Vector3 toItem = item->transform()->position() - from;
                    const float distance = toItem.magnitude();
                    // An item at the eye itself has no direction; the zero vector scores 0 and
                    // avoids a division by zero.
                    const float dot = Vector3::Dot(distance > 1e-5f ? toItem / distance : Vector3::zero, forward);
                    best = dot > best ? dot : best;
                }
                // Nothing else reads the result, so without this the optimiser could drop the
                // whole loop.
                benchmark::DoNotOptimize(best);
            },
            [&] { bench.window->Update(); });
    }
    state.counters["vs_dot_products"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    state.counters["allocations_per_frame"] = static_cast<double>(allocations);
}
// Each iteration runs both sides, so the reported time has to be the one handed to the state, not
// the loop's wall time.
BENCHMARK(BM_WardrobeFrameOverTwelveItems)->UseManualTime();

}  // namespace

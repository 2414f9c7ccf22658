/*
 * Times the frame update of two poster screens, the poster window and the treasure map's posters
 * view, against the bare input queries each one makes. A shared fixture boots the engine and the
 * game master, publishes three posters and holds a fake stick to the right; its destructor undoes
 * the changes to static state. Each benchmark opens its window, runs 30 engine frames to settle
 * it, counts the allocations of an update, and only then calls Update directly in the timed loop.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BootGameMaster.h"
#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "bench/WarmFrameAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "screens/LocationTabUI.h"
#include "screens/PosterWindow.h"
#include "screens/TreasureMapWindow.h"
#include "story/GraphManager.h"
#include "story/PosterObject.h"
#include "story/PostersGraphObject.h"
#include "story/PostersObject.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/windows/CWindowManager.h"

namespace {

using namespace QuorvEngine;

// Several of the things set up here are static and outlive the fixture: the output, the poster
// table, the registered stick and the announce flag. Only one instance should exist at a time,
// since each writes the same ones.
struct PosterBench
{
    std::unique_ptr<CommonTools::IOutput> previousOutput;
    std::unique_ptr<Engine> engine;
    GameMaster* master = nullptr;
    CWindowManager* windows = nullptr;
    std::vector<std::unique_ptr<PlotloomData::PosterObject>> posters;
    BrimorTest::FakeThumbstick stick{eJoystickKey::kLeftStickX, eJoystickKey::kLeftStickY};

    PosterBench()
    {
        previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
        Input::Reset();
        UICamera::ResetState();
        // Turned off before the engine is made and its first step is run. The destructor sets it
        // to true rather than to the value found here.
        BrimorUI::s_announceUIOnFirstStep = false;
        engine = std::make_unique<Engine>();
        master = BrimorBench::BootGameMaster(*engine);
        windows = CWindowManager::Singleton();
        // Reuses the window manager that booting may have made, and adds one only if there is
        // none.
        if (windows == nullptr)
            windows = Entity::Create("WindowManager", engine->entryScene())->AddComponent<CWindowManager>();
        for (int32_t i = 0; i < 3; ++i) {
            auto poster = std::make_unique<PlotloomData::PosterObject>();
            poster->nodeName = "Poster" + std::to_string(i);
            poster->textureName = "NoSuchArt" + std::to_string(i);
            // The table holds plain pointers; posters keeps the ownership. emplace leaves an
            // existing key as it is, so an entry left by an earlier fixture would go on pointing
            // to a freed poster. That is why the destructor clears the table.
            PosterWindow::s_posterData.emplace("poster" + std::to_string(i), poster.get());
            posters.push_back(std::move(poster));
        }
        // Registered by address, so the stick must be unregistered before this fixture goes away.
        JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&stick);
        stick.m_horizontal = 1.0f;
    }
    ~PosterBench()
    {
        // The order matters: the stick is unregistered while the engine still runs, the table is
        // emptied before its posters are freed, and the engine goes before the posters its windows
        // may still refer to. The old output comes back last, so teardown stays quiet.
        JoystickInputManager::Singleton()->UnregisterDigitalThumbstick(&stick);
        PosterWindow::s_posterData.clear();
        engine.reset();
        posters.clear();
        BrimorUI::s_announceUIOnFirstStep = true;
        CommonTools::Output::SetInstance(std::move(previousOutput));
    }
};

// The poster window over three posters with the stick held to the right (one page turned, the rest
// held): the window's frame step against the input query it makes alone (the menu axis).
// vs_input_queries is the step's time over the query's, from the fastest of each;
// allocations_per_step counts the step's heap allocations.
void BM_PosterWindowWithAHeldStick(benchmark::State& state)
{
    PosterBench bench;
    auto* window = Entity::Create(std::string(PosterWindow::c_windowName), bench.engine->entryScene())->AddComponent<PosterWindow>();
    PlotloomData::PostersObject mode;
    mode.posters = {"Poster0", "Poster1", "Poster2"};
    PlotloomData::GraphObjects::PostersGraphObject node;
    node.modeObject = &mode;
    bench.master->m_graphManager->SetCurrentGraphNode(&node);
    bench.windows->OpenWindow(std::string(PosterWindow::c_windowName), false);
    for (int32_t i = 0; i < 30; ++i)
        bench.engine->Step(1.0f / 30.0f);
    const InputManager& input = *bench.master->m_inputManager;

    // Counted before the timed loop, so the counting does not disturb the times. Update is called
    // directly rather than through Engine::Step, which leaves the rest of the frame out of both
    // figures.
    state.counters["allocations_per_step"] = BrimorBench::WarmFrameAllocations([&] { window->Update(); });
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                float axis = input.GetAxis(eGameInput::kMenuNavigateX);
                benchmark::DoNotOptimize(axis);
            },
            [&] { window->Update(); });
    }
    state.counters["vs_input_queries"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    bench.windows->CloseWindow(std::string(PosterWindow::c_windowName));
    // node and mode are locals declared after bench, so they are destroyed before it. Without this
    // line the graph manager would still point to node while the fixture tears the engine down.
    bench.master->m_graphManager->SetCurrentGraphNode(nullptr);
}
BENCHMARK(BM_PosterWindowWithAHeldStick)->UseManualTime();

// The treasure map's posters view over three posters with the stick held to the right: the map's
// frame step against the input queries it makes alone (the journal input and the menu axis).
void BM_MapPostersViewWithAHeldStick(benchmark::State& state)
{
    PosterBench bench;
    // The posters are marked as shown before LocationSelected is called below.
    for (const auto& poster : bench.posters)
        poster->SetShouldShowAtLocation("Attic", true);
    auto* map = Entity::Create(std::string(TreasureMapWindow::c_windowName), bench.engine->entryScene())->AddComponent<TreasureMapWindow>();
    bench.windows->OpenWindow(std::string(TreasureMapWindow::c_windowName), false);
    // LocationSelected takes no argument, so the location has to be stored first.
    map->m_postersLocation = TreasureMapWindow::eEbbmarkLocation::kScaryCave;
    map->LocationSelected();
    for (int32_t i = 0; i < 30; ++i)
        bench.engine->Step(1.0f / 30.0f);
    const InputManager& input = *bench.master->m_inputManager;

    state.counters["allocations_per_step"] = BrimorBench::WarmFrameAllocations([&] { map->Update(); });
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                int32_t journal = static_cast<int32_t>(input.GetInputState(eGameInput::kOpenJournal));
                float axis = input.GetAxis(eGameInput::kMenuNavigateX);
                benchmark::DoNotOptimize(journal);
                benchmark::DoNotOptimize(axis);
            },
            [&] { map->Update(); });
    }
    // The baseline here is two queries, against one in BM_PosterWindowWithAHeldStick, so the two
    // counters of this name are not on the same scale.
    state.counters["vs_input_queries"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    bench.windows->CloseWindow(std::string(TreasureMapWindow::c_windowName));
}
BENCHMARK(BM_MapPostersViewWithAHeldStick)->UseManualTime();

}  // namespace

#include <memory>
#include <utility>
#include <string>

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
#include "frontend/PauseWindow.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/ConsequenceWindow.h"
#include "screens/FreeRoamWindow.h"
#include "screens/JournalWindow.h"
#include "screens/MobileHUDWindow.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/windows/CWindowManager.h"

namespace {

using namespace QuorvEngine;

// The hub's frame step in free roam with 40 registered windows and no input, against the input
// queries that step makes alone (the pause and journal inputs, the eight movement and camera axes and
// the any-key tests). vs_input_queries is the step's time over the queries', from the fastest of each;
// allocations_per_step counts the step's heap allocations.
void BM_HubStepInFreeRoam(benchmark::State& state)
{
    std::unique_ptr<CommonTools::IOutput> previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    Input::Reset();
    UICamera::ResetState();
    BrimorUI::s_announceUIOnFirstStep = false;
    auto engine = std::make_unique<Engine>();
    GameMaster* master = BrimorBench::BootGameMaster(*engine);
    if (CWindowManager::Singleton() == nullptr)
        Entity::Create("WindowManager", engine->entryScene())->AddComponent<CWindowManager>();
    auto make = [&]<class T>(T*) { Entity::Create(std::string(T::c_windowName), engine->entryScene())->AddComponent<T>(); };
    make(static_cast<FreeRoamWindow*>(nullptr));
    make(static_cast<JournalWindow*>(nullptr));
    make(static_cast<PauseWindow*>(nullptr));
    make(static_cast<MobileHUDWindow*>(nullptr));
    make(static_cast<ConsequenceWindow*>(nullptr));
    for (int32_t i = 0; i < 35; ++i)
        Entity::Create("Window" + std::to_string(i), engine->entryScene())->AddComponent<COverlayWindow>();
    engine->Step(1.0f / 30.0f);
    BrimorUI* hub = master->m_brimorUI.get();
    hub->Start();
    master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    // A frame time so short that the idle timer never reaches its 300 s while the benchmark runs.
    engine->Step(1e-6f);
    const InputManager& input = *master->m_inputManager;

    state.counters["allocations_per_step"] = BrimorBench::WarmFrameAllocations([&] { hub->Update(); });

    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                int32_t states = static_cast<int32_t>(input.GetInputState(eGameInput::kOpenPause)) +
                                 static_cast<int32_t>(input.GetInputState(eGameInput::kOpenJournal));
                bool any = Input::anyKeyDown() || Input::anyKey() || UICamera::isAxisInputInProgress();
                float axes = 0.0f;
                for (eGameInput axis : {eGameInput::kMovementXNegative, eGameInput::kMovementXPositive, eGameInput::kMovementYNegative,
                                        eGameInput::kMovementYPositive, eGameInput::kCameraXJoy, eGameInput::kCameraYJoy,
                                        eGameInput::kCameraXMouse, eGameInput::kCameraYMouse})
                    axes += input.GetAxis(axis);
                benchmark::DoNotOptimize(states);
                benchmark::DoNotOptimize(any);
                benchmark::DoNotOptimize(axes);
            },
            [&] { hub->Update(); });
    }
    state.counters["vs_input_queries"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    engine.reset();
    BrimorUI::s_announceUIOnFirstStep = true;
    CommonTools::Output::SetInstance(std::move(previousOutput));
}
BENCHMARK(BM_HubStepInFreeRoam)->UseManualTime();

}  // namespace

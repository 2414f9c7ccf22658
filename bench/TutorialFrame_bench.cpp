/*
 * Times one frame's work of three on-screen parts, the controls tutorial, the touch HUD and the
 * objective reminder, against a handful of bare input queries. The game master is booted, the
 * windows are built and opened in free roam, and ten engine steps let them settle. From there the
 * parts are called directly, without the engine's step, first to count heap allocations and then
 * to be timed. Input, UI camera and output are global state, so the first two are reset before the
 * engine exists and the output is put back after it is gone.
 */
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "bench/BootGameMaster.h"
#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "bench/WarmFrameAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/MobileHUDWindow.h"
#include "screens/ObjectiveReminder.h"
#include "screens/TutorialUI.h"
#include "screens/TutorialWindow.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "ui/windows/CWindowManager.h"

namespace {

using namespace QuorvEngine;

// A free-roam frame of the controls tutorial (camera lesson, its message showing), the touch HUD and
// the objective reminder, with no input, against the input queries the tutorial makes alone (the two
// pad camera inputs, the two mouse camera axes and the jog input). vs_input_queries is the frame's time
// over the queries', from the fastest of each; allocations_per_frame counts the frame's heap allocations.
void BM_TutorialHUDReminderFrame(benchmark::State& state)
{
    std::unique_ptr<CommonTools::IOutput> previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    Input::Reset();
    UICamera::ResetState();
    auto engine = std::make_unique<Engine>();
    GameMaster* master = BrimorBench::BootGameMaster(*engine);
    // Booting may already have made the window manager; a second one is added only if it has not.
    if (CWindowManager::Singleton() == nullptr)
        Entity::Create("WindowManager", engine->entryScene())->AddComponent<CWindowManager>();
    CWindowManager* windows = CWindowManager::Singleton();

    Entity* tutorialRoot = Entity::Create(std::string(TutorialWindow::c_windowName), engine->entryScene());
    // Held inactive until the message and its label are wired up, so that activation finds
    // m_tutorialUI already set.
    tutorialRoot->SetActive(false);
    auto* tutorial = tutorialRoot->AddComponent<TutorialWindow>();
    Entity* message = Entity::Create("Message", engine->entryScene());
    // Parented before its components are added, so they join under the inactive root.
    message->transform()->SetParent(tutorialRoot->transform(), false);
    auto* ui = message->AddComponent<TutorialUI>();
    ui->m_uiButtonLabel = Ref<OmbrelDynamicUILabel>(message->AddComponent<OmbrelDynamicUILabel>());
    tutorial->m_tutorialUI = Ref<TutorialUI>(ui);
    tutorialRoot->SetActive(true);
    auto* hud = Entity::Create(std::string(MobileHUDWindow::c_windowName), engine->entryScene())->AddComponent<MobileHUDWindow>();
    auto* reminder = Entity::Create("Quenna", engine->entryScene())->AddComponent<ObjectiveReminder>();

    master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
    windows->OpenWindow(MobileHUDWindow::c_windowName, false);
    windows->OpenWindow(TutorialWindow::c_windowName, true);
    tutorial->SetTutorial(TutorialWindow::eCurrentLesson::kCamera, TutorialWindow::eCurrentEpisode::kE1);
    // A third of a second of game time, untimed, so that start-up work and window opening stay out
    // of the figures.
    for (int32_t i = 0; i < 10; ++i)
        engine->Step(1.0f / 30.0f);
    const InputManager& input = *master->m_inputManager;

    // Only these three calls are measured; stepping the engine would add the cost of everything
    // else in the scene.
    auto frame = [&] {
        tutorial->Update();
        hud->Update();
        reminder->HandleCameraZoom(ObjectiveReminder::m_inObjectiveReminder);
    };
    // Run once beforehand so that first-call allocations are not counted.
    frame();
    state.counters["allocations_per_frame"] = BrimorBench::WarmFrameAllocations(frame);

    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                // Six queries over five inputs, since the jog is asked for both its state and its
                // axis. Summing the results and passing them to DoNotOptimize keeps the compiler
                // from dropping the calls.
                int32_t states = static_cast<int32_t>(input.GetInputState(eGameInput::kCameraXJoy)) +
                                 static_cast<int32_t>(input.GetInputState(eGameInput::kCameraYJoy)) +
                                 static_cast<int32_t>(input.GetInputState(eGameInput::kJog));
                float axes = input.GetAxis(eGameInput::kCameraXMouse) + input.GetAxis(eGameInput::kCameraYMouse) + input.GetAxis(eGameInput::kJog);
                benchmark::DoNotOptimize(states);
                benchmark::DoNotOptimize(axes);
            },
            frame);
    }
    state.counters["vs_input_queries"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    // Destroyed explicitly while the quiet output is still installed, so that messages from the
    // teardown go there and not to the restored output.
    engine.reset();
    CommonTools::Output::SetInstance(std::move(previousOutput));
}
// With manual time the library reports the time set on the state, not the loop's wall time, which
// would include the queries as well.
BENCHMARK(BM_TutorialHUDReminderFrame)->UseManualTime();

}  // namespace

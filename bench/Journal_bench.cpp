/*
 * Boots an engine and game master behind a silenced output, builds a journal window by hand with a
 * linked button menu on one tab, and opens it. One engine step follows; after that the engine
 * stands still and the journal's and the menu's Update are called directly, first to count
 * allocations and then to be timed against bare input queries. The setup changes state shared by
 * the whole process, namely the output instance, the input state and a BrimorUI flag, so the order
 * of the teardown matters as much as that of the setup.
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
#include "screens/JournalTabUI.h"
#include "screens/JournalWindow.h"
#include "screens/MultiNavMenu.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/windows/CWindowManager.h"

namespace {

using namespace QuorvEngine;

// An open journal on its people tab, whose selection menu holds 12 linked selection buttons, with no
// input: the window's frame step and the menu's, against the input queries those steps make alone
// (the window's four input states and its axis, the menu's select state and four direction values).
// vs_input_queries is the steps' time over the queries', from the fastest of each;
// allocations_per_step counts the steps' heap allocations.
void BM_OpenJournalOnAMenuOfTwelve(benchmark::State& state)
{
    // The old output is held here until the very end, so booting and destroying the engine both
    // run with the quiet one in place.
    std::unique_ptr<CommonTools::IOutput> previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    Input::Reset();
    UICamera::ResetState();
    BrimorUI::s_announceUIOnFirstStep = false;
    auto engine = std::make_unique<Engine>();
    GameMaster* master = BrimorBench::BootGameMaster(*engine);
    CWindowManager* windows = CWindowManager::Singleton();
    // The game master's boot may or may not have left a window manager; one is created only when
    // there is none.
    if (windows == nullptr)
        windows = Entity::Create("WindowManager", engine->entryScene())->AddComponent<CWindowManager>();
    auto* journal = Entity::Create(std::string(JournalWindow::c_windowName), engine->entryScene())->AddComponent<JournalWindow>();
    JournalTabUI* people = journal->Tab(1);
    Entity* menuNode = Entity::Create("Pictures");
    menuNode->transform()->SetParent(people->transform(), false);
    auto* menu = menuNode->AddComponent<MultiNavMenu>();
    JournalSelectionUI* previous = nullptr;
    for (int32_t i = 0; i < 12; ++i) {
        auto* button = Entity::Create("S" + std::to_string(i))->AddComponent<JournalSelectionUI>();
        button->transform()->SetParent(menuNode->transform(), false);
        button->m_name = "S" + std::to_string(i);
        // Neighbours are linked both ways: S1 gets S0 on its left, and S0 gets S1 on its right.
        // The row is not closed, so this loop gives S0 no left neighbour and S11 no right one.
        if (previous != nullptr) {
            previous->m_rightButton = button;
            button->m_leftButton = previous;
        }
        previous = button;
        menu->m_buttons.emplace_back(button);
    }
    people->m_selection = menu;
    people->Init();
    journal->SetCurrentTab(JournalWindow::eJournalTab::kPeople);
    windows->OpenWindow(std::string(JournalWindow::c_windowName), false);
    // A step of one microsecond runs a frame on the newly opened window while game time hardly
    // moves.
    engine->Step(1e-6f);
    const InputManager& input = *master->m_inputManager;

    state.counters["allocations_per_step"] = BrimorBench::WarmFrameAllocations([&] { journal->Update(); menu->Update(); });

    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                // The results are summed only so that they reach DoNotOptimize; otherwise the
                // compiler could drop the queries. The totals themselves mean nothing.
                int32_t states = 0;
                for (eGameInput key : {eGameInput::kMenuTabLeft, eGameInput::kMenuTabRight, eGameInput::kOpenJournal})
                    states += static_cast<int32_t>(input.GetInputState(key));
                states += static_cast<int32_t>(input.GetInputState(eGameInput::kMenuSelect, true, false, true)) * 2;
                float axes = input.GetAxis(eGameInput::kMenuNavigateX);
                for (eGameInput key : {eGameInput::kMenuNavigateUp, eGameInput::kMenuNavigateRight, eGameInput::kMenuNavigateDown,
                                       eGameInput::kMenuNavigateLeft})
                    axes += input.GetAxisAndKeyValue(key, 1.0f, 1.0f, 0.0f);
                benchmark::DoNotOptimize(states);
                benchmark::DoNotOptimize(axes);
            },
            [&] {
                journal->Update();
                menu->Update();
            });
    }
    // Steps of 3 us over queries of 2 us would give 1.5; lower is better.
    state.counters["vs_input_queries"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    engine.reset();
    BrimorUI::s_announceUIOnFirstStep = true;
    CommonTools::Output::SetInstance(std::move(previousOutput));
}
BENCHMARK(BM_OpenJournalOnAMenuOfTwelve)->UseManualTime();

}  // namespace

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
#include "frontend/MainMenuUI.h"
#include "frontend/MainMenuWindow.h"
#include "game/master/GameMaster.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"

namespace {

using namespace QuorvEngine;

// The main-menu window past its title: the panel with its five buttons in a menu, the labels set.
struct MenuScene
{
    std::unique_ptr<CommonTools::IOutput> previousOutput;
    std::unique_ptr<Engine> engine;

    MenuScene()
    {
        previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
        Input::Reset();
        UICamera::ResetState();
        engine = std::make_unique<Engine>();
        BrimorBench::BootGameMaster(*engine);
        Entity* root = Entity::Create(std::string(MainMenuWindow::c_windowName), engine->entryScene());
        root->SetActive(false);
        auto child = [&](Entity* parent, const std::string& name) {
            Entity* node = Entity::Create(name, engine->entryScene());
            node->transform()->SetParent(parent->transform(), false);
            return node;
        };
        Entity* panelNode = child(root, "MainMenu");
        auto* panel = panelNode->AddComponent<MainMenuUI>();
        Entity* buttons = child(panelNode, "Buttons");
        auto* menu = buttons->AddComponent<ButtonMenu>();
        for (int32_t i = 0; i < 5; ++i)
        {
            Entity* node = child(buttons, "Button" + std::to_string(i));
            auto* button = node->AddComponent<ButtonTweener>();
            button->m_label = child(node, "Label")->AddComponent<OmbrelUiLabel>();
            menu->m_buttons.emplace_back(button);
        }
        panel->m_buttons = menu;
        panel->m_saveSlotLabel = child(panelNode, "SaveSlot")->AddComponent<OmbrelUiLabel>();
        panel->m_scrollingLabel = child(panelNode, "Ticker")->AddComponent<OmbrelUiLabel>();
        auto* window = root->AddComponent<MainMenuWindow>();
        window->m_mainMenu = panel;
        panel->m_window = window;
        root->SetActive(true);
        panel->m_HXserverCheckAlreadyPerformed = true;
        panel->m_lastServerCheckTime = 0.0;
        window->m_continued = true;
        window->OpenMainMenu();
        // The boot's save loading finishes within these frames, so the frames measured are the menu's.
        for (int32_t i = 0; i < 90; ++i)
            engine->Step(1.0f / 30.0f);
    }
    ~MenuScene()
    {
        engine.reset();
        CommonTools::Output::SetInstance(std::move(previousOutput));
    }
};

// A main-menu frame with no input: the panel, its menu and buttons step and read their inputs.
// vs_input_queries is that frame's time over the menu's own input queries alone (the four directions,
// select and the buttons' shortcuts); allocations_per_frame counts the frame's heap allocations.
void BM_MainMenuFrame(benchmark::State& state)
{
    MenuScene scene;
    const InputManager& input = *GameMaster::Instance()->m_inputManager;
    auto frame = [&] { scene.engine->Step(1.0f / 30.0f); };
    frame();
    state.counters["allocations_per_frame"] = BrimorBench::WarmFrameAllocations(frame);
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                int32_t states = 0;
                for (eGameInput query : {eGameInput::kMenuNavigateUp, eGameInput::kMenuNavigateDown, eGameInput::kMenuNavigateLeft,
                                         eGameInput::kMenuNavigateRight, eGameInput::kMenuSelect})
                    states += static_cast<int32_t>(input.GetAxisAndKeyState(query));
                benchmark::DoNotOptimize(states);
            },
            frame);
    }
    state.counters["vs_input_queries"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
}
BENCHMARK(BM_MainMenuFrame)->UseManualTime();

}  // namespace

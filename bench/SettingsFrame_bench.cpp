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
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "foundation/output/Output.h"
#include "frontend/settings/BindKey.h"
#include "frontend/settings/SettingOptionUI.h"
#include "game/master/GameMaster.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/WidgetInput.h"

namespace {

using namespace QuorvEngine;

// The picker's frame step, reachable from here.
class SteppedPicker : public SettingOptionUI
{
public:
    void Step() { Update(); }
};

struct SettingsScene
{
    std::unique_ptr<CommonTools::IOutput> previousOutput;
    std::unique_ptr<Engine> engine;
    std::vector<SteppedPicker*> pickers;

    SettingsScene()
    {
        previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
        Input::Reset();
        UICamera::ResetState();
        engine = std::make_unique<Engine>();
        BrimorBench::BootGameMaster(*engine);
        Entity* root = Entity::Create("SettingsWindow", engine->entryScene());
        Entity* camera = Entity::Create("UICamera", engine->entryScene());
        camera->transform()->SetParent(root->transform(), false);
        camera->AddComponent<UICamera>();
        for (int32_t i = 0; i < 10; ++i)
        {
            Entity* node = Entity::Create("Picker" + std::to_string(i), engine->entryScene());
            node->transform()->SetParent(root->transform(), false);
            Entity* label = Entity::Create("Label", engine->entryScene());
            label->transform()->SetParent(node->transform(), false);
            label->AddComponent<OmbrelUiLabel>();
            auto* picker = node->AddComponent<SteppedPicker>();
            picker->m_optionText = {"Off", "On"};
            picker->m_usesRaycastDepth = true;
            pickers.push_back(picker);
        }
        engine->Step(1.0f / 30.0f);
        pickers[3]->Highlight(true, true, false);
    }
    ~SettingsScene()
    {
        engine.reset();
        CommonTools::Output::SetInstance(std::move(previousOutput));
    }
};

// A settings panel's frame with ten pickers, one of them selected and no input: every picker casts its
// pointer ray and the selected one reads the menu inputs. vs_input_queries is that frame's time over
// the selected picker's input queries alone (left, right and the horizontal axis); allocations_per_frame
// counts the frame's heap allocations, the ray's hit lists being reused.
void BM_SettingsFrameTenPickers(benchmark::State& state)
{
    SettingsScene scene;
    const InputManager& input = *GameMaster::Instance()->m_inputManager;
    auto frame = [&] {
        for (SteppedPicker* picker : scene.pickers)
            picker->Step();
    };
    frame();
    state.counters["allocations_per_frame"] = BrimorBench::WarmFrameAllocations(frame);
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                int32_t states = static_cast<int32_t>(WidgetInput::InputState(eGameInput::kMenuNavigateLeft, true, true, true)) +
                                 static_cast<int32_t>(WidgetInput::InputState(eGameInput::kMenuNavigateRight, true, true, true));
                float axis = input.GetAxisAndKeyValue(eGameInput::kMenuNavigateX, 1.0f, 0.0f, 0.0f);
                benchmark::DoNotOptimize(states);
                benchmark::DoNotOptimize(axis);
            },
            frame);
    }
    state.counters["vs_input_queries"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
}
BENCHMARK(BM_SettingsFrameTenPickers)->UseManualTime();

// A key-binding row capturing while no key goes down, and while two keys are down in the same frame (a
// full scan of the key table); allocations_per_scan counts the scan's heap allocations.
void BM_KeyCaptureScan(benchmark::State& state)
{
    SettingsScene scene;
    Entity* node = Entity::Create("Row", scene.engine->entryScene());
    auto* row = node->AddComponent<BindKey>();
    row->m_defaultKey = 119;
    row->m_gameInput = {eGameInput::kMovementYPositive};
    row->m_isKeybinding = true;
    Input::script().At(Time::frameCount() + 1).KeyPress(KeyCode::Q).KeyPress(KeyCode::X);
    scene.engine->Step(1.0f / 30.0f);
    row->m_isKeybinding = true;
    state.counters["allocations_per_scan"] = BrimorBench::WarmFrameAllocations([&] { row->Binding(); });
    for (auto _ : state)
    {
        row->Binding();
        benchmark::DoNotOptimize(row->m_isKeybinding);
    }
    state.SetItemsProcessed(state.iterations() * c_keyCodeCount);
}
BENCHMARK(BM_KeyCaptureScan);

}  // namespace

#include <memory>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "ui/input/InputManager.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/input/VirtualKeyboard.h"

namespace {

using namespace QuorvEngine;

// Every bound game input asked once for its state and once for its axis, as the screens, the
// character and the camera ask each frame, with Space and a mouse button down and a touch stick
// deflected; against the same number of bare lookups in a binding map. vs_map_lookups is the queries'
// time over the lookups', from the fastest of each.
void BM_InputStatesOfEveryBoundInput(benchmark::State& state)
{
    Input::Reset();
    UICamera::ResetState();
    JoystickInputManager::ResetForTests();
    VirtualKeyboard::ResetForTests();
    Engine engine;
    InputManager input;
    std::vector<eGameInput> bound;
    std::unordered_map<eGameInput, std::shared_ptr<KeyBinding>> map;
    for (int32_t value = 0; value <= 255; ++value)
        if (const std::shared_ptr<KeyBinding>& binding = input.GetKeyBinding(static_cast<eGameInput>(value)))
        {
            bound.push_back(static_cast<eGameInput>(value));
            map.emplace(static_cast<eGameInput>(value), binding);
        }

    struct Stick : IThumbstick
    {
        eJoystickKey GetHorizontalKey() override { return eJoystickKey::kLeftStickX; }
        float GetHoriztonalAxisValue() override { return 0.4f; }
        eJoystickKey GetVerticalKey() override { return eJoystickKey::kLeftStickY; }
        float GetVerticalAxisValue() override { return -0.2f; }
    } stick;
    JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&stick);
    Input::script().At(1).KeyPress(KeyCode::Space).MousePress(0);
    engine.Step(1.0f / 30.0f);

    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                size_t found = 0;
                for (eGameInput id : bound)
                {
                    auto it = map.find(id);
                    found += it != map.end() ? it->second->m_key.size() : 0;
                    it = map.find(id);
                    found += it != map.end() ? it->second->m_joystick.size() : 0;
                }
                benchmark::DoNotOptimize(found);
            },
            [&] {
                int32_t states = 0;
                float axes = 0.0f;
                for (eGameInput id : bound)
                {
                    states += static_cast<int32_t>(input.GetInputState(id));
                    axes += input.GetAxis(id);
                }
                benchmark::DoNotOptimize(states);
                benchmark::DoNotOptimize(axes);
            });
    }
    JoystickInputManager::Singleton()->UnregisterDigitalThumbstick(&stick);
    JoystickInputManager::ResetForTests();
    VirtualKeyboard::ResetForTests();
    state.counters["vs_map_lookups"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bound.size()));
}
BENCHMARK(BM_InputStatesOfEveryBoundInput)->UseManualTime();

}  // namespace

/*
 * Times one frame of a dialogue screen against the bare input queries that frame makes. The
 * benchmark boots a game master in a fresh engine, builds a choice group and a notice window by
 * hand, and steps the engine twice to settle them. After that it calls the components' Update
 * methods directly, so the rest of the engine's frame stays out of the figures. Output, input,
 * camera and notice state outlive the engine, so they are reset or put back around the run.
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
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "screens/UIJitter.h"
#include "screens/UserInformWindow.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/ChoiceUI.h"
#include "ui/windows/CWindowManager.h"

namespace {

using namespace QuorvEngine;

// Parents the label before adding its component, so the component is created on an entity already
// in its place in the hierarchy.
OmbrelUiLabel* AddLabel(Entity* parent, Scene* scene)
{
    Entity* label = Entity::Create("Label", scene);
    label->transform()->SetParent(parent->transform(), false);
    return label->AddComponent<OmbrelUiLabel>();
}

// A dialogue frame with four options up on their trembling buttons and a player notice showing, no
// input: the selection's direction check, the notice's step and the four trembles, against the five
// input queries those steps make alone (the four directions and the notice's key). vs_input_queries
// is the frame's time over the queries', from the fastest of each; allocations_per_frame counts the
// frame's heap allocations.
void BM_DialogFrameWithFourOptionsAndANotice(benchmark::State& state)
{
    // The previous output is kept here and handed back at the end, so the quiet one lasts for this
    // benchmark alone.
    std::unique_ptr<CommonTools::IOutput> previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    Input::Reset();
    UICamera::ResetState();
    auto engine = std::make_unique<Engine>();
    GameMaster* master = BrimorBench::BootGameMaster(*engine);
    Scene* scene = engine->entryScene();
    // Adds a window manager just when booting has left none, which avoids a second instance.
    if (CWindowManager::Singleton() == nullptr)
        Entity::Create("WindowManager", scene)->AddComponent<CWindowManager>();

    Entity* group = Entity::Create("Choices", scene);
    // Inactive while the slots are filled, so the selection is activated with its four buttons,
    // labels and jitters in place.
    group->SetActive(false);
    auto* selection = group->AddComponent<ChoiceSelectionUI>();
    std::vector<UIJitter*> jitters;
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        Entity* entity = Entity::Create("Choice" + std::to_string(slot), scene);
        entity->transform()->SetParent(group->transform(), false);
        auto* button = entity->AddComponent<ChoiceUI>();
        // The slot number serves twice: cast to the menu direction here and as the index into
        // m_choices below, so slot 2 holds the button whose direction has the value 2.
        button->m_joyButton = static_cast<eInteractMenu>(slot);
        button->m_label = AddLabel(entity, scene);
        // The trembling component sits on the label's entity, not on the button's own.
        button->m_jitter = button->m_label->entity()->AddComponent<UIJitter>();
        jitters.push_back(button->m_jitter.get());
        selection->m_choices[static_cast<size_t>(slot)] = button;
    }
    group->SetActive(true);
    for (int32_t slot = 0; slot < 4; ++slot)
        selection->Button(slot)->Setup("Option " + std::to_string(slot), std::string(), std::string(), false);

    Entity* noticeRoot = Entity::Create(std::string(UserInformWindow::c_windowName), scene);
    auto* notice = noticeRoot->AddComponent<UserInformWindow>();
    Entity* message = Entity::Create("Message", scene);
    message->transform()->SetParent(noticeRoot->transform(), false);
    notice->m_displayButton = message->AddComponent<ButtonTweener>();
    notice->m_displayButton->m_label = AddLabel(message, scene);
    // The key given here is the one the reference queries below; change both together or the ratio
    // compares different work.
    UserInformWindow::ShowInformMessage("[SPACE] Leave", 0.0f, nullptr, eGameInput::kZenMomentBack, nullptr);
    engine->Step(1.0f / 30.0f);
    engine->Step(1.0f / 30.0f);
    // This reference is used by the timed lambda, so the engine has to stay alive until the loop
    // is over.
    const InputManager& input = *master->m_inputManager;

    // One callable serves both the allocation count and the timing, so the two counters describe
    // the same work.
    const auto frame = [&] {
        selection->Update();
        notice->Update();
        for (UIJitter* jitter : jitters)
            jitter->Update();
    };
    // Counted before the timing starts, so the counting adds nothing to the timed runs.
    state.counters["allocations_per_frame"] = BrimorBench::WarmFrameAllocations(frame);

    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                // The states are summed and passed to DoNotOptimize so that the compiler can't
                // drop the queries as unused.
                int32_t states = 0;
                for (eGameInput direction : {eGameInput::kActionUp, eGameInput::kActionRight, eGameInput::kActionDown, eGameInput::kActionLeft})
                    states += static_cast<int32_t>(input.GetInputState(direction, true, true, true));
                states += static_cast<int32_t>(input.GetInputState(eGameInput::kZenMomentBack));
                benchmark::DoNotOptimize(states);
            },
            frame);
    }
    state.counters["vs_input_queries"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    // Teardown order: the notice's statics are cleared while its window still exists, then the
    // engine goes, and the real output returns last, so anything logged during teardown still
    // reaches the quiet one.
    UserInformWindow::ResetStatics();
    engine.reset();
    CommonTools::Output::SetInstance(std::move(previousOutput));
}
BENCHMARK(BM_DialogFrameWithFourOptionsAndANotice)->UseManualTime();

}  // namespace

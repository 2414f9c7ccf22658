// A frame of a version 3 backtalk challenge with its hourglass draining, a split subtitle line and a
// consequence notice up, no input, as a multiple of one component's frame in BM_FrameStep.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BootGameMaster.h"
#include "bench/FrameComponentCost.h"
#include "bench/QuietOutput.h"
#include "bench/WarmFrameAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/master/GameMaster.h"
#include "screens/BacktalkManager.h"
#include "screens/ConsequenceWindow.h"
#include "screens/DialogWindow.h"
#include "screens/SubtitleWindow.h"
#include "story/BacktalkGraphObject.h"
#include "story/BacktalkObject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

namespace {

using namespace QuorvEngine;

// Makes a new entity under parent and returns the component added to it, not the entity. Callers
// that need the entity go back through entity(), as the point sliders do to sit under their
// tables.
template <class T>
T* Widget(Scene* scene, Entity* parent, const std::string& name)
{
    Entity* entity = Entity::Create(name, scene);
    entity->transform()->SetParent(parent->transform(), false);
    return entity->AddComponent<T>();
}

// Builds the three windows by hand, puts a challenge into the backtalk manager, then measures
// whole engine frames. The library may call this several times with different iteration counts, so
// static state is reset at the start and the output restored at the end.
void BM_BacktalkFrame(benchmark::State& state)
{
    // The yardstick is taken before the engine and scene below exist, so their entities can't
    // weigh on it.
    const double perComponent = EngineBench::FrameSecondsPerComponent();
    std::unique_ptr<CommonTools::IOutput> previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    Input::Reset();
    UICamera::ResetState();
    auto engine = std::make_unique<Engine>();
    GameMaster* master = BrimorBench::BootGameMaster(*engine);
    Scene* scene = engine->entryScene();
    // Booting may already have made the window manager; a second one is added only when there is
    // none.
    if (CWindowManager::Singleton() == nullptr)
        Entity::Create("WindowManager", scene)->AddComponent<CWindowManager>();

    Entity* root = Entity::Create(std::string(DialogWindow::c_windowName), scene);
    // The root stays inactive until the version, timer, tables and point sliders are wired, so the
    // window doesn't become active half filled.
    root->SetActive(false);
    auto* window = root->AddComponent<DialogWindow>();
    window->m_btVersion = 3;
    Entity* parent = Entity::Create("Backtalk", scene);
    parent->transform()->SetParent(root->transform(), false);
    window->m_btParent = Ref<Entity>(parent);
    window->m_btTimer = Widget<UISlider>(scene, parent, "Hourglass");
    window->m_btTimerSprite = Widget<UISprite>(scene, parent, "Face");
    window->m_btTimerSprites.emplace_back(Widget<UISprite>(scene, parent, "Timer"));
    window->m_btGreenTable = Widget<UITable>(scene, parent, "Green");
    window->m_btRedTable = Widget<UITable>(scene, parent, "Red");
    for (int32_t i = 0; i < 4; ++i)
    {
        window->m_btGreenPoints.emplace_back(Widget<UISlider>(scene, window->m_btGreenTable->entity(), "G" + std::to_string(i)));
        window->m_btRedPoints.emplace_back(Widget<UISlider>(scene, window->m_btRedTable->entity(), "R" + std::to_string(i)));
    }
    root->SetActive(true);

    Entity* subtitleRoot = Entity::Create(std::string(SubtitleWindow::c_windowName), scene);
    auto* subtitles = subtitleRoot->AddComponent<SubtitleWindow>();
    subtitles->m_speech = Widget<OmbrelUiLabel>(scene, subtitleRoot, "Speech");
    subtitles->m_speech->SetWidth(400);
    subtitles->SplitText("Hold the rope tight while I tie the boat, and mind the gap by the ramp when the tide goes out", 1400.0f, 6.0f, false);
    // A forced line names a key of the shared sheet.
    OmbrelLanguage::LoadCriticalLocalization();
    // The entry goes in after the sheet is loaded and before the override below names its key.
    OmbrelLanguage::AddEntry(OmbrelLanguage::c_globalSheetName, "BENCH_DOCKHAND_TICKET", "Dockhand: No ticket, no ferry.");
    subtitles->ForceOverrideSubtitle("BENCH_DOCKHAND_TICKET");

    Entity* noticeRoot = Entity::Create(std::string(ConsequenceWindow::c_windowName), scene);
    auto* notices = noticeRoot->AddComponent<ConsequenceWindow>();
    notices->m_majorChoice = Ref<Entity>(Entity::Create("Major", scene));
    notices->m_majorChoice->transform()->SetParent(noticeRoot->transform(), false);
    notices->MajorChoiceStarted();

    BrimorData::BacktalkObject data;
    data.DrainRate = 1000.0f;  // the hourglass keeps draining for the whole run
    data.RequiredPoints = 3;
    data.PointsPossible = 5;
    data.SucceedValue = 5.0f;
    data.Opponent = "Dockhand";
    // The challenge points at data and the manager is handed the challenge's address, so both
    // locals must stay alive until ResetBacktalk.
    BrimorData::GraphObjects::BacktalkGraphObject challenge;
    challenge.modeObject = &data;
    // The node has to be current before ChoicesShown, which then acts on this challenge.
    master->m_backtalkManager->SetCurrentBTNode(&challenge);
    master->m_backtalkManager->ChoicesShown();
    // Thirty steps of 1/30 s run one second of game time, keeping the first frames' work out of
    // the figures below.
    for (int32_t i = 0; i < 30; ++i)
        engine->Step(1 / 30.0f);

    // Dividing by 30.0 turns the total over 30 frames into a per-frame figure and keeps the
    // fraction: 45 allocations would read as 1.5.
    state.counters["allocations_per_frame"] = BrimorBench::WarmFrameAllocations([&] { engine->Step(1 / 30.0f); }, 30) / 30.0;
    EngineBench::TimeFramesAgainstComponents(state, *engine, perComponent, 1);
    // Teardown order matters: the manager is reset while the engine and challenge still exist,
    // then the engine goes, and the old output returns last so that messages from teardown still
    // reach the quiet one.
    master->m_backtalkManager->ResetBacktalk();
    engine.reset();
    CommonTools::Output::SetInstance(std::move(previousOutput));
}
BENCHMARK(BM_BacktalkFrame);

}  // namespace

// The debug window's frame step over 12 running timelines (the list, the rows, the labels and the
// warning light) against formatting the 12 time texts alone, side by side in one run; vs_time_texts is
// the step's time over the texts' alone, from the fastest of each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/SideBySide.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
#include "tools/DebugWindow.h"
#include "ui/text/OmbrelUiLabel.h"

using namespace QuorvEngine;

namespace {

// The same constant sizes the scene, the reference loop's work and the item count, so the reported
// rate stays per timeline if it changes.
constexpr int c_timelines = 12;

// Member order matters: engine is declared first, so it exists when the constructor body creates
// entities, and it is destroyed last. The timelines go before it.
struct WindowScene
{
    WindowScene()
    {
        Entity* root = Entity::Create("DebugWindow", engine.entryScene());
        // The root stays inactive until the widget fields are filled, so the window is first
        // activated with its labels, sprites and grid already assigned.
        root->SetActive(false);
        window = root->AddComponent<DebugWindow>();
        auto child = [root](const char* name) {
            Entity* node = Entity::Create(name, root->scene());
            node->transform()->SetParent(root->transform(), false);
            return node;
        };
        window->m_timelineNameLabel = child("Name")->AddComponent<OmbrelUiLabel>();
        window->m_timelineTimeLabel = child("Time")->AddComponent<OmbrelUiLabel>();
        window->m_timelineSpriteHighlight = child("Highlight")->AddComponent<UISprite>();
        Entity* warning = child("Warning");
        window->m_mainCharWarning = warning->AddComponent<UISprite>();
        window->m_mainCharWarningTween = warning->AddComponent<TweenAlpha>();
        window->m_timelineValueGrid = child("Grid")->AddComponent<UIGrid>();
        root->SetActive(true);
        for (int i = 0; i < c_timelines; ++i)
        {
            timelines.push_back(std::make_unique<Timeline>(nullptr));
            timelines.back()->SetTimelineName("Timeline " + std::to_string(i));
            // Just the timeline with i = 4 carries the flag, so one of the 12 gives the warning
            // something to react to.
            timelines.back()->m_modifiesMainCharacter = i == 4;
            // Ownership stays in the vector and the manager gets a raw pointer. Holding each
            // timeline by unique_ptr keeps that address valid when push_back reallocates.
            TimelineManager::RegisterNewTimeline(timelines.back().get());
        }
        // The first build of the list happens here, ahead of the timed loop.
        window->GenerateTimelinesFromActive();
        engine.Step(1.0f / 30.0f);
    }
    // Unregistering runs before the members are destroyed, while each pointer still refers to a
    // live timeline.
    ~WindowScene()
    {
        for (const auto& timeline : timelines)
            TimelineManager::UnregisterTimeline(timeline.get());
    }
    Engine engine;
    DebugWindow* window = nullptr;
    std::vector<std::unique_ptr<Timeline>> timelines;
};

void BM_DebugWindowTimelineStep(benchmark::State& state)
{
    WindowScene scene;
    std::string text;
    text.reserve(32);
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        // The reference goes first and the measured step second; the ratio below relies on that
        // order.
        sideBySide.Run(
            state,
            [&] {
                for (const auto& timeline : scene.timelines)
                {
                    text.clear();
                    fmt::format_to(std::back_inserter(text), "{:.1f}", timeline->CurrentTime());
                    benchmark::DoNotOptimize(text.data());
                }
            },
            [&] {
                scene.window->GenerateTimelinesFromActive();
                benchmark::DoNotOptimize(scene.window->m_currentTimelines.data());
            });
    }
    state.SetItemsProcessed(state.iterations() * c_timelines);
    // A step of 6 us against texts of 2 us would read 3.
    state.counters["vs_time_texts"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
}
BENCHMARK(BM_DebugWindowTimelineStep)->UseManualTime();

}  // namespace

/*
 * Compares the full per-light event update with a minimal loop that evaluates each key and writes
 * its value straight to the light. Both run over the same lights, events and curves at the same
 * time value, so the ratio shows what the event handling and weight bookkeeping cost. The global
 * schema is swapped for a freshly built one before any light or key is made, and the earlier one
 * is put back at the end.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/PBLSchema.h"
#include "storydata/KeyframeEvent.h"
#include "storydata/LightInstance.h"
#include "timeline/AnimCurveData.h"
#include "timeline/FloatKeys.h"
#include "timeline/SceneObjectFrameUpdater.h"

namespace {

using DataEditor::KeyframeEvent;
using DataEditor::Keyframe::FloatKeys;
using DataEditor::Keyframe::KeyedProperty;

// One tick of 100 enabled lights with 10 keyed events each (two events on each of five float
// properties, so every property folds two values and goes through the key-weight books), against the
// bare evaluate-and-write of the same 1,000 keyed properties through the resolved ids. vs_bare is the
// tick's time over the bare pass's, from the fastest of each.
void BM_SceneObjectTick(benchmark::State& state)
{
    auto saved = std::move(ProtoBufLike::PBLSchema::s_globalSchema);
    ProtoBufLike::PBLSchema::s_globalSchema = ProtoBufLike::PBLGameSchema::Build();
    const char* properties[] = {"range", "intensity", "angle", "shadowStrength", "shadowBias"};
    std::vector<std::unique_ptr<PlotloomData::LightInstance>> lights;
    std::vector<SceneObjectFrameUpdater::EventList> lists(100);
    std::vector<FloatKeys*> keys;
    for (size_t i = 0; i < lists.size(); ++i)
    {
        lights.push_back(std::make_unique<PlotloomData::LightInstance>());
        lights.back()->InitEnabled(true);
        for (int32_t e = 0; e < 10; ++e)
        {
            auto event = std::make_unique<KeyframeEvent>();
            // Far longer than the times used below, which stay under 2.
            event->duration = 1000.0f;
            event->SetOwner(lights.back().get());
            event->SetBlend(0.5f);
            auto kp = std::make_unique<FloatKeys>();
            kp->fVal = std::make_unique<DataEditor::AnimCurveData>();
            kp->fVal->xScale = 2.0f;
            // Three curve points, each with its own row of four coefficients.
            kp->fVal->fx1 = {0.0f, 0.5f, 1.0f};
            kp->fVal->fCoeff = {{0, 0, 2, 0}, {0, 0, -2, 1}, {0, 0, 0, 0}};
            kp->SetOwnerEvent(event.get());
            // Events 0 and 5 both key "range", 1 and 6 "intensity", and so on, which gives each
            // property its two values.
            kp->SetProperty(properties[e % 5]);
            kp->PostCreate();
            // The raw pointer is taken before ownership moves to the event. It stays valid because
            // moving a unique_ptr does not move the object, and the lists keep the events alive
            // throughout the run.
            keys.push_back(kp.get());
            // AddKeyedProperty is given an lvalue of the base pointer type, so the key is first
            // moved into a variable of that type.
            std::unique_ptr<KeyedProperty> owned = std::move(kp);
            event->AddKeyedProperty(owned);
            lists[i].push_back(std::move(event));
        }
    }
    KeyedProperty::KPValue value;
    BrimorBench::SideBySide sideBySide;
    float time = 0.0f;
    for (auto _ : state)
    {
        const float previous = time;
        // Advances by 0.01 and starts again at 0 once 1.9 is reached; on that iteration the
        // previous time is greater than the current one.
        time = time >= 1.9f ? 0.0f : time + 0.01f;
        sideBySide.Run(
            state,
            [&] {
                for (FloatKeys* kp : keys)
                {
                    // No weights here: where two events key one property, the second write simply
                    // replaces the first.
                    value.m_float = kp->GetFloatFrame(time, 1.0f);
                    value.Set(kp, kp->ownerEvent()->owner());
                }
                benchmark::ClobberMemory();
            },
            [&] {
                for (size_t i = 0; i < lists.size(); ++i)
                {
                    // The weight books are per light: reset before its events are applied,
                    // committed after the last of them.
                    lights[i]->ResetRemainingKeyWeightPerProperty();
                    SceneObjectFrameUpdater::ApplyEventValues(time, previous, false, lights[i].get(), &lists[i], true);
                    lights[i]->CommitRemainingKeyWeightPerProperty();
                }
                benchmark::ClobberMemory();
            });
    }
    state.counters["vs_bare"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    // 100 lights with 10 keys each make 1,000 items per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
    ProtoBufLike::PBLSchema::s_globalSchema = std::move(saved);
}
BENCHMARK(BM_SceneObjectTick)->UseManualTime();

}  // namespace

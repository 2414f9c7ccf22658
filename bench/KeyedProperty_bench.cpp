#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/PBLSchema.h"
#include "storydata/DialogEvent.h"
#include "timeline/AnimCurveData.h"
#include "timeline/FloatKeys.h"

namespace {

using DataEditor::Keyframe::FloatKeys;
using DataEditor::Keyframe::KeyedProperty;

// 5,000 keyed volumes over 50 dialogue events, evaluated and written through the resolved ids, against
// a plain loop that evaluates the same curves and stores the values straight into the same members:
// both sides do the curve work inside their timing, so vs_plain is what writing through a keyed
// property adds. It is the keyed pass's time over the plain loop's, from the fastest of each.
void BM_KeyedPropertyPass(benchmark::State& state)
{
    auto saved = std::move(ProtoBufLike::PBLSchema::s_globalSchema);
    ProtoBufLike::PBLSchema::s_globalSchema = ProtoBufLike::PBLGameSchema::Build();
    std::vector<PlotloomData::DialogEvent> events(50);
    std::vector<std::unique_ptr<FloatKeys>> keys;
    for (size_t i = 0; i < 5000; ++i) {
        auto kp = std::make_unique<FloatKeys>();
        kp->SetOwnerEvent(&events[i % events.size()]);
        kp->SetProperty("volume");
        kp->fVal = std::make_unique<DataEditor::AnimCurveData>();
        kp->fVal->xScale = 2.0f;
        kp->fVal->fx1 = {0.0f, 0.5f, 1.0f};
        kp->fVal->fCoeff = {{0, 0, 2, 0}, {0, 0, -2, 1}, {0, 0, 0, 0}};
        kp->PostCreate();
        keys.push_back(std::move(kp));
    }
    KeyedProperty::KPValue value;
    BrimorBench::SideBySide sideBySide;
    float time = 0.0f;
    for (auto _ : state) {
        time = time >= 1.9f ? 0.0f : time + 0.01f;
        sideBySide.Run(
            state,
            [&] {
                for (size_t i = 0; i < keys.size(); ++i)
                    events[i % events.size()].volume = keys[i]->GetFloatFrame(time, 1.0f);
                benchmark::ClobberMemory();
            },
            [&] {
                for (const std::unique_ptr<FloatKeys>& kp : keys) {
                    value.m_float = kp->GetFloatFrame(time, 1.0f);
                    value.Set(kp.get(), kp->ownerEvent());
                }
                benchmark::ClobberMemory();
            });
    }
    state.counters["vs_plain"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    ProtoBufLike::PBLSchema::s_globalSchema = std::move(saved);
}
BENCHMARK(BM_KeyedPropertyPass)->UseManualTime();

}  // namespace

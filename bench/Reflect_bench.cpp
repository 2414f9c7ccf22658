#include <benchmark/benchmark.h>

#include "engine/reflect/TypeRegistry.h"

namespace {

// A keyed-property target: one animated float among a few other members.
class BenchTarget : public QuorvEngine::Reflected
{
    QUORV_TYPE(BenchTarget, QuorvEngine::Reflected)

public:
    int32_t id = 0;
    std::string label;
    float intensity = 0.0f;
    QuorvEngine::Vector3 offset;
};

}  // namespace

QUORV_REGISTER_TYPE(BenchTarget, "Bench.BenchTarget", QuorvEngine::Reflected)
{
    type.Field("id", &BenchTarget::id);
    type.Field("label", &BenchTarget::label);
    type.Field("intensity", &BenchTarget::intensity);
    type.Field("offset", &BenchTarget::offset);
}

// The per-frame path of the name-based setters: member looked up by name, double value converted.
static void BM_SetFloatMemberByName(benchmark::State& state)
{
    BenchTarget target;
    double value = 0.0;
    for (auto _ : state)
    {
        const QuorvEngine::MemberInfo* member = target.GetType().FindMember("intensity");
        bool ok = member->Set(target, QuorvEngine::Value(value));
        benchmark::DoNotOptimize(ok);
        value += 0.25;
    }
    benchmark::DoNotOptimize(target.intensity);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetFloatMemberByName);

// The same with the member already in hand, as a caller holding the descriptor does.
static void BM_SetFloatMemberHeld(benchmark::State& state)
{
    BenchTarget target;
    const QuorvEngine::MemberInfo* member = target.GetType().FindMember("intensity");
    double value = 0.0;
    for (auto _ : state)
    {
        bool ok = member->Set(target, QuorvEngine::Value(value));
        benchmark::DoNotOptimize(ok);
        value += 0.25;
    }
    benchmark::DoNotOptimize(target.intensity);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetFloatMemberHeld);

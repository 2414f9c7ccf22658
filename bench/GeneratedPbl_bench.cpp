// Reading a story project through the generated PBL reader: a project of a few megabytes with tens of
// thousands of objects (scene objects with keyable properties and event tracks, groups, keyed curves),
// written with the game's schema and read back into registered objects.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/QuietOutput.h"
#include "bench/StoryProject.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/IOutput.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/PBLDeserializer.h"

namespace GeneratedPblBench {

struct Fixture {
    std::vector<uint8_t> bytes;
    int64_t objects = 0;
};

// The shared story project, written with the game's schema.
const Fixture& GetFixture()
{
    static const Fixture s_fixture = [] {
        CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
        Fixture fixture;
        const std::unique_ptr<DataEditor::ProjectObject> project = BrimorBench::MakeStoryProject(fixture.objects);
        fixture.bytes = BrimorBench::StoryProjectPbl(*project);
        DataEditor::EditableDataObjectManager::Clear();
        return fixture;
    }();
    return s_fixture;
}

void BM_GeneratedReaderProject(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    for (auto _ : state) {
        std::unique_ptr<QuorvEngine::Reflected> project = ProtoBufLike::PBLDeserializer::DeserializeFromBytes(fixture.bytes);
        if (project == nullptr) {
            state.SkipWithError("the project did not read");
            break;
        }
        benchmark::DoNotOptimize(project.get());
        state.PauseTiming();
        project.reset();
        DataEditor::EditableDataObjectManager::Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fixture.bytes.size()));
    state.SetItemsProcessed(state.iterations() * fixture.objects);
    state.counters["file_MB"] = static_cast<double>(fixture.bytes.size()) / 1e6;
    state.counters["objects"] = static_cast<double>(fixture.objects);
}
BENCHMARK(BM_GeneratedReaderProject)->Unit(benchmark::kMillisecond);

}  // namespace GeneratedPblBench

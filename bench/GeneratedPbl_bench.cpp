// Reading a story project through the generated PBL reader: a project of a few megabytes with tens of
// thousands of objects (scene objects with keyable properties and event tracks, groups, keyed curves),
// written with the game's schema and read back into registered objects.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/QuietOutput.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/IOutput.h"
#include "foundation/output/Output.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/ProtoWriter.h"

namespace GeneratedPblBench {

struct Fixture {
    std::vector<uint8_t> bytes;
    int64_t objects = 0;
};

std::string Id(int64_t n)
{
    return "5e1c0b7a-2d44-4f3e-8b9c-" + std::to_string(100000000000 + n);
}

// 100 groups of 150 scene objects, each with a keyable property and two event tracks, and a float curve
// per group: about 60,000 objects.
const Fixture& GetFixture()
{
    static const Fixture s_fixture = [] {
        CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
        Fixture fixture;
        const std::unique_ptr<ProtoBufLike::PBLSchema> schema = ProtoBufLike::PBLGameSchema::Build();
        DataEditor::ProjectObject project;
        project.uniqueId = Id(fixture.objects++);
        project.nodeName = "Episode";
        for (int g = 0; g < 100; ++g) {
            auto group = std::make_unique<EngineData::ObjectGroup>();
            group->uniqueId = Id(fixture.objects++);
            group->nodeName = "Group " + std::to_string(g);
            for (int s = 0; s < 150; ++s) {
                auto scene = std::make_unique<DataEditor::SceneObject>();
                scene->uniqueId = Id(fixture.objects++);
                scene->nodeName = "Prop " + std::to_string(g) + "." + std::to_string(s);
                scene->SetLocalPosition(QuorvEngine::Vector3(static_cast<float>(s), 0.5f, static_cast<float>(g)));
                scene->SetLocalRotation(QuorvEngine::Quaternion(0.0f, 0.7071f, 0.0f, 0.7071f));
                scene->SetActive(s % 3 != 0);
                auto value = std::make_unique<DataEditor::KeyablePropertyValue>();
                value->SetClassName("LightComponent");
                value->SetPropertyName("intensity");
                value->propertyValue = QuorvEngine::Value(static_cast<float>(s) * 0.1f);
                scene->keyablePropertiesValues["intensity"] = std::move(value);
                ++fixture.objects;
                for (int t = 0; t < 2; ++t) {
                    auto track = std::make_unique<DataEditor::SceneObjectEventTrack>();
                    track->uniqueId = Id(fixture.objects++);
                    track->index = t;
                    scene->eventTracks.push_back(std::move(track));
                }
                group->m_children.push_back(std::move(scene));
            }
            auto keys = std::make_unique<DataEditor::Keyframe::FloatKeys>();
            keys->uniqueId = Id(fixture.objects++);
            keys->SetProperty("intensity");
            keys->fVal = std::make_unique<DataEditor::AnimCurveData>();
            keys->fVal->xScale = 10.0f;
            for (int k = 0; k < 32; ++k) {
                keys->fVal->fCoeff.emplace_back(0.0f, 0.1f * static_cast<float>(k), 1.0f, 2.0f);
                keys->fVal->fx1.push_back(static_cast<float>(k) / 32.0f);
            }
            ++fixture.objects;
            auto holder = std::make_unique<DataEditor::KeyablePropertyValue>();
            holder->propertyValue = QuorvEngine::Value::FromOwned(std::move(keys));
            dynamic_cast<DataEditor::SceneObject&>(*group->m_children[0]).keyablePropertiesValues["curve"] = std::move(holder);
            ++fixture.objects;
            project.m_children.push_back(std::move(group));
        }
        fixture.bytes = ProtoBufLike::ProtoWriter::SerializeToBytes(*schema, project, project.GetType()).value();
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

// One slot save of a game state of about 1 MB of JSON, from the request until the save system is idle
// again, against one bare JSON write of the same model. whole_vs_json is the whole save's time over
// the bare write's; main_vs_json the main thread's share of it (the request and every frame step of
// the save, without the waits for the background serializer and the disk, which run beside the
// frames) over the same.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BootGameMaster.h"
#include "bench/QuietOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileStream.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/json/KZ_AsyncSerializer.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "save/GameDataSaveManager.h"
#include "story/GameStateManager.h"
#include "story/StoryExport.h"
#include "timeline/TimelineManager.h"
#include "ui/windows/CWindowManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

void BM_SlotSaveOfAOneMegabyteState(benchmark::State& state)
{
    auto previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brimor-slot-save-bench";
    std::filesystem::create_directories(folder);
    QuorvEngine::Application::SetPersistentDataPath(folder.string());
    {
        // Outlives the engine, whose model points into it.
        StoryExport story;
        QuorvEngine::Engine engine;
        GameMaster* master = BrimorBench::BootGameMaster(engine);
        engine.Step(1 / 30.0f);
        GameDataSaveManager* saves = master != nullptr ? master->m_saveManager.get() : nullptr;
        GameStateManager* manager = master != nullptr ? master->m_gameStateManager.get() : nullptr;
        if (saves == nullptr || manager == nullptr)
        {
            state.SkipWithError("no save system");
            return;
        }
        for (int32_t i = 0; i < 6000; ++i)
        {
            auto variable = std::make_unique<StoryVariable>();
            variable->nodeName = "bench_variable_" + std::to_string(i);
            variable->objectName = variable->nodeName;
            variable->initialValue = i;
            story.variables.push_back(std::move(variable));
        }
        story.Init();
        if (!manager->m_currentModel)
            manager->m_currentModel = std::make_unique<GameStateModel>();
        GameStateModel* model = manager->m_currentModel.get();
        model->Bind(&story);
        CWindowManager::s_uiSceneLoaded.Invoke();
        // The start-up's saves (the first preferences, slot 0 and its backup) and the pause after them,
        // each frame after the background threads are done, as the headless game runs.
        auto settle = [&] {
            for (int32_t frame = 0, idle = 0; frame < 600 && idle < 90; ++frame)
            {
                KZ_AsyncSerializer::WaitForIdle();
                QuorvEngine::FileStream::WaitForIdle();
                engine.Step(1 / 30.0f);
                idle = saves->IsInitialized() && !saves->IsProcessingOperation() ? idle + 1 : 0;
            }
        };
        settle();

        const std::string json = DataEditor::JsonSerializer::SerializeObject(*model, DataEditor::JsonFormat::kStreamlined);
        double fastestJson = 1e9;
        double fastestWhole = 1e9;
        double fastestMain = 1e9;
        for (auto _ : state)
        {
            const Clock::time_point jsonStart = Clock::now();
            benchmark::DoNotOptimize(DataEditor::JsonSerializer::SerializeObject(*model, DataEditor::JsonFormat::kStreamlined));
            const Clock::time_point start = Clock::now();
            fastestJson = std::min(fastestJson, Seconds(jsonStart, start));
            double main = 0.0;
            if (!saves->SaveToSlot(0))
            {
                state.SkipWithError("the save was refused");
                break;
            }
            main += Seconds(start, Clock::now());
            while (saves->IsReadingOrWriting())
            {
                // A frame's time passes between steps: the worker and the disk get theirs.
                KZ_AsyncSerializer::WaitForIdle();
                QuorvEngine::FileStream::WaitForIdle();
                const Clock::time_point step = Clock::now();
                engine.Step(1 / 30.0f);
                main += Seconds(step, Clock::now());
            }
            const double whole = Seconds(start, Clock::now());
            state.SetIterationTime(whole);
            fastestWhole = std::min(fastestWhole, whole);
            fastestMain = std::min(fastestMain, main);
            engine.Step(1 / 30.0f);
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
        state.counters["json_bytes"] = static_cast<double>(json.size());
        state.counters["whole_vs_json"] = fastestWhole / fastestJson;
        state.counters["main_vs_json"] = fastestMain / fastestJson;
        model->Bind(nullptr);
    }
    DataEditor::EditableDataObjectManager::Clear();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    CommonTools::Output::SetInstance(std::move(previousOutput));
}
BENCHMARK(BM_SlotSaveOfAOneMegabyteState)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The developer tools' message paths, as ratios against the simplest thing that does the same work:
// the log collector's bounded window at its limit against an unbounded text that only grows, and four
// threads writing into the output queue against four threads writing into a bare mutex-guarded queue.

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/LogMessages.h"
#include "tools/LogCollector.h"
#include "tools/OutputManager.h"

namespace ToolsOutputBench {

constexpr int c_entriesPerRun = 2000;

// at_limit_vs_unbounded: the collector's appends per second, its window full, over plain appends.
void BM_LogAppendsAtTheLimit(benchmark::State& state)
{
    QuorvEngine::Engine engine;
    auto* collector = QuorvEngine::Entity::Create("Logs", engine.entryScene())->AddComponent<LogCollector>();
    const std::string message(120, 'm');
    // Fill the window once, outside the timing.
    while (collector->Logs().value_or(std::string()).size() < static_cast<size_t>(LogCollector::MaxAmountOfCharacters))
        collector->HandleLog(message, "", QuorvEngine::LogMessageType::Log);
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        std::string unbounded;
        sideBySide.Run(
            state,
            [&] {
                for (int i = 0; i < c_entriesPerRun; ++i)
                    unbounded.append("Log").append("\r\n").append(message).append("").append("\r\n");
            },
            [&] {
                for (int i = 0; i < c_entriesPerRun; ++i)
                    collector->HandleLog(message, "", QuorvEngine::LogMessageType::Log);
            });
        benchmark::DoNotOptimize(unbounded.data());
    }
    state.SetItemsProcessed(state.iterations() * c_entriesPerRun);
    state.counters["at_limit_vs_unbounded"] = sideBySide.fastestTheirs() / sideBySide.fastestOurs();
}
BENCHMARK(BM_LogAppendsAtTheLimit)->UseManualTime();

constexpr int c_threads = 4;
constexpr int c_messagesPerThread = 500;

// four_threads_vs_bare_queue: messages per second through the output queue (written on four threads,
// then handed over) over the same messages pushed into a bare mutex-guarded vector and swapped out.
void BM_OutputQueueFourThreads(benchmark::State& state)
{
    QuorvEngine::Engine engine;
    auto* manager = QuorvEngine::Entity::Create("Output", engine.entryScene())->AddComponent<OutputManager>();
    std::mutex bareLock;
    std::vector<OutputMessage> bare;
    std::vector<OutputMessage> bareTaken;
    const std::string text(60, 't');
    auto writeAll = [](auto&& write) {
        std::vector<std::thread> threads;
        for (int t = 0; t < c_threads; ++t)
            threads.emplace_back([&write] {
                for (int i = 0; i < c_messagesPerThread; ++i)
                    write();
            });
        for (std::thread& thread : threads)
            thread.join();
    };
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                writeAll([&] {
                    OutputMessage message{MsgType::kMsg, text};
                    std::lock_guard<std::mutex> lock(bareLock);
                    bare.push_back(std::move(message));
                });
                {
                    std::lock_guard<std::mutex> lock(bareLock);
                    bareTaken.swap(bare);
                }
                bareTaken.clear();
            },
            [&] {
                writeAll([&] { manager->Msg(text, true); });
                manager->DeliverQueuedMessages();
            });
    }
    state.SetItemsProcessed(state.iterations() * c_threads * c_messagesPerThread);
    state.counters["four_threads_vs_bare_queue"] = sideBySide.fastestTheirs() / sideBySide.fastestOurs();
}
BENCHMARK(BM_OutputQueueFourThreads)->UseManualTime();

}  // namespace ToolsOutputBench

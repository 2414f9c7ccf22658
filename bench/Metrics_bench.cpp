// The metric buffers: adding one metric (its JSON line made, appended to the buffer file and flushed)
// against fwrite and fflush of the same line; and the batch of a full 32 KB buffer file (read, each
// line checked, joined) against reading the file's bytes. Each iteration times theirs then ours back to
// back (SideBySide); speed_vs_* is ours as a fraction of theirs, from the fastest of each.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "online/client/FileStreamMetricBuffer.h"
#include "online/client/Metric.h"
#include "online/client/MetricConverter.h"

namespace {

// A scratch folder for the run, removed with it.
struct Scratch
{
    Scratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "brimor-metrics-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            folder = pattern;
    }
    ~Scratch()
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    std::string folder;
};

Kelvane::Metric SampleMetric()
{
    Kelvane::Metric metric("Boundary");
    metric.SetProperty("s_scene", "E1_S01_A");
    metric.SetProperty("s_checkpoint", "HarbourSteps");
    metric.SetProperty("f_choice", 2.0);
    metric.SetProperty("i32__GTime", 4200);
    metric.SetProperty("f__Progress", 0.25f);
    metric.SetProperty("s__Zone", "Harbour");
    metric.SetProperty("s__XYZ", "1.5,2,-3.25");
    metric.SetProperty("b__SavedToFile", true);
    metric.SetProperty("i32__STime", "123456");
    return metric;
}

void BM_MetricAddAgainstFwriteFflush(benchmark::State& state)
{
    Scratch scratch;
    const Kelvane::Metric metric = SampleMetric();
    const std::string line = metric.ToJSON();
    Kelvane::FileStreamMetricBuffer buffer(scratch.folder, "ours.dat", INT32_MAX);
    std::FILE* theirs = std::fopen((scratch.folder + "/theirs.dat").c_str(), "a+b");
    if (!buffer.IsOpen() || theirs == nullptr)
    {
        state.SkipWithError("no scratch files");
        return;
    }
    BrimorBench::SideBySide sideBySide;
    std::string json;
    int64_t count = 0;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                std::fwrite(line.data(), 1, line.size(), theirs);
                std::fputc('\n', theirs);
                std::fflush(theirs);
            },
            [&] {
                json.clear();
                Kelvane::MetricConverter::WriteJson(json, metric);
                buffer.AddMetric(json);
            });
        // Both files start again now and then, so the run does not fill the disk.
        if (++count % 4096 == 0)
        {
            buffer.ClearBuffer();
            std::fflush(theirs);
            if (::ftruncate(::fileno(theirs), 0) != 0)
                state.SkipWithError("cannot truncate");
        }
    }
    std::fclose(theirs);
    state.SetBytesProcessed(static_cast<int64_t>(line.size() + 1) * state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["speed_vs_fwrite_fflush"] = sideBySide.fastestTheirs() / sideBySide.fastestOurs();
}
BENCHMARK(BM_MetricAddAgainstFwriteFflush)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MetricBatchFromAFullBufferAgainstReadingItsBytes(benchmark::State& state)
{
    Scratch scratch;
    const std::string line = SampleMetric().ToJSON();
    Kelvane::FileStreamMetricBuffer buffer(scratch.folder, "full.dat", 32768);
    while (buffer.GetLength() + static_cast<int64_t>(line.size()) <= 32768)
        buffer.AddMetric(line);
    const int64_t length = buffer.GetLength();
    std::FILE* theirs = std::fopen((scratch.folder + "/full.dat").c_str(), "rb");
    if (theirs == nullptr)
    {
        state.SkipWithError("no scratch file");
        return;
    }
    BrimorBench::SideBySide sideBySide;
    std::string bytes;
    std::string batch;
    for (auto _ : state)
    {
        sideBySide.Run(
            state,
            [&] {
                std::rewind(theirs);
                bytes.resize(static_cast<size_t>(length));
                benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), theirs));
            },
            [&] { benchmark::DoNotOptimize(buffer.GetSerializedMetrics(batch)); });
    }
    std::fclose(theirs);
    state.SetBytesProcessed(length * state.iterations());
    state.counters["speed_vs_read"] = sideBySide.fastestTheirs() / sideBySide.fastestOurs();
}
BENCHMARK(BM_MetricBatchFromAFullBufferAgainstReadingItsBytes)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

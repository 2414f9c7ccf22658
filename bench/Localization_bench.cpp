/*
 * Times single text lookups by key once a generated sheet has been loaded from disk. Setup writes
 * the sheet into a temporary folder, points the application at it and loads it through the normal
 * localization path. The timed loop then walks a prepared list of keys, so building key strings is
 * not measured.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/content/SheetWriter.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "foundation/text/OmbrelLanguage.h"

using namespace QuorvEngine;

namespace {

constexpr int32_t c_keyCount = 4000;

std::string Key(int32_t i) { return "GLOBAL_CODE_ENTRY_" + std::to_string(i); }

// Lookups by key over a global sheet of a few thousand entries, the way every label asks.
void BM_OmbrelLanguageGet(benchmark::State& state)
{
    const std::string folder = (std::filesystem::temp_directory_path() / "brimor-localization-bench").string();
    std::vector<BrimorContent::SheetEntry> entries;
    for (int32_t i = 0; i < c_keyCount; ++i)
        entries.push_back({Key(i), "The text of entry number " + std::to_string(i)});
    std::vector<uint8_t> bytes;
    std::string error;
    // The steps run in order and stop at the first failure, since the file needs its folder to
    // exist.
    if (!BrimorContent::WriteSheet(entries, bytes, error) || !FileSystem::CreateDirectory(folder + "/Localization/EN") ||
        !FileSystem::WriteAllBytes(folder + "/Localization/EN/global.lsb", bytes))
    {
        state.SkipWithError(("cannot write the sheet: " + error).c_str());
        return;
    }
    Debug::SetLogEnabled(false);
    Application::SetStreamingAssetsPath(folder);
    Application::SetSystemLanguage(SystemLanguage::English);
    // The path and language are set before the load, and English matches the EN folder written
    // above.
    OmbrelLanguage::ResetForTests();
    OmbrelLanguage::LoadCriticalLocalization();

    // Mixed-case keys, as callers write them, so the upper-casing is part of the cost.
    std::vector<std::string> keys;
    // Odd entries are lower case, so index 3 asks for global_code_entry_3.
    for (int32_t i = 0; i < c_keyCount; ++i)
        keys.push_back(i % 2 == 0 ? Key(i) : "global_code_entry_" + std::to_string(i));
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(OmbrelLanguage::Get(keys[next]));
        // Wraps from 3999 to 0 by comparison, which spares the timed loop a division.
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());

    OmbrelLanguage::ResetForTests();
    Debug::Reset();
    FileSystem::DeleteDirectory(folder, true);
}
BENCHMARK(BM_OmbrelLanguageGet);

}  // namespace

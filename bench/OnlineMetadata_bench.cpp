// The online client's service description read over a reply of 500 function imports, against
// simdjson's bare parse of the same text. Each iteration times a bare parse and then a parse followed
// by the description read, back to back, so a shared machine's changing load falls on both alike;
// speed_vs_parse is the whole read's speed as a fraction of the bare parse's, from the fastest of each.

#include <algorithm>
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include <simdjson.h>

#include "online/client/Metadata.h"

namespace {

std::string DescriptionText(int imports)
{
    std::string text = R"({"d":{"Host":"bench","ClientCountryCode":"GB","ClientCityName":"Hollowmere","ClientRegionCode":"HM",)"
                       R"("ServerTime":1767225600000,"AcceptEncoding":"gzip, deflate","ClientMetricsPruneNames":"A,B",)"
                       R"("Metadata":{"DataServiceVersion":"2.0","Schemas":[{"Namespace":"Bench","EntityContainers":[)"
                       R"({"Name":"Services","IsDefaultEntityContainer":true,"FunctionImports":[)";
    for (int i = 0; i < imports; ++i)
    {
        if (i > 0)
            text += ',';
        text += R"({"Name":"Operation)" + std::to_string(i) + R"(","ReturnType":"Edm.String","HttpMethod":")" +
                (i % 3 == 0 ? "POST" : "GET") + R"(","AuthPolicy":")" + (i % 2 == 0 ? "Policy.PUBLIC" : "Policy.GAME") +
                R"(","EntitySet":"Set","Pacing":0,"Parameters":[{"Name":"s_uid","Type":"Edm.String","Mode":"In"}]})";
    }
    text += "]}]}]}}}";
    return text;
}

void BM_OnlineMetadataParseAgainstParse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string text = DescriptionText(500);
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    double fastestParse = 1e9;
    double fastestRead = 1e9;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        simdjson::dom::element parsed;
        auto error = parser.parse(padded).get(parsed);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(parsed);
        const Clock::time_point parsedAt = Clock::now();
        simdjson::dom::element body;
        Kelvane::Metadata metadata;
        const bool read = parser.parse(padded).get(body) == simdjson::SUCCESS && metadata.Parse(&body);
        benchmark::DoNotOptimize(metadata);
        const Clock::time_point readAt = Clock::now();
        if (!read || metadata.OperationCount() != 500)
        {
            state.SkipWithError("the description read does not hold the 500 operations");
            return;
        }
        const double parseSeconds = std::chrono::duration<double>(parsedAt - start).count();
        const double readSeconds = std::chrono::duration<double>(readAt - parsedAt).count();
        fastestParse = std::min(fastestParse, parseSeconds);
        fastestRead = std::min(fastestRead, readSeconds);
        state.SetIterationTime(readSeconds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
    state.SetItemsProcessed(500 * state.iterations());
    state.counters["speed_vs_parse"] = fastestParse / fastestRead;
}
BENCHMARK(BM_OnlineMetadataParseAgainstParse)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

#include "online/client/MetricAppender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>

#include "online/client/IOUtils.h"
#include "online/client/Metric.h"
#include "online/client/MetricConverter.h"
#include "online/client/OSClock.h"
#include "tests/online/client/OnlineTestSupport.h"

using namespace Kelvane;
using namespace OnlineTest;

namespace {

constexpr int64_t c_now = 1767225600000;

class MetricAppenderTest : public OnlineClientTest
{
protected:
    void SetUp() override
    {
        OnlineClientTest::SetUp();
        // The lambda holds a pointer to the fixture and reads now at each call, so a test moves
        // time by adding to now. Running frames does not move it.
        OSClock::SetTimeSource([this] { return now; });
    }
    void TearDown() override
    {
        // The base fixture is torn down while the clock still answers. After that the time source
        // has to go, as its pointer to this fixture would dangle once the test object is
        // destroyed.
        OnlineClientTest::TearDown();
        OSClock::SetTimeSource(nullptr);
        std::error_code error;
        // The folder is set by UseFiles alone; in the other tests it is empty and there is nothing
        // to remove.
        if (!folder.empty())
            std::filesystem::remove_all(folder, error);
    }

    // Looked up anew on each call, so it also reaches the appender that exists after ResetForTests
    // in the restart test.
    MetricAppender& appender() { return *suite().MetricAppender(); }

    // The "AddMetrics" requests the transport was given, by body.
    std::vector<std::string> SentBatches() const
    {
        std::vector<std::string> batches;
        // A request counts once it is started, answered or not, so a test can look at a batch
        // straight after Flush. The tests take back() as the latest batch.
        for (const auto& request : fake->started())
            if (request->url().find("/mobile/AddMetrics") != std::string::npos)
                batches.emplace_back(request->uploadBytes().begin(), request->uploadBytes().end());
        return batches;
    }
    // Answers the pending batch and runs frames until the appender has dealt with it, so its
    // effect on the buffers is in place on return. A failed ASSERT in here ends this helper, not
    // the calling test.
    void Answer(int64_t status)
    {
        fake->Respond("*/mobile/AddMetrics", status, status == 200 ? FixtureBody("AddMetrics.json") : std::string("{}"));
        ASSERT_TRUE(FramesUntil([&] { return !appender().IsSendingMetrics(); }));
    }

    // Call it before StartUp. The restart test relies on the folder and both names staying the
    // same, so that the second run finds the metrics of the first.
    void UseFiles()
    {
        // mkdtemp writes its own ending over the X's, so the pattern must be a writable string;
        // afterwards it holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "brimor-metrics-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        config.metrics = MetricConfig(folder, "metricsStorage1.dat", folder, "metricsStorage2.dat", 32768);
    }

    int64_t now = c_now;
    std::string folder;
};

}  // namespace

TEST_F(MetricAppenderTest, OneMetricsJsonIsWrittenWholeWithTheDefaultsInOrder)
{
    ASSERT_TRUE(StartUp());
    Metric metric("Boundary");
    EXPECT_TRUE(metric.SetProperty("s_scene", "Harbour \"Steps\""));
    EXPECT_TRUE(metric.SetProperty("f_choice", 2.5));
    EXPECT_FALSE(metric.SetProperty("s_scene", "again")) << "a present name is refused";
    EXPECT_FALSE(metric.SetProperty("s_empty", ""));
    EXPECT_FALSE(metric.SetProperty("", 3));
    ASSERT_TRUE(appender().AddMetric(metric));
    appender().Flush();
    const std::vector<std::string> batches = SentBatches();
    // The metric's own attributes come first in the order they were added, and the defaults follow
    // from i32__GTime on. A batch is an array even for one metric, and i32__STime is the text "0",
    // not a number.
    ASSERT_EQ(batches.size(), 1u);
    // Session clock and server time come from the test's clock: no time has passed since start-up.
    EXPECT_EQ(batches[0], "[{\"s__Name\":\"Boundary\",\"i32__Priority\":0,\"i32__SeqNum\":1,\"s__UUID\":\"" + metric.GetUUID() +
                              "\",\"s_scene\":\"Harbour \\\"Steps\\\"\",\"f_choice\":2.5,\"i32__GTime\":4200,\"f__Progress\":0.25,"
                              "\"s__Zone\":\"Harbour\",\"s__XYZ\":\"1.5,2,-3.25\",\"i64__TimeStamp\":1767225600000,"
                              "\"b__SavedToFile\":false,\"s__SID\":\"" +
                              suite().SessionId() + "\",\"i32__STime\":\"0\"}]");
    EXPECT_EQ(metric.GetUUID().size(), 36u);
    // The six are name, priority, sequence number, UUID, s_scene and f_choice.
    EXPECT_EQ(metric.Attributes().size(), 6u) << "the caller's metric stays as it was";
}

TEST_F(MetricAppenderTest, TheMetricEdgeCases)
{
    // Before the service description (server time 0): stored, but without a time stamp.
    suite().Setup(&config);
    ASSERT_TRUE(appender().AddMetric(Metric("Early")));
    ASSERT_TRUE(StartUp());
    appender().Flush();
    ASSERT_EQ(SentBatches().size(), 1u);
    EXPECT_NE(SentBatches()[0].find("\"Early\""), std::string::npos);
    EXPECT_EQ(SentBatches()[0].find("i64__TimeStamp"), std::string::npos);
    // The 200 empties the storage, which the first case below needs when it expects a stored size
    // of 0.
    Answer(200);

    struct Case
    {
        const char* what;
        std::function<void()> run;
    };
    // A case that sends a batch ends with Answer, because a batch still under way would keep the
    // next case's flush from sending.
    const Case cases[] = {
        {"a pruned name is refused and nothing is stored",
         [&] {
             EXPECT_FALSE(appender().AddMetric(Metric("Heartbeat")));
             EXPECT_EQ(appender().GetOfflineStorageDataSize(), 0);
         }},
        {"a metric's own zone is kept; only the missing defaults are added",
         [&] {
             Metric zoned("Zoned");
             zoned.SetProperty("s__Zone", "Lighthouse");
             ASSERT_TRUE(appender().AddMetric(zoned));
             appender().Flush();
             ASSERT_FALSE(SentBatches().empty());
             const std::string batch = SentBatches().back();
             EXPECT_NE(batch.find("\"s__Zone\":\"Lighthouse\""), std::string::npos) << batch;
             // Harbour is the default zone, as the first test shows, so finding it here would mean
             // the metric's own value was replaced or doubled.
             EXPECT_EQ(batch.find("Harbour"), std::string::npos);
             Answer(200);
         }},
        {"an answer of 401 or 503 keeps the batch; 400 or 500 drops it with a warning giving the count",
         [&] {
             // Trace for 401: Kept is sent and stays in its buffer. Next goes to the other buffer,
             // and its 200 clears that one. Flushing is then stored behind Kept and both leave
             // together. After 400 or 500 Kept's buffer was already cleared, so the third batch
             // holds Flushing without it.
             for (int64_t status : {401, 503, 400, 500})
             {
                 SCOPED_TRACE(status);
                 ASSERT_TRUE(appender().AddMetric(Metric("Kept")));
                 appender().Flush();
                 Answer(status);
                 // What was sent waits in the back buffer, which receives again after the next swap.
                 for (const char* name : {"Next", "Flushing"})
                 {
                     ASSERT_TRUE(appender().AddMetric(Metric(name)));
                     appender().Flush();
                     const std::string batch = SentBatches().back();
                     if (std::string_view(name) == "Flushing")
                     {
                         EXPECT_EQ(batch.find("\"Kept\"") != std::string::npos, status == 401 || status == 503) << batch;
                     }
                     Answer(200);
                 }
             }
             EXPECT_TRUE(config.Logged("AddMetrics answered 400: the batch of 1 metric(s) is dropped"));
             EXPECT_TRUE(config.Logged("AddMetrics answered 500"));
         }},
        {"two flushes in one frame send at most one batch",
         [&] {
             const size_t sentBefore = SentBatches().size();
             ASSERT_TRUE(appender().AddMetric(Metric("One")));
             appender().Flush();
             ASSERT_TRUE(appender().AddMetric(Metric("Two")));
             // No frame has run, so the first batch is still unanswered; this flush sends nothing
             // and Two stays stored.
             appender().Flush();
             EXPECT_EQ(SentBatches().size(), sentBefore + 1);
             Answer(200);
         }},
        {"the flush interval: 1000 ms asked for in a final build is 300000, otherwise 60000",
         [&] {
             config.isFinal = true;
             // The lower limit follows config.isFinal: 1000 is raised to 300000 or to 60000, while
             // 90000 lies above 60000 and is taken as it is. That last value stays in force for
             // the next case.
             appender().SetTimeoutMSBeforeFlush(1000);
             EXPECT_EQ(appender().GetTimeoutMSBeforeFlush(), 300000);
             config.isFinal = false;
             appender().SetTimeoutMSBeforeFlush(1000);
             EXPECT_EQ(appender().GetTimeoutMSBeforeFlush(), 60000);
             appender().SetTimeoutMSBeforeFlush(90000);
             EXPECT_EQ(appender().GetTimeoutMSBeforeFlush(), 90000);
         }},
        {"the timed flush runs only once strictly more than the interval has passed",
         [&] {
             appender().Flush();  // what waits from the case before goes; the flush counts as the last one
             if (appender().IsSendingMetrics())
                 Answer(200);
             const size_t sentBefore = SentBatches().size();
             ASSERT_TRUE(appender().AddMetric(Metric("Timed")));
             // With the 90000 left by the case before, a gap of exactly 90000 ms sends nothing and
             // one of 90001 ms does.
             now += appender().GetTimeoutMSBeforeFlush();
             appender().Update();
             EXPECT_EQ(SentBatches().size(), sentBefore);
             now += 1;
             appender().Update();
             EXPECT_EQ(SentBatches().size(), sentBefore + 1);
             Answer(200);
         }},
        {"with the connection off nothing is sent; a full buffer discards with its warning",
         [&] {
             suite().SetConnectionStatus(ConnectionState::OFF);
             const size_t sentBefore = SentBatches().size();
             Metric big("Big");
             // Each of these takes more than 4000 bytes, so at most eight fit into 32768 and
             // twenty rounds are enough to reach a refusal.
             big.SetProperty("s_text", std::string(4000, 'a'));
             int stored = 0;
             int64_t full = -1;
             for (int i = 0; i < 20 && full < 0; ++i)
             {
                 const int64_t before = appender().GetOfflineStorageDataSize();
                 // Once full, the client being initialised, a refused metric starts a flush to make room
                 // (which the connection state stops) and still reports true.
                 ASSERT_TRUE(appender().AddMetric(big));
                 appender().Flush();
                 // The result of AddMetric does not show a refusal here, so the loop goes by the
                 // stored size: unchanged means refused, and setting full ends the loop.
                 if (appender().GetOfflineStorageDataSize() == before)
                     full = before;
                 else
                     ++stored;
             }
             EXPECT_GE(stored, 7);
             EXPECT_LE(full, 32768);
             EXPECT_EQ(SentBatches().size(), sentBefore);
             EXPECT_TRUE(config.Logged("WARNING: metric buffer is full. Metric has been discarded"));
             ASSERT_TRUE(appender().AddMetric(Metric("Small"))) << "a smaller one still fits";
             EXPECT_GT(appender().GetOfflineStorageDataSize(), full);
             suite().SetConnectionStatus(ConnectionState::OFF_TO_ON);
             // Update completes the change from OFF_TO_ON to ON. The clock has not moved since the
             // timed case, so no timed flush is due and the explicit one below has to send the
             // batch.
             appender().Update();
             EXPECT_EQ(suite().ConnectionStatus(), ConnectionState::ON);
             appender().Flush();
             ASSERT_EQ(SentBatches().size(), sentBefore + 1);
             const std::string batch = SentBatches().back();
             // These metrics have no nested objects, so one opening brace stands for one metric:
             // the big ones that were stored, plus Small.
             EXPECT_EQ(std::count(batch.begin(), batch.end(), '{'), stored + 1);
             Answer(200);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.run();
    }
}

TEST_F(MetricAppenderTest, MetricsReadBackFromJsonGetTheMissingDefaults)
{
    simdjson::dom::parser parser;
    // i64_big is 2^53 + 1, which a double cannot hold, and u is the largest unsigned 64-bit value,
    // above the signed range; both must come back digit for digit. A null leaves its property out.
    std::optional<Metric> metric = MetricConverter::ReadJson(parser, R"({"s_where":"Quay","i64_big":9007199254740993,"u":18446744073709551615,"b_on":true,"obj":{"a":[1,2]},"gone":null})");
    ASSERT_TRUE(metric);
    EXPECT_EQ(metric->GetName(), std::optional<std::string>("dummyFromCache"));
    EXPECT_EQ(metric->GetUUID().size(), 36u);
    EXPECT_TRUE(metric->HasProperty("i32__Priority"));
    EXPECT_TRUE(metric->HasProperty("i32__SeqNum"));
    EXPECT_FALSE(metric->HasProperty("gone"));
    const std::string json = metric->ToJSON();
    // Missing defaults are added behind what was read, beginning with s__Name, so the text before
    // that point is the input without gone and without the outer closing brace.
    EXPECT_EQ(json.substr(0, json.find(",\"s__Name\"")),
              R"({"s_where":"Quay","i64_big":9007199254740993,"u":18446744073709551615,"b_on":true,"obj":{"a":[1,2]})");
    // One element that is not an object fails the whole list, not just itself.
    EXPECT_FALSE(MetricConverter::ReadJson(parser, "[1]"));
    EXPECT_FALSE(MetricConverter::ReadJsonList(parser, R"([{"a":1},2])"));

    // Pairs given at creation replace a value of the same name; empty names and missing values do not.
    Metric made("Made", {{"s__Name", Metric::Value(std::string("Renamed"))}, {"", Metric::Value(1)}, {"i32_n", std::nullopt}}, 3);
    EXPECT_EQ(made.GetName(), std::optional<std::string>("Renamed"));
    // The constructor's last argument is the priority. std::get throws if the value is held as
    // another type than int32_t, so the type is checked as well.
    EXPECT_EQ(std::get<int32_t>(*made.Find("i32__Priority")), 3);
    EXPECT_FALSE(made.HasProperty("i32_n"));
    Metric real("Real");
    real.SetProperty("f_nan", std::numeric_limits<double>::quiet_NaN());
    EXPECT_NE(real.ToJSON().find("\"f_nan\":0"), std::string::npos) << "JSON has no NaN";
}

TEST_F(MetricAppenderTest, OfflineMetricsSurviveARestartAndArriveOnceWhenTheServiceIsBack)
{
    UseFiles();
    UseServer();
    ASSERT_TRUE(StartUp());
    // The client has started and then loses its server, so the flush below fails and the metrics
    // have to stay in their file.
    server.reset();  // the stand-in stops
    std::set<std::string> uuids;
    for (const char* name : {"First", "Second", "Third"})
    {
        Metric metric(name);
        uuids.insert(metric.GetUUID());
        ASSERT_TRUE(appender().AddMetric(metric));
    }
    appender().Flush();
    ASSERT_TRUE(FramesUntil([&] { return !appender().IsSendingMetrics(); }));
    EXPECT_EQ(IOUtils::FileReadLines(folder, "metricsStorage2.dat").size(), 3u) << "the first metrics go to the second file";

    // A restart of the game, and the stand-in is back.
    ZereroRuror::ResetForTests();
    EXPECT_EQ(IOUtils::FileReadLines(folder, "metricsStorage2.dat").size(), 3u);
    UseServer();
    ASSERT_TRUE(StartUp());
    appender().Flush();
    ASSERT_TRUE(FramesUntil([&] { return !appender().IsSendingMetrics(); }));
    auto received = server->MetricsReceived();
    ASSERT_EQ(received.size(), 3u);
    // Looking up a missing UUID adds it with 0, so a lost metric shows as 0 and one delivered
    // twice as 2.
    for (const std::string& uuid : uuids)
        EXPECT_EQ(received[uuid], 1) << uuid;
    size_t batches = 0;
    for (const auto& request : server->Requests())
        batches += request.path == "/mobile/AddMetrics" ? 1 : 0;
    EXPECT_EQ(batches, 1u) << "in one batch";
    EXPECT_TRUE(IOUtils::FileReadLines(folder, "metricsStorage2.dat").empty()) << "a 200 clears them";

    // A 503 keeps the batch for the next send from its buffer.
    server->Override("AddMetrics", 503, "{}");
    Metric refused("Refused");
    ASSERT_TRUE(appender().AddMetric(refused));
    appender().Flush();
    ASSERT_TRUE(FramesUntil([&] { return !appender().IsSendingMetrics(); }));
    server->ClearOverride("AddMetrics");
    // Later leaves from the other buffer, and its 200 clears that one. Last is then stored behind
    // Refused and the two go together. Six arrive in all: the three from before the restart,
    // Refused, Later and Last.
    for (const char* name : {"Later", "Last"})
    {
        ASSERT_TRUE(appender().AddMetric(Metric(name)));
        appender().Flush();
        ASSERT_TRUE(FramesUntil([&] { return !appender().IsSendingMetrics(); }));
    }
    received = server->MetricsReceived();
    EXPECT_EQ(received.size(), 6u);
    EXPECT_EQ(received[refused.GetUUID()], 1);
    for (const auto& [uuid, count] : received)
        EXPECT_EQ(count, 1) << uuid;
}

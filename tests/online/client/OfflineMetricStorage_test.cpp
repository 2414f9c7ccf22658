/*
 * Checks the two-buffer metric storage, the file helpers and the gzip functions. AddMetric writes
 * a metric as one line to the front buffer; FlushBackBufferMetrics swaps the buffers, joins the
 * lines of the filled one into a JSON array and returns the number of metrics; the lines stay
 * until ClearBackBuffer empties that buffer. Several tests go round the storage and write, replace
 * or link its files directly, then look at the batch, the files and the log to see what was sent,
 * passed over or set aside.
 */
#include "online/client/OfflineMetricStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/FileSystem.h"
#include "online/client/FileStreamMetricBuffer.h"
#include "online/client/GzipUtils.h"
#include "online/client/IOUtils.h"
#include "online/client/MemoryStreamMetricBuffer.h"
#include "online/client/Metric.h"
#include "tests/online/client/OnlineTestSupport.h"

using namespace Kelvane;
using namespace OnlineTest;
using namespace std::string_literals;

namespace {

class OfflineMetricStorageTest : public OnlineClientTest
{
protected:
    void SetUp() override
    {
        OnlineClientTest::SetUp();
        suite().Setup(&config);  // the client's logger writes to the test's configuration
        std::string pattern = (std::filesystem::temp_directory_path() / "brimor-storage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // The base fixture is torn down before the folder is removed. The error_code overload
        // keeps a failed removal from throwing.
        OnlineClientTest::TearDown();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    MetricConfig Files(int32_t size = 32768) const
    {
        return MetricConfig(folder, "metricsStorage1.dat", folder, "metricsStorage2.dat", size);
    }
    std::vector<std::string> Lines(const char* name) const { return IOUtils::FileReadLines(folder, name); }
    // Replaces the whole content, as an ofstream opened without app truncates. Binary mode keeps
    // CR and NUL bytes as given, which the damaged-line case needs. The temporary stream closes at
    // the end of the statement, so the bytes are in the file on return.
    void Write(const char* name, const std::string& bytes) const { std::ofstream(folder + "/" + name, std::ios::binary) << bytes; }

    std::string folder;
};

}  // namespace

TEST_F(OfflineMetricStorageTest, TheStorageEdgeCases)
{
    struct Case
    {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"both files empty: the first metric goes to the second file, and the batch holds it",
         [&] {
             OfflineMetricStorage storage(Files());
             // Mind the sense of the result: false means the metric was stored, true that it was
             // discarded because the buffer is full.
             EXPECT_FALSE(storage.AddMetric(Metric("One")));
             EXPECT_TRUE(Lines("metricsStorage1.dat").empty());
             ASSERT_EQ(Lines("metricsStorage2.dat").size(), 1u);
             std::string batch;
             EXPECT_EQ(storage.FlushBackBufferMetrics(batch), 1u);
             // The line can still be read from the file after the flush, as flushing alone removes
             // nothing; a batch that was refused can thus be sent again.
             EXPECT_EQ(batch, "[" + Lines("metricsStorage2.dat")[0] + "]");
             storage.ClearBackBuffer();
             EXPECT_TRUE(Lines("metricsStorage2.dat").empty());
             // This flush swaps again and finds the other file empty. It also overwrites batch, so
             // the text of the earlier flush does not linger.
             EXPECT_EQ(storage.FlushBackBufferMetrics(batch), 0u);
             EXPECT_EQ(batch, "") << "no lines give an empty batch, and nothing is sent";
         }},
        {"the first file holding lines at start receives behind them, and both go in the next batch",
         [&] {
             Write("metricsStorage1.dat", "{\"s__Name\":\"Old\",\"s__UUID\":\"u-1\"}\n");
             // The front buffer is picked by content at construction: the first file if it holds
             // lines, the second if both are empty, as in the case above.
             OfflineMetricStorage storage(Files());
             EXPECT_TRUE(storage.IsOfflineMetricsToSend());
             EXPECT_FALSE(storage.AddMetric(Metric("New")));
             ASSERT_EQ(Lines("metricsStorage1.dat").size(), 2u);
             std::string batch;
             EXPECT_EQ(storage.FlushBackBufferMetrics(batch), 2u);
             // A match at position 0 fixes the order too: the old line byte for byte, then the new
             // metric.
             EXPECT_EQ(batch.find("[{\"s__Name\":\"Old\",\"s__UUID\":\"u-1\"},{\"s__Name\":\"New\""), 0u) << batch;
         }},
        {"a metric past the capacity is discarded with its warning; a smaller one later still fits",
         [&] {
             OfflineMetricStorage storage(Files(700));
             Metric big("Big");
             big.SetProperty("s_text", std::string(450, 'b'));
             EXPECT_FALSE(storage.AddMetric(big));
             // Two texts of 450 characters make 900 bytes, over the 700 allowed, so the second one
             // is refused. The refusal does not close the buffer, and the short metric below still
             // finds room behind the first.
             EXPECT_TRUE(storage.AddMetric(big));
             EXPECT_TRUE(config.Logged("WARNING: metric buffer is full. Metric has been discarded"));
             EXPECT_FALSE(storage.AddMetric(Metric("S")));
             EXPECT_EQ(Lines("metricsStorage2.dat").size(), 2u);
             EXPECT_LE(storage.GetTotalBufferSize(), 701);
         }},
        {"damaged lines (cut, not JSON, NULs) stay out of the batch with a warning giving their count",
         [&] {
             // Traced by line: A is taken; the cut B and the bare text are the two damaged ones;
             // the array is unpacked into C and D; E is taken without its CR. The NULs then end
             // the reading, so F is neither sent nor counted as damaged. The s suffix is needed
             // because a plain literal would end at the first NUL.
             Write("metricsStorage1.dat", "{\"s__Name\":\"A\"}\n{\"s__Name\":\"B\n\"just text\"\n[{\"s__Name\":\"C\"},{\"s__Name\":\"D\"}]\n"
                                          "{\"s__Name\":\"E\"}\r\n\0\0\0{\"s__Name\":\"F\"}\n"s);
             OfflineMetricStorage storage(Files());
             std::string batch;
             EXPECT_EQ(storage.FlushBackBufferMetrics(batch), 4u);
             EXPECT_EQ(batch, R"([{"s__Name":"A"},{"s__Name":"C"},{"s__Name":"D"},{"s__Name":"E"}])");
             EXPECT_TRUE(config.Logged("2 stored metric line(s) are not JSON objects"));
         }},
        {"reading back: a file buffer passes over a bad line, a memory buffer fails the whole read",
         [&] {
             Write("metricsStorage1.dat", "{\"s__Name\":\"A\"}\nnot json\n[{\"s__Name\":\"B\"}]\n");
             FileStreamMetricBuffer file(folder, "metricsStorage1.dat", 32768);
             const auto fromFile = file.LoadMetricsFromStream();
             // The array line counts as well, so A and B make two metrics and only "not json" is
             // missing.
             ASSERT_TRUE(fromFile);
             ASSERT_EQ(fromFile->size(), 2u);
             EXPECT_EQ((*fromFile)[1].GetName(), std::optional<std::string>("B"));
             MemoryStreamMetricBuffer memory(32768);
             memory.AddMetric("{\"s__Name\":\"A\"}");
             memory.AddMetric("not json");
             // One bad line leaves no result at all here, so the good metric A is not returned
             // either.
             EXPECT_FALSE(memory.LoadMetricsFromStream());
             memory.ClearBuffer();
             EXPECT_EQ(memory.GetLength(), 0);
         }},
        {"a buffer file that cannot be opened: a memory buffer of the same size stands in, with an error naming the file",
         [&] {
             std::filesystem::create_directory(folder + "/metricsStorage2.dat");  // a folder where the file should be
             OfflineMetricStorage storage(Files());
             EXPECT_TRUE(config.Logged(folder + "/metricsStorage2.dat"));
             EXPECT_FALSE(storage.AddMetric(Metric("Kept")));
             std::string batch;
             EXPECT_EQ(storage.FlushBackBufferMetrics(batch), 1u) << "the metric is not lost for the run";
             std::filesystem::remove(folder + "/metricsStorage2.dat");
         }},
        {"an oversized file is reported, still sent, and takes no more metrics",
         [&] {
             std::string lines;
             // A line is 20 bytes long with its line end, so the loop stops at 2000 lines or
             // exactly 40000 bytes, above the capacity of 32768. Dividing the size by 20 below
             // gives those 2000 metrics.
             while (lines.size() < 40000)
                 lines += "{\"s__Name\":\"Stray\"}\n";
             Write("metricsStorage1.dat", lines);
             OfflineMetricStorage storage(Files());
             EXPECT_TRUE(config.Logged("more than its capacity of 32768"));
             EXPECT_TRUE(storage.AddMetric(Metric("Late"))) << "discarded as full";
             std::string batch;
             EXPECT_EQ(storage.FlushBackBufferMetrics(batch), lines.size() / 20);
         }},
        {"without a configuration: two memory buffers, with the warning",
         [&] {
             OfflineMetricStorage storage(std::nullopt);
             EXPECT_TRUE(config.Logged("Metric config not defined: falling back on a 256kb memory buffer"));
             // 256 * 1024 = 262144.
             EXPECT_EQ(storage.GetMetricConfiguration().BufferSize, 262144);
             EXPECT_FALSE(storage.GetMetricConfiguration().IsUsingFileStream);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one folder, and lines left by one would decide which buffer is in front
        // in the next, so both files go before each run.
        for (const char* name : {"metricsStorage1.dat", "metricsStorage2.dat"})
            std::filesystem::remove(folder + "/" + name);
        c.run();
    }
    EXPECT_FALSE(MetricConfig(folder, "", folder, "b", 10).IsUsingFileStream) << "one empty text makes all four empty";
    // Path1 was given a real folder and still comes out empty, so a half-filled configuration
    // cannot be mistaken for a file-based one.
    EXPECT_TRUE(MetricConfig(folder, "", folder, "b", 10).Path1.empty());
}

// A buffer file past the stores' ceiling is none this client wrote: it is never read (which would
// cost its size in memory), but set aside, whole, and the buffer starts empty in its place, whether
// it was that large at start or grew so while the buffer was open.
TEST_F(OfflineMetricStorageTest, ABufferFilePastTheStoresCeilingIsSetAsideUnread)
{
    const size_t ceiling = QuorvEngine::FileSystem::c_maxStoreBytes;
    std::string lines;
    // The loop ends at the first length above the ceiling, so the file is over it by one 20-byte
    // line at most.
    while (lines.size() <= ceiling)
        lines += "{\"s__Name\":\"Stray\"}\n";
    {
        Write("metricsStorage1.dat", lines);
        OfflineMetricStorage storage(Files());
        EXPECT_TRUE(config.Logged("\"" + folder + "/metricsStorage1.dat\" it holds " + std::to_string(lines.size()) + " bytes"));
        EXPECT_TRUE(config.Logged("set aside as \"" + folder + "/metricsStorage1.dat.damaged\""));
        EXPECT_EQ(std::filesystem::file_size(folder + "/metricsStorage1.dat.damaged"), lines.size()) << "kept whole";
        EXPECT_FALSE(storage.IsOfflineMetricsToSend());
        EXPECT_FALSE(storage.AddMetric(Metric("New")));
        std::string batch;
        EXPECT_EQ(storage.FlushBackBufferMetrics(batch), 1u);
        // Leaves both buffers empty, so the storage in the next block starts with the second file
        // in front, which is the one that block appends to.
        storage.ClearBackBuffer();
    }
    {
        OfflineMetricStorage storage(Files());
        EXPECT_FALSE(storage.AddMetric(Metric("Before")));
        // Something else fills the front file behind the buffer's back.
        std::ofstream(folder + "/metricsStorage2.dat", std::ios::binary | std::ios::app) << lines;
        std::string batch;
        // The size is checked again at this flush, not just at opening. Before sits in the same
        // file as the stray lines and is set aside with them, so it is not sent either.
        EXPECT_EQ(storage.FlushBackBufferMetrics(batch), 0u);
        EXPECT_EQ(batch, "");
        // The stray lines were appended behind Before, so the size is theirs, plus Before's line,
        // plus 1 for its line end.
        EXPECT_EQ(std::filesystem::file_size(folder + "/metricsStorage2.dat.damaged"), lines.size() + Lines("metricsStorage2.dat.damaged")[0].size() + 1);
        // The next metrics go to an empty file under the buffer's name.
        EXPECT_FALSE(storage.AddMetric(Metric("After")));
        EXPECT_EQ(storage.FlushBackBufferMetrics(batch), 1u);
        EXPECT_NE(batch.find("After"), std::string::npos);
    }
}

// A buffer is read by its file's name: what stands under that name once the buffer is open must
// still be its file, or a link put in its place would have another file's lines sent as metrics.
TEST_F(OfflineMetricStorageTest, ALinkPutInPlaceOfAnOpenBufferIsNotRead)
{
    Write("outside.txt", "{\"s__Name\":\"Private\"}\n");
    OfflineMetricStorage storage(Files());
    EXPECT_FALSE(storage.AddMetric(Metric("Mine")));
    std::filesystem::remove(folder + "/metricsStorage2.dat");
    std::filesystem::create_symlink(folder + "/outside.txt", folder + "/metricsStorage2.dat");
    std::string batch;
    // Mine is not sent either: its line went away with the removed file, and the count of 0 shows
    // that nothing was read through the link.
    EXPECT_EQ(storage.FlushBackBufferMetrics(batch), 0u);
    EXPECT_EQ(batch.find("Private"), std::string::npos) << batch;
    EXPECT_TRUE(config.Logged("metricsStorage2.dat\" is no longer the buffer's file; it is not read"));
}

TEST_F(OfflineMetricStorageTest, TheFileOperations)
{
    const std::vector<std::string> three = {"one", "two", "three"};
    // The last element is never written, so a caller who needs all lines in the file has to add
    // one more, as the planted-link test does with {"x", ""}. A list of one therefore leaves the
    // file empty.
    EXPECT_TRUE(IOUtils::FileWriteLines(folder, "w.txt", three));
    EXPECT_EQ(IOUtils::FileReadLines(folder, "w.txt"), (std::vector<std::string>{"one", "two"})) << "the last line is left out";
    EXPECT_TRUE(IOUtils::FileWriteLines(folder, "w.txt", {"only"}));
    EXPECT_EQ(IOUtils::FileSize(folder, "w.txt"), 0);
    EXPECT_EQ(IOUtils::FileReadLine(folder, "w.txt"), "");

    // The append functions return the file's size afterwards, line ends included: "first" gives 6,
    // and the next three add 7, 6 and 7 to make 26. Unlike FileWriteLines, FileAppendLines writes
    // its last element too.
    EXPECT_EQ(IOUtils::FileAppend(folder, "a.txt", "first"), 6);
    EXPECT_EQ(IOUtils::FileAppendLines(folder, "a.txt", {"second", "third", "fourth"}), 26);
    EXPECT_EQ(IOUtils::FileReadLine(folder, "a.txt"), "first");
    // The first two lines are returned and the remaining ones go to the target file.
    EXPECT_EQ(IOUtils::FileCopyExtractLines(folder, "a.txt", folder, "rest.txt", 2), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(IOUtils::FileReadLines(folder, "rest.txt"), (std::vector<std::string>{"third", "fourth"}));
    EXPECT_EQ(IOUtils::FileReadLines(folder, "a.txt").size(), 4u) << "the source is not changed";
    EXPECT_TRUE(IOUtils::FileMove(folder, "rest.txt", folder, "moved.txt"));
    EXPECT_FALSE(IOUtils::FileExists(folder, "rest.txt"));
    EXPECT_TRUE(IOUtils::FileExists(folder, "moved.txt"));
    EXPECT_TRUE(IOUtils::FileDelete(folder, "moved.txt"));
    EXPECT_FALSE(IOUtils::FileExists(folder, "moved.txt"));
    // On an existing file this empties it: a.txt goes from 26 bytes to 0.
    EXPECT_TRUE(IOUtils::FileCreate(folder, "a.txt"));
    EXPECT_EQ(IOUtils::FileSize(folder, "a.txt"), 0);
    EXPECT_EQ(IOUtils::FileTruncate(folder + "/missing-folder", "x.txt"), -1);
    // Counts bytes, not characters: three one-byte letters and one letter of two bytes in UTF-8
    // make 5.
    EXPECT_EQ(IOUtils::GetStringByteSize("caf\xC3\xA9"), 5);

    // Lines end at LF, CR or CR LF; a NUL at the start of a line ends the reading.
    EXPECT_EQ(IOUtils::ReadLines("a\r\nb\rc\n\nd"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
    // The length is given because a string_view made from the literal alone would stop at the NUL
    // and never test it.
    EXPECT_EQ(IOUtils::ReadLines(std::string_view("a\n\0b\n", 5)), (std::vector<std::string>{"a"}));

    // The caller owns the stream and has to close it.
    std::FILE* stream = IOUtils::FileCreateStream(folder, "s.txt");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(IOUtils::StreamAppend(stream, "x"), 2);
    EXPECT_EQ(IOUtils::StreamAppend(stream, "yz"), 5);
    EXPECT_EQ(IOUtils::StreamReadAllLines(stream), (std::vector<std::string>{"x", "yz"}));
    // Reading moves the stream's position, yet the text must land behind the 5 bytes already
    // there: 5 + 13 + 1 for the line end = 19.
    EXPECT_EQ(IOUtils::StreamAppend(stream, "after reading"), 19) << "appends stay at the end";
    std::fclose(stream);

    const std::string text(70000, 'q');
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const std::vector<uint8_t> packed = GzipUtils::CompressBytes(bytes);
    // A gzip member has at least 10 bytes of header and 8 of trailer. The ASSERT also guards the
    // indexing below.
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_EQ(GzipUtils::DecompressBytes(packed), bytes);
    EXPECT_FALSE(GzipUtils::DecompressBytes(std::span(packed).first(packed.size() / 2))) << "a cut form";
    EXPECT_FALSE(GzipUtils::DecompressBytes(bytes)) << "not gzip";
    // The result is optional: cut or foreign input gives no value, while nothing packed and
    // unpacked gives an empty vector, which is a value and not a failure.
    EXPECT_EQ(GzipUtils::DecompressBytes(GzipUtils::CompressBytes({})), std::vector<uint8_t>());
}

// The buffers live in the persistent folder: a link planted under a buffer's name is never written
// through, and the buffer it stood for is kept in memory instead.
TEST_F(OfflineMetricStorageTest, ALinkPlantedUnderABuffersNameIsNeverWrittenThrough)
{
    const std::string outside = folder + "/outside.txt";
    Write("outside.txt", "precious\n");
    std::filesystem::create_symlink(outside, folder + "/metricsStorage1.dat");
    std::filesystem::create_symlink(outside, folder + "/metricsStorage2.dat");
    {
        // Both names are links, so the metric ends up in memory whichever buffer is in front. The
        // block destroys the storage before the file functions are tried on the same names.
        OfflineMetricStorage storage(Files());
        EXPECT_FALSE(storage.AddMetric(Metric("One")));
        std::string batch;
        EXPECT_EQ(storage.FlushBackBufferMetrics(batch), 1u) << "held in memory";
        storage.ClearBackBuffer();
    }
    EXPECT_TRUE(config.Logged("cannot be opened; its metrics are kept in memory for this run"));
    // The file functions refuse a link on their own account, not just through the storage. The
    // extra "" matters: without it "x" would be the element left out, and the call would have
    // nothing to write.
    EXPECT_EQ(IOUtils::FileTruncate(folder, "metricsStorage1.dat"), -1);
    EXPECT_FALSE(IOUtils::FileWriteLines(folder, "metricsStorage1.dat", {"x", ""}));
    EXPECT_EQ(IOUtils::FileAppend(folder, "metricsStorage2.dat", "x"), -1);
    // The target must be unchanged after the storage's add, flush and clear as well as after the
    // three direct calls.
    EXPECT_EQ(Lines("outside.txt"), std::vector<std::string>{"precious"});
}

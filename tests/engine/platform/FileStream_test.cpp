/*
 * Tests whole-file reads and writes that run in the background and report through Finish, which
 * returns success and fills in a reason on failure. Files live in the test folder of the base
 * fixture, and FileSystem can be told to fail a step of an atomic write. The tests cover the
 * returned buffer, a missing file, a failed write that spares the old content, and the order of
 * queued writes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileStream.h"
#include "engine/platform/FileSystem.h"
#include "support/PlatformTestFolder.h"

namespace {

using QuorvEngine::FileStream;
using QuorvEngine::FileSystem;

class FileStreamTest : public PlatformTestFolder
{
protected:
    void TearDown() override
    {
        // Clears the injected write failure before the base class tears down, so it cannot reach a
        // later test.
        FileSystem::FailAtomicWriteStep(0, false);
        PlatformTestFolder::TearDown();
    }
};

TEST_F(FileStreamTest, AWholeWriteAndReadRunOffTheCallingThreadAndFinishWithTheirOutcome)
{
    const std::string path = m_folder + "/slot/Data.Save";
    ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/slot"));
    const std::vector<uint8_t> bytes(200 * 1024, 0x5A);
    std::unique_ptr<FileStream> write = FileStream::BeginWrite(path, bytes);
    std::string reason;
    EXPECT_TRUE(write->Finish(reason)) << reason;
    EXPECT_TRUE(write->IsCompleted());
    EXPECT_EQ(write->bytes(), bytes) << "the buffer comes back with the finished write";
    // The temporary file beside the target must be gone once the write has finished.
    EXPECT_FALSE(FileSystem::FileExists(path + ".tmp"));

    std::unique_ptr<FileStream> read = FileStream::BeginRead(path);
    // Polled frame by frame, as the save system does. The bound is far beyond any real read of
    // 200 KB: a read that never completes fails here instead of hanging the suite.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!read->IsCompleted() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    ASSERT_TRUE(read->IsCompleted()) << "the read never completed";
    EXPECT_TRUE(read->Finish(reason));
    EXPECT_EQ(read->bytes(), bytes);

    // Beginning to read a missing file still gives a stream; the failure shows only in Finish.
    std::unique_ptr<FileStream> missing = FileStream::BeginRead(m_folder + "/none.Save");
    EXPECT_FALSE(missing->Finish(reason));
    EXPECT_FALSE(reason.empty());
}

TEST_F(FileStreamTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    const std::string path = m_folder + "/Data.Save";
    ASSERT_TRUE(FileSystem::WriteAllBytes(path, std::vector<uint8_t>{1, 2, 3}));
    // Set after the first write, so that the old content is in place. The failure does not carry
    // over: the last write below reaches the file without it being cleared.
    FileSystem::FailAtomicWriteStep(2, false, "There is not enough space on the disk.");
    std::string reason;
    EXPECT_FALSE(FileStream::BeginWrite(path, std::vector<uint8_t>(10, 9))->Finish(reason));
    EXPECT_NE(reason.find("not enough space"), std::string::npos) << reason;
    std::vector<uint8_t> kept;
    ASSERT_TRUE(FileSystem::ReadAllBytes(path, kept));
    EXPECT_EQ(kept, (std::vector<uint8_t>{1, 2, 3}));
    // Several at once run in the order begun; dropping one waits for it.
    std::vector<std::unique_ptr<FileStream>> writes;
    // Each write holds three bytes of its own index, so the file's final content tells which one
    // ran last.
    for (uint8_t i = 0; i < 5; ++i)
        writes.push_back(FileStream::BeginWrite(path, std::vector<uint8_t>(3, i)));
    // Waits for all five without calling Finish on any, so each must already report completion.
    FileStream::WaitForIdle();
    for (const std::unique_ptr<FileStream>& write : writes)
        EXPECT_TRUE(write->IsCompleted());
    writes.pop_back();
    writes.clear();
    ASSERT_TRUE(FileSystem::ReadAllBytes(path, kept));
    // Three bytes of 4, from the fifth write. The parentheses matter: braces would mean the two
    // bytes 3 and 4.
    EXPECT_EQ(kept, (std::vector<uint8_t>(3, 4)));
}

}  // namespace

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QuorvEngine {

// One asynchronous whole-file operation: begun on the main thread, run on the platform's file I/O
// thread (which touches only this operation's buffer and file), polled and finished on the main
// thread. A write is atomic as FileSystem::WriteAllBytesAtomic writes (temporary, flush, rename); a
// read reads the whole file. Operations run one after another in the order they were begun.
class FileStream
{
public:
    static std::unique_ptr<FileStream> BeginWrite(std::string path, std::vector<uint8_t> bytes);
    // A file of more than maxBytes fails the read, and no more than that is held in memory.
    static std::unique_ptr<FileStream> BeginRead(std::string path, size_t maxBytes = SIZE_MAX);
    // Blocks until the I/O thread has done every operation begun (for measurements that leave the
    // disk its time between frames, as a real frame does).
    static void WaitForIdle();
    // Waits for an operation still running.
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // The I/O thread is done with it.
    bool IsCompleted() const;
    // Waits for it if it is still running; true when it succeeded, else the reason (a full disk says
    // "not enough space").
    bool Finish(std::string& reason);
    // What a read gave, once finished.
    std::vector<uint8_t>& bytes();

    struct Operation;

private:
    explicit FileStream(std::shared_ptr<Operation> operation);
    std::shared_ptr<Operation> m_operation;
};

}  // namespace QuorvEngine

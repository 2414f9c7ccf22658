/*
 * Runs whole-file reads and writes on a single background thread. BeginWrite and BeginRead put an
 * operation on a queue and hand back a stream that shares ownership of it with the thread. The
 * thread takes operations from the front, does the file work, stores the outcome and then marks
 * the operation done, which IsCompleted polls and Finish waits for. One mutex guards the queue and
 * the busy flag, and each operation has its own for completion.
 */
#include "engine/platform/FileStream.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/platform/FileSystem.h"

namespace QuorvEngine {

struct FileStream::Operation
{
    bool write = false;
    std::string path;
    std::vector<uint8_t> bytes;
    // A read refuses a file larger than this.
    size_t maxBytes = SIZE_MAX;
    // Written by the I/O thread before it marks the operation done; read by the main thread after.
    bool succeeded = false;
    std::string reason;
    std::atomic<bool> done{false};
    std::mutex doneMutex;
    std::condition_variable doneSignal;
};

namespace {

// The one I/O thread and its queue, started on first use and joined when the program ends.
class FileThread
{
public:
    static FileThread& Instance()
    {
        static FileThread s_thread;
        return s_thread;
    }

    void Queue(std::shared_ptr<FileStream::Operation> operation)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(std::move(operation));
            // Checked under the lock, so two callers cannot both start a thread. The new thread
            // blocks on the same mutex until this scope releases it.
            if (!m_thread.joinable())
                m_thread = std::thread([this] { Run(); });
        }
        m_wake.notify_one();
    }

    void WaitForIdle()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    }

    ~FileThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void Run()
    {
        while (true)
        {
            std::shared_ptr<FileStream::Operation> operation;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                // Stopping alone does not end the loop. Operations still queued at program end are
                // carried out first, so a write already begun is not dropped.
                if (m_queue.empty())
                    return;
                operation = std::move(m_queue.front());
                m_queue.pop_front();
                // Set under the same lock as the pop. Otherwise WaitForIdle could see an empty
                // queue and no busy flag while this operation was still to run.
                m_busy = true;
            }
            if (operation->write)
                operation->succeeded = FileSystem::WriteAllBytesAtomic(operation->path, operation->bytes, operation->reason);
            else
            {
                std::string why;
                operation->succeeded = FileSystem::ReadAllBytes(operation->path, operation->bytes, why, operation->maxBytes);
                if (!operation->succeeded)
                    operation->reason = "could not read " + operation->path + ": " + why;
            }
            {
                // Held although the flag is atomic: without it, the store and the notify could
                // fall between a waiter's check in Finish and its sleep, and that waiter would
                // never wake.
                std::lock_guard<std::mutex> lock(operation->doneMutex);
                operation->done.store(true, std::memory_order_release);
            }
            // The local shared pointer keeps the operation alive here, even if the waiter has
            // already finished and destroyed its stream.
            operation->doneSignal.notify_all();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_busy = false;
            }
            m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    bool m_busy = false;
    std::deque<std::shared_ptr<FileStream::Operation>> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace

FileStream::FileStream(std::shared_ptr<Operation> operation) : m_operation(std::move(operation)) {}

FileStream::~FileStream()
{
    // The outcome is dropped here, so a caller that cares about failure must call Finish first.
    // After that call this wait returns at once, since the flag stays set.
    std::string reason;
    Finish(reason);
}

std::unique_ptr<FileStream> FileStream::BeginWrite(std::string path, std::vector<uint8_t> bytes)
{
    auto operation = std::make_shared<Operation>();
    operation->write = true;
    operation->path = std::move(path);
    operation->bytes = std::move(bytes);
    FileThread::Instance().Queue(operation);
    return std::unique_ptr<FileStream>(new FileStream(std::move(operation)));
}

std::unique_ptr<FileStream> FileStream::BeginRead(std::string path, size_t maxBytes)
{
    auto operation = std::make_shared<Operation>();
    operation->path = std::move(path);
    operation->maxBytes = maxBytes;
    FileThread::Instance().Queue(operation);
    return std::unique_ptr<FileStream>(new FileStream(std::move(operation)));
}

void FileStream::WaitForIdle() { FileThread::Instance().WaitForIdle(); }

bool FileStream::IsCompleted() const { return m_operation->done.load(std::memory_order_acquire); }

bool FileStream::Finish(std::string& reason)
{
    std::unique_lock<std::mutex> lock(m_operation->doneMutex);
    m_operation->doneSignal.wait(lock, [this] { return m_operation->done.load(std::memory_order_acquire); });
    reason = m_operation->reason;
    return m_operation->succeeded;
}

// Until the operation is done this buffer belongs to the I/O thread, so call it after Finish or a
// true IsCompleted. The reference must not outlive the stream; move the bytes out to keep them.
std::vector<uint8_t>& FileStream::bytes() { return m_operation->bytes; }

}  // namespace QuorvEngine

#pragma once

#include <functional>
#include <thread>

// A work function run on a thread of its own, followed by a completion notice on that same thread;
// started again for every run. Owned and started by one thread only (the background serializer's
// requests come from the main thread).
class BackgroundWorker
{
public:
    using Work = std::function<void()>;

    BackgroundWorker(Work doWork, Work workComplete);
    // Waits for a run still under way, so the thread never outlives what it works on.
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Starts a run. The caller knows the previous run has finished its work (or is finishing it), so
    // waiting for that thread to end is short.
    void RunWorkerAsync();

private:
    Work m_doWork;
    Work m_workComplete;
    std::thread m_thread;
};

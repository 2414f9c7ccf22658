/*
 * Runs two stored functions in turn on a thread that is joined before the next run or destruction.
 */
#include "foundation/json/BackgroundWorker.h"

BackgroundWorker::BackgroundWorker(Work doWork, Work workComplete)
    : m_doWork(std::move(doWork)), m_workComplete(std::move(workComplete))
{
}

BackgroundWorker::~BackgroundWorker()
{
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundWorker::RunWorkerAsync()
{
    // Even a finished thread stays joinable until joined, and assigning over it would call
    // std::terminate.
    if (m_thread.joinable())
        m_thread.join();
    m_thread = std::thread([this] {
        if (m_doWork)
            m_doWork();
        if (m_workComplete)
            m_workComplete();
    });
}

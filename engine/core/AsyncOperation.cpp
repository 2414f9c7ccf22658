/*
 * Delivers completion to callbacks, each called once.
 */
#include "engine/core/AsyncOperation.h"

namespace QuorvEngine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback)
{
    if (!callback)
        return;
    if (m_isDone)
        callback(*this);
    else
        m_callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete()
{
    if (m_isDone)
        return;
    // Set before the callbacks run, so one registered from inside a callback is called at once and
    // a nested Complete does nothing.
    m_isDone = true;
    m_progress = 1;
    std::vector<std::function<void(AsyncOperation&)>> callbacks;
    callbacks.swap(m_callbacks);
    for (auto& callback : callbacks)
        callback(*this);
}

}  // namespace QuorvEngine

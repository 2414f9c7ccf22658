#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace QuorvEngine {

// An operation that finishes on a later frame: bundle and scene loads, asset releases, web requests.
// Held by std::shared_ptr; a routine can co_await it.
class AsyncOperation
{
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return m_isDone; }
    float progress() const { return m_isDone ? 1.0f : m_progress; }
    void SetProgress(float progress) { m_progress = progress < 0 ? 0 : (progress > 1 ? 1 : progress); }

    // Called once when the operation completes (at once when it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    // Marks the operation done and calls the completion callbacks. Only the facility running it calls this.
    void Complete();

    int32_t priority = 0;
    bool allowSceneActivation = true;

private:
    bool m_isDone = false;
    float m_progress = 0;
    std::vector<std::function<void(AsyncOperation&)>> m_callbacks;
};

struct AsyncOperationAwaiter
{
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const { return operation == nullptr || operation->isDone(); }
    void await_suspend(Routine::Handle h)
    {
        Detail::SetWait(h.promise(), RoutineWait{RoutineWait::Kind::kAsyncOperation, Detail::CurrentFrame(), 0, operation, nullptr});
    }
    void await_resume() {}
};

template <class T, class = std::enable_if_t<std::is_base_of_v<AsyncOperation, T>>>
AsyncOperationAwaiter operator co_await(std::shared_ptr<T> operation)
{
    return AsyncOperationAwaiter{std::move(operation)};
}

}  // namespace QuorvEngine

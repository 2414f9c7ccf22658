#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace PlotloomData {

class TriggerableObject;

// The lazy walk over an entry script's steps: a generator that produces one step per request and
// reads the tree as it is at that moment, so a condition is tested only when the walk reaches it.
// Dropping the walk (or assigning a new one) disposes of it; nested walks are generators of their own.
class StepTraversal
{
public:
    struct promise_type
    {
        TriggerableObject* current = nullptr;

        StepTraversal get_return_object() { return StepTraversal(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(TriggerableObject* step) noexcept
        {
            current = step;
            return {};
        }
        void return_void() {}
        // The walk calls only code that reports its errors; anything thrown is a bug.
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    StepTraversal() = default;
    StepTraversal(StepTraversal&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    StepTraversal& operator=(StepTraversal&& other) noexcept
    {
        if (this != &other)
        {
            Dispose();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    StepTraversal(const StepTraversal&) = delete;
    StepTraversal& operator=(const StepTraversal&) = delete;
    ~StepTraversal() { Dispose(); }

    // A walk exists (it may have ended).
    bool valid() const { return static_cast<bool>(m_handle); }
    // Advances to the next step; false once the walk has ended (or there is none).
    bool Next(TriggerableObject*& step)
    {
        if (!m_handle || m_handle.done())
            return false;
        m_handle.resume();
        if (m_handle.done())
            return false;
        step = m_handle.promise().current;
        return true;
    }
    void Dispose()
    {
        if (m_handle)
            std::exchange(m_handle, {}).destroy();
    }

private:
    explicit StepTraversal(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

}  // namespace PlotloomData

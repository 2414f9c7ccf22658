#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace QuorvEngine {

class AsyncOperation;
class Component;

// What a suspended routine is waiting for. The scheduler checks it once per frame (end-of-frame waits at
// the end of the frame) and resumes the routine when it holds.
struct RoutineWait
{
    enum class Kind : uint8_t
    {
        kNone,
        kNextFrame,
        kScaledSeconds,
        kRealSeconds,
        kEndOfFrame,
        kAsyncOperation,
        kPredicate,
        kChild,
        kFixedStep,
    };
    Kind kind = Kind::kNone;
    int32_t setOnFrame = 0;  // a wait never resumes in the frame it was set in (end-of-frame aside)
    double until = 0;        // scaled or real time to reach; for a fixed-step wait, the fixed steps run when set
    std::shared_ptr<AsyncOperation> operation;
    std::function<bool()> predicate;
};

// A resumable routine: a C++20 coroutine. Start it with Component::StartCoroutine; it runs at once up to
// its first wait. Awaitables: NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame,
// WaitForFixedUpdate, WaitUntil, WaitWhile, a std::shared_ptr<AsyncOperation>, and another Routine (run to its end).
// Pass parameters by value or Ref, never by reference: the caller's frame is gone when the routine resumes.
class Routine
{
public:
    struct promise_type
    {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   // the nested routine this one waits on
        std::coroutine_handle<promise_type> parent;  // set while nested
        Component* host = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept
            {
                // A finished child hands control straight back to the routine that awaited it.
                if (auto parent = self.promise().parent)
                    return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    Handle release() { return std::exchange(m_handle, {}); }

    Handle handle() const { return m_handle; }

private:
    void Destroy();
    Handle m_handle;
};

// Awaiting a routine runs it at once, and the awaiting routine goes on when it has ended.
struct RoutineChildAwaiter
{
    Routine child;
    Routine::Handle parent;
    bool await_ready() const { return child.done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle awaiting);
    void await_resume();
};
inline RoutineChildAwaiter operator co_await(Routine&& routine) { return RoutineChildAwaiter{std::move(routine), {}}; }

// Identifies a started routine, for StopCoroutine. Zero is none.
struct Coroutine
{
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

namespace Detail {
void SetWait(Routine::promise_type& promise, RoutineWait wait);
int32_t CurrentFrame();
uint64_t FixedStepCount();
double ScaledNow();
double RealNow();

template <class Wait>
struct SimpleAwaiter
{
    Wait wait;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) { Detail::SetWait(h.promise(), wait.Make()); }
    void await_resume() {}
};
}  // namespace Detail

// Resumes on the next frame.
struct NextFrame
{
    RoutineWait Make() const { return {RoutineWait::Kind::kNextFrame, Detail::CurrentFrame(), 0, nullptr, nullptr}; }
    auto operator co_await() const { return Detail::SimpleAwaiter<NextFrame>{*this}; }
};

// Resumes once this many seconds of scaled time have passed; stands still while the time scale is 0.
struct WaitForSeconds
{
    double seconds = 0;
    RoutineWait Make() const
    {
        return {RoutineWait::Kind::kScaledSeconds, Detail::CurrentFrame(), Detail::ScaledNow() + seconds, nullptr, nullptr};
    }
    auto operator co_await() const { return Detail::SimpleAwaiter<WaitForSeconds>{*this}; }
};

// Resumes once this many seconds of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime
{
    double seconds = 0;
    RoutineWait Make() const
    {
        return {RoutineWait::Kind::kRealSeconds, Detail::CurrentFrame(), Detail::RealNow() + seconds, nullptr, nullptr};
    }
    auto operator co_await() const { return Detail::SimpleAwaiter<WaitForSecondsRealtime>{*this}; }
};

// Resumes in the first frame that runs a fixed step after this one is set.
struct WaitForFixedUpdate
{
    RoutineWait Make() const
    {
        return {RoutineWait::Kind::kFixedStep, Detail::CurrentFrame(), static_cast<double>(Detail::FixedStepCount()),
                nullptr, nullptr};
    }
    auto operator co_await() const { return Detail::SimpleAwaiter<WaitForFixedUpdate>{*this}; }
};

// Resumes at the end of the current frame, after the late steps and the deferred destroys.
struct WaitForEndOfFrame
{
    RoutineWait Make() const { return {RoutineWait::Kind::kEndOfFrame, Detail::CurrentFrame(), 0, nullptr, nullptr}; }
    auto operator co_await() const { return Detail::SimpleAwaiter<WaitForEndOfFrame>{*this}; }
};

// Resumes on the first later frame on which the predicate holds.
struct WaitUntil
{
    std::function<bool()> predicate;
    RoutineWait Make() const { return {RoutineWait::Kind::kPredicate, Detail::CurrentFrame(), 0, nullptr, predicate}; }
    auto operator co_await() const { return Detail::SimpleAwaiter<WaitUntil>{*this}; }
};

// Resumes on the first later frame on which the predicate no longer holds.
struct WaitWhile
{
    std::function<bool()> predicate;
    RoutineWait Make() const
    {
        auto p = predicate;
        return {RoutineWait::Kind::kPredicate, Detail::CurrentFrame(), 0, nullptr, [p] { return !p(); }};
    }
    auto operator co_await() const { return Detail::SimpleAwaiter<WaitWhile>{*this}; }
};

}  // namespace QuorvEngine

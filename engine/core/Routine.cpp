#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

void Routine::promise_type::unhandled_exception()
{
    // An exception that escapes a routine ends that routine only; the frame goes on.
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        Debug::LogError(std::string("Exception in routine: ") + e.what());
    }
    catch (...)
    {
        Debug::LogError("Exception in routine: unknown exception");
    }
}

void Routine::Destroy()
{
    if (m_handle)
    {
        // A nested routine is owned by the awaiter in its parent's frame, so destroying this frame takes
        // the whole chain below it along.
        m_handle.destroy();
        m_handle = {};
    }
}

std::coroutine_handle<> RoutineChildAwaiter::await_suspend(Routine::Handle awaiting)
{
    parent = awaiting;
    Routine::Handle childHandle = child.handle();
    parent.promise().child = childHandle;
    parent.promise().wait = RoutineWait{RoutineWait::Kind::kChild, Detail::CurrentFrame(), 0, nullptr, nullptr};
    childHandle.promise().parent = parent;
    childHandle.promise().host = parent.promise().host;
    // Run the child at once, up to its own first wait.
    return childHandle;
}

void RoutineChildAwaiter::await_resume()
{
    if (parent)
    {
        parent.promise().child = {};
        parent.promise().wait = {};
    }
}

namespace Detail {

void SetWait(Routine::promise_type& promise, RoutineWait wait) { promise.wait = std::move(wait); }
int32_t CurrentFrame() { return Time::frameCount(); }
uint64_t FixedStepCount() { return Engine::Current() != nullptr ? Engine::Current()->fixedStepCount() : 0; }
double ScaledNow() { return Time::timeAsDouble(); }
double RealNow() { return Time::RealTime(); }

}  // namespace Detail
}  // namespace QuorvEngine

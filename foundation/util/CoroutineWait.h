#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <memory>

// Shared wait objects for routines, so that a routine waiting a fixed number of seconds reuses one object
// for the whole run. A wait object only holds its duration: each co_await of it counts down on its own
// from the moment of that await, so any number of routines may share one.
//
//     co_await *CoroutineWait::Seconds(0.5f);
//     co_await CoroutineWait::EndOfFrame();
//     co_await CoroutineWait::FixedStep();
class CoroutineWait {
public:
    CoroutineWait() = delete;

    // The cached wait of exactly this many seconds of scaled game time (it stands still while the time
    // scale is 0). Durations computed by callers fill the cache with distinct values, so it is emptied
    // once it holds more than c_maxCached of them; a wait already handed out stays valid for its holder.
    static std::shared_ptr<const QuorvEngine::WaitForSeconds> Seconds(float seconds);
    static const QuorvEngine::WaitForEndOfFrame& EndOfFrame();
    // The shared wait for the next fixed step.
    static const QuorvEngine::WaitForFixedUpdate& FixedStep();

    static constexpr size_t c_maxCached = 1024;
};

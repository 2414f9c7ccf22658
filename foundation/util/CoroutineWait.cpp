/*
 * Serves shared wait objects from one cache that is built on first use and lives until the program
 * ends. Seconds looks its duration up and adds a missing one; the other two waits are single
 * objects returned by reference.
 */
#include "foundation/util/CoroutineWait.h"

#include <unordered_map>

namespace {

struct Cache {
    Cache() { _timeInterval.reserve(100); }

    // Keyed by the exact duration.
    std::unordered_map<float, std::shared_ptr<const QuorvEngine::WaitForSeconds>> _timeInterval;
    QuorvEngine::WaitForEndOfFrame _endOfFrame;
    QuorvEngine::WaitForFixedUpdate _fixedStep;
};

Cache& TheCache()
{
    static Cache s_cache;
    return s_cache;
}

} // namespace

std::shared_ptr<const QuorvEngine::WaitForSeconds> CoroutineWait::Seconds(float seconds)
{
    auto& cache = TheCache()._timeInterval;
    if (auto found = cache.find(seconds); found != cache.end()) {
        return found->second;
    }
    // Tested before the insert, so the cache can reach 1025 durations; the next new one empties it
    // and is then stored alone.
    if (cache.size() > c_maxCached) {
        cache.clear();
    }
    auto wait = std::make_shared<const QuorvEngine::WaitForSeconds>(QuorvEngine::WaitForSeconds{seconds});
    cache.emplace(seconds, wait);
    return wait;
}

const QuorvEngine::WaitForEndOfFrame& CoroutineWait::EndOfFrame() { return TheCache()._endOfFrame; }

const QuorvEngine::WaitForFixedUpdate& CoroutineWait::FixedStep() { return TheCache()._fixedStep; }

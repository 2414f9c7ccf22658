/*
 * Keeps the sign-in state and the counters in variables shared by the whole process. A request
 * from Authenticate passes through the engine's frame queue, and the queued step stores the result
 * before it tells the caller.
 */
#include "engine/platform/GamesService.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

namespace {

bool s_authenticated = false;
bool s_answer = true;
int32_t s_requests = 0;
int32_t s_answers = 0;
int32_t s_screens = 0;
// Bumped by Reset, so that an answer still under way from before it is dropped.
uint32_t s_generation = 0;

}  // namespace

bool GamesService::IsAuthenticated() { return s_authenticated; }

void GamesService::Authenticate(AuthenticateCallback callback)
{
    ++s_requests;
    // Taken at the time of the request, so a SetSignInAnswer call made before the next frame
    // changes only later requests.
    const bool answer = s_answer;
    Engine* engine = Engine::Current();
    if (engine == nullptr)
    {
        Debug::LogError("GamesService.Authenticate: no running engine to answer on; the sign-in fails");
        s_authenticated = false;
        if (callback)
            callback(false);
        return;
    }
    const uint32_t generation = s_generation;
    engine->ScheduleAfterFrames(1, [answer, generation, callback = std::move(callback)] {
        if (generation != s_generation)
            return;
        // Stored before the callback runs, so a callback that asks IsAuthenticated sees the new
        // state.
        s_authenticated = answer;
        ++s_answers;
        if (callback)
            callback(answer);
    });
}

void GamesService::ShowAchievementsUI() { ++s_screens; }

void GamesService::SetSignInAnswer(bool succeeds) { s_answer = succeeds; }

bool GamesService::signInAnswer() { return s_answer; }

void GamesService::SignOut() { s_authenticated = false; }

int32_t GamesService::signInRequests() { return s_requests; }

int32_t GamesService::signInAnswers() { return s_answers; }

int32_t GamesService::achievementScreensShown() { return s_screens; }

void GamesService::Reset()
{
    s_authenticated = false;
    s_answer = true;
    s_requests = 0;
    s_answers = 0;
    s_screens = 0;
    // Goes up while the rest returns to its start values: back at 0, it could match a request made
    // before the reset.
    ++s_generation;
}

}  // namespace QuorvEngine

#pragma once

#include <cstdint>
#include <functional>

namespace QuorvEngine {

// The phone's games service, headless: it keeps whether the local user is signed in, answers a sign-in
// request on a later frame with the answer the host chose (a test, or the command line's
// --games-service-sign-in), and counts what it was asked. Main thread only.
class GamesService
{
public:
    using AuthenticateCallback = std::function<void(bool success)>;

    static bool IsAuthenticated();
    // Asks the service to sign the local user in. The answer comes at the start of the next frame, never
    // inside this call; a success leaves the user signed in, a failure signed out. Without a running
    // engine there is no later frame: the request fails at once, with an engine log line.
    static void Authenticate(AuthenticateCallback callback);
    // The service's own screen of achievements; headless it is only counted.
    static void ShowAchievementsUI();

    // What later sign-in requests answer (success unless told otherwise).
    static void SetSignInAnswer(bool succeeds);
    static bool signInAnswer();
    // The player signed out in the service's own screens.
    static void SignOut();

    static int32_t signInRequests();
    // Answers given on later frames (the refusals without an engine are not among them).
    static int32_t signInAnswers();
    static int32_t achievementScreensShown();

    static void Reset();
};

}  // namespace QuorvEngine

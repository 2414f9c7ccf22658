#pragma once

// The online-services manager: requests to the publisher's services and their callbacks.
class OLSManager
{
public:
    // Per frame: answers stale ping queries and drops finished ones.
    static void Update();
    // Per frame, last in the game master's step: runs the callbacks of finished online requests on
    // the main thread.
    static void UpdateCallbacks();

    // Asks the online service whether the player's account is linked; the answer comes with the
    // online client.
    static void CheckLinkStatus();

    // The player's member account is linked to the publisher's online service.
    static inline bool m_halvardAccountLinked = false;
};

#pragma once

#include <vector>

#include "foundation/json/KZ_AsyncSerializer.h"

// Carries finished background serializations back to the main thread. The worker appends each result
// (CallCallback); the game master drains them once a frame, right after the story graph (Update).
//
// Threads: the hand-back list is guarded by its own lock, taken by CallCallback (worker) and Update
// (main thread); Update holds it while the callbacks run, so a result finished meanwhile waits for the
// next frame.
class KZ_AsyncSerializerCallbackHandler
{
public:
    struct callbackEntry
    {
        KZ_AsyncSerializer::FinishedCallback m_callback;
        KZ_AsyncSerializer::FinishedSerialization m_data;

        // Calls m_callback with m_data when there is a callback.
        void Call() const;
    };

    KZ_AsyncSerializerCallbackHandler() = delete;

    // Appends one finished result, empty callback or not (worker thread).
    static void CallCallback(KZ_AsyncSerializer::FinishedCallback callback, KZ_AsyncSerializer::FinishedSerialization data);
    // Delivers every waiting result in arrival order and empties the list (main thread). Each result is
    // delivered exactly once: the list is taken over before the first callback runs, so a callback that
    // fails (reported, and the rest still delivered) or drains again cannot see it a second time.
    static void Update();
};

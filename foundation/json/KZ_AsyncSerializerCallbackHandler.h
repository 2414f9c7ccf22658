#pragma once

// Carries finished background serializations back to the main thread. The game master drains it once
// a frame, right after the story graph. The hand-back list comes with the background serializer.
class KZ_AsyncSerializerCallbackHandler
{
public:
    // Delivers every waiting result to its callback.
    static void Update();
};

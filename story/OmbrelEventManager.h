#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/events/Event.h"
#include "foundation/util/LiveCallback.h"

// The bus of named story events: scene components register callbacks under an event key, and the
// story's keyword command fires a key with a parameter text. Keys compare lower-cased. A plain object
// owned by the game master, alive for the whole run.
class OmbrelEventManager
{
public:
    static constexpr std::string_view c_toggleEvent = "toggle";
    static constexpr std::string_view c_evaluateEvent = "evaluate";

    // Takes the parameter text; the callback of a destroyed component is skipped.
    using EventCallback = LiveCallback<const std::string&>;

    OmbrelEventManager();

    // Appends the callback to the key's list, creating the entry when new.
    void RegisterCallback(std::string_view eventKey, const EventCallback& callback);
    // Removes the last registration of that callback; the entry stays, possibly empty.
    void RemoveCallback(std::string_view eventKey, const EventCallback& callback);
    // Calls the key's callbacks in registration order; a key nobody registered is reported.
    void FireCallbacks(std::string_view eventKey, const std::string& parameters);
    // Removes every entry.
    void FlushCallbacks();

    std::unordered_map<std::string, QuorvEngine::Event<const std::string&>> m_callbacks;
};

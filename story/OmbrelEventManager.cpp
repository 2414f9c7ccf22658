/*
 * Maps lower-cased event keys to events and routes registration, removal and firing through that
 * map. The key is lowered on the way in each time, so "Toggle" and "toggle" reach the same entry.
 */
#include "story/OmbrelEventManager.h"

#include "engine/core/InvariantText.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"

OmbrelEventManager::OmbrelEventManager() { CallRecorder::Record("new OmbrelEventManager"); }

void OmbrelEventManager::RegisterCallback(std::string_view eventKey, const EventCallback& callback)
{
    // Leaving before the subscript keeps an empty callback from creating an entry and so making
    // its key known.
    if (!callback)
        return;
    m_callbacks[QuorvEngine::ToLowerInvariant(eventKey)].Subscribe(callback.key, callback.call);
}

void OmbrelEventManager::RemoveCallback(std::string_view eventKey, const EventCallback& callback)
{
    // A find instead of a subscript, so removing under an unknown key adds nothing.
    const auto found = m_callbacks.find(QuorvEngine::ToLowerInvariant(eventKey));
    if (found != m_callbacks.end())
        found->second.Unsubscribe(callback.key);
}

void OmbrelEventManager::FireCallbacks(std::string_view eventKey, const std::string& parameters)
{
    const std::string key = QuorvEngine::ToLowerInvariant(eventKey);
    const auto found = m_callbacks.find(key);
    // An entry whose callbacks were all removed is still found, so firing it reports no error.
    if (found == m_callbacks.end())
    {
        CommonTools::Output::ErrorMsg("Unknown event key: " + key);
        return;
    }
    // The entry may go while its callbacks run (a flush); the event stops its walk then.
    found->second.Invoke(parameters);
}

void OmbrelEventManager::FlushCallbacks() { m_callbacks.clear(); }

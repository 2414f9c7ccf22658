#pragma once

#include <map>
#include <string>

#include "story/TriggerableObject.h"

namespace PlotloomData {

// An entry script: the root of a traversal of script steps, with free-form data tags.
class EntryObject : public TriggerableObject
{
    QUORV_TYPE(EntryObject, TriggerableObject)

public:
    std::map<std::string, std::string> dataTags;

    // The run state of the script; its traversal fills these once entry scripts run.
    bool isPaused() const { return m_paused; }
    bool Finished() const { return m_finished; }
    TriggerableObject* CurrentTriggerable() const { return m_currentTriggerable; }
    // The current step is a T or derives from it.
    template <class T>
    bool CheckCurrentTriggerableType() const
    {
        return QuorvEngine::AsRegistered<T>(m_currentTriggerable) != nullptr;
    }

    bool m_paused = false;
    bool m_finished = false;
    TriggerableObject* m_currentTriggerable = nullptr;
};

}  // namespace PlotloomData

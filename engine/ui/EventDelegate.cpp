/*
 * Runs a stored callback, which is either a bound function or a message handler looked up by name
 * on a target component. The function wins when both are set. Only target and method name are
 * registered as fields, so a bound function is not reachable through them.
 */
#include "engine/ui/EventDelegate.h"

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"

namespace QuorvEngine {

QUORV_REGISTER_RECORD(EventDelegate, "QuorvEngine.EventDelegate")
{
    type.Field("target", &EventDelegate::target);
    type.Field("methodName", &EventDelegate::methodName);
}

EventDelegate::EventDelegate(Component* target_, std::string methodName_) : target(target_), methodName(std::move(methodName_)) {}

EventDelegate::EventDelegate(std::function<void()> callback) : m_callback(std::move(callback)) {}

// Does not look the handler up, so a misspelt method name still counts as valid here, while
// hasMethod and Execute answer false.
bool EventDelegate::isValid() const { return m_callback != nullptr || (target && !methodName.empty()); }

bool EventDelegate::hasMethod() const
{
    if (m_callback != nullptr)
        return true;
    const Component* t = target.get();
    return t != nullptr && !methodName.empty() && t->GetType().FindMessage(methodName) != nullptr;
}

bool EventDelegate::Execute() const
{
    if (m_callback != nullptr)
    {
        m_callback();
        return true;
    }
    Component* t = target.get();
    if (t == nullptr || methodName.empty())
        return false;
    const MessageHandler* handler = t->GetType().FindMessage(methodName);
    if (handler == nullptr)
        return false;
    // One empty value, made on the first call, serves as the argument of every handler run from
    // here.
    static const Value s_none;
    handler->call(*t, s_none);
    return true;
}

void EventDelegate::Clear()
{
    target = nullptr;
    methodName.clear();
    m_callback = nullptr;
}

void EventDelegate::Execute(const std::vector<EventDelegate>& list)
{
    // A record runs from a copy: a callback may change the list under it.
    for (size_t i = 0; i < list.size(); ++i)
    {
        // Indexing and rereading the size keep the loop usable when a callback grows the list,
        // which would invalidate iterators.
        const EventDelegate record = list[i];
        record.Execute();
    }
}

bool EventDelegate::IsValid(const std::vector<EventDelegate>& list)
{
    for (const EventDelegate& d : list)
        if (d.isValid())
            return true;
    return false;
}

}  // namespace QuorvEngine

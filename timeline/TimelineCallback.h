#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/events/Event.h"
#include "foundation/data/EditableDataObject.h"

// One listener of a story clock or of the timeline manager's passes: what to call, who it is (the same
// method of the same object is one listener), and, for story data, its owner's life, so that no list
// ever calls an object that was unloaded or destroyed.
template <class Arg>
struct TimelineCallback
{
    QuorvEngine::SubscriptionKey key;
    std::function<void(Arg)> call;
    QuorvEngine::SubscriptionLife life;

    template <class T, class M>
    static TimelineCallback Of(T* object, M method)
    {
        TimelineCallback callback;
        callback.key = QuorvEngine::SubscriptionKey::Member(object, method);
        callback.call = [object, method](Arg arg) { std::invoke(method, object, std::move(arg)); };
        if constexpr (std::is_base_of_v<DataEditor::EditableDataObject, T>)
            callback.life = {object->LifeToken(), &object->Destroying, true};
        return callback;
    }

    // Any callable, under a key of the caller's choosing.
    static TimelineCallback Keyed(const void* key, std::function<void(Arg)> call)
    {
        TimelineCallback callback;
        callback.key = QuorvEngine::SubscriptionKey::Explicit(key);
        callback.call = std::move(call);
        return callback;
    }

    void AddTo(QuorvEngine::Event<Arg>& list) const { list.Subscribe(key, call, life); }
    // Adds the listener unless the list holds it already; true when added.
    bool AddOnceTo(QuorvEngine::Event<Arg>& list) const
    {
        if (list.Contains(key))
            return false;
        AddTo(list);
        return true;
    }
};

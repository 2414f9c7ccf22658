#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "foundation/data/EditableDataObject.h"

// A callback bound to one object's method that is never called once that object has gone: an engine
// object (a scene component) that was destroyed, or a story record that was unloaded, is skipped even
// when it forgot to remove itself. The same method of the same object is one callback, so it can be
// removed again by a second one made the same way.
template <class... Args>
struct LiveCallback
{
    QuorvEngine::SubscriptionKey key;
    std::function<void(Args...)> call;

    template <class T, class M>
    static LiveCallback Of(T* object, M method)
    {
        LiveCallback callback;
        callback.key = QuorvEngine::SubscriptionKey::Member(object, method);
        if constexpr (std::is_base_of_v<QuorvEngine::Object, T>)
        {
            callback.call = [target = QuorvEngine::Ref<T>(object), method](Args... args) {
                if (T* live = target.get())
                    std::invoke(method, live, std::forward<Args>(args)...);
            };
        }
        else if constexpr (std::is_base_of_v<DataEditor::EditableDataObject, T>)
        {
            callback.call = [life = object->LifeToken(), object, method](Args... args) {
                if (!life.expired() && !object->Destroying)
                    std::invoke(method, object, std::forward<Args>(args)...);
            };
        }
        else
        {
            callback.call = [object, method](Args... args) { std::invoke(method, object, std::forward<Args>(args)...); };
        }
        return callback;
    }

    // Any callable, under a key of the caller's choosing; its holder answers for its life.
    static LiveCallback Keyed(const void* owner, std::function<void(Args...)> call)
    {
        LiveCallback callback;
        callback.key = QuorvEngine::SubscriptionKey::Explicit(owner);
        callback.call = std::move(call);
        return callback;
    }

    explicit operator bool() const { return static_cast<bool>(call); }
    void operator()(Args... args) const
    {
        if (call)
            call(std::forward<Args>(args)...);
    }
};

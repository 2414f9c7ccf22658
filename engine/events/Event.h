#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/FunctionRef.h"

namespace QuorvEngine {

// Identity of one subscription, so that "is this callback already subscribed" and "remove this
// callback" can be answered. Three kinds:
//  - object plus member function: owner = the object, method = the member pointer's bytes, type = its type;
//  - plain function: method = the function pointer's bytes, type = its type, owner = null;
//  - explicit key: owner = the key (usually the subscribing object), no method, id = 0;
//  - anonymous: owner = null, id = a number handed out by the event (the returned key is the only handle).
struct SubscriptionKey {
    const void* owner = nullptr;
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    uint64_t id = 0;

    friend bool operator==(const SubscriptionKey& a, const SubscriptionKey& b) {
        if (a.owner != b.owner || a.id != b.id || a.method != b.method) return false;
        if (a.type == b.type) return true;
        return a.type != nullptr && b.type != nullptr && *a.type == *b.type;
    }

    static SubscriptionKey Explicit(const void* key) {
        SubscriptionKey k;
        k.owner = key;
        return k;
    }

    template <typename T, typename M>
    static SubscriptionKey Member(const T* object, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "Member expects a member function pointer");
        static_assert(sizeof(M) <= sizeof(SubscriptionKey::method), "member pointer too large");
        SubscriptionKey k;
        k.owner = object;
        k.type = &typeid(M);
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }

    template <typename F>
    static SubscriptionKey Function(F* function) {
        static_assert(std::is_function_v<F>, "Function expects a function pointer");
        static_assert(sizeof(F*) <= sizeof(SubscriptionKey::method), "function pointer too large");
        SubscriptionKey k;
        k.type = &typeid(F*);
        std::memcpy(k.method.data(), &function, sizeof(F*));
        return k;
    }
};

// What ends a subscription together with its subscriber: the subscriber's life token expiring (it was
// destroyed) or, while it lives, its flag saying it is going away (it is being unloaded). A subscription
// whose subscriber has ended is never called again and is dropped when next met. Untracked by default.
struct SubscriptionLife {
    std::weak_ptr<const void> token;
    const bool* ending = nullptr;
    bool tracked = false;

    bool Ended() const { return tracked && (token.expired() || (ending != nullptr && *ending)); }
};

// The one multicast callback type of the engine and the game.
//
// Subscriptions are called in the order they were made. During a notification:
//  - a subscription removed before its turn is not called;
//  - a subscription made during the notification is not called in that notification (InvokeEach
//    reaches it);
//  - every other subscription is called exactly once;
//  - Invoke may be called again from inside a callback (nested notifications follow the same rules).
// Removed entries are only marked while a notification runs and swept when the outermost one ends,
// so indices stay valid and a running callback's own storage is never freed under it.
// Destroying the event from one of its own callbacks stops the notification after that callback.
template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    ~Event() {
        if (m_destroyedFlag != nullptr) *m_destroyedFlag = true;
    }

    // Copies carry the live subscriptions, never the state of a running notification.
    Event(const Event& other) { CopyLiveFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            Clear();
            Sweep();
            CopyLiveFrom(other);
        }
        return *this;
    }

    // Object plus member function: obj->method(args...). Duplicates are allowed and called once each.
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    void Subscribe(T* object, M method) {
        Add(SubscriptionKey::Member(object, method),
            [object, method](Args... args) { std::invoke(method, object, std::forward<Args>(args)...); });
    }

    // Plain function.
    // (A template, so that a lambda without captures is not mistaken for a plain function.)
    template <typename F>
        requires std::is_function_v<F>
    void Subscribe(F* function) {
        Add(SubscriptionKey::Function(function), Callback(function));
    }

    // Any callable under an explicit key of the caller's choosing (usually the subscribing object).
    void Subscribe(const void* key, Callback callback) { Add(SubscriptionKey::Explicit(key), std::move(callback)); }

    // Any callable under a key made by the caller (SubscriptionKey::Member for "this method of this
    // object"), ending with its subscriber when a life is given.
    void Subscribe(const SubscriptionKey& key, Callback callback, SubscriptionLife life = {}) {
        Add(key, std::move(callback), std::move(life));
    }

    // Any callable; the returned key is the only way to remove it again.
    SubscriptionKey Subscribe(Callback callback) {
        SubscriptionKey key;
        key.id = ++m_nextId;
        Add(key, std::move(callback));
        return key;
    }

    // "Subscribe once": removes every earlier identical subscription, then subscribes.
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    void SubscribeOnce(T* object, M method) {
        RemoveAll(SubscriptionKey::Member(object, method));
        Subscribe(object, method);
    }
    template <typename F>
        requires std::is_function_v<F>
    void SubscribeOnce(F* function) {
        RemoveAll(SubscriptionKey::Function(function));
        Subscribe(function);
    }
    void SubscribeOnce(const void* key, Callback callback) {
        RemoveAll(SubscriptionKey::Explicit(key));
        Subscribe(key, std::move(callback));
    }

    // Removes the most recent identical subscription; false when there was none.
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    bool Unsubscribe(T* object, M method) {
        return RemoveLast(SubscriptionKey::Member(object, method));
    }
    template <typename F>
        requires std::is_function_v<F>
    bool Unsubscribe(F* function) {
        return RemoveLast(SubscriptionKey::Function(function));
    }
    bool Unsubscribe(const void* key) { return RemoveLast(SubscriptionKey::Explicit(key)); }
    bool Unsubscribe(const SubscriptionKey& key) { return RemoveLast(key); }
    // Removes the earliest identical subscription; false when there was none.
    bool UnsubscribeFirst(const SubscriptionKey& key) { return RemoveAt(FindFirst(key)); }

    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    bool Contains(T* object, M method) const {
        return Find(SubscriptionKey::Member(object, method)) >= 0;
    }
    template <typename F>
        requires std::is_function_v<F>
    bool Contains(F* function) const {
        return Find(SubscriptionKey::Function(function)) >= 0;
    }
    bool Contains(const void* key) const { return Find(SubscriptionKey::Explicit(key)) >= 0; }
    bool Contains(const SubscriptionKey& key) const { return Find(key) >= 0; }

    void Clear() {
        for (auto& entry : m_entries) entry->removed = true;
        m_live = 0;
        Sweep();
    }

    // Number of live subscriptions (one whose subscriber has ended counts until a notification meets it).
    int32_t Count() const { return m_live; }
    bool Empty() const { return m_live == 0; }

    void Invoke(Args... args) {
        if (m_live == 0) return;
        Walk(false, [&](const Callback& callback) { callback(args...); });
    }

    // A notification for lists that others change while it runs: each subscription is called through
    // `call`, which hands it the arguments of that moment. Unlike Invoke, a subscription made during the
    // walk is reached in the same walk, after every one made before it; one removed before its turn is
    // not called, and none is called twice.
    void InvokeEach(FunctionRef<void(const Callback&)> call) {
        if (m_entries.empty()) return;
        Walk(true, call);
    }

private:
    struct Entry {
        SubscriptionKey key;
        Callback callback;
        SubscriptionLife life;
        bool removed = false;
    };

    // Removals during a walk only mark, so no entry moves under it; with reachAdded the count is read
    // again at every step. Subscriptions whose subscriber has ended are dropped as they are met.
    template <typename Call>
    void Walk(bool reachAdded, Call&& call) {
        bool destroyed = false;
        bool* outerFlag = m_destroyedFlag;
        m_destroyedFlag = &destroyed;
        ++m_depth;
        // Restores the bookkeeping even if a callback throws.
        struct Guard {
            Event* event;
            bool* destroyed;
            bool* outerFlag;
            ~Guard() {
                if (*destroyed) {
                    if (outerFlag != nullptr) *outerFlag = true;
                    return;
                }
                event->m_destroyedFlag = outerFlag;
                --event->m_depth;
                event->Sweep();
            }
        } guard{this, &destroyed, outerFlag};

        const size_t count = m_entries.size();
        for (size_t i = 0; i < (reachAdded ? m_entries.size() : count); ++i) {
            Entry* entry = m_entries[i].get();
            if (entry->removed) continue;
            if (entry->life.Ended()) {
                MarkRemoved(*entry);
                continue;
            }
            call(entry->callback);
            if (destroyed) return;
        }
    }

    void Add(const SubscriptionKey& key, Callback callback, SubscriptionLife life = {}) {
        if (!callback) return;
        m_entries.push_back(std::make_unique<Entry>(Entry{key, std::move(callback), std::move(life), false}));
        ++m_live;
    }

    void MarkRemoved(Entry& entry) {
        entry.removed = true;
        --m_live;
    }

    // A subscription whose subscriber has ended no longer counts as the subscriber's: a new object at
    // the same address subscribes afresh.
    static bool Holds(const Entry& entry, const SubscriptionKey& key) {
        return !entry.removed && !entry.life.Ended() && entry.key == key;
    }

    int64_t Find(const SubscriptionKey& key) const {
        for (size_t i = m_entries.size(); i-- > 0;)
            if (Holds(*m_entries[i], key)) return static_cast<int64_t>(i);
        return -1;
    }

    int64_t FindFirst(const SubscriptionKey& key) const {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (Holds(*m_entries[i], key)) return static_cast<int64_t>(i);
        return -1;
    }

    bool RemoveLast(const SubscriptionKey& key) { return RemoveAt(Find(key)); }

    bool RemoveAt(int64_t index) {
        if (index < 0) return false;
        MarkRemoved(*m_entries[static_cast<size_t>(index)]);
        Sweep();
        return true;
    }

    void RemoveAll(const SubscriptionKey& key) {
        bool any = false;
        for (auto& entry : m_entries) {
            if (!entry->removed && entry->key == key) {
                entry->removed = true;
                --m_live;
                any = true;
            }
        }
        if (any) Sweep();
    }

    // Drops marked entries, but only when no notification is walking the list.
    void Sweep() {
        if (m_depth > 0) return;
        if (static_cast<size_t>(m_live) == m_entries.size()) return;
        std::erase_if(m_entries, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
    }

    void CopyLiveFrom(const Event& other) {
        for (const auto& entry : other.m_entries) {
            if (!entry->removed && !entry->life.Ended()) Add(entry->key, entry->callback, entry->life);
        }
        m_nextId = other.m_nextId;
    }

    std::vector<std::unique_ptr<Entry>> m_entries;
    int32_t m_live = 0;
    int32_t m_depth = 0;
    uint64_t m_nextId = 0;
    bool* m_destroyedFlag = nullptr;
};

}  // namespace QuorvEngine

/*
 * Exercises the callback list behind Event, above all what happens when callbacks change that
 * list, call it again or destroy it while it is notifying. Subscribers are told apart by key: an
 * object with a method, an explicit address, a free function, or the key handed back for an
 * anonymous callback. Most tests append names to a shared log, so one comparison checks both who
 * was called and in which order. Invoke and InvokeEach differ on subscribers added midway, and
 * each has a test for that.
 */
#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using QuorvEngine::Event;
using QuorvEngine::SubscriptionKey;

namespace {

// The log is borrowed and must be set before OnPing runs. OnValue and OnOther don't touch it, so a
// Listener without a log will do for them.
struct Listener {
    std::vector<std::string>* log = nullptr;
    std::string name;
    int calls = 0;
    void OnPing() {
        ++calls;
        log->push_back(name);
    }
    void OnOther() { ++calls; }
    void OnValue(int value) { calls += value; }
};

// A free function captures nothing, so its count has to be global; the test that uses it sets it
// to zero first.
int g_freeCalls = 0;
void FreePing() { ++g_freeCalls; }

}  // namespace

TEST(Event, RemovalDuringNotificationCallsEachRemainingSubscriberOnce) {
    Event<> event;
    std::vector<std::string> log;
    Listener a{&log, "a"}, c{&log, "c"}, d{&log, "d"};
    int bCalls = 0;
    int lateCalls = 0;
    event.Subscribe(&a, &Listener::OnPing);
    // b removes itself and c (not yet called), and adds a late subscriber.
    event.Subscribe(&bCalls, [&] {
        ++bCalls;
        log.push_back("b");
        // b drops its own subscription and then carries on using its captures, so the event has to
        // keep the running callback alive until it returns.
        EXPECT_TRUE(event.Unsubscribe(&bCalls));
        EXPECT_TRUE(event.Unsubscribe(&c, &Listener::OnPing));
        event.Subscribe(&lateCalls, [&] { ++lateCalls; });
    });
    event.Subscribe(&c, &Listener::OnPing);
    event.Subscribe(&d, &Listener::OnPing);

    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d"}));
    // Invoke reaches only those subscribed when it started: the late subscriber waits for the next
    // call, while a removal takes effect at once and c is never logged.
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(event.Count(), 3);  // a, d, late

    log.clear();
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(lateCalls, 1);
}

TEST(Event, RemovingAnEarlierSubscriberDuringNotificationSkipsNobody) {
    Event<> event;
    std::vector<std::string> log;
    Listener a{&log, "a"}, c{&log, "c"};
    event.Subscribe(&a, &Listener::OnPing);
    event.Subscribe(&log, [&] {
        log.push_back("b");
        // a sits before b in the list and has already run. Taking it out must not upset the walk
        // that is still under way.
        event.Unsubscribe(&a, &Listener::OnPing);
        event.Clear();  // everything not yet called is dropped too
    });
    event.Subscribe(&c, &Listener::OnPing);
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(event.Count(), 0);
}

TEST(Event, MemberSubscriptionsCompareByObjectAndMethod) {
    Event<> event;
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    event.Subscribe(&a, &Listener::OnPing);
    EXPECT_TRUE(event.Contains(&a, &Listener::OnPing));
    EXPECT_FALSE(event.Contains(&b, &Listener::OnPing));
    EXPECT_FALSE(event.Contains(&a, &Listener::OnOther));
    EXPECT_FALSE(event.Contains(&a));  // an explicit key is a different subscription

    // A double subscription is allowed, detectable beforehand, and called twice.
    event.Subscribe(&a, &Listener::OnPing);
    EXPECT_EQ(event.Count(), 2);
    event.Invoke();
    EXPECT_EQ(a.calls, 2);

    // Subscribe-once collapses the duplicates into one.
    event.SubscribeOnce(&a, &Listener::OnPing);
    // SubscribeOnce first drops both existing matches and then adds one, 2 to 1, so the single
    // Unsubscribe below is enough to reach zero.
    EXPECT_EQ(event.Count(), 1);
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnPing));
    EXPECT_FALSE(event.Unsubscribe(&a, &Listener::OnPing));
    EXPECT_EQ(event.Count(), 0);
}

TEST(Event, FreeFunctionsAnonymousCallbacksAndArguments) {
    Event<int> event;
    Listener a;
    event.Subscribe(&a, &Listener::OnValue);
    int sum = 0;
    // An anonymous callback has no object or address to name it by, so the returned key is what
    // later removes it.
    SubscriptionKey anon = event.Subscribe([&](int v) { sum += v; });
    event.Invoke(5);
    EXPECT_EQ(a.calls, 5);
    EXPECT_EQ(sum, 5);
    EXPECT_TRUE(event.Unsubscribe(anon));
    EXPECT_FALSE(event.Contains(anon));

    Event<> plain;
    g_freeCalls = 0;
    plain.SubscribeOnce(&FreePing);
    plain.SubscribeOnce(&FreePing);
    EXPECT_TRUE(plain.Contains(&FreePing));
    plain.Invoke();
    EXPECT_EQ(g_freeCalls, 1);
}

TEST(Event, NestedInvokeAndDestructionFromACallback) {
    Event<int> event;
    std::vector<int> seen;
    event.Subscribe(&seen, [&](int depth) {
        seen.push_back(depth);
        // Only depth 0 invokes again, so the recursion ends after one level and leaves 0, 1 in the
        // list.
        if (depth == 0) event.Invoke(1);
    });
    event.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));

    auto owned = std::make_unique<Event<>>();
    int after = 0;
    // The callback destroys the event whose Invoke is still on the stack. Invoke must not touch
    // the event afterwards, and the second subscriber must not run. The key is the address of the
    // pointer variable, which outlives the event.
    owned->Subscribe(&owned, [&] { owned.reset(); });
    owned->Subscribe(&after, [&] { ++after; });
    owned->Invoke();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(after, 0);
}

TEST(Event, InvokeEachReachesAdditionsAndSkipsNoRemainingSubscriber) {
    Event<int> event;
    std::vector<std::string> log;
    int value = 0;
    // The returned lambda holds the log by reference but the name pointer by value, because the
    // parameter is gone once this call returns.
    auto named = [&](const char* name) { return [&log, name](int v) { log.push_back(std::string(name) + std::to_string(v)); }; };
    event.Subscribe(SubscriptionKey::Explicit(&log), named("a"));
    // b moves the value, removes itself and c, and adds e.
    event.Subscribe(SubscriptionKey::Explicit(&value), [&](int v) {
        log.push_back("b" + std::to_string(v));
        ++value;
        EXPECT_TRUE(event.Unsubscribe(&value));
        EXPECT_TRUE(event.Unsubscribe(SubscriptionKey::Explicit(&event)));
        event.Subscribe(SubscriptionKey::Explicit(&named), named("e"));
    });
    event.Subscribe(SubscriptionKey::Explicit(&event), named("c"));
    event.Subscribe(SubscriptionKey::Explicit(&g_freeCalls), named("d"));

    // Each call gets the value of its own moment.
    event.InvokeEach([&](const Event<int>::Callback& callback) { callback(value); });
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "d1", "e1"}));
    EXPECT_EQ(event.Count(), 3);
}

TEST(Event, SubscriptionEndsWithItsSubscriber) {
    Event<> event;
    int calls = 0;
    bool ending = false;
    auto token = std::make_shared<int>(0);
    const SubscriptionKey key = SubscriptionKey::Explicit(&calls);
    // The third argument ties the subscription to its subscriber's life: the token stands for its
    // existence, and the flag is read through the pointer, so setting it later takes effect
    // without another call on the event.
    event.Subscribe(key, [&] { ++calls; }, {token, &ending, true});
    event.Invoke();
    EXPECT_EQ(calls, 1);

    // Going away (unloading): never called again, and no longer counted as the subscriber's.
    ending = true;
    EXPECT_FALSE(event.Contains(key));
    event.InvokeEach([](const Event<>::Callback& callback) { callback(); });
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0);

    // Destroyed: a new subscriber under the same key is a new subscription.
    ending = false;
    event.Subscribe(key, [&] { calls += 10; }, {token, &ending, true});
    token.reset();
    event.Subscribe(key, [&] { calls += 100; });
    EXPECT_TRUE(event.Contains(key));
    event.Invoke();
    // The callback adding 10 ended with its token, so only the new one runs: 1 + 100 = 101, not
    // 111.
    EXPECT_EQ(calls, 101);
}

TEST(Event, UnsubscribeFirstRemovesTheEarliestOfIdenticalSubscriptions) {
    Event<> event;
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    event.Subscribe(&a, &Listener::OnPing);
    event.Subscribe(&b, &Listener::OnPing);
    event.Subscribe(&a, &Listener::OnPing);
    EXPECT_TRUE(event.UnsubscribeFirst(SubscriptionKey::Member(&a, &Listener::OnPing)));
    event.Invoke();
    // With a, b, a subscribed, dropping the first match leaves b, a; dropping the last would have
    // left a, b.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(event.UnsubscribeFirst(SubscriptionKey::Explicit(&log)));
}

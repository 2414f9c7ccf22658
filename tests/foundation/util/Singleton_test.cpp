/*
 * Checks two ways of keeping single instances: a manager that shuts down registered objects in
 * order, and a component type that remembers its latest instance. The manager test logs names from
 * Shutdown to make the order visible, and the component test steps the engine to let a destruction
 * take effect. Both use static state, so the manager test shuts down before and after its own
 * work.
 */
#include "foundation/util/SingletonComponent.h"
#include "foundation/util/SingletonManager.h"

#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs its name on shutdown and can register another object at that moment, which changes the
// manager's list while it is being worked through.
class Managed : public IManagedSingleton {
public:
    Managed(std::string name, std::vector<std::string>* log, Managed* registersOnShutdown = nullptr)
        : m_name(std::move(name)), m_log(log), m_registersOnShutdown(registersOnShutdown)
    {
    }
    void Shutdown() override
    {
        m_log->push_back(m_name);
        if (m_registersOnShutdown != nullptr) {
            SingletonManager::RegisterSingleton(m_registersOnShutdown);
        }
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
    Managed* m_registersOnShutdown;
};

class Letterbox : public SingletonComponent<Letterbox> {
    QUORV_TYPE(Letterbox, SingletonComponent<Letterbox>)
};

} // namespace

QUORV_REGISTER_TYPE(Letterbox, "Tests.Letterbox", QuorvEngine::Component) {}

TEST(SingletonManager, ShutsDownInRegistrationOrderThenStartsAfresh)
{
    // Clears whatever earlier tests may have registered.
    SingletonManager::Shutdown();
    std::vector<std::string> log;
    // Declared first because a needs its address. The manager receives pointers to these locals,
    // so it has to shut down before they go out of scope.
    Managed late("late", &log);
    Managed a("a", &log, &late);
    Managed b("b", &log);
    SingletonManager* first = &SingletonManager::Singleton();
    EXPECT_EQ(&SingletonManager::Singleton(), first);
    SingletonManager::RegisterSingleton(&a);
    SingletonManager::RegisterSingleton(&b);
    SingletonManager::RegisterSingleton(&b);
    SingletonManager::Shutdown();
    // While a shuts down, late is added behind the two entries for b and is still reached in the
    // same pass.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b", "late"})) << "duplicates and late registrations included";
    EXPECT_TRUE(SingletonManager::Singleton().managedSingletons().empty());
    SingletonManager::Shutdown();
}

TEST(SingletonComponent, InstanceIsTheLastCreatedAndNoneOnceDestroyed)
{
    QuorvEngine::Engine engine;
    EXPECT_EQ(Letterbox::Instance(), nullptr);
    auto* first = QuorvEngine::Entity::Create("first")->AddComponent<Letterbox>();
    EXPECT_EQ(Letterbox::Instance(), first);
    auto* second = QuorvEngine::Entity::Create("second")->AddComponent<Letterbox>();
    EXPECT_EQ(Letterbox::Instance(), second) << "a second component takes over";

    // Destruction is deferred to the end of the frame, so the instance changes only after the Step
    // below.
    QuorvEngine::Destroy(second->entity());
    EXPECT_EQ(Letterbox::Instance(), second) << "usable until the end of the frame";
    engine.Step(0.1f);
    // The first component still exists, but Instance does not fall back to it.
    EXPECT_EQ(Letterbox::Instance(), nullptr) << "a destroyed component is no instance";

    auto* third = QuorvEngine::Entity::Create("third")->AddComponent<Letterbox>();
    EXPECT_EQ(Letterbox::Instance(), third);
    // Called directly, this clears the instance at once, without destroying the entity or stepping
    // a frame.
    third->OnDestory();
    EXPECT_EQ(Letterbox::Instance(), nullptr);
}

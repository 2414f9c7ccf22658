/*
 * Registers callbacks under event keys, fires the keys and checks who was called, in what order
 * and what was reported. Keys are lower-cased before use, and one callback may be registered under
 * a key several times. Removal needs a way to tell callbacks apart, which is either a key address
 * or a component together with its method.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "story/OmbrelEventManager.h"
#include "support/CaptureOutput.h"

namespace {

// A scene component that listens to a story event.
class LightSwitch : public QuorvEngine::Component
{
    QUORV_TYPE(LightSwitch, QuorvEngine::Component)

public:
    std::vector<std::string> heard;
    void OnToggle(const std::string& parameters) { heard.push_back(parameters); }
};

}  // namespace

QUORV_REGISTER_TYPE(LightSwitch, "Tests.LightSwitch", QuorvEngine::Component) {}

namespace {

using Callback = OmbrelEventManager::EventCallback;

TEST(OmbrelEventManagerTest, KeysCompareLowerCasedAndCallbacksRunOncePerRegistration)
{
    BrimorTest::CaptureOutput output;
    OmbrelEventManager events;
    std::vector<std::string> log;
    int first = 0;
    int second = 0;
    // Lambdas cannot be compared, so the address of a local int stands for the callback's
    // identity. The value of the int is never read.
    const Callback a = Callback::Keyed(&first, [&log](const std::string& p) { log.push_back("a " + p); });
    const Callback b = Callback::Keyed(&second, [&log](const std::string& p) { log.push_back("b " + p); });
    events.RegisterCallback("Actor", a);
    events.RegisterCallback("actor", b);
    events.RegisterCallback("ACTOR", a);
    events.FireCallbacks("aCtOr", "Mara");
    EXPECT_EQ(log, (std::vector<std::string>{"a Mara", "b Mara", "a Mara"}));

    // Removing takes the last registration only.
    log.clear();
    events.RemoveCallback("Actor", a);
    events.FireCallbacks("actor", "x");
    // The list was a, b, a. Taking out the first one instead would have left b before a.
    EXPECT_EQ(log, (std::vector<std::string>{"a x", "b x"}));

    // A key whose callbacks all went is silent; one nobody registered is reported.
    events.RemoveCallback("actor", a);
    events.RemoveCallback("actor", b);
    // Removing under a key that was never registered is accepted in silence; only firing such a
    // key is an error.
    events.RemoveCallback("nobody", b);
    log.clear();
    events.FireCallbacks("actor", "y");
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(output.Errors().empty());
    events.FireCallbacks("Telescope", "reset");
    // The message shows the key in its lower-cased form, not as the caller wrote it.
    EXPECT_EQ(output.Errors(), (std::vector<std::string>{"Unknown event key: telescope"}));

    events.RegisterCallback("toggle", a);
    events.FlushCallbacks();
    events.FireCallbacks("toggle", "");
    EXPECT_TRUE(log.empty());
    // Flushing forgets the keys along with their callbacks, so unlike the emptied "actor" key this
    // one is reported as unknown.
    EXPECT_EQ(output.Errors().size(), 2u);
}

TEST(OmbrelEventManagerTest, ACallbackOfADestroyedComponentIsSkipped)
{
    QuorvEngine::Engine engine;
    OmbrelEventManager events;
    QuorvEngine::Entity* lamp = QuorvEngine::Entity::Create("Lamp", engine.entryScene());
    QuorvEngine::Entity* porch = QuorvEngine::Entity::Create("Porch", engine.entryScene());
    auto* gone = lamp->AddComponent<LightSwitch>();
    auto* kept = porch->AddComponent<LightSwitch>();
    events.RegisterCallback("toggle", Callback::Of(gone, &LightSwitch::OnToggle));
    events.RegisterCallback("toggle", Callback::Of(kept, &LightSwitch::OnToggle));
    events.FireCallbacks("toggle", "lights");
    EXPECT_EQ(gone->heard, (std::vector<std::string>{"lights"}));

    // Destroyed without removing itself: never called again.
    QuorvEngine::DestroyImmediate(lamp);
    events.FireCallbacks("toggle", "lights");
    // The destroyed lamp was registered first, so skipping it must not stop the callbacks behind
    // it. From here on "gone" points to a destroyed component and may not be read.
    EXPECT_EQ(kept->heard, (std::vector<std::string>{"lights", "lights"}));

    // The same method of the same component is one callback.
    events.RemoveCallback("toggle", Callback::Of(kept, &LightSwitch::OnToggle));
    events.FireCallbacks("toggle", "lights");
    EXPECT_EQ(kept->heard.size(), 2u);
}

}  // namespace

/*
 * Checks how a story event writes keyed values into a script's fields, which it finds by type name
 * and field name through the type registry. The event takes its target from its owner's current
 * instance or, for a story camera, from the main camera of the location. Values are kept in the
 * event, so a renamed field or a newly found target receives them without another setter call. The
 * notifications that keep the target current are joined in the late load and left on unload.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "camera/CameraInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "story/Sequence.h"
#include "storydata/LocationInstance.h"
#include "storydata/SceneObject.h"
#include "storydata/ScriptPropertyEvent.h"
#include "tests/storydata/SoundFixture.h"

namespace {

// A script with a field of each kind a story event writes.
class Lantern : public QuorvEngine::Component
{
    QUORV_TYPE(Lantern, QuorvEngine::Component)

public:
    float glow = 0.0f;
    float warmth = 0.0f;
    QuorvEngine::Color tint;
    int32_t flickers = 0;
};

}  // namespace

// The event finds the class and its fields by these strings, so they must match the names the
// tests pass in. A field left out here could not be found by name.
QUORV_REGISTER_TYPE(Lantern, "Tests.Lantern", QuorvEngine::Component)
{
    type.Field("glow", &Lantern::glow);
    type.Field("warmth", &Lantern::warmth);
    type.Field("tint", &Lantern::tint);
    type.Field("flickers", &Lantern::flickers);
}

namespace {

using PlotloomData::ScriptPropertyEvent;
using Kind = ScriptPropertyEvent::ePropertyType;

class ScriptPropertyEventTest : public SoundFixture
{
protected:
    // The instance is in place before the event gets its owner, so the first lookup already has a
    // lantern to find.
    void SetUp() override
    {
        SoundFixture::SetUp();
        m_lantern = NewLanternInstance();
        m_event.SetOwner(&m_post);
    }

    // Gives the owner a fresh entity with its own lantern. m_lantern is not updated here, so after
    // a second call it still refers to the first one.
    Lantern* NewLanternInstance()
    {
        QuorvEngine::Entity* node = QuorvEngine::Entity::Create("Post");
        auto* lantern = node->AddComponent<Lantern>();
        m_post.SetInstance(node);
        return lantern;
    }

    // Aims the event at a field; the keyed value setters then write.
    void Aim(Kind kind, const char* field)
    {
        // The field name goes last because changing it writes the stored value at once, and by
        // then the kind and script must be right.
        m_event.SetPropertyType(kind);
        m_event.SetScriptType("Tests.Lantern");
        m_event.SetPropertyName(field);
    }

    // Declared before the event so that it is destroyed after it: the event holds a pointer to
    // this owner.
    DataEditor::SceneObject m_post;
    Lantern* m_lantern = nullptr;
    ScriptPropertyEvent m_event;
};

TEST_F(ScriptPropertyEventTest, KeyedValuesAreWeightedByTheCrossfadeButColoursOnlyInTheirAlpha)
{
    m_event.m_crossFade = 0.5f;
    Aim(Kind::kFloat, "glow");
    ASSERT_EQ(m_event.scriptObject(), m_lantern);
    // Sets the value by its registered name instead of calling the setter. With a crossfade of
    // 0.5, the 6.0 arrives as 3.0.
    ASSERT_TRUE(QuorvEngine::SetMember(m_event, "FloatValue", QuorvEngine::Value(6.0f)));
    EXPECT_FLOAT_EQ(m_lantern->glow, 3.0f);

    Aim(Kind::kColor, "tint");
    // Channels are divided by 255, so 51 becomes 0.2 and 204 becomes 0.8. The crossfade then
    // halves the alpha alone, to 0.4.
    m_event.SetColorValue(QuorvEngine::Color32(255, 51, 0, 204));
    EXPECT_FLOAT_EQ(m_lantern->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(m_lantern->tint.g, 0.2f);
    EXPECT_FLOAT_EQ(m_lantern->tint.b, 0.0f);
    EXPECT_FLOAT_EQ(m_lantern->tint.a, 0.4f);
    // The alpha's weight is clamped; a float's is not.
    m_event.m_crossFade = 2.0f;
    // The weight of 2.0 counts as 1.0 here, so alpha is 0.8 and not 1.6.
    m_event.SetColorValue(QuorvEngine::Color32(255, 51, 0, 204));
    EXPECT_FLOAT_EQ(m_lantern->tint.a, 0.8f);

    Aim(Kind::kInt, "flickers");
    // The crossfade is still 2.0, so a weighted integer would have come out as 14.
    m_event.SetIntValue(7);
    EXPECT_EQ(m_lantern->flickers, 7) << "integers are written as they are";
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(ScriptPropertyEventTest, RenamingToTheSameFieldWritesNothingAndToAnotherWritesAtOnce)
{
    Aim(Kind::kFloat, "glow");
    m_event.SetFloatValue(2.0f);
    // Changed behind the event's back: if renaming to the same field wrote anything, the 9.0 would
    // turn back into 2.0.
    m_lantern->glow = 9.0f;
    m_event.SetPropertyName("glow");
    EXPECT_EQ(m_lantern->glow, 9.0f);
    // The stored 2.0 goes to the new field without a setter call, and the old field keeps what it
    // had.
    m_event.SetPropertyName("warmth");
    EXPECT_EQ(m_lantern->warmth, 2.0f);
    EXPECT_EQ(m_lantern->glow, 9.0f);
}

TEST_F(ScriptPropertyEventTest, AFieldOfAnotherTypeIsReportedAndLeftAlone)
{
    struct Case
    {
        Kind kind;
        const char* field;
        const char* error;
    };
    m_lantern->flickers = 4;
    m_lantern->glow = 9.0f;
    for (const Case& c : {Case{Kind::kFloat, "flickers", "Error setting float from Script Property Event."},
                          Case{Kind::kInt, "glow", "Error setting int from Script Property Event."},
                          Case{Kind::kColor, "glow", "Error setting color from Script Property Event."}})
    {
        SCOPED_TRACE(c.field);
        m_output.Clear();
        // With no field named, the two setters below store their values without writing. It also
        // makes the name in Aim a real change: the last two cases both use glow, and renaming to
        // the same field writes nothing.
        m_event.SetPropertyName("");
        m_event.SetFloatValue(3.0f);
        m_event.SetIntValue(5);
        Aim(c.kind, c.field);
        // Must hold before front() is called, which is undefined on an empty list.
        ASSERT_FALSE(m_output.Errors().empty());
        EXPECT_EQ(m_output.Errors().front(), c.error);
        EXPECT_GE(m_output.Errors().size(), 2u) << "followed by the reason";
    }
    EXPECT_EQ(m_lantern->flickers, 4);
    EXPECT_EQ(m_lantern->glow, 9.0f);
}

TEST_F(ScriptPropertyEventTest, MissingScriptsAndFieldsWriteNothingAndSayNothing)
{
    Aim(Kind::kFloat, "brightness");
    EXPECT_EQ(m_event.fieldInfo(), nullptr);
    m_event.SetFloatValue(1.0f);
    // No type is registered under this name, so the lookup gives null instead of keeping the
    // lantern found before.
    m_event.SetScriptType("Tests.Candle");
    EXPECT_EQ(m_event.scriptObject(), nullptr);
    m_event.SetScriptType("Tests.Lantern");
    m_event.SetPropertyName("");
    EXPECT_EQ(m_event.fieldInfo(), nullptr);
    // Has names and a value but no owner, so there is no instance to search and the setter has no
    // target.
    ScriptPropertyEvent orphan;
    orphan.SetScriptType("Tests.Lantern");
    orphan.SetPropertyName("glow");
    orphan.SetFloatValue(1.0f);
    EXPECT_EQ(m_lantern->glow, 0.0f);
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(ScriptPropertyEventTest, AnOwnersNewInstanceIsLookedUpAgainUntilTheEventUnloads)
{
    Aim(Kind::kFloat, "glow");
    // Joins the owner's instance notification, which is how the event hears of the replacement
    // made on the next line.
    m_event.PostLoadLate();
    Lantern* second = NewLanternInstance();
    EXPECT_EQ(m_event.scriptObject(), second);
    m_event.SetFloatValue(5.0f);
    EXPECT_EQ(second->glow, 5.0f);

    m_event.Unload();
    EXPECT_FALSE(m_post.InstanceChangedEvent.Contains(&m_event, &ScriptPropertyEvent::OwnerNodeChanged));
    NewLanternInstance();
    // A third lantern now exists, but the unloaded event was not told and still holds the second.
    EXPECT_EQ(m_event.scriptObject(), second);
}

TEST_F(ScriptPropertyEventTest, AStoryCameraWritesToItsLocationsMainCameraOnceThereIsOne)
{
    // Owns the camera and the location once they are added, so their raw pointers are taken before
    // the moves.
    PlotloomData::Sequence sequence;
    auto camera = std::make_unique<PlotloomData::CameraInstance>();
    auto location = std::make_unique<PlotloomData::LocationInstance>();
    PlotloomData::CameraInstance* storyCamera = camera.get();
    PlotloomData::LocationInstance* harbour = location.get();
    camera->parent = &sequence;
    location->parent = &sequence;
    sequence.AddChild(std::move(camera));
    sequence.AddChild(std::move(location));

    ScriptPropertyEvent grade;
    grade.SetOwner(storyCamera);
    grade.SetScriptType("Tests.Lantern");
    grade.SetPropertyName("glow");
    // There is no target yet, so the value is just stored; it is written further down, when the
    // location gets its camera.
    grade.SetFloatValue(2.0f);
    grade.PostLoadLate();
    EXPECT_EQ(grade.scriptObject(), nullptr);
    EXPECT_TRUE(harbour->LocationCameraChangedEvent.Contains(&grade, &ScriptPropertyEvent::OwnerNodeChanged));

    QuorvEngine::Entity* lens = QuorvEngine::Entity::Create("Lens");
    auto* lensLantern = lens->AddComponent<Lantern>();
    // The lantern is already on the entity when the camera is announced, so the lookup this
    // triggers finds it and writes the stored 2.0 at once.
    harbour->SetLocationMainCamera(lens->AddComponent<QuorvEngine::Camera>());
    EXPECT_EQ(grade.scriptObject(), lensLantern);
    EXPECT_EQ(lensLantern->glow, 2.0f);

    // Unloading leaves both notifications: a later camera change reaches no unloaded event.
    grade.Unload();
    EXPECT_FALSE(harbour->LocationCameraChangedEvent.Contains(&grade, &ScriptPropertyEvent::OwnerNodeChanged));
    EXPECT_FALSE(storyCamera->InstanceChangedEvent.Contains(&grade, &ScriptPropertyEvent::OwnerNodeChanged));
    // Comes after the event has left both notifications, so nothing in the sequence still refers
    // to it.
    sequence.Unload();
}

}  // namespace

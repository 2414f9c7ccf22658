// Stored story data leaves out members at their default, so what a class starts with is what a
// reader hands back for a member the data omits.

#include "actors/ActorInstance.h"
#include "actors/VisemeElement.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonSerializer.h"
#include "story/CheckpointModel.h"
#include "storydata/AudioClip.h"
#include "storydata/ControllerRumbleEvent.h"
#include "storydata/LightShowStateMarker.h"
#include "storydata/SoundStateMarker.h"
#include "storydata/SoundStopMarker.h"
#include "tests/support/CaptureOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Registry = DataEditor::EditableDataObjectManager;

// Pairs a registered type name with the checks for its defaults. The check receives the base type,
// so a single table can hold unrelated classes.
struct OmittedCase
{
    const char* typeName;
    std::function<void(const QuorvEngine::Reflected&)> check;
};

// Casting a reference throws std::bad_cast when the object is of another type, so a reader that
// creates the wrong class fails the test instead of having its members misread.
template <class T>
const T& As(const QuorvEngine::Reflected& object)
{
    return dynamic_cast<const T&>(object);
}

TEST(StoredDefaults, MembersTheDataOmitsReadAsTheirDefaults)
{
    const OmittedCase cases[] = {
        {"PlotloomData.AudioClip", [](const auto& o) { EXPECT_EQ(As<PlotloomData::AudioClip>(o).loopCount, -1); }},
        {"BrimorData.TimelineEvents.LightShowStateMarker",
         [](const auto& o) { EXPECT_TRUE(As<BrimorData::TimelineEvents::LightShowStateMarker>(o).m_loop); }},
        {"PlotloomData.SoundStateMarker",
         [](const auto& o) { EXPECT_EQ(As<PlotloomData::SoundStateMarker>(o).m_state, "Unknown"); }},
        {"PlotloomData.SoundStopMarker",
         [](const auto& o) { EXPECT_EQ(As<PlotloomData::SoundStopMarker>(o).m_CueName, "Unknown"); }},
        {"PlotloomData.ControllerRumbleEvent",
         [](const auto& o) {
             const auto& rumble = As<PlotloomData::ControllerRumbleEvent>(o);
             EXPECT_EQ(rumble.m_leftMotor, 1.0f);
             EXPECT_EQ(rumble.m_rightMotor, 1.0f);
         }},
        {"PlotloomData.ActorInstance",
         [](const auto& o) {
             const auto& actor = As<PlotloomData::ActorInstance>(o);
             EXPECT_EQ(actor.m_speechNeutralPoseStrength, 1.0f);
             EXPECT_EQ(actor.blinkMinTime(), 3.0f);
             EXPECT_EQ(actor.blinkMaxTime(), 15.0f);
             EXPECT_EQ(actor.eyeNervousness(), 0.0f);
             EXPECT_TRUE(actor.enableDart());
             EXPECT_TRUE(actor.enableBlink());
             EXPECT_FALSE(actor.m_isMainCharacter);
         }},
        {"PlotloomData.VisemeElement",
         [](const auto& o) { EXPECT_EQ(As<PlotloomData::VisemeElement>(o).m_featherSetModifier, 1.0f); }},
        {"CheckpointModel", [](const auto& o) { EXPECT_EQ(As<CheckpointModel>(o).pointIdentifier, "Unassigned"); }},
    };
    for (const OmittedCase& c : cases)
    {
        SCOPED_TRACE(c.typeName);
        // The registry is shared and each case uses the id "omitted-1", so objects left from an
        // earlier case must not remain in it.
        Registry::Clear();
        BrimorTest::CaptureOutput output;
        // The text holds just the type and the id, for example
        // {"$type":"CheckpointModel","uniqueId":"omitted-1"}. Whatever the check then reads comes
        // from the class itself.
        const std::string text = std::string("{\"$type\":\"") + c.typeName + "\",\"uniqueId\":\"omitted-1\"}";
        std::unique_ptr<QuorvEngine::Reflected> read = DataEditor::JsonSerializer::DeserializeJsonObject(text);
        ASSERT_NE(read, nullptr) << output.Dump();
        // Omitted members are normal in stored data, so reading them must not log anything.
        EXPECT_EQ(output.Count(), 0u) << output.Dump();
        c.check(*read);
        // The object goes before the registry is cleared; left to the end of the scope, it would
        // be destroyed after the clearing.
        read.reset();
        Registry::Clear();
    }
}

// An empty text is a value of its own where the class starts with another one: it is written, and
// read back as empty.
TEST(StoredDefaults, EmptyTextsSurviveAWriteAndAReadWhereTheDefaultIsNotEmpty)
{
    struct Case
    {
        const char* typeName;
        const char* member;
    };
    // These members start as "Unknown", "Unknown" and "Unassigned", so an empty text differs from
    // the default and has to be stored.
    const Case cases[] = {
        {"PlotloomData.SoundStateMarker", "m_state"},
        {"PlotloomData.SoundStopMarker", "m_CueName"},
        {"CheckpointModel", "pointIdentifier"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typeName);
        Registry::Clear();
        BrimorTest::CaptureOutput output;
        std::unique_ptr<QuorvEngine::Reflected> object = QuorvEngine::TypeRegistry::Instance().Create(c.typeName);
        ASSERT_NE(object, nullptr);
        // Finding the member by name through reflection lets one loop body serve three classes
        // that share no such field.
        const QuorvEngine::MemberInfo* member = object->GetType().FindMember(c.member);
        ASSERT_NE(member, nullptr);
        ASSERT_TRUE(member->Set(QuorvEngine::Instance(*object), QuorvEngine::Value(std::string())));
        const std::string text = DataEditor::JsonSerializer::SerializeObject(*object, DataEditor::JsonFormat::kMinimal);
        // Looks for the member with an empty value, as in "m_state":"". A writer that treated
        // empty as nothing to store would leave the pair out.
        EXPECT_NE(text.find(std::string("\"") + c.member + "\":\"\""), std::string::npos) << text;
        std::unique_ptr<QuorvEngine::Reflected> read = DataEditor::JsonSerializer::DeserializeJsonObject(text);
        ASSERT_NE(read, nullptr) << output.Dump();
        // If the pair had been dropped, the reader would hand back the class default, such as
        // "Unknown". The member description taken from the first object also fits the second, as
        // both are of the same type.
        EXPECT_EQ(member->Get(QuorvEngine::ConstInstance(*read)).ToText(), "");
        // A text at its default, empty or not, is still left out when the default is empty.
        EXPECT_EQ(text.find("\"nodeName\""), std::string::npos) << text;
        // Both the copy that was read and the original are destroyed before the registry is
        // cleared for the next case.
        read.reset();
        object.reset();
        Registry::Clear();
    }
}

}  // namespace

/*
 * Checks how a keyed property turns a name into a class id and property id through the global
 * schema, and into a cached property handle through its owner event. The fixture installs a
 * freshly built schema for each test and puts the earlier one back, so a test may drop the schema
 * without affecting others. Created runs the usual sequence of owner, name and PostCreate, while
 * two tests call the setters directly to show what a missing owner or another order does. The last
 * test covers the JSON side, where the stored member names stay in use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/CameraInstance.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/PBLSchema.h"
#include "storydata/DialogEvent.h"
#include "storydata/KeyframeEvent.h"
#include "timeline/FloatKeys.h"
#include "timeline/KeyedPropertyBuilder.h"
#include "timeline/Vector3Keys.h"

using DataEditor::Keyframe::FloatKeys;
using DataEditor::Keyframe::KeyedProperty;
using DataEditor::Keyframe::Vector3Keys;
using ProtoBufLike::PBLSchema;

class KeyedPropertyResolutionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The global is a single owning pointer, so the earlier schema is moved out before the new
        // one is assigned; assigning first would destroy it.
        m_saved = std::move(PBLSchema::s_globalSchema);
        PBLSchema::s_globalSchema = ProtoBufLike::PBLGameSchema::Build();
        m_keyframe.SetOwner(&m_camera);
    }
    void TearDown() override { PBLSchema::s_globalSchema = std::move(m_saved); }

    // A keyed property made at run time on the event, resolved the way a new one is.
    template <class Kind>
    std::unique_ptr<Kind> Created(DataEditor::TimelineDurationEvent& event, const std::string& name)
    {
        // The owner has to be set before the name, because the handle stays null when SetProperty
        // runs without an owner. PostCreate comes last, once both are known.
        auto kp = std::make_unique<Kind>();
        kp->SetOwnerEvent(&event);
        kp->SetProperty(name);
        kp->PostCreate();
        return kp;
    }

    // Holds whatever schema was loaded before the test, which may be null, until TearDown moves it
    // back.
    std::unique_ptr<PBLSchema> m_saved;
    PlotloomData::CameraInstance m_camera;
    DataEditor::KeyframeEvent m_keyframe;
    PlotloomData::DialogEvent m_dialog;
};

TEST_F(KeyedPropertyResolutionTest, NamesResolveToTheDeclaringClassOfTheSchema)
{
    struct Case { bool onDialog; const char* name; uint32_t classId; int32_t propertyId; };
    const Case cases[] = {
        {true, "volume", 185, 2},
        {false, "localPosition", 17, 1},
        {false, "blend", 45, 6},
        {false, "focalLength", 138, 2},
        // Names the stored form gives by their members ("m_crossFade", "m_internalOrbitPosition").
        {false, "crossFade", 45, 4},
        {false, "orbitPosition", 138, 1},
        {false, "colorStroke1Size", 138, 51},
        {true, "UseSubtitles", 193, 8},
    };
    for (const Case& c : cases) {
        // The cast gives both branches of the conditional one common base type; a DialogEvent and
        // a KeyframeEvent reference could not be combined directly.
        auto kp = Created<FloatKeys>(c.onDialog ? static_cast<DataEditor::TimelineDurationEvent&>(m_dialog) : m_keyframe, c.name);
        EXPECT_EQ(kp->GenClassID(), c.classId) << c.name;
        EXPECT_EQ(kp->GenPropertyID(), c.propertyId) << c.name;
        EXPECT_EQ(kp->KeyType, &FloatKeys::StaticType());
    }
    EXPECT_NE(KeyedProperty::GetBuilder(&FloatKeys::StaticType()), nullptr);
}

TEST_F(KeyedPropertyResolutionTest, UnknownNamesAndMissingSchemaLeaveTheIdsUnset)
{
    // UINT32_MAX is the unset class id and -1 the unset property id, so a caller has to test for
    // these values rather than for zero.
    auto unknown = Created<FloatKeys>(m_keyframe, "noSuchProperty");
    EXPECT_EQ(unknown->GenClassID(), UINT32_MAX);
    EXPECT_EQ(unknown->GenPropertyID(), -1);
    EXPECT_EQ(KeyedProperty::GetActualClassWithProperty(&m_dialog.GetType(), "noSuchProperty"), "");
    // The lookup starts at the dialog's own type but answers the full name of the class that
    // declares the property. An unknown name gives an empty string.
    EXPECT_EQ(KeyedProperty::GetActualClassWithProperty(&m_dialog.GetType(), "volume"), "PlotloomData.SoundEventBase");

    // From here on the test runs without a schema. "volume" resolves to class 185 on this same
    // dialog while the schema is loaded, so the unset id below comes from the missing schema
    // alone.
    PBLSchema::s_globalSchema.reset();
    auto unloaded = Created<FloatKeys>(m_dialog, "volume");
    EXPECT_EQ(unloaded->GenClassID(), UINT32_MAX);

    // Without an owner event there is no class to search, yet PostCreate still has to set KeyType.
    FloatKeys orphan;
    orphan.SetProperty("volume");
    orphan.PostCreate();
    EXPECT_EQ(orphan.GenClassID(), UINT32_MAX);
    EXPECT_EQ(orphan.KeyType, &FloatKeys::StaticType());
}

TEST_F(KeyedPropertyResolutionTest, TheSetterThatRunsLastFindsTheHandle)
{
    Vector3Keys propertyLast;
    propertyLast.SetOwnerEvent(&m_keyframe);
    propertyLast.SetProperty("localPosition");
    ASSERT_NE(propertyLast.cachedPropertyInfo(), nullptr);
    EXPECT_EQ(propertyLast.cachedPropertyInfo()->name(), "localPosition");

    // Same two calls in the opposite order: the name is set while there is no owner, and setting
    // the owner afterwards does not fill in the handle.
    Vector3Keys ownerLast;
    ownerLast.SetProperty("localPosition");
    ownerLast.SetOwnerEvent(&m_keyframe);
    EXPECT_EQ(ownerLast.cachedPropertyInfo(), nullptr);

    // The handle and the owner were both set above, so the null results show that Unload clears
    // them.
    propertyLast.Unload();
    EXPECT_EQ(propertyLast.cachedPropertyInfo(), nullptr);
    EXPECT_EQ(propertyLast.ownerEvent(), nullptr);
    EXPECT_EQ(propertyLast.KeyType, nullptr);
}

// The names keyed data use are other names of the stored members: the JSON form goes on writing and
// reading the members' own.
TEST_F(KeyedPropertyResolutionTest, StoredFormsKeepTheMemberNames)
{
    m_camera.m_internalOrbitPosition = QuorvEngine::Vector3(1.0f, 2.0f, 3.0f);
    m_dialog.m_crossFade = 0.5f;
    const std::string camera = DataEditor::JsonSerializer::SerializeObject(m_camera, DataEditor::JsonFormat::kStreamlined);
    const std::string dialog = DataEditor::JsonSerializer::SerializeObject(m_dialog, DataEditor::JsonFormat::kStreamlined);
    EXPECT_NE(camera.find("\"m_internalOrbitPosition\""), std::string::npos);
    EXPECT_EQ(camera.find("\"orbitPosition\""), std::string::npos);
    EXPECT_EQ(camera.find("\"colorStroke0Color\""), std::string::npos);
    EXPECT_NE(dialog.find("\"m_crossFade\""), std::string::npos);
    // The quotes are part of the search text. Without them "crossFade" would be found inside
    // "m_crossFade" and the check would fail.
    EXPECT_EQ(dialog.find("\"crossFade\""), std::string::npos);
    EXPECT_EQ(dialog.find("\"UseSubtitles\""), std::string::npos);

    std::unique_ptr<PlotloomData::DialogEvent> read = DataEditor::JsonSerializer::DeserializeJsonObject<PlotloomData::DialogEvent>(dialog);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_crossFade, 0.5f);
}

/*
 * Checks the path by which keyed animation data reach the members of story objects. A key resolves
 * its property name to a class id and a property id through the global schema, and the typed
 * setters switch on those ids to write the member. The ids are therefore held in two places, the
 * setters' rows and the schema, and the cases compare them before relying on whole writes. Cases
 * that resolve keys swap in a freshly built global schema and put the saved one back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "camera/CameraInstance.h"
#include "foundation/pbl/PBLClassDesc.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/PBLPropertyDesc.h"
#include "foundation/pbl/PBLSchema.h"
#include "storydata/DialogEvent.h"
#include "storydata/KeyframeEvent.h"
#include "storydata/LightInstance.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaptureOutput.h"
#include "timeline/AnimCurveData.h"
#include "timeline/FloatKeys.h"
#include "timeline/UintKeys.h"

using ProtoBufLike::PBLDeserializer;
using ProtoBufLike::PBLSchema;

TEST(AttributeSettersTest, WritesByClassAndPropertyId)
{
    BrimorTest::CaptureOutput output;
    PlotloomData::CameraInstance camera;
    PBLDeserializer::SetAttributeFloat(&camera, 138, 2, 35.0f);
    EXPECT_EQ(camera.focalLength, 35.0f);
    // A class the setter knows with a property it does not know is dropped without a warning.
    PBLDeserializer::SetAttributeFloat(&camera, 138, 99, 7.0f);
    EXPECT_EQ(camera.focalLength, 35.0f);
    EXPECT_EQ(output.Count(), 0u) << output.Dump();

    PlotloomData::DialogEvent dialog;
    PBLDeserializer::SetAttributeFloat(&dialog, 185, 2, 0.5f);
    EXPECT_EQ(dialog.volume, 0.5f);

    PlotloomData::LightInstance light;
    // Read beforehand, so the check below holds whatever range a new light starts with.
    const float range = light.range;
    // The ids name a camera member but the object is a light. Such a mismatch, like a null object,
    // writes nothing and stays silent.
    PBLDeserializer::SetAttributeFloat(&light, 138, 2, 9.0f);
    PBLDeserializer::SetAttributeFloat(nullptr, 138, 2, 9.0f);
    EXPECT_EQ(light.range, range);
    EXPECT_EQ(output.Count(), 0u) << output.Dump();

    const QuorvEngine::Quaternion quarter = QuorvEngine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    PBLDeserializer::SetAttributeQuaternion(&camera, 17, 2, quarter);
    EXPECT_EQ(camera.localRotation(), quarter);
    PBLDeserializer::SetAttributeQuaternion(&camera, 17, 3, QuorvEngine::Quaternion::identity);
    EXPECT_EQ(camera.localRotation(), quarter);

    // A warning comes when the setter has no such class at all. Ids 138 and 2 are known to the
    // float setter, yet the unsigned setter warns about them, since each value type has its own
    // set of rows.
    PBLDeserializer::SetAttributeFloat(&camera, 999, 2, 1.0f);
    PBLDeserializer::SetAttributeUInt(&camera, 138, 2, 1u);
    EXPECT_EQ(output.Warnings(), (std::vector<std::string>{"Unknown Class or Property", "Unknown Class or Property"}));
}

// The keyed-value setters' ids must be the schema's: every row they switch on names, in the schema,
// the same member of that class.
TEST(AttributeSettersTest, KeyableIdsAgreeWithTheSchema)
{
    const std::unique_ptr<PBLSchema> schema = ProtoBufLike::PBLGameSchema::Build();
    const auto rows = PBLDeserializer::KeyedRows();
    // The exact count makes a lost or added row show up here; the loop alone would pass over a row
    // that is gone. Change it together with the setters' rows.
    EXPECT_EQ(rows.size(), 94u);
    for (const PBLDeserializer::KeyedRow& row : rows) {
        const ProtoBufLike::PBLClassDesc* desc = schema->GetClassDesc(row.classId);
        ASSERT_NE(desc, nullptr) << row.classId;
        // The lookup goes by id and the result is compared by member name, so two properties with
        // swapped ids fail although both ids exist.
        const ProtoBufLike::PBLPropertyDesc* property = PBLSchema::GetPropertyDesc(*desc, row.propertyId);
        ASSERT_NE(property, nullptr) << row.classId << "/" << row.propertyId;
        EXPECT_EQ(property->name, row.member);
    }
}

// Keyed data name the properties as code does; the schema's name table must answer those names with
// the same ids, and each name must be declared where resolution finds it.
TEST(AttributeSettersTest, KeyedNamesResolveToTheRowsIds)
{
    const std::unique_ptr<PBLSchema> schema = ProtoBufLike::PBLGameSchema::Build();
    size_t renamed = 0;
    for (const PBLDeserializer::KeyedRow& row : PBLDeserializer::KeyedRows()) {
        const ProtoBufLike::PBLClassDesc* desc = schema->GetClassDesc(row.classId);
        ASSERT_NE(desc, nullptr) << row.classId;
        // This goes the other way from the test above, from name to id, and uses the name that
        // keyed data carry, which can differ from the member name.
        const auto found = desc->m_propertyNameDictionary.find(row.name);
        ASSERT_NE(found, desc->m_propertyNameDictionary.end()) << desc->className << "." << row.name;
        EXPECT_EQ(found->second->protoId, row.propertyId) << desc->className << "." << row.name;
        ASSERT_NE(desc->type(), nullptr) << desc->className;
        // Declared by the row's class, or, for the animation event's blend, by the duration event it
        // derives from, where keyed data resolve it.
        const std::string declaring = DataEditor::Keyframe::KeyedProperty::GetActualClassWithProperty(desc->type(), row.name);
        EXPECT_TRUE(declaring == desc->className || (row.classId == 189 && declaring == "DataEditor.TimelineDurationEvent"))
            << desc->className << "." << row.name << " is declared by " << declaring;
        renamed += std::string(row.name) != row.member ? 1 : 0;
    }
    // Counts the rows whose keyed name differs from the member name, so a change to either column
    // of names is noticed.
    EXPECT_EQ(renamed, 12u);
}

TEST(AttributeSettersTest, KPValueWritesThroughTheResolvedIdsAndReportsADeadWriteOnce)
{
    auto saved = std::move(PBLSchema::s_globalSchema);
    // The schema has to be in place before a key's PostCreate, which comes after its owner and
    // property name are set.
    PBLSchema::s_globalSchema = ProtoBufLike::PBLGameSchema::Build();
    PlotloomData::DialogEvent dialog;
    DataEditor::Keyframe::FloatKeys volume;
    volume.SetOwnerEvent(&dialog);
    volume.SetProperty("volume");
    volume.PostCreate();
    DataEditor::Keyframe::KeyedProperty::KPValue value;
    value.m_float = 0.25f;
    value.Set(&volume, &dialog);
    EXPECT_EQ(dialog.volume, 0.25f);

    BrimorTest::CaptureOutput output;
    DataEditor::Keyframe::FloatKeys unknown;
    unknown.SetOwnerEvent(&dialog);
    unknown.SetProperty("noSuchProperty");
    unknown.PostCreate();
    // A key of unsigned type on a float property: the name exists, but there is no unsigned write
    // for it.
    DataEditor::Keyframe::UintKeys unsignedKey;
    unsignedKey.SetOwnerEvent(&dialog);
    unsignedKey.SetProperty("volume");
    unsignedKey.PostCreate();
    // Three frames make six dead writes, two keys each time, yet only one warning per key is
    // expected. The null target adds none.
    for (int frame = 0; frame < 3; ++frame) {
        value.Set(&unknown, &dialog);
        value.Set(&unsignedKey, &dialog);
        value.Set(&volume, nullptr);
    }
    EXPECT_EQ(output.Warnings().size(), 2u) << output.Dump();
    EXPECT_EQ(dialog.volume, 0.25f);
    PBLSchema::s_globalSchema = std::move(saved);
}

TEST(AttributeSettersTest, EvaluatingAndWritingManyKeyedPropertiesAllocatesNothingOnceWarm)
{
    auto saved = std::move(PBLSchema::s_globalSchema);
    PBLSchema::s_globalSchema = ProtoBufLike::PBLGameSchema::Build();
    // Sized once and never grown, because the keys hold raw pointers to the elements.
    std::vector<PlotloomData::DialogEvent> events(50);
    std::vector<std::unique_ptr<DataEditor::Keyframe::FloatKeys>> keys;
    for (int i = 0; i < 5000; ++i) {
        auto kp = std::make_unique<DataEditor::Keyframe::FloatKeys>();
        // With 5000 keys on 50 events, each event gets 100 keys. They share one curve shape, so
        // the order of the writes does not affect the final value.
        kp->SetOwnerEvent(&events[static_cast<size_t>(i % 50)]);
        kp->SetProperty("volume");
        kp->fVal = std::make_unique<DataEditor::AnimCurveData>();
        kp->fVal->xScale = 2.0f;
        kp->fVal->fx1 = {0.0f, 0.5f, 1.0f};
        kp->fVal->fCoeff = {{0, 0, 2, 0}, {0, 0, -2, 1}, {0, 0, 0, 0}};
        kp->PostCreate();
        keys.push_back(std::move(kp));
    }
    DataEditor::Keyframe::KeyedProperty::KPValue value;
    const auto pass = [&](float time) {
        for (const auto& kp : keys) {
            value.m_float = kp->GetFloatFrame(time, 1.0f);
            value.Set(kp.get(), kp->ownerEvent());
        }
    };
    // The first pass may allocate; the counter starts only after it.
    pass(0.1f);
    BrimorTest::AllocationCounter counter;
    for (float time = 0.2f; time < 2.0f; time += 0.1f)
        pass(time);
    EXPECT_EQ(counter.count(), 0);
    // The last pass runs at about 1.9, so x is 0.95, which is 0.45 into the second segment: -2 *
    // 0.45 + 1 = 0.1.
    EXPECT_NEAR(events[0].volume, 0.1f, 1e-3f);
    PBLSchema::s_globalSchema = std::move(saved);
}

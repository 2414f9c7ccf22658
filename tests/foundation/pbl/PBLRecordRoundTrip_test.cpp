#include "actors/BoneWeight.h"
#include "actors/BoneWeightSet.h"
#include "camera/TestCameraEvent.h"
#include "camera/WorkspaceCameraSettings.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/json/JsonFormTestSupport.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/ProtoWriter.h"
#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace {

using DataEditor::JsonFormat;
using DataEditor::JsonSerializer;
using Registry = DataEditor::EditableDataObjectManager;

// Records that stored data may hold, written in both of the game's forms and read back by the game's
// own readers: each form gives an object of the same class holding what that form stores.
class RecordRoundTrip : public ::testing::Test {
protected:
    void SetUp() override { Registry::Clear(); }
    void TearDown() override { Registry::Clear(); }

    template <class T>
    std::unique_ptr<T> ThroughPbl(const T& object)
    {
        const std::unique_ptr<ProtoBufLike::PBLSchema> schema = ProtoBufLike::PBLGameSchema::Build();
        if (schema == nullptr)
            return nullptr;
        const auto bytes = ProtoBufLike::ProtoWriter::SerializeToBytes(*schema, object, T::StaticType());
        if (!bytes)
            return nullptr;
        Registry::Clear();
        return ProtoBufLike::PBLDeserializer::DeserializeFromBytes<T>(*bytes);
    }

    template <class T>
    std::unique_ptr<T> ThroughJson(const T& object)
    {
        Registry::Clear();
        return JsonSerializer::DeserializeJsonObject<T>(JsonSerializer::SerializeObject(object, JsonFormat::kStreamlined));
    }

    static void ExpectSameJson(const QuorvEngine::Reflected& expected, const QuorvEngine::Reflected& actual)
    {
        const std::string left = JsonSerializer::SerializeObject(expected, JsonFormat::kStreamlined);
        const std::string right = JsonSerializer::SerializeObject(actual, JsonFormat::kStreamlined);
        EXPECT_TRUE(JsonTest::SameJsonText(left, right)) << left << "\n----\n" << right;
    }

    BrimorTest::CaptureOutput m_output;
};

TEST_F(RecordRoundTrip, ABoneWeightSetKeepsItsWeightsInJsonAndItsTreeInPbl)
{
    PlotloomData::BoneWeightSet set;
    set.uniqueId = "set";
    set.nodeName = "Hands";
    set.boneCount = 2;
    for (auto [id, bone, weight] : {std::tuple{"left", "hand_l", 0.25f}, std::tuple{"right", "hand_r", 0.75f}}) {
        auto child = std::make_unique<PlotloomData::BoneWeight>();
        child->uniqueId = id;
        child->nodeName = bone;
        child->boneName = bone;
        child->Weight = weight;
        child->parent = &set;
        set.m_children.push_back(std::move(child));
    }

    std::unique_ptr<PlotloomData::BoneWeightSet> json = ThroughJson(set);
    ASSERT_NE(json, nullptr) << m_output.Dump();
    ExpectSameJson(set, *json);
    json->PostLoad(nullptr);
    ASSERT_EQ(json->m_weights.size(), 2u);
    EXPECT_EQ(json->m_weights.at("hand_r")->Weight, 0.75f);
    EXPECT_EQ(json->m_weights.at("hand_r")->parent, json.get());
    // A weight taken out of the set takes its entry with it.
    std::unique_ptr<DataEditor::EditableDataObjectTreed> left = json->RemoveChild(json->m_weights.at("hand_l"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(json->m_weights.count("hand_l"), 0u);
    EXPECT_EQ(json->m_weights.size(), 1u);
    left.reset();
    json.reset();

    // The PBL form stores the set and its children with their tree-node data only.
    std::unique_ptr<PlotloomData::BoneWeightSet> pbl = ThroughPbl(set);
    ASSERT_NE(pbl, nullptr) << m_output.Dump();
    EXPECT_EQ(pbl->uniqueId, "set");
    EXPECT_EQ(pbl->nodeName, "Hands");
    ASSERT_EQ(pbl->m_children.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        auto* weight = dynamic_cast<PlotloomData::BoneWeight*>(pbl->m_children[i].get());
        ASSERT_NE(weight, nullptr) << i;
        EXPECT_EQ(weight->uniqueId, set.m_children[i]->uniqueId);
        EXPECT_EQ(weight->nodeName, set.m_children[i]->nodeName);
        EXPECT_EQ(weight->parent, pbl.get());
    }
    EXPECT_TRUE(m_output.Warnings().empty()) << m_output.Dump();
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(RecordRoundTrip, ATestCameraEventAndASavedAuthoringViewComeBackWhole)
{
    PlotloomData::TestCameraEvent event;
    event.uniqueId = "test-event";
    event.nodeName = "Probe";
    event.startTime = 1.5f;
    event.duration = 2.0f;
    event.startOffset = 0.25f;

    PlotloomData::Workspace::WorkspaceCameraSettings view;
    view.Position = QuorvEngine::Vector3(1.0f, 2.0f, -3.0f);
    view.Rotation = QuorvEngine::Quaternion::AngleAxis(30.0f, QuorvEngine::Vector3(0.0f, 1.0f, 0.0f));
    view.FocalLength = 35.0f;
    view.OrbitPosition = QuorvEngine::Vector3(0.0f, 0.5f, 4.0f);
    view.OrbitRotation = QuorvEngine::Quaternion::AngleAxis(-10.0f, QuorvEngine::Vector3(1.0f, 0.0f, 0.0f));

    for (const bool pbl : {false, true}) {
        SCOPED_TRACE(pbl ? "PBL" : "JSON");
        std::unique_ptr<PlotloomData::TestCameraEvent> readEvent = pbl ? ThroughPbl(event) : ThroughJson(event);
        ASSERT_NE(readEvent, nullptr) << m_output.Dump();
        EXPECT_EQ(readEvent->duration, 2.0f);
        ExpectSameJson(event, *readEvent);
        readEvent.reset();

        std::unique_ptr<PlotloomData::Workspace::WorkspaceCameraSettings> readView = pbl ? ThroughPbl(view) : ThroughJson(view);
        ASSERT_NE(readView, nullptr) << m_output.Dump();
        EXPECT_EQ(readView->FocalLength, 35.0f);
        EXPECT_EQ(readView->OrbitRotation, view.OrbitRotation);
        ExpectSameJson(view, *readView);
    }
    EXPECT_TRUE(m_output.Warnings().empty()) << m_output.Dump();
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

}  // namespace

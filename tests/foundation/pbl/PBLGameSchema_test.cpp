/*
 * Builds a small story project in memory, serializes it with the schema from PBLGameSchema, reads
 * the bytes back with PBLDeserializer and compares the result member by member. One helper makes
 * animation curves that differ in a single number, so that a curve landing in the wrong slot shows
 * up. Writing and reading share the static object registry and one output capture. The order
 * matters: the written tree is destroyed and the registry cleared before the read, so the
 * assertions look at objects that came from the bytes alone.
 */
#include "foundation/pbl/PBLGameSchema.h"

#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/pbl/ProtoWriter.h"
#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

using namespace ProtoBufLike;
using DataEditor::EditableDataObjectManager;
using QuorvEngine::Vector3;

namespace {

// Gives back an owned curve whose members are fixed except for xScale, which serves as its label.
// Curve(1.0f) goes into r and Curve(4.0f) into a, so reading xScale 4 from a shows that the two
// channels were not swapped.
std::unique_ptr<DataEditor::AnimCurveData> Curve(float scale)
{
    auto curve = std::make_unique<DataEditor::AnimCurveData>();
    curve->xScale = scale;
    curve->SetYScale(2.0f);
    curve->yAdd = -1.0f;
    curve->fCoeff = {QuorvEngine::Vector4(1, 2, 3, 4), QuorvEngine::Vector4(5, 6, 7, 8)};
    curve->fx1 = {0.0f, 0.5f};
    return curve;
}

} // namespace

// Story data written with the game's schema reads back through the generated reader as it was: the
// writer and the reader agree on the numbering, the chains and every value kind of the core tables.
TEST(PBLGameSchema, WrittenProjectReadsBackThroughTheGeneratedReader)
{
    // The registry is static and outlives a single test, so ids left behind by an earlier one
    // could collide with those used here.
    EditableDataObjectManager::Clear();
    // Capturing starts before the schema is built, so a message from building, writing or reading
    // counts against the zero expected after the read.
    BrimorTest::CaptureOutput output;
    std::unique_ptr<PBLSchema> schema = PBLGameSchema::Build();
    ASSERT_NE(schema, nullptr);

    auto project = std::make_unique<DataEditor::ProjectObject>();
    project->uniqueId = "project";
    project->nodeName = "Episode";
    project->localizationSheet = "ep1";
    project->overridesDLC = true;

    auto path = std::make_unique<DataEditor::Path3D>();
    path->uniqueId = "path";
    path->closed = true;
    path->SetLocalPosition(Vector3(1, 2, 3));
    path->SetLocalRotation(QuorvEngine::Quaternion(0.1f, 0.2f, 0.3f, 0.9f));
    path->SetActive(false);
    path->bezier = std::make_unique<DataEditor::BezierPath3D>();
    path->bezier->points = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)};
    path->bezier->pathLength = 3.0f;
    path->bezier->segInfo.push_back(std::make_unique<DataEditor::BezierSegInfo>());
    path->bezier->segInfo[0]->segLength = 3.0f;
    auto value = std::make_unique<DataEditor::KeyablePropertyValue>();
    value->SetClassName("Light");
    value->SetPropertyName("range");
    value->propertyType = DataEditor::PropertyType::Vector3;
    value->propertyValue = QuorvEngine::Value(Vector3(4, 5, 6));
    path->keyablePropertiesValues["range"] = std::move(value);
    // A plain back pointer: the project owns the path through m_children, not the other way round.
    path->parent = project.get();

    auto camera = std::make_unique<DataEditor::ModeObjectInternalCamera>();
    camera->uniqueId = "camera";
    camera->focalLength = 35.0f;
    camera->m_blurSamples = PlotloomData::CameraInstance::eBlurSamples::k64;
    camera->parent = project.get();

    auto scene = std::make_unique<EngineData::SceneData>();
    scene->uniqueId = "scene";
    scene->additiveScene = true;
    scene->m_sceneAsset = std::make_unique<DataEditor::EditableDataObjectAsset>();
    scene->m_sceneAsset->m_resourcename = "Scenes/Level";
    scene->m_sceneAsset->m_bundledAsset = false;

    auto keys = std::make_unique<DataEditor::Keyframe::ListKeys>();
    keys->uniqueId = "keys";
    keys->SetProperty("weights");
    keys->m_propIndex = 2;
    auto color = std::make_unique<DataEditor::Keyframe::Color32Keys>();
    color->uniqueId = "color";
    color->r = Curve(1.0f);
    color->a = Curve(4.0f);
    keys->childProperties.push_back(std::move(color));
    // A null entry has to keep its slot. The list must come back with two entries, the second one
    // null, rather than shrink to one.
    keys->childProperties.push_back(nullptr);
    auto track = std::make_unique<DataEditor::SceneObjectEventTrack>();
    track->uniqueId = "track";
    // Negative on purpose, like toProp below, to check that the sign survives the integer
    // encoding.
    track->index = -7;
    path->eventTracks.push_back(std::move(track));

    auto graph = std::make_unique<DataEditor::Graph::EditableDataGraph>();
    graph->uniqueId = "graph";
    auto connection = std::make_unique<DataEditor::Graph::EditableDataObjectGraphedConnection>();
    connection->uniqueId = "edge";
    connection->fromProp = 1;
    connection->toProp = -2;
    graph->connections.push_back(std::move(connection));

    project->m_children.push_back(std::move(path));
    project->m_children.push_back(std::move(camera));
    project->m_children.push_back(std::move(scene));
    project->m_children.push_back(std::move(graph));
    // A keyed property is no tree node: it rides in the generic value of a keyable property.
    auto holder = std::make_unique<DataEditor::KeyablePropertyValue>();
    holder->propertyValue = QuorvEngine::Value::FromOwned(std::move(keys));
    // The local path was moved into the project above and is empty now, so the object is reached
    // through its slot. The cast to a reference throws if slot 0 holds something else, which makes
    // the order of the push_back calls part of the test.
    dynamic_cast<DataEditor::SceneObject&>(*project->m_children[0]).keyablePropertiesValues["keys"] = std::move(holder);

    const std::optional<std::vector<uint8_t>> bytes =
        ProtoWriter::SerializeToBytes(*schema, *project, DataEditor::ProjectObject::StaticType());
    ASSERT_TRUE(bytes.has_value()) << output.Dump();
    // The read registers the same nine ids again, so the first holders have to be gone by then.
    project.reset();
    EditableDataObjectManager::Clear();

    auto read = PBLDeserializer::DeserializeFromBytes<DataEditor::ProjectObject>(*bytes);
    ASSERT_NE(read, nullptr) << output.Dump();
    EXPECT_EQ(output.Count(), 0u) << output.Dump();
    EXPECT_EQ(read->nodeName, "Episode");
    EXPECT_EQ(read->localizationSheet, "ep1");
    EXPECT_TRUE(read->overridesDLC);
    ASSERT_EQ(read->m_children.size(), 4u);

    auto& readPath = dynamic_cast<DataEditor::Path3D&>(*read->m_children[0]);
    // The back pointer must lead to the newly read root; the project it was written with no longer
    // exists.
    EXPECT_EQ(readPath.parent, read.get());
    EXPECT_TRUE(readPath.closed);
    EXPECT_FALSE(readPath.active());
    EXPECT_EQ(readPath.localPosition().z, 3.0f);
    // Exact comparison is right for these floats: the values are stored and loaded without
    // arithmetic, so even 0.9f has to return bit for bit.
    EXPECT_EQ(readPath.localRotation().w, 0.9f);
    EXPECT_EQ(readPath.localRotation().x, 0.1f);
    // The scale was not set on the written path, so this checks that the default of 1 comes out of
    // the round trip.
    EXPECT_EQ(readPath.localScale().y, 1.0f);
    ASSERT_NE(readPath.bezier, nullptr);
    ASSERT_EQ(readPath.bezier->points.size(), 4u);
    EXPECT_EQ(readPath.bezier->points[3].x, 3.0f);
    EXPECT_EQ(readPath.bezier->pathLength, 3.0f);
    ASSERT_EQ(readPath.bezier->segInfo.size(), 1u);
    EXPECT_EQ(readPath.bezier->segInfo[0]->segLength, 3.0f);
    ASSERT_EQ(readPath.eventTracks.size(), 1u);
    EXPECT_EQ(readPath.eventTracks[0]->index, -7);
    const DataEditor::KeyablePropertyValue& range = *readPath.keyablePropertiesValues.at("range");
    EXPECT_EQ(range.className(), "Light");
    EXPECT_EQ(range.propertyType, DataEditor::PropertyType::Vector3);
    ASSERT_NE(range.propertyValue.TryGet<Vector3>(), nullptr);
    EXPECT_EQ(range.propertyValue.TryGet<Vector3>()->y, 5.0f);

    // The pointer form of the cast gives null both for a value that holds no object and for an
    // object of another class, hence the assertion before it is used.
    const auto* readKeys =
        dynamic_cast<const DataEditor::Keyframe::ListKeys*>(readPath.keyablePropertiesValues.at("keys")->propertyValue.AsObject());
    ASSERT_NE(readKeys, nullptr);
    EXPECT_EQ(readKeys->property(), "weights");
    EXPECT_EQ(readKeys->m_propIndex, 2);
    ASSERT_EQ(readKeys->childProperties.size(), 2u);
    EXPECT_EQ(readKeys->childProperties[1], nullptr);
    const auto& readColor = dynamic_cast<const DataEditor::Keyframe::Color32Keys&>(*readKeys->childProperties[0]);
    ASSERT_NE(readColor.a, nullptr);
    // Only r and a were given curves; an unset channel must stay null instead of turning into an
    // empty curve.
    EXPECT_EQ(readColor.g, nullptr);
    EXPECT_EQ(readColor.a->xScale, 4.0f);
    EXPECT_EQ(readColor.a->yScale(), 2.0f);
    EXPECT_EQ(readColor.a->yAdd, -1.0f);
    ASSERT_EQ(readColor.a->fCoeff.size(), 2u);
    EXPECT_EQ(readColor.a->fCoeff[1].w, 8.0f);
    EXPECT_EQ(readColor.a->fx1, (std::vector<float>{0.0f, 0.5f}));

    const auto& readCamera = dynamic_cast<DataEditor::ModeObjectInternalCamera&>(*read->m_children[1]);
    EXPECT_EQ(readCamera.focalLength, 35.0f);
    EXPECT_EQ(readCamera.m_blurSamples, PlotloomData::CameraInstance::eBlurSamples::k64);
    const auto& readScene = dynamic_cast<EngineData::SceneData&>(*read->m_children[2]);
    EXPECT_TRUE(readScene.additiveScene);
    ASSERT_NE(readScene.m_sceneAsset, nullptr);
    EXPECT_EQ(readScene.m_sceneAsset->m_resourcename, "Scenes/Level");
    EXPECT_FALSE(readScene.m_sceneAsset->m_bundledAsset);
    const auto& readGraph = dynamic_cast<DataEditor::Graph::EditableDataGraph&>(*read->m_children[3]);
    ASSERT_EQ(readGraph.connections.size(), 1u);
    EXPECT_EQ(readGraph.connections[0]->toProp, -2);

    // The ids include objects that are not children of the project, such as the event track, the
    // color keys inside the generic value and the graph's connection, so nested objects have to be
    // registered as well.
    for (const char* id : {"project", "path", "camera", "scene", "keys", "color", "track", "graph", "edge"})
        EXPECT_NE(EditableDataObjectManager::GetRegisteredObject(id), nullptr) << id;
    read.reset();
    EditableDataObjectManager::Clear();
}

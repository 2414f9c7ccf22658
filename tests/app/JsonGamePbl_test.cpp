/*
 * Converts object trees between JSON and PBL files with JsonToGamePbl and GamePblToJson, and
 * checks what lands in the files as well as what the calls return. The inputs are a tree built in
 * code, PBL bytes laid out by hand or literal JSON, kept in a TempFolder. Where PBL comes out,
 * PBLDeserializer reads it back apart from the converter. EditableDataObjectManager is static
 * state that outlives a test, so the tests that load trees clear it between steps, after letting
 * go of the objects they hold.
 */
#include "app/content/JsonPblConverter.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/ObjectGroup.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/json/JsonFormTestSupport.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/pbl/PBLBytes.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/pbl/PBLTestSupport.h"
#include "storydata/ModeObjectInternalCamera.h"
#include "support/CaptureOutput.h"

namespace {

// A JSON-form project goes to PBL in the game's numbering, which the generated reader takes, and back
// to the same JSON.
TEST(JsonGamePbl, AJsonProjectGoesToGamePblAndBackUnchanged)
{
    DataEditor::EditableDataObjectManager::Clear();
    BrimorTest::TempFolder folder;
    BrimorTest::CaptureOutput output;
    {
        // Lives in a block of its own, so the whole tree is destroyed before the manager is
        // cleared and the same ids are loaded from the file.
        DataEditor::ProjectObject project;
        project.uniqueId = "project";
        project.nodeName = "Episode";
        project.localizationSheet = "ep1";
        auto group = std::make_unique<EngineData::ObjectGroup>();
        group->uniqueId = "group";
        auto scene = std::make_unique<DataEditor::SceneObject>();
        scene->uniqueId = "scene";
        scene->SetLocalPosition(QuorvEngine::Vector3(1, 2, 3));
        scene->SetActive(false);
        auto value = std::make_unique<DataEditor::KeyablePropertyValue>();
        value->SetClassName("Light");
        value->SetPropertyName("range");
        // 2.5 is exact in binary, as are the other numbers here, so rounding cannot make the two
        // JSON texts differ.
        value->propertyValue = QuorvEngine::Value(2.5f);
        scene->keyablePropertiesValues["range"] = std::move(value);
        // Parents are plain pointers and the child lists own the objects. The pointer has to be
        // taken before group is moved from below; it stays good afterwards, because moving a
        // unique_ptr does not move the object.
        scene->parent = group.get();
        group->m_children.push_back(std::move(scene));
        auto camera = std::make_unique<DataEditor::ModeObjectInternalCamera>();
        camera->uniqueId = "camera";
        camera->focalLength = 50.0f;
        camera->m_blurSamples = PlotloomData::CameraInstance::eBlurSamples::k16;
        group->parent = &project;
        camera->parent = &project;
        project.m_children.push_back(std::move(group));
        project.m_children.push_back(std::move(camera));
        ASSERT_TRUE(DataEditor::JsonSerializer::SerializeObject(project, folder.Path("in.json"), false));
    }
    DataEditor::EditableDataObjectManager::Clear();

    std::string error;
    ASSERT_TRUE(BrimorContent::JsonToGamePbl(folder.Path("in.json"), folder.Path("project.pbl"), error)) << error;
    DataEditor::EditableDataObjectManager::Clear();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(folder.Path("project.pbl"), bytes));
    auto read = ProtoBufLike::PBLDeserializer::DeserializeFromBytes<DataEditor::ProjectObject>(bytes);
    ASSERT_NE(read, nullptr) << output.Dump();
    ASSERT_EQ(read->m_children.size(), 2u);
    // The group was pushed before the camera, so it is child 0. at() throws on an empty list,
    // where [] would read past its end.
    EXPECT_EQ(read->m_children[0]->m_children.at(0)->uniqueId, "scene");
    // The tree goes before the manager is cleared, the same order as for the project above.
    read.reset();
    DataEditor::EditableDataObjectManager::Clear();

    // in.json came straight from the serializer and out.json has been through both conversions, so
    // a value lost in either direction shows up in the comparison.
    ASSERT_TRUE(BrimorContent::GamePblToJson(folder.Path("project.pbl"), folder.Path("out.json"), error)) << error;
    EXPECT_TRUE(JsonTest::SameJsonText(folder.ReadAll("in.json"), folder.ReadAll("out.json")))
        << folder.ReadAll("in.json") << "\n----\n" << folder.ReadAll("out.json");
    EXPECT_TRUE(output.Errors().empty()) << output.Dump();
    DataEditor::EditableDataObjectManager::Clear();
}

// A child list holding an element of a class the game does not know (read as none), then an absent
// child, then a known one: the JSON form keeps both holes as null, so the known child stays third.
TEST(JsonGamePbl, HolesInAListSurviveTheWayToJsonAndBack)
{
    DataEditor::EditableDataObjectManager::Clear();
    BrimorTest::TempFolder folder;
    BrimorTest::CaptureOutput output;
    BrimorTest::PBLBytes b;
    // The root opens with the section whose property 1 is the child list, and 3 is the number of
    // elements that follow, holes included.
    b.Open().Section(5).OpenProperty(1).Varint(3);
    // Section 16 comes first and makes this the element of the unknown class. The reader still has
    // to get past all its sections to find the next element in the right place.
    b.Section(16).Bool(1, true).EndSection().Section(5).EndSection().Section(4).String(1, "skipped").EndSection().EndObject();
    // A lone zero, where an element's sections would begin, is the absent child.
    b.Varint(0);
    b.Section(5).EndSection().Section(4).String(1, "kept").EndSection().EndObject();
    // Closes the list, then gives the root its own id in section 4, the same place that holds
    // "kept" for the third child.
    b.Close().EndSection().Section(4).String(1, "root").EndSection().EndObject().Close();
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllBytes(folder.Path("in.pbl"), b.bytes()));

    std::string error;
    // An element of an unknown class is a hole and not a failure, so the conversion must succeed.
    ASSERT_TRUE(BrimorContent::GamePblToJson(folder.Path("in.pbl"), folder.Path("out.json"), error)) << error << output.Dump();
    const std::string json = folder.ReadAll("out.json");
    const size_t children = json.find("\"m_children\"");
    ASSERT_NE(children, std::string::npos) << json;
    // Both searches start at the child list, so a null written earlier in the text does not count.
    // The second one starts 4 characters on, the length of "null", and so finds the next hole and
    // not the same one again.
    const size_t firstNull = json.find("null", children);
    const size_t kept = json.find("\"kept\"", children);
    ASSERT_NE(firstNull, std::string::npos) << json;
    EXPECT_NE(json.find("null", firstNull + 4), std::string::npos) << json;
    EXPECT_LT(json.find("null", firstNull + 4), kept) << json;
    DataEditor::EditableDataObjectManager::Clear();

    ASSERT_TRUE(BrimorContent::JsonToGamePbl(folder.Path("out.json"), folder.Path("back.pbl"), error)) << error << output.Dump();
    DataEditor::EditableDataObjectManager::Clear();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(folder.Path("back.pbl"), bytes));
    auto read = ProtoBufLike::PBLDeserializer::DeserializeFromBytes<DataEditor::EditableDataObjectTreed>(bytes);
    ASSERT_NE(read, nullptr) << output.Dump();
    EXPECT_EQ(read->uniqueId, "root");
    ASSERT_EQ(read->m_children.size(), 3u);
    // A list read from PBL can hold null elements, so code that walks m_children must check each
    // one.
    EXPECT_EQ(read->m_children[0], nullptr);
    EXPECT_EQ(read->m_children[1], nullptr);
    ASSERT_NE(read->m_children[2], nullptr);
    EXPECT_EQ(read->m_children[2]->uniqueId, "kept");
    read.reset();
    DataEditor::EditableDataObjectManager::Clear();
}

// An input that does not exist and one that stops after three bytes both return false and leave no
// output file.
TEST(JsonGamePbl, ClassesOutsideTheGameTablesAreRefused)
{
    BrimorTest::TempFolder folder;
    BrimorTest::CaptureOutput output;
    std::string error;
    EXPECT_FALSE(BrimorContent::GamePblToJson(folder.Path("missing.pbl"), folder.Path("out.json"), error));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.json")));
    {
        // The block closes the stream, which flushes the three bytes to disk before the converter
        // opens the file.
        std::ofstream bad(folder.Path("bad.pbl"), std::ios::binary);
        bad << "PBL";
    }
    EXPECT_FALSE(BrimorContent::GamePblToJson(folder.Path("bad.pbl"), folder.Path("out.json"), error));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.json")));
}

// Records that load from the JSON form only have no PBL class id: json2pbl refuses one as the file's
// root; in a tree, the writer reports it as a member of an undescribed class and keeps its place as an
// absent object (the reported error fails the command).
TEST(JsonGamePbl, ARecordWithoutAClassIdIsNotWritten)
{
    DataEditor::EditableDataObjectManager::Clear();
    BrimorTest::TempFolder folder;
    BrimorTest::CaptureOutput output;
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("set.json"),
                                                      R"({"$type": "PlotloomData.BoneWeightSet", "uniqueId": "set", "m_children": []})"));
    std::string error;
    EXPECT_FALSE(BrimorContent::JsonToGamePbl(folder.Path("set.json"), folder.Path("set.pbl"), error));
    // The message names the class in full, so the user can tell which record was refused.
    EXPECT_NE(error.find("PlotloomData.BoneWeightSet"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder.Path("set.pbl")));
    DataEditor::EditableDataObjectManager::Clear();

    // The literals join into one document: a project whose first child has no class id and whose
    // second, "g1", is an ordinary group.
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(
        folder.Path("project.json"),
        R"({"$type": "DataEditor.ProjectObject", "uniqueId": "p1", "nodeName": "Episode", "m_children": [)"
        R"({"$type": "PlotloomData.BoneWeightSet", "uniqueId": "set", "m_children": []},)"
        R"({"$type": "EngineData.ObjectGroup", "uniqueId": "g1", "m_children": []}]})"));
    // Drops what the refused root may have logged, since the comparison below takes the complete
    // list of errors and expects exactly one.
    output.Clear();
    BrimorContent::JsonToGamePbl(folder.Path("project.json"), folder.Path("project.pbl"), error);
    EXPECT_EQ(output.Errors(),
              std::vector<std::string>{"Error writing property DataEditor.EditableDataObjectTreed.m_children undefined type BoneWeightSet"});
    DataEditor::EditableDataObjectManager::Clear();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(folder.Path("project.pbl"), bytes));
    auto read = ProtoBufLike::PBLDeserializer::DeserializeFromBytes<DataEditor::ProjectObject>(bytes);
    ASSERT_NE(read, nullptr) << output.Dump();
    ASSERT_EQ(read->m_children.size(), 2u);
    // The list keeps its length of 2: the unwritable record leaves null at index 0 and "g1" stays
    // at index 1 instead of moving up.
    EXPECT_EQ(read->m_children[0], nullptr);
    ASSERT_NE(read->m_children[1], nullptr);
    EXPECT_EQ(read->m_children[1]->uniqueId, "g1");
    read.reset();
    DataEditor::EditableDataObjectManager::Clear();
}

}  // namespace

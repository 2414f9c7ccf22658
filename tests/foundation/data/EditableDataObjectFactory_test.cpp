#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataTestTypes.h"
#include "foundation/data/EditableDataObjectFactory.h"
#include "foundation/json/JsonSerializer.h"
#include "support/CaptureOutput.h"

namespace {

using namespace DataEditor;
using namespace DataTest;

// A project whose child points at an object of another project, and that other project.
constexpr const char* c_quay = R"({"$type":"DataEditor.ProjectObject","uniqueId":"quay","nodeName":"Quay","m_children":[
    {"$type":"DataTest.Holder","uniqueId":"bollard","nodeName":"Bollard","target":"crate"}]})";
constexpr const char* c_yard = R"({"$type":"DataEditor.ProjectObject","uniqueId":"yard","nodeName":"Yard","m_children":[
    {"$type":"DataTest.Holder","uniqueId":"crate","nodeName":"Crate"}]})";

Holder* Child(EditableDataObjectTreed& root, size_t index)
{
    return index < root.m_children.size() ? dynamic_cast<Holder*>(root.m_children[index].get()) : nullptr;
}

// A pointer into a project not read yet waits in the queue; the viewer's data load of that project
// runs the pass that resolves it, the debug project load does not. A saved tree loads again into the
// same streamlined text.
TEST(EditableDataObjectFactoryTest, TheDataLoadResolvesWaitingPointersAndSavesRoundTrip)
{
    RegistryScope registry;
    std::unique_ptr<ProjectObject> quay = EditableDataObjectFactory::LoadProjectDebug(c_quay);
    ASSERT_NE(quay, nullptr);
    Holder* bollard = Child(*quay, 0);
    ASSERT_NE(bollard, nullptr);
    EXPECT_EQ(bollard->target, nullptr);
    std::unique_ptr<ProjectObject> yard = EditableDataObjectFactory::LoadProjectDebug(c_yard);
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(bollard->target, nullptr);
    EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 1u);
    yard.reset();

    std::unique_ptr<EditableDataObject> data = EditableDataObjectFactory::LoadData(c_yard);
    auto* loaded = dynamic_cast<ProjectObject*>(data.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(bollard->target, Child(*loaded, 0));
    EXPECT_EQ(EditableDataObjectManager::PendingFixupCount(), 0u);

    const std::string text = EditableDataObjectFactory::SaveProject(*quay);
    EXPECT_EQ(text, JsonSerializer::SerializeObject(*quay, JsonFormat::kStreamlined));
    EXPECT_NE(text.find("\"target\":\"crate\""), std::string::npos);
    quay.reset();
    std::unique_ptr<EditableDataObject> again = EditableDataObjectFactory::LoadData(text);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(EditableDataObjectFactory::SaveProject(*again), text);
}

TEST(EditableDataObjectFactoryTest, TextWithoutTheWantedRootIsReportedAsNone)
{
    RegistryScope registry;
    BrimorTest::CaptureOutput output;
    EXPECT_EQ(EditableDataObjectFactory::LoadData("not json"), nullptr);
    EXPECT_EQ(EditableDataObjectFactory::LoadProjectDebug(R"({"$type":"DataTest.Holder","uniqueId":"lone"})"), nullptr);
    EXPECT_EQ(output.Count(BrimorTest::CaptureOutput::Kind::ErrorMsg), 2u);
    EXPECT_EQ(EditableDataObjectManager::RegisteredObjectCount(), 0u);
}

}  // namespace

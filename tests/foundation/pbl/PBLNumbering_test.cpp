#include "foundation/pbl/PBLNumbering.h"

#include "app/content/GlobalSchemaWriter.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/pbl/PBLDeserializer.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/PBLSchema.h"
#include "support/CaptureOutput.h"
#include "tests/foundation/pbl/PBLBytes.h"
#include "tests/foundation/pbl/PBLTestSupport.h"

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace ProtoBufLike;
using BrimorTest::PBLBytes;
using WT = ProtoBufLike::WireType;

namespace {

std::vector<const PBLNumberedClass*> ClassesWithReaders()
{
    std::vector<const PBLNumberedClass*> classes;
    for (const PBLNumberedClass& numbered : PBLNumbering::Classes())
        if (numbered.hasReader)
            classes.push_back(&numbered);
    return classes;
}

// The chain of expected parents from a class up to its root.
std::vector<uint32_t> Chain(uint32_t classId)
{
    std::vector<uint32_t> chain;
    for (const PBLNumberedClass* c = PBLNumbering::Find(classId); c != nullptr; c = PBLNumbering::Find(c->expectedParent))
        chain.push_back(c->id);
    return chain;
}

bool IsCreated(const PBLNumberedClass& numbered)
{
    return numbered.creation == PBLCreation::kCreated || numbered.creation == PBLCreation::kCreatedTreed;
}

// A class the reader creates whose chain passes through classId (the class itself when it is created).
const PBLNumberedClass* CreatedCarrier(uint32_t classId)
{
    for (const PBLNumberedClass* numbered : ClassesWithReaders()) {
        if (!IsCreated(*numbered))
            continue;
        for (uint32_t id : Chain(numbered->id))
            if (id == classId)
                return numbered;
    }
    return nullptr;
}

std::string DataObjectId(const QuorvEngine::Reflected& object)
{
    const auto* data = dynamic_cast<const DataEditor::EditableDataObject*>(&object);
    return data != nullptr ? data->uniqueId : std::string();
}

class NumberingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host.idOf = &DataObjectId;
        m_previous = IPBLObjectHost::SetCurrent(&m_host);
    }
    void TearDown() override { IPBLObjectHost::SetCurrent(nullptr); }

    BrimorTest::FakeObjectHost m_host;
    IPBLObjectHost* m_previous = nullptr;
};

} // namespace

TEST(PBLNumbering, RowsAreConsistent)
{
    uint32_t previous = 0;
    for (const PBLNumberedClass& numbered : PBLNumbering::Classes()) {
        EXPECT_GT(numbered.id, previous);
        previous = numbered.id;
        EXPECT_EQ(PBLNumbering::Find(numbered.id), &numbered);
        EXPECT_EQ(PBLNumbering::Find(numbered.fullName), &numbered);
        if (numbered.expectedParent != 0) {
            EXPECT_NE(PBLNumbering::Find(numbered.expectedParent), nullptr) << numbered.fullName;
        }
    }
    EXPECT_EQ(PBLNumbering::HighestClassId(), 390u);
    for (uint32_t unnumbered : {0u, 1u, 3u, 6u, 26u, 77u, 80u, 233u, 234u, 391u, 100000u})
        EXPECT_EQ(PBLNumbering::Find(unnumbered), nullptr) << unnumbered;
    // Every numbered class has its property table, so none of the shipped ids reads as unknown.
    for (const PBLNumberedClass& numbered : PBLNumbering::Classes())
        EXPECT_TRUE(numbered.hasReader) << numbered.fullName;
}

// The schema file the content tool writes loads through the schema loader and says, class by class and
// property by property, what the generated reader does.
TEST(PBLNumbering, GlobalSchemaFileAgreesWithTheGeneratedReader)
{
    BrimorTest::TempFolder folder;
    std::string error;
    ASSERT_TRUE(BrimorContent::WriteGlobalSchema(folder.Path(""), error)) << error;
    BrimorTest::CaptureOutput output;
    std::unique_ptr<PBLSchema> schema = PBLSchema::LoadSchema(folder.Path(PBLSchema::c_globalSchemaFileName));
    ASSERT_NE(schema, nullptr) << output.Dump();
    EXPECT_EQ(output.Count(), 0u) << output.Dump();  // every class and property bound to the code

    const std::vector<const PBLNumberedClass*> classes = ClassesWithReaders();
    EXPECT_EQ(schema->classDescriptionsDict.size(), classes.size());
    EXPECT_EQ(schema->nextClassIndex, PBLNumbering::HighestClassId() + 1);
    for (const PBLNumberedClass* numbered : classes) {
        SCOPED_TRACE(numbered->fullName);
        const PBLClassDesc* desc = schema->GetClassDesc(numbered->id);
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->className, numbered->fullName);
        ASSERT_NE(desc->type(), nullptr);
        EXPECT_EQ(desc->type()->fullName, numbered->fullName);
        ASSERT_EQ(desc->properties.size(), numbered->properties.size());
        for (std::size_t i = 0; i < desc->properties.size(); ++i) {
            const PBLPropertyDesc& stored = *desc->properties[i];
            const PBLNumberedProperty& read = numbered->properties[i];
            EXPECT_EQ(stored.protoId, read.id);
            EXPECT_EQ(stored.name, read.member);
            EXPECT_EQ(stored.referenceType, read.referenceType);
            EXPECT_NE(stored.m_memberInfo, nullptr) << stored.name;
        }
    }
}

// Every class the reader creates comes out of a chain of empty sections along the numbering as an
// object of that very class, without a warning; every other id is unknown.
TEST_F(NumberingTest, GeneratedReaderCreatesEveryClassAlongItsChain)
{
    for (const PBLNumberedClass& numbered : PBLNumbering::Classes()) {
        SCOPED_TRACE(numbered.fullName);
        BrimorTest::CaptureOutput output;
        PBLBytes b(false);
        b.Open();
        for (uint32_t id : Chain(numbered.id)) {
            b.Section(id);
            if (id == 4)
                b.String(1, "id");
            b.EndSection();
        }
        b.EndObject().Close();
        ProtoReader reader(b.bytes());
        reader.SetPos(0);
        const QuorvEngine::Value value = PBLDeserializer::ReadObject(reader, true, nullptr);
        EXPECT_EQ(reader.GetPos(), reader.BufferLength());
        if (!numbered.hasReader || numbered.creation == PBLCreation::kParentOnly) {
            EXPECT_TRUE(value.IsNone());
            EXPECT_TRUE(output.HasWarning("Warning unknown class " + std::to_string(numbered.id)));
            continue;
        }
        EXPECT_EQ(output.Count(), 0u) << output.Dump();
        const QuorvEngine::TypeInfo* type = numbered.creation == PBLCreation::kValue
                                                ? value.RecordType()
                                                : (value.AsObject() != nullptr ? &value.AsObject()->GetType() : nullptr);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->fullName, numbered.fullName);
    }
    m_host.objects.clear();
}

// Each property id of the numbering reaches the member of that name: one property at a time, in a
// section of an object the reader creates. References queue their fix-up through the named member.
TEST_F(NumberingTest, GeneratedReaderSetsEveryNumberedScalarAndReference)
{
    std::size_t checked = 0;
    for (const PBLNumberedClass* numbered : ClassesWithReaders()) {
        const PBLNumberedClass* carrier =
            numbered->creation == PBLCreation::kValue ? numbered : CreatedCarrier(numbered->id);
        if (carrier == nullptr)
            continue;  // parent-only classes whose created kinds come with later tables
        for (const PBLNumberedProperty& property : numbered->properties) {
            SCOPED_TRACE(std::string(numbered->fullName) + "." + property.member);
            QuorvEngine::Value expected;
            PBLBytes section(false);
            switch (property.kind) {
            case PBLValueKind::kString:
                section.String(property.id, "text");
                expected = QuorvEngine::Value("text");
                break;
            case PBLValueKind::kFloat: {
                // Within 0..1 for setters, which may clamp (a blend weight).
                const float real = property.setter ? 0.625f : 2.5f;
                section.Real(property.id, real);
                expected = QuorvEngine::Value(real);
                break;
            }
            case PBLValueKind::kBool:
            case PBLValueKind::kInt32:
            case PBLValueKind::kByte:
            case PBLValueKind::kEnum:
                section.Int(property.id, property.kind == PBLValueKind::kBool ? 1 : 3);
                break;
            case PBLValueKind::kReference:
                section.String(property.id, "target");
                break;
            default:
                continue;
            }
            BrimorTest::CaptureOutput output;
            PBLBytes b(false);
            b.Open();
            for (uint32_t id : Chain(carrier->id)) {
                b.Section(id);
                if (id == numbered->id)
                    b.Append(section);
                b.EndSection();
            }
            b.EndObject().Close();
            ProtoReader reader(b.bytes());
            reader.SetPos(0);
            const QuorvEngine::Value value = PBLDeserializer::ReadObject(reader, true, nullptr);
            EXPECT_EQ(output.Count(), 0u) << output.Dump();
            const QuorvEngine::TypeInfo& type = *QuorvEngine::TypeRegistry::Instance().Find(carrier->fullName);
            const QuorvEngine::ConstInstance instance = value.AsObject() != nullptr
                                                            ? QuorvEngine::ConstInstance(*value.AsObject())
                                                            : QuorvEngine::ConstInstance::Record(value.RecordData());
            if (property.kind == PBLValueKind::kReference) {
                // Queued on the cursor; the entry point hands them over after a read that succeeded.
                const std::vector<PBLFixupEntry>& fixups = reader.pendingFixups();
                ASSERT_EQ(fixups.size(), 1u);
                EXPECT_EQ(fixups[0].m_objectId, "target");
                ASSERT_NE(fixups[0].m_pi, nullptr);
                EXPECT_EQ(fixups[0].m_pi->name(), property.fixupName);
                EXPECT_EQ(fixups[0].m_objTofixup, value.AsObject());
                ++checked;
                continue;
            }
            const QuorvEngine::MemberInfo* member = type.FindMember(property.member);
            ASSERT_NE(member, nullptr);
            const QuorvEngine::Value stored = member->Get(instance);
            if (property.kind == PBLValueKind::kString && property.setter) {
                // A setter may normalise the text (an extension added, upper case); it must have
                // been reached, so the empty default is gone.
                EXPECT_NE(stored.ToText(), "") << stored.ToText();
            } else if (property.kind == PBLValueKind::kFloat && property.setter && std::string_view(property.member) == "sonvexValue") {
                // A sound-control value is kept only with its parameter name, which a section holding
                // this one property lacks: the setter was reached and kept the default.
                EXPECT_TRUE(stored == QuorvEngine::Value(0.0f)) << stored.ToText();
            } else if (std::string_view(property.member) == "emitWhenPaused") {
                // Stored but never used: the property always reads false.
                EXPECT_TRUE(stored == QuorvEngine::Value(false)) << stored.ToText();
            } else if (property.kind == PBLValueKind::kString || property.kind == PBLValueKind::kFloat) {
                EXPECT_TRUE(stored == expected) << stored.ToText();
            } else {
                int64_t number = 0;
                if (const QuorvEngine::EnumValue* e = stored.AsEnum())
                    number = e->value;
                else if (stored.IsBool())
                    number = stored.AsBool() ? 1 : 0;
                else
                    stored.GetInt64(number);
                EXPECT_EQ(number, property.kind == PBLValueKind::kBool ? 1 : 3) << stored.ToText();
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 50u);
    m_host.objects.clear();
}

TEST(PBLGameSchema, LinksEveryClassToItsExpectedParent)
{
    BrimorTest::CaptureOutput output;
    std::unique_ptr<PBLSchema> schema = PBLGameSchema::Build();
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(output.Count(), 0u) << output.Dump();
    for (const PBLNumberedClass* numbered : ClassesWithReaders()) {
        const PBLClassDesc* desc = schema->GetClassDesc(numbered->id);
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->m_parent != nullptr ? desc->m_parent->classId : 0u, numbered->expectedParent) << numbered->fullName;
    }
}

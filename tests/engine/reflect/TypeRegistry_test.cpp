/*
 * Registers the sample types and then checks lookup, creation, member order, markings,
 * inheritance, enums, value records and setting members by name. Each registration block pairs
 * names with C++ member pointers or enum values, and the tests read the result back through the
 * registry, its type descriptions and their members. The blocks and the tests depend on each
 * other: names, order and markings are compared with exact expected lists, so a change in a block
 * needs the same change in the matching test. The tests share one registry instance, and none of
 * them adds to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ReflectTestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

using namespace QuorvEngine;
using namespace ReflectTest;



namespace ReflectTest {

// The static member needs this one definition outside the class, because its address is registered
// below.
int32_t Sample::s_made = 0;

QUORV_REGISTER_ENUM(eMood, "ReflectTest.eMood")
{
    // The entries keep this order, which is why the enum test finds kAngry at index 1.
    type.Add("kCalm", eMood::kCalm).Add("kAngry", eMood::kAngry).Add("kSleepy", eMood::kSleepy);
}

QUORV_REGISTER_ENUM(eParts, "ReflectTest.eParts")
{
    // Makes the values combinable in text: 5 prints as two names, and a comma-separated list
    // parses to the combined bits. eMood lacks this call, so its type reports isFlags as false.
    type.Flags();
    type.Add("kNone", eParts::kNone).Add("kHead", eParts::kHead).Add("kArms", eParts::kArms).Add("kLegs", eParts::kLegs);
}

QUORV_REGISTER_RECORD(Span, "ReflectTest.Span")
{
    type.Field("start", &Span::start);
    type.Field("count", &Span::count);
    type.Field("mood", &Span::mood);
}

QUORV_REGISTER_TYPE(Sample, "ReflectTest.Sample", QuorvEngine::Reflected)
{
    // A marking on the class itself, with 3 as its argument 0. DerivedSample finds it through its
    // base.
    type.Mark("Tests.Remembered", 3);
    // ownMembers() reports members in the order of these calls, so a field added or moved here
    // also changes the list expected in the member order test.
    type.Field("flag", &Sample::flag);
    type.Field("i8", &Sample::i8);
    type.Field("u8", &Sample::u8);
    type.Field("i16", &Sample::i16);
    type.Field("u16", &Sample::u16);
    // Mark applies to the member just added, not to the class, so u32 on the next line has no
    // Keyable marking.
    type.Field("i32", &Sample::i32).Mark("Keyable");
    type.Field("u32", &Sample::u32);
    type.Field("i64", &Sample::i64);
    type.Field("u64", &Sample::u64);
    type.Field("f", &Sample::f);
    type.Field("d", &Sample::d);
    type.Field("c", &Sample::c);
    type.Field("text", &Sample::text).Mark("DataEditor.EditGroupsAttribute", "Parents,Kids");
    type.Field("mood", &Sample::mood);
    type.Field("parts", &Sample::parts);
    type.Field("position", &Sample::position);
    type.Field("span", &Sample::span);
    type.Field("numbers", &Sample::numbers);
    // Both numbers and samples are std::vector in C++. Array makes this one report as
    // System.Single[] with rank 1, where Field would describe a generic list as it does for
    // numbers.
    type.Array("samples", &Sample::samples);
    type.Field("grid", &Sample::grid);
    type.Field("counts", &Sample::counts);
    // Values set by name pass through SetWeight, so its lower limit of 0 holds for them as well.
    type.Property("weight", &Sample::weight, &Sample::SetWeight);
    // With a getter alone the property is read-only, and hasSetter() gives false.
    type.Property("version", &Sample::version);
    type.Field("m_secret", &Sample::m_secret);
    type.StaticField("s_made", &Sample::s_made);
}

QUORV_REGISTER_TYPE(Sample::Inner, "ReflectTest.Sample+Inner", QuorvEngine::Reflected)
{
    type.Field("depth", &Sample::Inner::depth);
}

QUORV_REGISTER_TYPE(DerivedSample, "ReflectTest.DerivedSample", Sample)
{
    type.Field("extra", &DerivedSample::extra);
    // The same name as in Sample but with a text type. Both entries exist; a lookup that starts at
    // DerivedSample finds this one.
    type.Field("i32", &DerivedSample::i32);
}

QUORV_REGISTER_TYPE(Node, "ReflectTest.Node", QuorvEngine::Reflected)
{
    type.Field("label", &Node::label);
    type.Field("m_children", &Node::m_children);
    type.Field("m_spare", &Node::m_spare);
    type.Field("m_buddy", &Node::m_buddy).Mark("DataEditor.EditPointer");
    type.Field("m_favourites", &Node::m_favourites).Mark("DataEditor.EditPointer");
    type.Field("m_byName", &Node::m_byName);
}

// The registered name need not follow the C++ namespace: this class lives in ReflectTest but is
// found under DataEditor.
QUORV_REGISTER_TYPE(Gadget, "DataEditor.Gadget", QuorvEngine::Reflected) {}

}  // namespace ReflectTest

namespace {

// Keeps the order and any repeated names, so comparing the result with a list checks the member
// order as well as the names. The pointers must not be null.
std::vector<std::string> Names(const std::vector<const MemberInfo*>& members)
{
    std::vector<std::string> names;
    for (const MemberInfo* m : members)
        names.push_back(m->name());
    return names;
}

}  // namespace

TEST(TypeRegistryTest, CreatesByFullNameAndByShortName)
{
    TypeRegistry& registry = TypeRegistry::Instance();
    std::unique_ptr<Reflected> byFull = registry.Create("ReflectTest.Sample");
    ASSERT_NE(byFull, nullptr);
    // Types are compared by address, which works because the registry and StaticType() hand out
    // the same description object.
    EXPECT_EQ(&byFull->GetType(), &Sample::StaticType());

    // Short names go through "QuorvEngine.", "DataEditor.", "DataEditor.RemoteCommunications.", "System.".
    std::unique_ptr<Reflected> byShort = registry.CreateByName("Gadget");
    ASSERT_NE(byShort, nullptr);
    EXPECT_EQ(byShort->GetType().fullName, "DataEditor.Gadget");
    // The null pointer only carries the C++ type to the call, for types that have no StaticType()
    // of their own.
    EXPECT_EQ(registry.Resolve("Vector3"), &QuorvTypeOf(static_cast<Vector3*>(nullptr)));
    EXPECT_EQ(registry.Resolve("Transform"), &Transform::StaticType());
    // The registered name and the C++ name differ here: the class Entity is known to the registry
    // as GameObject.
    EXPECT_EQ(registry.Resolve("QuorvEngine.GameObject"), &Entity::StaticType());

    EXPECT_EQ(Sample::Inner::StaticType().fullName, "ReflectTest.Sample+Inner");
    // The short name of a nested class is the part after the plus sign, while creation by full
    // name needs the whole text.
    EXPECT_EQ(Sample::Inner::StaticType().name, "Inner");
    EXPECT_NE(registry.Create("ReflectTest.Sample+Inner"), nullptr);
}

TEST(TypeRegistryTest, UnknownAndAbstractTypesAreReportedAndGiveNull)
{
    // Has to exist before the failing calls, since it collects only the errors logged during its
    // lifetime.
    LogCapture log;
    TypeRegistry& registry = TypeRegistry::Instance();
    EXPECT_EQ(registry.Resolve("NoSuchThing"), nullptr);
    EXPECT_EQ(registry.Resolve("NoSuchThing"), nullptr);  // the cached miss answers the same
    EXPECT_EQ(registry.Create("ReflectTest.NoSuchThing"), nullptr);
    EXPECT_TRUE(log.Has("unknown type ReflectTest.NoSuchThing"));
    EXPECT_EQ(registry.CreateByName("Object"), nullptr);  // QuorvEngine.Object is abstract
    EXPECT_TRUE(log.Has("cannot be created QuorvEngine.Object"));
    EXPECT_EQ(registry.FindMember("Sample", "i32"), nullptr);  // "Sample" is not under a searched namespace
    EXPECT_NE(registry.FindMember("ReflectTest.Sample", "i32"), nullptr);
}

TEST(TypeRegistryTest, ResolveIsSafeForConcurrentReaders)
{
    // Worker threads resolve names while this one does; every answer must be the registered type.
    std::vector<std::thread> readers;
    // One counter per thread. Each thread writes only its own element and the vector is never
    // resized, so the counting needs no lock.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([t, &wrong] {
            for (int i = 0; i < 2000; ++i)
            {
                // Cycles through 50 names, so each thread asks for every missing name 40 times and
                // meets both first and repeated misses. The offset t makes threads at the same
                // step ask for different names: at step 49, thread 0 asks for Missing49 and thread
                // 3 for Missing2.
                std::string missing = "Missing" + std::to_string((i + t) % 50);
                if (TypeRegistry::Instance().Resolve("Gadget") != &Gadget::StaticType() ||
                    TypeRegistry::Instance().Resolve(missing) != nullptr)
                    ++wrong[t];
            }
        });
    // All threads must be joined before the counters are read; a thread still joinable when the
    // vector is destroyed would also end the program.
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(TypeRegistryTest, MembersKeepDeclarationOrderTypesAndMarkings)
{
    const TypeInfo& type = Sample::StaticType();
    EXPECT_EQ(Names(type.ownMembers()),
              (std::vector<std::string>{"flag", "i8", "u8", "i16", "u16", "i32", "u32", "i64", "u64", "f", "d", "c",
                                        "text", "mood", "parts", "position", "span", "numbers", "samples", "grid",
                                        "counts", "weight", "version", "m_secret", "s_made"}));

    struct Expected
    {
        const char* name;
        TypeCode code;
        const char* fullTypeName;
    };
    // The type names follow the .NET form: the digit after the backtick counts the type arguments,
    // and a comma inside the brackets marks a second array dimension.
    const Expected expected[] = {
        {"flag", TypeCode::kBool, "System.Boolean"},
        {"u8", TypeCode::kUInt8, "System.Byte"},
        {"i64", TypeCode::kInt64, "System.Int64"},
        {"f", TypeCode::kFloat, "System.Single"},
        {"c", TypeCode::kChar, "System.Char"},
        {"text", TypeCode::kString, "System.String"},
        {"mood", TypeCode::kEnum, "ReflectTest.eMood"},
        {"position", TypeCode::kRecord, "QuorvEngine.Vector3"},
        {"span", TypeCode::kRecord, "ReflectTest.Span"},
        {"numbers", TypeCode::kList, "System.Collections.Generic.List`1[System.Int32]"},
        {"samples", TypeCode::kArray, "System.Single[]"},
        {"grid", TypeCode::kArray, "System.Single[,]"},
        {"counts", TypeCode::kDictionary, "System.Collections.Generic.Dictionary`2[System.String,System.Int32]"},
    };
    for (const Expected& e : expected)
    {
        const MemberInfo* m = type.FindMember(e.name);
        // Stops the test before a null member is used below; the name in the message tells which
        // table row failed.
        ASSERT_NE(m, nullptr) << e.name;
        EXPECT_EQ(m->type().code, e.code) << e.name;
        EXPECT_EQ(m->type().FullName(), e.fullTypeName) << e.name;
    }
    EXPECT_EQ(type.FindMember("grid")->type().rank, 2);
    EXPECT_EQ(type.FindMember("samples")->type().rank, 1);

    const MemberInfo* weight = type.FindMember("weight");
    EXPECT_TRUE(weight->isProperty());
    EXPECT_TRUE(weight->hasSetter());
    EXPECT_FALSE(type.FindMember("version")->hasSetter());
    EXPECT_TRUE(type.FindMember("i32")->isField());
    EXPECT_TRUE(type.FindMember("s_made")->isStatic());

    EXPECT_TRUE(type.FindMember("i32")->HasMarking("Keyable"));
    EXPECT_FALSE(type.FindMember("u32")->HasMarking("Keyable"));
    const Marking* groups = type.FindMember("text")->FindMarking("DataEditor.EditGroupsAttribute");
    ASSERT_NE(groups, nullptr);
    // The comma does not split the text: it arrives whole as argument 0. Asking for an argument
    // past the last one gives an empty value instead of an error.
    EXPECT_EQ(groups->Arg(0).AsString(), "Parents,Kids");
    EXPECT_TRUE(groups->Arg(1).IsNone());
}

TEST(TypeRegistryTest, InheritedMembersAndMarkings)
{
    const TypeInfo& derived = DerivedSample::StaticType();
    EXPECT_EQ(Names(derived.ownMembers()), (std::vector<std::string>{"extra", "i32"}));

    std::vector<std::string> baseFirst = Names(derived.Members(MemberOrder::kBaseFirst));
    std::vector<std::string> derivedFirst = Names(derived.Members(MemberOrder::kDerivedFirst));
    // Hidden members are listed too: 25 from Sample and 2 from DerivedSample make 27, with i32
    // appearing twice.
    ASSERT_EQ(baseFirst.size(), Sample::StaticType().ownMembers().size() + 2);
    EXPECT_EQ(baseFirst.front(), "flag");
    EXPECT_EQ(baseFirst.back(), "i32");
    // Only the blocks of the two classes change places; inside each block the registration order
    // stays. That is why this list starts with extra and ends with s_made, the last member of
    // Sample.
    EXPECT_EQ(derivedFirst.front(), "extra");
    EXPECT_EQ(derivedFirst.back(), "s_made");

    // The derived i32 (text) hides the base one; inherited members keep their declaring class.
    const MemberInfo* i32 = derived.FindMember("i32");
    EXPECT_EQ(i32->type().code, TypeCode::kString);
    EXPECT_TRUE(i32->IsDeclaredOn(derived));
    const MemberInfo* flag = derived.FindMember("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->IsDeclaredOn(Sample::StaticType()));
    // The own-member lookup does not climb to the base class, unlike FindMember above.
    EXPECT_EQ(derived.FindOwnMember("flag"), nullptr);
    EXPECT_EQ(derived.FindMember("nothing"), nullptr);

    // Class markings are inherited; member markings are the member's own.
    const Marking* remembered = derived.FindMarking("Tests.Remembered");
    ASSERT_NE(remembered, nullptr);
    EXPECT_EQ(remembered->Arg(0), Value(int32_t(3)));
    // Passing false limits the search to the class itself, so the marking on Sample is not seen.
    EXPECT_EQ(derived.FindMarking("Tests.Remembered", false), nullptr);
    EXPECT_FALSE(i32->HasMarking("Keyable"));
}

TEST(TypeRegistryTest, EnumerationsListNamesAndValuesInOrder)
{
    const TypeInfo& mood = QuorvTypeOf(static_cast<eMood*>(nullptr));
    EXPECT_EQ(mood.kind, TypeKind::kEnum);
    ASSERT_EQ(mood.enumEntries.size(), 3u);
    EXPECT_EQ(mood.enumEntries[1].name, "kAngry");
    EXPECT_EQ(mood.enumEntries[1].value, 2);
    EXPECT_FALSE(mood.isFlags);
    EXPECT_EQ(mood.EnumName(5), "kSleepy");
    // A value without an entry prints as its number; 3 lies in the gap between kAngry and kSleepy.
    EXPECT_EQ(mood.EnumName(3), "3");

    const TypeInfo& parts = QuorvTypeOf(static_cast<eParts*>(nullptr));
    EXPECT_TRUE(parts.isFlags);
    EXPECT_EQ(parts.enumUnderlying, TypeCode::kUInt8);
    // 5 splits into the bits 1 and 4, named in entry order. kNone, being 0, is not listed.
    EXPECT_EQ(parts.EnumName(5), "kHead, kLegs");
    int64_t value = 0;
    EXPECT_TRUE(parts.ParseEnum("kArms, kLegs", value));
    EXPECT_EQ(value, 6);
    // One unknown name fails the whole text, although kArms alone would be valid.
    EXPECT_FALSE(parts.ParseEnum("kArms, kTail", value));
    // The declared bits add up to 7, so 8 matches none of them.
    EXPECT_FALSE(parts.ParseEnum("8", value));
}

TEST(TypeRegistryTest, EngineValueRecordsHaveTheirPublicFields)
{
    TypeRegistry& registry = TypeRegistry::Instance();
    struct Expected
    {
        const char* name;
        std::vector<std::string> fields;
    };
    const Expected expected[] = {
        {"QuorvEngine.Vector2", {"x", "y"}},
        {"QuorvEngine.Vector3", {"x", "y", "z"}},
        {"QuorvEngine.Vector4", {"x", "y", "z", "w"}},
        {"QuorvEngine.Quaternion", {"x", "y", "z", "w"}},
        {"QuorvEngine.Color", {"r", "g", "b", "a"}},
        {"QuorvEngine.Color32", {"r", "g", "b", "a"}},
        {"QuorvEngine.Rect", {"x", "y", "width", "height"}},
        {"QuorvEngine.Bounds", {"center", "extents"}},
    };
    for (const Expected& e : expected)
    {
        const TypeInfo* type = registry.Find(e.name);
        ASSERT_NE(type, nullptr) << e.name;
        EXPECT_EQ(type->kind, TypeKind::kValueRecord);
        EXPECT_EQ(Names(type->ownMembers()), e.fields) << e.name;
    }
    // One member for each element of the 4 by 4 matrix.
    EXPECT_EQ(registry.Find("QuorvEngine.Matrix4x4")->ownMembers().size(), 16u);

    // A record Value exposes its fields through the record type's members.
    Value bounds = Value::DefaultRecord(*registry.Find("QuorvEngine.Bounds"));
    // The engine's own record has a value kind of its own, whereas Span further down gets the
    // general kRecord.
    ASSERT_EQ(bounds.kind(), ValueKind::kBounds);
    const MemberInfo* center = bounds.RecordType()->FindMember("center");
    // The write goes into the storage held by the Value itself, so the new centre can be read back
    // from it without another assignment.
    ASSERT_TRUE(center->Set(Instance::Record(bounds.MutableRecordData()), Value(Vector3(1, 2, 3))));
    EXPECT_EQ(bounds.TryGet<Bounds>()->center, Vector3(1, 2, 3));

    Value span = Value::DefaultRecord(QuorvTypeOf(static_cast<Span*>(nullptr)));
    ASSERT_EQ(span.kind(), ValueKind::kRecord);
    const TypeInfo* spanType = span.RecordType();
    // The value need not have the field's type: text is matched to an enum entry here, and the
    // double 4.5 below ends up as 4 in an int32_t field.
    ASSERT_TRUE(spanType->FindMember("mood")->Set(Instance::Record(span.MutableRecordData()), Value("kAngry")));
    ASSERT_TRUE(spanType->FindMember("count")->Set(Instance::Record(span.MutableRecordData()), Value(4.5)));
    // The record data is untyped. This cast is valid only because the value was made from the type
    // description of Span.
    const auto* held = static_cast<const Span*>(span.RecordData());
    EXPECT_EQ(held->mood, eMood::kAngry);
    EXPECT_EQ(held->count, 4);
}

TEST(TypeRegistryTest, EntityAndTransformMembersAreSetByName)
{
    // Declared before the entity is created, so it outlives every use of the entity in this test.
    Engine engine;
    Entity* entity = Entity::Create("Crate");
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(SetMember(*entity, "name", Value("Barrel")));
    // The layer is given as a double but stored as an integer, which the read below confirms with
    // an int32_t 5.
    EXPECT_TRUE(SetMember(*entity, "layer", Value(5.0)));
    EXPECT_TRUE(SetMember(*entity, "tag", Value("Player")));
    EXPECT_TRUE(SetMember(*entity, "active", Value(false)));
    EXPECT_EQ(entity->name(), "Barrel");
    EXPECT_EQ(entity->layer(), 5);
    EXPECT_EQ(entity->tag(), "Player");
    EXPECT_FALSE(entity->activeSelf());
    EXPECT_EQ(GetMember(*entity, "layer"), Value(int32_t(5)));
    // A layer out of range is refused, and the set by name says so.
    for (double layer : {32.0, -1.0})
    {
        // 32 and -1 lie just outside the layers 0 to 31. The direct Set call is made as well
        // because it can hand back the error text, which SetMember is not asked for here.
        std::string error;
        EXPECT_FALSE(SetMember(*entity, "layer", Value(layer))) << layer;
        EXPECT_FALSE(Entity::StaticType().FindMember("layer")->Set(*entity, Value(layer), &error)) << layer;
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
        // A refused value must leave the earlier layer in place.
        EXPECT_EQ(entity->layer(), 5);
    }
    // The setter applies the same limit when called directly: 40 fails, and 31 is still accepted.
    EXPECT_FALSE(entity->SetLayer(40));
    EXPECT_TRUE(entity->SetLayer(31));
    EXPECT_EQ(entity->layer(), 31);

    Transform* transform = entity->transform();
    EXPECT_TRUE(SetMember(*transform, "localPosition", Value(Vector3(1, 2, 3))));
    EXPECT_TRUE(SetMember(*transform, "localScale", Value(Vector3(2, 2, 2))));
    Quaternion turn = Quaternion::Euler(Vector3(0, 90, 0));
    EXPECT_TRUE(SetMember(*transform, "localRotation", Value(turn)));
    EXPECT_EQ(transform->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(transform->localScale(), Vector3(2, 2, 2));
    // Compared exactly, without a tolerance: the rotation has to come back just as it was set.
    EXPECT_EQ(*GetMember(*transform, "localRotation").TryGet<Quaternion>(), turn);
    EXPECT_TRUE(Transform::StaticType().FindMember("localPosition")->isProperty());
}

#pragma once

#include "foundation/pbl/ProtoReader.h"

#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/Value.h"

// Generated from foundation/pbl/tables: the headers of every class the readers below fill.
#include "pbl/PBLDeserializerTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ProtoBufLike {

// Turns PBL bytes into live objects with no run-time type lookup: one switch creates an object from its
// class id, one generated reader per class assigns each property straight to its member (or hands it to
// the member's setter), and one generated reader per collection type builds lists, arrays and
// dictionaries at their final size. The class ids, expected parents and property tables come from the
// table files in foundation/pbl/tables; the build generates the readers from them.
//
// Stream shape of one object: [size] class id, that class's section (properties, then 0), the parent
// class id and its section, and so on up to the root, then 0. Sections are checked against the expected
// parent of each class; a section that names another class is read against that class's description.
//
// A read either succeeds whole or leaves nothing behind: on damaged data (cut short, a value object that
// is missing or of another class, a dictionary key met twice, a known property read into a section the
// object does not have, nesting past the limit) the objects it registered are taken out of the registry
// again, its queued fix-ups are dropped and the objects are destroyed. After a read that succeeded the
// fix-ups it queued go to the registry and asset records held in bundles go to the asset manager.
//
// Single-threaded: reads add to the object registry, which is not guarded.
class PBLDeserializer {
public:
    PBLDeserializer() = default;

    // The entry point. Null (reported) when the data is not PBL, holds no object, or cannot be read; the
    // root of a value class is no object and gives null too. The caller owns the result.
    static std::unique_ptr<QuorvEngine::Reflected> DeserializeFromBytes(std::span<const uint8_t> data);
    // The root when it is a T (or derives from it); null, without a message, when it is of another class.
    template <class T>
    static std::unique_ptr<T> DeserializeFromBytes(std::span<const uint8_t> data)
    {
        std::unique_ptr<QuorvEngine::Reflected> root = DeserializeFromBytes(data);
        if (dynamic_cast<T*>(root.get()) == nullptr)
            return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(root.release()));
    }

    // One object: an owned object, a value (value classes), or none (size 0, class id 0, an unknown
    // class). parent becomes the tree parent of a tree node, set before its properties are read.
    // Raises ProtoReadError on damaged data; only DeserializeFromBytes takes a failed read back.
    static QuorvEngine::Value ReadObject(ProtoReader& pr, bool readSize, DataEditor::EditableDataObjectTreed* parent);

    // Reads the section of class classId into obj (and the rest of the chain from there). When obj is
    // not of that class, the section is passed over as long as it holds none of the class's properties.
    static void ReadPropertiesFallback(ProtoReader& pr, QuorvEngine::Reflected* obj, uint32_t classId);

    // Keyed values written by class and property id (generated from the properties the tables mark
    // keyed). An unknown class id logs "Unknown Class or Property"; a target not of the class, or a
    // property id the class does not list, writes nothing and logs nothing.
    static void SetAttributeBool(QuorvEngine::Reflected* target, uint32_t classId, int32_t propertyIndex, bool value);
    static void SetAttributeInt(QuorvEngine::Reflected* target, uint32_t classId, int32_t propertyIndex, int32_t value);
    static void SetAttributeUInt(QuorvEngine::Reflected* target, uint32_t classId, int32_t propertyIndex, uint32_t value);
    static void SetAttributeFloat(QuorvEngine::Reflected* target, uint32_t classId, int32_t propertyIndex, float value);
    static void SetAttributeColor32(QuorvEngine::Reflected* target, uint32_t classId, int32_t propertyIndex,
                                    QuorvEngine::Color32 value);
    static void SetAttributeVector3(QuorvEngine::Reflected* target, uint32_t classId, int32_t propertyIndex,
                                    QuorvEngine::Vector3 value);
    static void SetAttributeQuaternion(QuorvEngine::Reflected* target, uint32_t classId, int32_t propertyIndex,
                                       QuorvEngine::Quaternion value);

    struct KeyedRow
    {
        uint32_t classId;
        int32_t propertyId;
        const char* member;
        // The name keyed data resolve it by; the member's own unless the class registers another.
        const char* name;
    };
    // Every property the keyed-value setters write, in class-id order.
    static std::span<const KeyedRow> KeyedRows();

    // The per-class property readers, the value-class readers and the typed collection readers.
#include "pbl/PBLDeserializerMembers.inc"

private:
    // An object read in place, with the position in the read's records where its subtree starts, so
    // that the subtree's registrations, fix-ups and completions can be taken back when it is dropped.
    struct OwnedRead {
        std::unique_ptr<QuorvEngine::Reflected> object;
        std::size_t registeredMark = 0;
        std::size_t completedMark = 0;
        std::size_t fixupMark = 0;
    };

    // A value read where value is given is stored there; elsewhere it is dropped.
    static OwnedRead ReadObjectOwned(ProtoReader& pr, bool readSize, DataEditor::EditableDataObjectTreed* parent,
                                     QuorvEngine::Value* value = nullptr);
    // Generated: creates an object of a created class and reads its chain; null for other ids.
    static std::unique_ptr<QuorvEngine::Reflected> CreateAndRead(uint32_t classId, ProtoReader& pr,
                                                                 DataEditor::EditableDataObjectTreed* parent);
    // Generated: reads the chain of a value class into out; false for ids that are no value class.
    static bool ReadValueClass(uint32_t classId, ProtoReader& pr, QuorvEngine::Value* out);
    // Generated: the property reader of classId on obj, when obj is of that class; false otherwise.
    static bool ReadPropertiesOf(uint32_t classId, ProtoReader& pr, QuorvEngine::Reflected& obj);

    // The chain of classId read with no object: properties the class knows cannot be stored anywhere,
    // so one of them ends the read; anything else is passed over.
    static void ReadPropertiesIntoNothing(ProtoReader& pr, uint32_t classId);
    // A class id read as a varint; one too large for 32 bits names no class.
    static uint32_t ToClassId(uint64_t id);

    // The object as a T, or null, dropping it (with what it registered and queued) when it is not one.
    template <class T>
    static std::unique_ptr<T> Keep(ProtoReader& pr, OwnedRead read)
    {
        if (T* typed = dynamic_cast<T*>(read.object.get())) {
            read.object.release();
            return std::unique_ptr<T>(typed);
        }
        Drop(pr, read);
        return nullptr;
    }
    static void Drop(ProtoReader& pr, OwnedRead& read);

    // A nested value object (with its size when readSize): it must be there and of exactly that class.
    static uint32_t BeginValueObject(ProtoReader& pr, bool readSize, uint32_t expectedClassId, const char* className);

    // The registry member a reference is fixed up through, looked up once per property.
    static const QuorvEngine::MemberInfo* FixupMember(const QuorvEngine::TypeInfo& type, const char* name);
    // Reads a reference; the target when it is registered already and is a T.
    template <class T>
    static T* ReadReference(ProtoReader& pr, const QuorvEngine::MemberInfo* member, QuorvEngine::Reflected& owner)
    {
        return dynamic_cast<T*>(pr.ReadPointer(member, &owner, -1, -1));
    }
    // Entries of a dictionary keyed by data objects whose key is not registered yet wait for the fix-up
    // pass, which adds them to the member.
    static void QueueKeyFixup(ProtoReader& pr, std::string id, QuorvEngine::Reflected& owner,
                              const QuorvEngine::MemberInfo* member, QuorvEngine::Value value);
    [[noreturn]] static void FailDuplicateKey(ProtoReader& pr, const std::string& key);
    // A text-keyed dictionary read into its member. A member whose keys ignore letter case takes the
    // entries one by one, and two keys that are one key to it fail the read as a repeated key does.
    template <class Member, class Read>
    static void AssignDictionary(ProtoReader& pr, Member& member, Read&& read)
    {
        if constexpr (std::is_same_v<Member, std::decay_t<Read>>) {
            member = std::forward<Read>(read);
        } else {
            member.clear();
            for (auto& [key, value] : read)
                if (!member.emplace(key, std::move(value)).second)
                    FailDuplicateKey(pr, key);
        }
    }
    // Messages of the chain checks.
    static void WarnUnknownClass(uint64_t classId);
    static void WarnDifferentParent(const char* expectedParent);
    static void WarnNoParent(const char* className);
};

} // namespace ProtoBufLike

#pragma once

#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/ProtoReader.h"

#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeRef.h"
#include "engine/reflect/Value.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DataEditor {
class EditableDataObjectAsset;
}

namespace ProtoBufLike {

// Reads PBL under a schema, without generated code: each class id becomes the schema's code class,
// created by name, and each property id the member it is bound to, set by name. It reads schema files
// and the older PBL form of the preference payloads; story data goes through the generated reader.
//
// A read either succeeds whole or leaves nothing behind: when it fails (data cut short, a value that
// does not fit its member, a dictionary key met twice, a class that cannot be created, nesting past
// the limit), every object it registered is unregistered again and every fix-up it queued is dropped,
// before its objects are destroyed with the failed read.
class ProtoReflectingReader : public ProtoReader {
public:
    explicit ProtoReflectingReader(const PBLSchema& schema);
    ~ProtoReflectingReader() override;

    // Entry points: failures are reported ("Error deserializing from bytes" or "Error deserializing
    // from file " + name, then the failure's message) and give null. The caller owns the result.
    // With the global schema:
    static std::unique_ptr<QuorvEngine::Reflected> DeserializeFromBytes(std::span<const uint8_t> data);
    static std::unique_ptr<QuorvEngine::Reflected> DeserializeFromBytes(const PBLSchema* schema,
                                                                        std::span<const uint8_t> data);
    // The root when it is of the wanted class; null, without a message, when it is of another.
    static std::unique_ptr<QuorvEngine::Reflected> DeserializeFromBytes(const PBLSchema* schema,
                                                                        std::span<const uint8_t> data,
                                                                        const QuorvEngine::TypeInfo& wanted);
    template <class T>
    static std::unique_ptr<T> DeserializeFromBytes(const PBLSchema* schema, std::span<const uint8_t> data)
    {
        return std::unique_ptr<T>(static_cast<T*>(DeserializeFromBytes(schema, data, T::StaticType()).release()));
    }
    template <class T>
    static std::unique_ptr<T> DeserializeFromBytes(std::span<const uint8_t> data)
    {
        return DeserializeFromBytes<T>(PBLSchema::s_globalSchema.get(), data);
    }
    static std::unique_ptr<QuorvEngine::Reflected> DeserializeFromFile(const PBLSchema* schema,
                                                                       std::string_view filename);

    // Reads the root object. Null (reported) when the data is not PBL. A failure raises ProtoReadError
    // after the read has taken back its registrations. The data must outlive the reader.
    static std::unique_ptr<ProtoReflectingReader> Deserialize(const PBLSchema& schema, std::span<const uint8_t> data);

    bool hadErrors() const { return m_error; }
    const QuorvEngine::Value& rootObject() const { return m_rootObject; }
    // Hands the root object over to the caller when it is a class object (of the wanted class, when one
    // is given), and with it completes the read: asset references of the read objects start loading.
    // Otherwise the root is dropped with everything the read registered and queued.
    std::unique_ptr<QuorvEngine::Reflected> TakeRootObject(const QuorvEngine::TypeInfo* wanted = nullptr);
    template <class T>
    std::unique_ptr<T> TakeRootObject()
    {
        return std::unique_ptr<T>(static_cast<T*>(TakeRootObject(&T::StaticType()).release()));
    }

    // The parts of a read. Objects come back as owned values (records as records), containers as lists
    // (two-dimensional arrays as lists of rows) and tables.
    QuorvEngine::Value ReadObject(QuorvEngine::Reflected* parent, bool readSize);
    QuorvEngine::Value ReadData(QuorvEngine::Reflected* parentObject, const PBLPropertyDesc& propertyDesc,
                                const QuorvEngine::TypeRef& type, const PBLClassDesc& classDesc,
                                std::string_view referenceType, WireType wireType, bool readSize);
    QuorvEngine::Value ReadGenericObject(QuorvEngine::Reflected* parent);
    QuorvEngine::Value ReadList(const PBLPropertyDesc& propertyDesc, const QuorvEngine::TypeRef& type,
                                const PBLClassDesc& classDesc, QuorvEngine::Reflected* elementParent);
    QuorvEngine::Value ReadArray(const PBLPropertyDesc& propertyDesc, const QuorvEngine::TypeRef& type,
                                 const PBLClassDesc& classDesc);
    QuorvEngine::Value ReadDictionary(const PBLPropertyDesc& propertyDesc, const QuorvEngine::TypeRef& type,
                                      const PBLClassDesc& classDesc);

    // Steps a multi-dimensional index, the last dimension fastest.
    static void IncIndexes(std::vector<int32_t>& indexes, const std::vector<int32_t>& lengths);

    // Dictionaries that are not held directly by a field are gathered in a table whose insertion cost
    // grows with its size; past this many entries such a dictionary fails the read.
    static constexpr int32_t c_maxGatheredDictionaryEntries = 8192;

private:
    // False when the value's type cannot be read: it was reported and passed over, and the member keeps
    // the value construction gave it.
    bool ReadDataInto(QuorvEngine::Value& out, QuorvEngine::Reflected* parentObject,
                      const PBLPropertyDesc& propertyDesc, const QuorvEngine::TypeRef& type,
                      const PBLClassDesc& classDesc, std::string_view referenceType, WireType wireType,
                      bool readSize);
    // A pointer property holding a list or array: each element is a unique id, fixed up by position.
    QuorvEngine::Value ReadPointerCollection(QuorvEngine::Reflected* owner, const PBLPropertyDesc& propertyDesc,
                                             const QuorvEngine::TypeRef& type);
    // A dictionary held by a field of the object being read goes straight into the field.
    void ReadDictionaryIntoField(QuorvEngine::Reflected& owner, const PBLPropertyDesc& propertyDesc,
                                 const PBLClassDesc& classDesc);
    // Lengths of the dimensions of an array, checked against the data; returns the element count.
    int32_t ReadArrayShape(int32_t expectedRank, const QuorvEngine::TypeRef& element, std::vector<int32_t>& lengths);
    // An object that cannot be kept (its member does not own objects) is passed over.
    void SkipObjectValue(bool readSize, WireType wireType);
    void ReportUndeserializable(const QuorvEngine::TypeRef& type, const PBLClassDesc& classDesc,
                                const PBLPropertyDesc& propertyDesc);
    void StoreMember(QuorvEngine::Instance instance, const PBLClassDesc& classDesc, const PBLPropertyDesc& propertyDesc,
                     const QuorvEngine::Value& value);
    void Rollback();

    const PBLSchema* m_schema;
    bool m_error = false;
    QuorvEngine::Value m_rootObject;
    // What this read registered (id, object) and the objects it completed, in completion order.
    std::vector<std::pair<std::string, const QuorvEngine::Reflected*>> m_registered;
    std::vector<std::pair<DataEditor::EditableDataObjectAsset*, uint64_t>> m_completed;
};

} // namespace ProtoBufLike

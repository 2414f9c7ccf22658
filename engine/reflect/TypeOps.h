/*
 * Reads, writes, copies and walks C++ members at run time through untyped addresses and Values.
 * TypeRefOf<T>() builds one stateless operations object and one description for a type on first
 * use; containers reach the same pair for their element, key and mapped types, so nested types
 * work by recursion. Loading turns a member into a Value, and storing checks or converts the Value
 * before the member changes. Deep copying goes through CopyGraph, where owned objects ask
 * GraphCopy for their copy and references ask where to point. The choice of operations class in
 * MakeOps and the description in MakeTypeRef must agree for each type.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Array2D.h"
#include "engine/reflect/Conversion.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRef.h"
#include "engine/reflect/Value.h"

namespace QuorvEngine {

// The two questions a deep copy asks while it fills a copied object (see DeepCopy.h).
class GraphCopy
{
public:
    virtual ~GraphCopy() = default;
    // The copy made for an object owned inside the graph; the asker becomes its owner.
    virtual std::unique_ptr<Reflected> TakeCopy(const Reflected& original) = 0;
    // Where a reference to original points in the copy: the original's copy when it is part of the
    // copied graph, else the original itself.
    virtual Reflected* Redirect(Reflected* original) const = 0;
};

// Reads and writes one C++ type through Values. One instance per C++ type, made by TypeRefOf<T>().
// Pointers given to these functions point at a T. The collection operations answer "not a collection"
// unless the type is one.
class TypeOps
{
public:
    virtual ~TypeOps() = default;

    // Loading an owned or referenced object gives a plain pointer and moves no ownership, while
    // collections come back as new lists or tables, so changing the loaded list does not change
    // the member.
    virtual Value Load(const void* object) const = 0;
    // Returns false when the value does not fit, with the reason in error. Implementations here
    // convert or build aside first and assign last, so a failed Store leaves the member as it was.
    // An owned object inside the value may have been taken out by then, though.
    virtual bool Store(void* object, const Value& value, std::string* error) const = 0;
    // Zero means the empty state for collections: they lose their elements rather than keeping
    // them at zero. An owning pointer destroys its object.
    virtual void Zero(void* object) const = 0;
    // The target and source must be different members: the owning pointer, vector and map versions
    // empty the target before they read the source.
    virtual void CopyGraph(void* to, const void* from, GraphCopy& copy) const = 0;
    // Reports objects this member owns, directly or through its elements. The empty default suits
    // scalars, enumerations, records, plain references and Ref members, so a walk built on it
    // follows ownership and not references.
    virtual void VisitOwned(const void*, const std::function<void(const Reflected&)>&) const {}

    // The answer is -1 rather than 0 for a type that is not a collection, because 0 is the count
    // of an empty one.
    virtual int32_t Count(const void*) const { return -1; }
    // Vectors and maps keep this -1, so a caller can tell a one-dimensional collection from an
    // Array2D, which answers 0 or more.
    virtual int32_t Columns(const void*) const { return -1; }
    // column is -1 for one-dimensional collections.
    virtual bool GetAt(const void*, int32_t, int32_t, Value&, std::string* error) const;
    virtual bool SetAt(void*, int32_t, int32_t, const Value&, std::string* error) const;
    virtual bool Append(void*, const Value&, std::string* error) const;
    // Append of an object handed over directly rather than boxed in a Value (readers building whole
    // trees). On failure the object is destroyed and error says why, as Append would.
    virtual bool AppendOwned(void* object, std::unique_ptr<Reflected>& owned, std::string* error) const;
    // Room for that many elements in total, where the collection can make it ahead.
    virtual void Reserve(void*, size_t) const {}
    // A new last element at its zero value, whose address is handed out so that a reader can write it
    // in place; null where the collection hands out no element addresses. DropLast takes it back.
    virtual void* AppendInPlace(void*) const { return nullptr; }
    virtual void DropLast(void*) const {}
    // The address of an element already there (column -1 for one dimension), for a reader to write it
    // in place; null outside the collection or where it hands out no element addresses.
    virtual void* ElementAt(void*, int32_t, int32_t) const { return nullptr; }
    virtual bool Reset(void*, int32_t, int32_t, std::string* error) const;
    virtual bool DictAdd(void*, const Value&, const Value&, std::string* error) const;
    // DictAdd under a text key of an object handed over directly (readers building whole trees). On
    // failure the object is destroyed and error says why, as DictAdd would.
    virtual bool DictAddOwned(void* object, std::string_view key, std::unique_ptr<Reflected>& owned,
                              std::string* error) const;
    virtual bool DictGet(const void*, const Value&, Value&, std::string* error) const;
    // The result says whether the member is a dictionary at all, not whether the visit ran to its
    // end. The visitor returns false to stop early.
    virtual bool ForEachEntry(const void*, const std::function<bool(const Value&, const Value&)>&) const
    {
        return false;
    }
};

// Declared ahead because the operations classes below look up descriptions of their own and their
// element types; the definition has to wait until MakeOps and MakeTypeRef know all those classes.
template <class T>
const TypeRef& TypeRefOf();
// A std::vector<T> member declared as a one-dimensional array rather than a list.
template <class T>
const TypeRef& ArrayRefOf();

namespace Detail {

// Used as the return expression of a failing operation. The error pointer may be null: ElementAt
// runs its range check that way when it wants the answer without the text.
bool Fail(std::string* error, std::string text);
std::string IndexText(int32_t row, int32_t column);

// The match is exact, so plain char, or a platform's integer type that is distinct from the
// fixed-width ones, is not a scalar. Such a type falls through to the record branch of MakeOps and
// stops at its static_assert. std::string is listed here so that it is handled as text and not as
// a record.
template <class T>
inline constexpr bool kIsScalar =
    std::is_same_v<T, bool> || std::is_same_v<T, int8_t> || std::is_same_v<T, uint8_t> ||
    std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t> ||
    std::is_same_v<T, uint32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, char16_t> ||
    std::is_same_v<T, std::string>;

// Needs a branch for each type in kIsScalar. The last else is meant for std::string, so a type
// added to that list but not here would silently be described as text.
template <class T>
constexpr TypeCode ScalarCode()
{
    if constexpr (std::is_same_v<T, bool>) return TypeCode::kBool;
    else if constexpr (std::is_same_v<T, int8_t>) return TypeCode::kInt8;
    else if constexpr (std::is_same_v<T, uint8_t>) return TypeCode::kUInt8;
    else if constexpr (std::is_same_v<T, int16_t>) return TypeCode::kInt16;
    else if constexpr (std::is_same_v<T, uint16_t>) return TypeCode::kUInt16;
    else if constexpr (std::is_same_v<T, int32_t>) return TypeCode::kInt32;
    else if constexpr (std::is_same_v<T, uint32_t>) return TypeCode::kUInt32;
    else if constexpr (std::is_same_v<T, int64_t>) return TypeCode::kInt64;
    else if constexpr (std::is_same_v<T, uint64_t>) return TypeCode::kUInt64;
    else if constexpr (std::is_same_v<T, float>) return TypeCode::kFloat;
    else if constexpr (std::is_same_v<T, double>) return TypeCode::kDouble;
    else if constexpr (std::is_same_v<T, char16_t>) return TypeCode::kChar;
    else return TypeCode::kString;
}

// Enumerations and value records name their TypeInfo through a free function found by argument-
// dependent lookup, declared next to the type with QUORV_DECLARE_TYPE (TypeBuilder.h).
template <class T>
concept HasTypeHook = requires {
    { QuorvTypeOf(static_cast<T*>(nullptr)) } -> std::same_as<const TypeInfo&>;
};

// Wraps the hook in a function without parameters, so its address can be kept as a TypeRef's
// typeFn. The null pointer only selects the overload by its type.
template <class T>
const TypeInfo& HookedType()
{
    return QuorvTypeOf(static_cast<T*>(nullptr));
}

// The engine's maths types, which a Value holds directly rather than boxed.
template <class T>
inline constexpr bool kIsMathsRecord =
    std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
    std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> || std::is_same_v<T, Color32> ||
    std::is_same_v<T, Rect> || std::is_same_v<T, Bounds> || std::is_same_v<T, Matrix4x4>;

// std::is_base_of needs the complete class, so a header that instantiates TypeRefOf for an owning
// or reference member must include the class definition; a forward declaration is not enough.
template <class T>
inline constexpr bool kIsReflected = std::is_base_of_v<Reflected, T>;

// Matches only the default deleter. A unique_ptr with its own deleter is another type and is not
// treated as an owned member. IsVector is bound to the default allocator in the same way.
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type { using Element = T; };
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type { using Element = T; };
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type { using Element = T; };
template <class T>
struct IsArray2D : std::false_type {};
template <class T>
struct IsArray2D<Array2D<T>> : std::true_type { using Element = T; };
// Judges by the nested types alone, so std::map and std::unordered_map both qualify, while a set
// does not because it has no mapped_type.
template <class T>
concept IsMap = requires {
    typename T::key_type;
    typename T::mapped_type;
} && !IsVector<T>::value;

// ---- scalars: numbers, flags, characters, text ----
template <class T>
class ScalarOps final : public TypeOps
{
public:
    Value Load(const void* object) const override { return Value(*static_cast<const T*>(object)); }
    bool Store(void* object, const Value& value, std::string* error) const override
    {
        // A value that already holds exactly T is assigned without a conversion, which also avoids
        // building the temporary Value below.
        if (const T* same = value.TryGet<T>())
        {
            *static_cast<T*>(object) = *same;
            return true;
        }
        if constexpr (std::is_same_v<T, float>)
        {
            // Animated reals arrive as doubles every frame; the general conversion below only adds
            // the range failure, which a value within the float range cannot meet.
            if (const double* real = value.TryGet<double>(); real != nullptr && std::fabs(*real) <= 3.4028234663852886e38)
            {
                *static_cast<float*>(object) = static_cast<float>(*real);
                return true;
            }
        }
        // Converts into a temporary so that a failure leaves the member untouched. NaN, infinities
        // and doubles such as 1e39 also arrive here for a float member, since they fail the range
        // comparison above; ConvertValue decides what becomes of them.
        Value converted;
        if (!ConvertValue(value, TypeRefOf<T>(), converted, error))
            return false;
        *static_cast<T*>(object) = *converted.TryGet<T>();
        return true;
    }
    void Zero(void* object) const override { *static_cast<T*>(object) = T{}; }
    void CopyGraph(void* to, const void* from, GraphCopy&) const override
    {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    }
};

// ---- enumerations ----
template <class E>
class EnumOps final : public TypeOps
{
public:
    // The number travels as int64_t together with the enumeration's TypeInfo, whatever the
    // underlying type of E is, and Store casts it back.
    Value Load(const void* object) const override
    {
        return Value::Enum(HookedType<E>(), static_cast<int64_t>(*static_cast<const E*>(object)));
    }
    bool Store(void* object, const Value& value, std::string* error) const override
    {
        Value converted;
        if (!ConvertValue(value, TypeRefOf<E>(), converted, error))
            return false;
        *static_cast<E*>(object) = static_cast<E>(converted.AsEnum()->value);
        return true;
    }
    // E{} is the enumerator with the number 0, or an unnamed value 0 if the enumeration has none.
    void Zero(void* object) const override { *static_cast<E*>(object) = E{}; }
    void CopyGraph(void* to, const void* from, GraphCopy&) const override
    {
        *static_cast<E*>(to) = *static_cast<const E*>(from);
    }
};

// ---- value records ----
template <class R>
class RecordOps final : public TypeOps
{
public:
    // A maths type goes into the Value directly; any other record is copied into a shared box
    // tagged with its TypeInfo. Either way the Value holds a copy, so writing to it leaves the
    // member alone until it is stored back. R has to be copy constructible, which rules out
    // unique_ptr members.
    Value Load(const void* object) const override
    {
        const R& record = *static_cast<const R*>(object);
        if constexpr (kIsMathsRecord<R>)
            return Value(record);
        else
            return Value(RecordValue{&HookedType<R>(), std::make_shared<R>(record)});
    }
    bool Store(void* object, const Value& value, std::string* error) const override
    {
        // RecordData gives an untyped pointer, so the cast to R further down is right only after
        // ConvertValue has produced a value of this very record type.
        Value converted;
        if (!ConvertValue(value, TypeRefOf<R>(), converted, error))
            return false;
        *static_cast<R*>(object) = *static_cast<const R*>(converted.RecordData());
        return true;
    }
    void Zero(void* object) const override { *static_cast<R*>(object) = R{}; }
    // A record is assigned whole, without asking GraphCopy about anything inside it.
    void CopyGraph(void* to, const void* from, GraphCopy&) const override
    {
        *static_cast<R*>(to) = *static_cast<const R*>(from);
    }
};

// ---- the universal object type: a member of type Value ----
class AnyOps final : public TypeOps
{
public:
    Value Load(const void* object) const override;
    bool Store(void* object, const Value& value, std::string* error) const override;
    void Zero(void* object) const override;
    void CopyGraph(void* to, const void* from, GraphCopy& copy) const override;
    // Unlike scalars and records, a Value can carry an object, so this type takes part in both the
    // graph copy and the ownership walk.
    void VisitOwned(const void* object, const std::function<void(const Reflected&)>& visit) const override;
};

// Shared by the three object holdings: the value must be none or an object of the declared class.
bool CheckObject(const Value& value, const TypeRef& to, std::string* error);
// Words the failure where an object of the right class comes with the wrong ownership: a plain
// pointer stored into an owning member, or an owned object stored into a reference or Ref that
// would not become its owner.
bool FailOwnership(const Value& value, const TypeRef& to, std::string* error);

// ---- std::unique_ptr<C>: owned objects ----
template <class C>
class OwnedOps final : public TypeOps
{
public:
    using Holder = std::unique_ptr<C>;
    // The holder keeps the object. The Value has a plain pointer, which dangles once the member is
    // reset or given another object.
    Value Load(const void* object) const override
    {
        return Value(static_cast<Reflected*>(static_cast<const Holder*>(object)->get()));
    }
    // Accepts none, which destroys the current object, or an owned object of class C, which
    // replaces it. The class is checked first, so an object of the wrong class is refused before
    // it leaves the value.
    bool Store(void* object, const Value& value, std::string* error) const override
    {
        Holder& holder = *static_cast<Holder*>(object);
        if (!CheckObject(value, TypeRefOf<Holder>(), error))
            return false;
        if (value.IsNone())
        {
            holder.reset();
            return true;
        }
        if (value.kind() != ValueKind::kOwnedObject)
        {
            // Setting the object the member already owns changes nothing; any other plain pointer
            // cannot be owned twice.
            if (value.AsObject() == static_cast<Reflected*>(holder.get()))
                return true;
            return FailOwnership(value, TypeRefOf<Holder>(), error);
        }
        // TakeOwned moves the object out although value is const, so one owned Value can fill one
        // holder. Storing the same Value a second time finds no object and ends in the failure
        // below.
        std::unique_ptr<Reflected> taken = value.TakeOwned();
        C* typed = AsRegistered<C>(taken.get());
        if (typed == nullptr)
            return Fail(error, "the object was handed over already");
        // Ownership passes through the typed pointer: taken lets go first, then the holder adopts
        // the object and destroys its previous one. Without the release both would delete the same
        // object.
        taken.release();
        holder.reset(typed);
        return true;
    }
    void Zero(void* object) const override { static_cast<Holder*>(object)->reset(); }
    void CopyGraph(void* to, const void* from, GraphCopy& copy) const override
    {
        Holder& target = *static_cast<Holder*>(to);
        const Holder& source = *static_cast<const Holder*>(from);
        // Emptied before the source is looked at, so a null source gives a null copy.
        target.reset();
        if (source)
        {
            // The copy comes back as a Reflected pointer and moves over only if it really is a C.
            // Otherwise made destroys it at the end of the block and the target stays null.
            std::unique_ptr<Reflected> made = copy.TakeCopy(*source);
            if (C* typed = dynamic_cast<C*>(made.get()))
            {
                made.release();
                target.reset(typed);
            }
        }
    }
    // Reports the owned object itself and does not descend into its members; a visitor that wants
    // the whole tree has to continue from there.
    void VisitOwned(const void* object, const std::function<void(const Reflected&)>& visit) const override
    {
        if (const C* owned = static_cast<const Holder*>(object)->get())
            visit(*owned);
    }
};

// ---- C*: references to objects owned elsewhere ----
template <class C>
class ReferenceOps final : public TypeOps
{
public:
    // The address is that of a const member of type C*, hence C* const*: the pointer is const
    // here, not the object it points to.
    Value Load(const void* object) const override
    {
        return Value(static_cast<Reflected*>(*static_cast<C* const*>(object)));
    }
    bool Store(void* object, const Value& value, std::string* error) const override
    {
        // The usual case, a plain pointer to an object of the class, needs no conversion.
        if (value.kind() == ValueKind::kObject)
            if (C* typed = AsRegistered<C>(value.AsObject()))
            {
                *static_cast<C**>(object) = typed;
                return true;
            }
        // None, owned objects and objects of another class get this far. CheckObject refuses the
        // wrong class with a message, and none ends as a null pointer.
        if (!CheckObject(value, TypeRefOf<C*>(), error))
            return false;
        // A raw pointer would not keep the object alive, so an owned object is refused and stays
        // in its Value.
        if (value.kind() == ValueKind::kOwnedObject)
            return FailOwnership(value, TypeRefOf<C*>(), error);
        *static_cast<C**>(object) = dynamic_cast<C*>(value.AsObject());
        return true;
    }
    void Zero(void* object) const override { *static_cast<C**>(object) = nullptr; }
    // A null reference stays null without a question to GraphCopy. Otherwise the copy points to
    // the copied partner inside the graph or to the same outside object. For example, if A and B
    // are copied and A refers to B, the new A refers to the new B.
    void CopyGraph(void* to, const void* from, GraphCopy& copy) const override
    {
        C* source = *static_cast<C* const*>(from);
        *static_cast<C**>(to) = source ? dynamic_cast<C*>(copy.Redirect(source)) : nullptr;
    }
};

// ---- Ref<C>: engine objects ----
template <class C>
class EngineRefOps final : public TypeOps
{
public:
    Value Load(const void* object) const override { return Value(*static_cast<const Ref<C>*>(object)); }
    bool Store(void* object, const Value& value, std::string* error) const override
    {
        // The class check comes before the ownership check, as in ReferenceOps, so an owned object
        // of the wrong class is reported as a class mismatch.
        if (!CheckObject(value, TypeRefOf<Ref<C>>(), error))
            return false;
        if (value.kind() == ValueKind::kOwnedObject)
            return FailOwnership(value, TypeRefOf<Ref<C>>(), error);
        *static_cast<Ref<C>*>(object) = Ref<C>(dynamic_cast<C*>(value.AsObject()));
        return true;
    }
    void Zero(void* object) const override { *static_cast<Ref<C>*>(object) = Ref<C>(); }
    // The Ref is copied as it stands and GraphCopy is not asked, so original and copy refer to the
    // same engine object.
    void CopyGraph(void* to, const void* from, GraphCopy&) const override
    {
        *static_cast<Ref<C>*>(to) = *static_cast<const Ref<C>*>(from);
    }
};

// ---- std::vector<T>: lists and one-dimensional arrays ----
template <class T>
class VectorOps final : public TypeOps
{
public:
    using Vec = std::vector<T>;

    Value Load(const void* object) const override
    {
        const Vec& vec = *static_cast<const Vec*>(object);
        ValueList list;
        list.reserve(vec.size());
        for (size_t i = 0; i < vec.size(); ++i)
            list.push_back(LoadAt(vec, i));
        return Value(std::move(list));
    }
    bool Store(void* object, const Value& value, std::string* error) const override
    {
        Vec& vec = *static_cast<Vec*>(object);
        if (value.IsNone())
        {
            vec.clear();
            return true;
        }
        const ValueList* list = value.AsList();
        if (list == nullptr)
            return Fail(error, std::string("expected a list, got ") + ValueKindName(value.kind()));
        // Elements are stored into a separate vector, so a failure at any index leaves the member
        // as it was. The parentheses matter: with braces a vector of numbers would take the size
        // as its single element.
        Vec built(list->size());
        for (size_t i = 0; i < list->size(); ++i)
            if (!StoreAt(built, i, (*list)[i], error))
                return AddIndex(error, static_cast<int32_t>(i));
        vec = std::move(built);
        return true;
    }
    void Zero(void* object) const override { static_cast<Vec*>(object)->clear(); }
    // Clearing before resizing makes each target element start from its zero value. The elements
    // then copy themselves, so a vector of owning pointers gets its own objects and a vector of
    // references gets redirected ones.
    void CopyGraph(void* to, const void* from, GraphCopy& copy) const override
    {
        Vec& target = *static_cast<Vec*>(to);
        const Vec& source = *static_cast<const Vec*>(from);
        target.clear();
        target.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i)
        {
            // std::vector<bool> hands out proxies instead of addresses, so its bits cannot go
            // through the untyped element operations. LoadAt and StoreAt have the same special
            // case.
            if constexpr (std::is_same_v<T, bool>)
                target[i] = source[i];
            else
                Element().CopyGraph(&target[i], &source[i], copy);
        }
    }
    // A bool owns nothing, so the packed vector is skipped at compile time. Other element types
    // are asked one by one, which reaches owned objects in nested vectors too.
    void VisitOwned(const void* object, const std::function<void(const Reflected&)>& visit) const override
    {
        if constexpr (!std::is_same_v<T, bool>)
            for (const T& element : *static_cast<const Vec*>(object))
                Element().VisitOwned(&element, visit);
    }
    int32_t Count(const void* object) const override
    {
        return static_cast<int32_t>(static_cast<const Vec*>(object)->size());
    }
    // Sets out only on success; a failed range check leaves the caller's value as it was.
    bool GetAt(const void* object, int32_t index, int32_t column, Value& out, std::string* error) const override
    {
        const Vec& vec = *static_cast<const Vec*>(object);
        if (!InRange(vec, index, column, error))
            return false;
        out = LoadAt(vec, static_cast<size_t>(index));
        return true;
    }
    bool SetAt(void* object, int32_t index, int32_t column, const Value& value, std::string* error) const override
    {
        Vec& vec = *static_cast<Vec*>(object);
        if (!InRange(vec, index, column, error))
            return false;
        return StoreAt(vec, static_cast<size_t>(index), value, error);
    }
    // The element is filled before the vector grows, so a value that does not convert adds
    // nothing. T must be default constructible and movable.
    bool Append(void* object, const Value& value, std::string* error) const override
    {
        T element{};
        if (!Element().Store(&element, value, error))
            return false;
        static_cast<Vec*>(object)->push_back(std::move(element));
        return true;
    }
    // Skips the boxing in a Value when T is an owning pointer and the object is of its class. A
    // null pointer or another class leaves owned untouched for the general way.
    bool AppendOwned(void* object, std::unique_ptr<Reflected>& owned, std::string* error) const override
    {
        if constexpr (IsUniquePtr<T>::value)
        {
            using C = typename IsUniquePtr<T>::Element;
            if (C* typed = AsRegistered<C>(owned.get()))
            {
                Vec& vec = *static_cast<Vec*>(object);
                // Room is made before owned lets go of the object. If growing the vector throws,
                // owned is still the owner and nothing leaks.
                vec.emplace_back();
                owned.release();
                vec.back().reset(typed);
                return true;
            }
        }
        // Anything else takes the general way, which also words the failure.
        return TypeOps::AppendOwned(object, owned, error);
    }
    void Reserve(void* object, size_t count) const override { static_cast<Vec*>(object)->reserve(count); }
    // The address is good only until the vector reallocates, so finish writing an element before
    // appending the next one, unless Reserve has made enough room ahead.
    void* AppendInPlace(void* object) const override
    {
        if constexpr (std::is_same_v<T, bool>)
            return nullptr;  // packed bits have no address
        else
            return &static_cast<Vec*>(object)->emplace_back();
    }
    // Needs at least one element, since pop_back on an empty vector is undefined. It is the way
    // back after an AppendInPlace whose element could not be read.
    void DropLast(void* object) const override { static_cast<Vec*>(object)->pop_back(); }
    void* ElementAt(void* object, int32_t index, int32_t column) const override
    {
        Vec& vec = *static_cast<Vec*>(object);
        if constexpr (std::is_same_v<T, bool>)
            return nullptr;  // packed bits have no address
        else
            return InRange(vec, index, column, nullptr) ? &vec[static_cast<size_t>(index)] : nullptr;
    }
    // Clearing first is what makes all elements new. Going from 3 elements to 5 gives five zero
    // values, where a bare resize would keep the old three. A negative size counts as 0, and the
    // column argument is ignored.
    bool Reset(void* object, int32_t size, int32_t, std::string*) const override
    {
        Vec& vec = *static_cast<Vec*>(object);
        vec.clear();
        vec.resize(size > 0 ? static_cast<size_t>(size) : 0);
        return true;
    }

private:
    // Fetched on demand rather than kept in a field, so the operations object stays stateless and
    // can be shared by all members of the type.
    static const TypeOps& Element() { return *TypeRefOf<T>().ops; }
    static Value LoadAt(const Vec& vec, size_t i)
    {
        if constexpr (std::is_same_v<T, bool>)
            return Value(static_cast<bool>(vec[i]));
        else
            return Element().Load(&vec[i]);
    }
    static bool StoreAt(Vec& vec, size_t i, const Value& value, std::string* error)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            // The bit is unpacked into a real bool that has an address, stored through, and packed
            // again only if the store succeeded.
            bool element = vec[i];
            if (!Element().Store(&element, value, error))
                return false;
            vec[i] = element;
            return true;
        }
        else
            return Element().Store(&vec[i], value, error);
    }
    // One dimension is signalled by column -1, and any other column is refused even if the index
    // would fit.
    static bool InRange(const Vec& vec, int32_t index, int32_t column, std::string* error)
    {
        if (column != -1)
            return Fail(error, "a one-dimensional collection takes one index");
        // The size becomes signed before 1 is taken off, so an empty vector reports 0..-1 instead
        // of a huge wrapped number. With 3 elements, index 3 gives "index 3 is outside 0..2".
        if (index < 0 || static_cast<size_t>(index) >= vec.size())
            return Fail(error, "index " + std::to_string(index) + " is outside 0.." +
                                   std::to_string(static_cast<int64_t>(vec.size()) - 1));
        return true;
    }
    // Puts the position in front of the element's own message and returns false, so Store can
    // return the result directly. Nested vectors add one prefix per level, as in "element 2:
    // element 0: ...".
    static bool AddIndex(std::string* error, int32_t index)
    {
        if (error != nullptr)
            *error = "element " + std::to_string(index) + ": " + *error;
        return false;
    }
};

// ---- Array2D<T>: two-dimensional arrays ----
template <class T>
class Array2DOps final : public TypeOps
{
public:
    using Arr = Array2D<T>;

    // Unlike VectorOps this class has no case for bool, so Array2D must hand out a reference to a
    // real T for each cell, whatever T is.
    Value Load(const void* object) const override
    {
        const Arr& arr = *static_cast<const Arr*>(object);
        ValueList rows;
        rows.reserve(static_cast<size_t>(arr.rows()));
        for (int32_t r = 0; r < arr.rows(); ++r)
        {
            ValueList row;
            row.reserve(static_cast<size_t>(arr.columns()));
            for (int32_t c = 0; c < arr.columns(); ++c)
                row.push_back(Element().Load(&arr(r, c)));
            rows.emplace_back(std::move(row));
        }
        return Value(std::move(rows));
    }
    // Takes a list of equally long row lists.
    bool Store(void* object, const Value& value, std::string* error) const override
    {
        Arr& arr = *static_cast<Arr*>(object);
        if (value.IsNone())
        {
            arr.Resize(0, 0);
            return true;
        }
        const ValueList* rows = value.AsList();
        if (rows == nullptr)
            return Fail(error, std::string("expected a list of rows, got ") + ValueKindName(value.kind()));
        // The shape is checked over all rows before any element is stored, so a ragged list fails
        // before owned objects are taken out of it. Rows of 2 and 1 elements set columns to 2 and
        // then fail at the second row. An empty list gives a 0 by 0 array, and three empty rows
        // give 3 by 0.
        int32_t columns = 0;
        for (size_t r = 0; r < rows->size(); ++r)
        {
            const ValueList* row = (*rows)[r].AsList();
            if (row == nullptr)
                return Fail(error, "row " + std::to_string(r) + " is not a list");
            if (r == 0)
                columns = static_cast<int32_t>(row->size());
            else if (static_cast<int32_t>(row->size()) != columns)
                return Fail(error, "rows of different sizes");
        }
        Arr built(static_cast<int32_t>(rows->size()), columns);
        for (int32_t r = 0; r < built.rows(); ++r)
        {
            // AsList cannot be null here because the loop above has already checked each row, and
            // the equal row lengths keep the column index inside the row.
            const ValueList& row = *(*rows)[static_cast<size_t>(r)].AsList();
            for (int32_t c = 0; c < columns; ++c)
                if (!Element().Store(&built(r, c), row[static_cast<size_t>(c)], error))
                {
                    if (error != nullptr)
                        *error = "element " + IndexText(r, c) + ": " + *error;
                    return false;
                }
        }
        // Replaces the array only after the last cell has converted, so a failure partway keeps
        // the old contents and shape.
        arr = std::move(built);
        return true;
    }
    void Zero(void* object) const override { static_cast<Arr*>(object)->Resize(0, 0); }
    void CopyGraph(void* to, const void* from, GraphCopy& copy) const override
    {
        Arr& target = *static_cast<Arr*>(to);
        const Arr& source = *static_cast<const Arr*>(from);
        target.Resize(source.rows(), source.columns());
        for (int32_t r = 0; r < source.rows(); ++r)
            for (int32_t c = 0; c < source.columns(); ++c)
                Element().CopyGraph(&target(r, c), &source(r, c), copy);
    }
    void VisitOwned(const void* object, const std::function<void(const Reflected&)>& visit) const override
    {
        for (const T& element : static_cast<const Arr*>(object)->cells())
            Element().VisitOwned(&element, visit);
    }
    int32_t Count(const void* object) const override { return static_cast<const Arr*>(object)->rows(); }
    int32_t Columns(const void* object) const override { return static_cast<const Arr*>(object)->columns(); }
    bool GetAt(const void* object, int32_t row, int32_t column, Value& out, std::string* error) const override
    {
        const Arr& arr = *static_cast<const Arr*>(object);
        if (!InRange(arr, row, column, error))
            return false;
        out = Element().Load(&arr(row, column));
        return true;
    }
    bool SetAt(void* object, int32_t row, int32_t column, const Value& value, std::string* error) const override
    {
        Arr& arr = *static_cast<Arr*>(object);
        if (!InRange(arr, row, column, error))
            return false;
        return Element().Store(&arr(row, column), value, error);
    }
    // The sizes go to Resize as given, without the clamping of negative sizes that VectorOps does.
    bool Reset(void* object, int32_t rows, int32_t columns, std::string*) const override
    {
        static_cast<Arr*>(object)->Resize(rows, columns);
        return true;
    }
    void* ElementAt(void* object, int32_t row, int32_t column) const override
    {
        Arr& arr = *static_cast<Arr*>(object);
        return arr.InRange(row, column) ? &arr(row, column) : nullptr;
    }

private:
    static const TypeOps& Element() { return *TypeRefOf<T>().ops; }
    static bool InRange(const Arr& arr, int32_t row, int32_t column, std::string* error)
    {
        if (!arr.InRange(row, column))
            return Fail(error, "index " + IndexText(row, column) + " is outside the " + std::to_string(arr.rows()) +
                                   " by " + std::to_string(arr.columns()) + " array");
        return true;
    }
};

// ---- dictionaries: any map with key_type and mapped_type ----
template <class M>
class MapOps final : public TypeOps
{
public:
    using K = typename M::key_type;
    using V = typename M::mapped_type;

    // Keys and mapped values are loaded through their own operations, so owned objects appear in
    // the table as plain pointers and stay in the map.
    Value Load(const void* object) const override
    {
        ValueTable table;
        for (const auto& [key, value] : *static_cast<const M*>(object))
            table.Set(Key().Load(&key), Mapped().Load(&value));
        return Value(std::move(table));
    }
    // Takes a table; keys convert to the key type, and two keys that convert to the same key fail.
    bool Store(void* object, const Value& value, std::string* error) const override
    {
        M& map = *static_cast<M*>(object);
        if (value.IsNone())
        {
            map.clear();
            return true;
        }
        const ValueTable* table = value.AsTable();
        if (table == nullptr)
            return Fail(error, std::string("expected a table, got ") + ValueKindName(value.kind()));
        // Built aside like the vector, so one bad key or value leaves the existing map unchanged.
        M built;
        for (const auto& [key, entry] : table->entries())
            if (!Add(built, key, entry, error))
                return false;
        map = std::move(built);
        return true;
    }
    void Zero(void* object) const override { static_cast<M*>(object)->clear(); }
    void CopyGraph(void* to, const void* from, GraphCopy& copy) const override
    {
        M& target = *static_cast<M*>(to);
        target.clear();
        for (const auto& [key, value] : *static_cast<const M*>(from))
        {
            // Keys inside a map are const, so key and value are copied into locals and then moved
            // in. Both types must therefore be default constructible.
            K copiedKey{};
            V copiedValue{};
            Key().CopyGraph(&copiedKey, &key, copy);
            Mapped().CopyGraph(&copiedValue, &value, copy);
            target.emplace(std::move(copiedKey), std::move(copiedValue));
        }
    }
    // Keys are asked as well as mapped values, so that ownership is found on either side of an
    // entry.
    void VisitOwned(const void* object, const std::function<void(const Reflected&)>& visit) const override
    {
        for (const auto& [key, value] : *static_cast<const M*>(object))
        {
            Key().VisitOwned(&key, visit);
            Mapped().VisitOwned(&value, visit);
        }
    }
    int32_t Count(const void* object) const override { return static_cast<int32_t>(static_cast<const M*>(object)->size()); }
    // A dictionary has no preset size, so both size arguments are ignored and the map is just
    // emptied.
    bool Reset(void* object, int32_t, int32_t, std::string*) const override
    {
        static_cast<M*>(object)->clear();
        return true;
    }
    bool DictAdd(void* object, const Value& key, const Value& value, std::string* error) const override
    {
        return Add(*static_cast<M*>(object), key, value, error);
    }
    bool DictAddOwned(void* object, std::string_view key, std::unique_ptr<Reflected>& owned,
                      std::string* error) const override
    {
        if constexpr (std::is_same_v<K, std::string> && IsUniquePtr<V>::value)
        {
            using C = typename IsUniquePtr<V>::Element;
            if (C* typed = AsRegistered<C>(owned.get()))
            {
                // Looks up and inserts in one step. A new key gets a null holder that is filled
                // just below; for a key already present nothing changes and owned keeps the
                // object, so the general way can refuse it.
                auto [place, added] = static_cast<M*>(object)->try_emplace(std::string(key));
                if (added)
                {
                    owned.release();
                    place->second.reset(typed);
                    return true;
                }
            }
        }
        // Anything else takes the general way, which also words the failure.
        return TypeOps::DictAddOwned(object, key, owned, error);
    }
    // The key converts to K before the lookup, so a key that cannot become a K fails with the
    // conversion's message, not as a missing entry. The output is set only when an entry was
    // found.
    bool DictGet(const void* object, const Value& key, Value& out, std::string* error) const override
    {
        K converted{};
        if (!Key().Store(&converted, key, error))
            return false;
        const M& map = *static_cast<const M*>(object);
        auto found = map.find(converted);
        if (found == map.end())
            return Fail(error, "no entry for key " + key.ToText());
        out = Mapped().Load(&found->second);
        return true;
    }
    // Each key and value is loaded for the call, so the visitor sees copies or plain pointers. It
    // must not add or remove entries of this map, because the loop's iterators may become invalid.
    bool ForEachEntry(const void* object, const std::function<bool(const Value&, const Value&)>& visit) const override
    {
        for (const auto& [key, value] : *static_cast<const M*>(object))
            if (!visit(Key().Load(&key), Mapped().Load(&value)))
                break;
        return true;
    }

private:
    static const TypeOps& Key() { return *TypeRefOf<K>().ops; }
    static const TypeOps& Mapped() { return *TypeRefOf<V>().ops; }
    // Shared by DictAdd and Store, so both refuse duplicates alike. Duplicates are judged after
    // conversion: two different source keys that become the same K collide.
    static bool Add(M& map, const Value& key, const Value& value, std::string* error)
    {
        K convertedKey{};
        // The old text of error is read while the new message is being put together, before Fail
        // replaces it, so the inner reason survives behind the key's prefix.
        if (!Key().Store(&convertedKey, key, error))
            return Fail(error, "key " + key.ToText() + ": " + (error ? *error : std::string()));
        // Checked before the value is converted, because storing into an owning pointer takes the
        // object out of its Value. A duplicate key thus leaves the object where it was.
        if (map.find(convertedKey) != map.end())
            return Fail(error, "key " + key.ToText() + " is present already");
        V convertedValue{};
        if (!Mapped().Store(&convertedValue, value, error))
            return Fail(error, "value for key " + key.ToText() + ": " + (error ? *error : std::string()));
        map.emplace(std::move(convertedKey), std::move(convertedValue));
        return true;
    }
};

// Its branches have to select the same case as those of MakeOps, in the same order; otherwise the
// code would announce one kind of type while ops handled another.
template <class T>
TypeRef MakeTypeRef(const TypeOps* ops)
{
    TypeRef ref;
    ref.ops = ops;
    if constexpr (kIsScalar<T>)
        ref.code = ScalarCode<T>();
    else if constexpr (std::is_same_v<T, Value>)
        ref.code = TypeCode::kObject;
    else if constexpr (std::is_enum_v<T>)
    {
        ref.code = TypeCode::kEnum;
        ref.typeFn = &HookedType<T>;
    }
    else if constexpr (IsUniquePtr<T>::value)
    {
        ref.code = TypeCode::kClass;
        ref.holding = Holding::kOwned;
        // Only the address of StaticType is kept and nothing is called here, so describing a class
        // does not need its TypeInfo yet. This also lets a class have members that refer to its
        // own type.
        ref.typeFn = &IsUniquePtr<T>::Element::StaticType;
    }
    else if constexpr (std::is_pointer_v<T>)
    {
        ref.code = TypeCode::kClass;
        ref.holding = Holding::kReference;
        ref.typeFn = &std::remove_pointer_t<T>::StaticType;
    }
    else if constexpr (IsRef<T>::value)
    {
        ref.code = TypeCode::kClass;
        ref.holding = Holding::kEngine;
        ref.typeFn = &IsRef<T>::Element::StaticType;
    }
    else if constexpr (IsVector<T>::value)
    {
        ref.code = TypeCode::kList;
        // Points at the static description of the element type, which lasts for the rest of the
        // program. A vector of vectors of int32_t thus becomes a list whose element is a list
        // whose element is kInt32.
        ref.element = &TypeRefOf<typename IsVector<T>::Element>();
    }
    else if constexpr (IsArray2D<T>::value)
    {
        ref.code = TypeCode::kArray;
        ref.rank = 2;
        ref.element = &TypeRefOf<typename IsArray2D<T>::Element>();
    }
    else if constexpr (IsMap<T>)
    {
        ref.code = TypeCode::kDictionary;
        ref.key = &TypeRefOf<typename T::key_type>();
        ref.element = &TypeRefOf<typename T::mapped_type>();
    }
    else
    {
        // What matched nothing above is taken for a record, including the maths types, which need
        // a type hook like any other record.
        ref.code = TypeCode::kRecord;
        ref.typeFn = &HookedType<T>;
    }
    return ref;
}

// The return type is deduced, which works because if constexpr discards all branches but one for a
// given T. The static_asserts turn an unsupported member type into a readable message at compile
// time.
template <class T>
auto MakeOps()
{
    if constexpr (kIsScalar<T>)
        return ScalarOps<T>();
    else if constexpr (std::is_same_v<T, Value>)
        return AnyOps();
    else if constexpr (std::is_enum_v<T>)
    {
        static_assert(HasTypeHook<T>, "register the enumeration: QUORV_DECLARE_TYPE next to it, QUORV_REGISTER_ENUM in its .cpp");
        return EnumOps<T>();
    }
    else if constexpr (IsUniquePtr<T>::value)
    {
        static_assert(kIsReflected<typename IsUniquePtr<T>::Element>, "owned members hold registered classes");
        return OwnedOps<typename IsUniquePtr<T>::Element>();
    }
    else if constexpr (std::is_pointer_v<T>)
    {
        // Refuses pointers to const, since Load hands the object out as a non-const Reflected
        // pointer.
        static_assert(kIsReflected<std::remove_pointer_t<T>> && !std::is_const_v<std::remove_pointer_t<T>>,
                      "reference members are plain non-const pointers to registered classes");
        return ReferenceOps<std::remove_pointer_t<T>>();
    }
    else if constexpr (IsRef<T>::value)
        return EngineRefOps<typename IsRef<T>::Element>();
    else if constexpr (IsVector<T>::value)
        return VectorOps<typename IsVector<T>::Element>();
    else if constexpr (IsArray2D<T>::value)
        return Array2DOps<typename IsArray2D<T>::Element>();
    else if constexpr (IsMap<T>)
        return MapOps<T>();
    else
    {
        static_assert(HasTypeHook<T>, "register the record: QUORV_DECLARE_TYPE next to it, QUORV_REGISTER_RECORD in its .cpp");
        return RecordOps<T>();
    }
}

}  // namespace Detail

template <class T>
const TypeRef& TypeRefOf()
{
    // Must come before s_ref, which stores its address. Both are function-local statics, so they
    // are made on first use, exactly once even with several threads, and other static initialisers
    // may call this function at any time.
    static const auto s_ops = Detail::MakeOps<T>();
    static const TypeRef s_ref = Detail::MakeTypeRef<T>(&s_ops);
    return s_ref;
}

template <class T>
const TypeRef& ArrayRefOf()
{
    static_assert(Detail::IsVector<T>::value, "one-dimensional arrays are std::vector members");
    // Copies the list description, with its ops and element, and changes only the code and rank.
    // An array member is therefore read and written by the same VectorOps object as a list, and
    // only the description tells the two apart.
    static const TypeRef s_ref = [] {
        TypeRef ref = TypeRefOf<T>();
        ref.code = TypeCode::kArray;
        ref.rank = 1;
        return ref;
    }();
    return s_ref;
}

}  // namespace QuorvEngine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FunctionRef.h"
#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeOps.h"

// Registration of types, one readable block per class in the class's own .cpp:
//
//     QUORV_REGISTER_TYPE(Foo, "DataEditor.Foo", EditableDataObject)
//     {
//         type.Field("m_count", &Foo::m_count).Mark("Keyable");
//         type.Property("weight", &Foo::weight, &Foo::SetWeight);
//         type.Field("m_items", &Foo::m_items);          // std::vector<T>: a list
//         type.Array("m_samples", &Foo::m_samples);      // std::vector<T> declared as an array
//         type.Field("m_grid", &Foo::m_grid);            // Array2D<T>: a two-dimensional array
//         type.Field("m_children", &Foo::m_children);    // std::vector<std::unique_ptr<Foo>>: owned
//         type.Field("target", &Foo::target).Mark("DataEditor.EditPointer");  // Foo*: a reference
//     }
//
// Members are listed in declaration order; that order is the order the serialisers write. Ownership of
// objects follows the member's C++ type (TypeRef.h: Holding). The block is a member function of the
// class, so private fields may be registered too.
//
// Enumerations and value records are not Reflected; they get their TypeInfo through a free function that
// QUORV_DECLARE_TYPE declares next to the type (QUORV_DECLARE_NESTED_TYPE inside the enclosing class
// for a nested one), and are registered in the .cpp, in the namespace of the type (or of the enclosing
// class):
//
//     enum class eMode : int32_t { kA, kB };      QUORV_DECLARE_TYPE(eMode)
//     QUORV_REGISTER_ENUM(eMode, "DataEditor.eMode") { type.Add("kA", eMode::kA).Add("kB", eMode::kB); }
//     QUORV_REGISTER_RECORD(Span, "DataEditor.Span") { type.Field("start", &Span::start); }
//
// A nested type is named with "+" between outer and inner name: "KZ_AsyncSerializer+SerializeEntry".

namespace QuorvEngine {

namespace Detail {

template <class C>
C* InstanceCast(void* instance)
{
    if constexpr (std::is_base_of_v<Reflected, C>)
        return static_cast<C*>(static_cast<Reflected*>(instance));
    else
        return static_cast<C*>(instance);
}

template <class C>
const C* InstanceCast(const void* instance)
{
    if constexpr (std::is_base_of_v<Reflected, C>)
        return static_cast<const C*>(static_cast<const Reflected*>(instance));
    else
        return static_cast<const C*>(instance);
}

template <class C, class T>
class FieldAccess final : public MemberAccess
{
public:
    explicit FieldAccess(T C::*field) : m_field(field) {}

    Value Get(const void* instance) const override { return Ops().Load(&(InstanceCast<C>(instance)->*m_field)); }
    bool Set(void* instance, const Value& value, std::string* error) const override
    {
        return Ops().Store(&(InstanceCast<C>(instance)->*m_field), value, error);
    }
    bool Visit(void* instance, bool, QuorvEngine::FunctionRef<bool(void*)> visit) const override
    {
        return visit(&(InstanceCast<C>(instance)->*m_field));
    }
    bool VisitConst(const void* instance, QuorvEngine::FunctionRef<bool(const void*)> visit) const override
    {
        return visit(&(InstanceCast<C>(instance)->*m_field));
    }
    void* FieldAddress(void* instance) const override { return &(InstanceCast<C>(instance)->*m_field); }
    void CopyGraph(void* to, const void* from, GraphCopy& copy) const override
    {
        Ops().CopyGraph(&(InstanceCast<C>(to)->*m_field), &(InstanceCast<C>(from)->*m_field), copy);
    }
    void VisitOwned(const void* instance, const std::function<void(const Reflected&)>& visit) const override
    {
        Ops().VisitOwned(&(InstanceCast<C>(instance)->*m_field), visit);
    }

private:
    static const TypeOps& Ops() { return *TypeRefOf<T>().ops; }
    T C::*m_field;
};

// A getter and an optional setter. The value travels through a copy, so properties never own objects;
// collection access through a property edits a copy and writes it back. A setter that answers bool may
// refuse a value (it says why itself); the set then fails.
template <class C, class T, class Getter, class Setter>
class PropertyAccess final : public MemberAccess
{
public:
    PropertyAccess(Getter getter, Setter setter) : m_getter(getter), m_setter(setter) {}

    Value Get(const void* instance) const override
    {
        T value = (InstanceCast<C>(instance)->*m_getter)();
        return Ops().Load(&value);
    }
    bool Set(void* instance, const Value& value, std::string* error) const override
    {
        if (m_setter == nullptr)
            return Fail(error, "the property has no setter");
        C* object = InstanceCast<C>(instance);
        T converted = (object->*m_getter)();
        if (!Ops().Store(&converted, value, error))
            return false;
        if (!CallSetter(object, std::move(converted)))
            return Fail(error, "the value was refused by the property's setter");
        return true;
    }
    bool Visit(void* instance, bool write, QuorvEngine::FunctionRef<bool(void*)> visit) const override
    {
        C* object = InstanceCast<C>(instance);
        T value = (object->*m_getter)();
        if (!visit(&value))
            return false;
        if (write)
        {
            if (m_setter == nullptr)
                return false;
            return CallSetter(object, std::move(value));
        }
        return true;
    }
    bool VisitConst(const void* instance, QuorvEngine::FunctionRef<bool(const void*)> visit) const override
    {
        T value = (InstanceCast<C>(instance)->*m_getter)();
        return visit(&value);
    }
    bool SetText(void* instance, std::string_view text) const override
    {
        // The same as writing the whole text into the getter's copy, without the copy.
        if constexpr (std::is_same_v<T, std::string>)
        {
            if (m_setter == nullptr)
                return false;
            return CallSetter(InstanceCast<C>(instance), std::string(text));
        }
        else
            return false;
    }
    void CopyGraph(void* to, const void* from, GraphCopy& copy) const override
    {
        if (m_setter == nullptr)
            return;
        C* target = InstanceCast<C>(to);
        T source = (InstanceCast<C>(from)->*m_getter)();
        T copied = (target->*m_getter)();
        Ops().CopyGraph(&copied, &source, copy);
        CallSetter(target, std::move(copied));
    }
    void VisitOwned(const void*, const std::function<void(const Reflected&)>&) const override {}
    bool HasSetter() const { return m_setter != nullptr; }

private:
    static const TypeOps& Ops() { return *TypeRefOf<T>().ops; }
    bool CallSetter(C* object, T value) const
    {
        if constexpr (std::is_same_v<decltype((object->*m_setter)(std::move(value))), bool>)
            return (object->*m_setter)(std::move(value));
        else
        {
            (object->*m_setter)(std::move(value));
            return true;
        }
    }
    Getter m_getter;
    Setter m_setter;
};

template <class T>
class StaticFieldAccess final : public MemberAccess
{
public:
    explicit StaticFieldAccess(T* address) : m_address(address) {}

    Value Get(const void*) const override { return Ops().Load(m_address); }
    bool Set(void*, const Value& value, std::string* error) const override
    {
        return Ops().Store(m_address, value, error);
    }
    bool Visit(void*, bool, QuorvEngine::FunctionRef<bool(void*)> visit) const override { return visit(m_address); }
    bool VisitConst(const void*, QuorvEngine::FunctionRef<bool(const void*)> visit) const override
    {
        return visit(m_address);
    }
    // A class-wide value belongs to no object, so a copy of an object leaves it alone.
    void CopyGraph(void*, const void*, GraphCopy&) const override {}
    void VisitOwned(const void*, const std::function<void(const Reflected&)>&) const override {}

private:
    static const TypeOps& Ops() { return *TypeRefOf<T>().ops; }
    T* m_address;
};

template <class... Args>
Marking MakeMarking(std::string name, Args&&... args)
{
    Marking marking;
    marking.name = std::move(name);
    (marking.args.emplace_back(std::forward<Args>(args)), ...);
    return marking;
}

}  // namespace Detail

// Chained after a member's registration to add markings or adjust flags.
class MemberBuilder
{
public:
    explicit MemberBuilder(MemberInfo& member) : m_member(member) {}

    template <class... Args>
    MemberBuilder& Mark(std::string name, Args&&... args)
    {
        m_member.m_markings.push_back(Detail::MakeMarking(std::move(name), std::forward<Args>(args)...));
        return *this;
    }
    // The setter exists but is not public: the data formats leave the member out, code may still set it.
    MemberBuilder& NonPublicSetter()
    {
        m_member.m_hasSetter = false;
        return *this;
    }
    MemberInfo& member() { return m_member; }

private:
    MemberInfo& m_member;
};

// The describe block's `type` for a class.
template <class C>
class TypeBuilder
{
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    TypeInfo& info() { return m_info; }

    // Cannot be created by name.
    TypeBuilder& Abstract()
    {
        m_info.isAbstract = true;
        m_info.create = nullptr;
        return *this;
    }
    // A marking on the class; derived classes see it through TypeInfo::FindMarking.
    template <class... Args>
    TypeBuilder& Mark(std::string name, Args&&... args)
    {
        m_info.AddMarking(Detail::MakeMarking(std::move(name), std::forward<Args>(args)...));
        return *this;
    }

    template <class Owner, class T>
    MemberBuilder Field(std::string name, T Owner::*field)
    {
        static_assert(std::is_base_of_v<Owner, C>, "the field belongs to another class");
        return Add(std::move(name), TypeRefOf<T>(), MemberKind::kField, true, false,
                   std::make_unique<Detail::FieldAccess<C, T>>(static_cast<T C::*>(field)));
    }
    template <class Owner, class T>
    MemberBuilder Array(std::string name, std::vector<T> Owner::*field)
    {
        static_assert(std::is_base_of_v<Owner, C>, "the field belongs to another class");
        using Vec = std::vector<T>;
        return Add(std::move(name), ArrayRefOf<Vec>(), MemberKind::kField, true, false,
                   std::make_unique<Detail::FieldAccess<C, Vec>>(static_cast<Vec C::*>(field)));
    }
    template <class T>
    MemberBuilder StaticField(std::string name, T* address)
    {
        return Add(std::move(name), TypeRefOf<T>(), MemberKind::kField, true, true,
                   std::make_unique<Detail::StaticFieldAccess<T>>(address));
    }
    // A handler of a named message (Entity::SendMessage), taking nothing or the message's argument.
    template <class Owner>
    TypeBuilder& Message(std::string name, void (Owner::*handler)())
    {
        static_assert(std::is_base_of_v<Owner, C>, "the handler belongs to another class");
        m_info.AddMessage({std::move(name), [handler](Reflected& object, const Value&) {
                               (static_cast<C&>(object).*handler)();
                           }});
        return *this;
    }
    template <class Owner>
    TypeBuilder& Message(std::string name, void (Owner::*handler)(const Value&))
    {
        static_assert(std::is_base_of_v<Owner, C>, "the handler belongs to another class");
        m_info.AddMessage({std::move(name), [handler](Reflected& object, const Value& argument) {
                               (static_cast<C&>(object).*handler)(argument);
                           }});
        return *this;
    }

    // A getter (const, returning by value or reference) and a setter taking the value in any form; a
    // setter that answers bool may refuse the value.
    template <class GetOwner, class R, class SetOwner, class SR, class S>
    MemberBuilder Property(std::string name, R (GetOwner::*getter)() const, SR (SetOwner::*setter)(S))
    {
        static_assert(std::is_base_of_v<GetOwner, C> && std::is_base_of_v<SetOwner, C>,
                      "the property belongs to another class");
        static_assert(std::is_void_v<SR> || std::is_same_v<SR, bool>, "a setter answers nothing or whether it took the value");
        using T = std::remove_cvref_t<R>;
        using Getter = R (C::*)() const;
        using Setter = SR (C::*)(S);
        return Add(std::move(name), TypeRefOf<T>(), MemberKind::kProperty, true, false,
                   std::make_unique<Detail::PropertyAccess<C, T, Getter, Setter>>(static_cast<Getter>(getter),
                                                                                   static_cast<Setter>(setter)));
    }
    // A read-only property.
    template <class GetOwner, class R>
    MemberBuilder Property(std::string name, R (GetOwner::*getter)() const)
    {
        static_assert(std::is_base_of_v<GetOwner, C>, "the property belongs to another class");
        using T = std::remove_cvref_t<R>;
        using Getter = R (C::*)() const;
        using Setter = void (C::*)(const T&);
        return Add(std::move(name), TypeRefOf<T>(), MemberKind::kProperty, false, false,
                   std::make_unique<Detail::PropertyAccess<C, T, Getter, Setter>>(static_cast<Getter>(getter),
                                                                                   nullptr));
    }

protected:
    MemberBuilder Add(std::string name, const TypeRef& ref, MemberKind kind, bool hasSetter, bool isStatic,
                      std::unique_ptr<MemberAccess> access)
    {
        auto member =
            std::make_unique<MemberInfo>(std::move(name), ref, kind, hasSetter, isStatic, std::move(access));
        return MemberBuilder(m_info.AddMember(std::move(member)));
    }

    TypeInfo& m_info;
};

// The describe block's `type` for a value record: plain public fields only.
template <class R>
class RecordBuilder : private TypeBuilder<R>
{
public:
    explicit RecordBuilder(TypeInfo& info) : TypeBuilder<R>(info) {}
    using TypeBuilder<R>::Field;
    using TypeBuilder<R>::Mark;
    using TypeBuilder<R>::info;
};

// The describe block's `type` for an enumeration: its values in declaration order.
template <class E>
class EnumBuilder
{
public:
    explicit EnumBuilder(TypeInfo& info) : m_info(info) {}

    EnumBuilder& Add(std::string name, E value)
    {
        m_info.enumEntries.push_back(EnumEntry{std::move(name), static_cast<int64_t>(value)});
        return *this;
    }
    // A bit set: values combine, and text may name several ("kA, kB").
    EnumBuilder& Flags()
    {
        m_info.isFlags = true;
        return *this;
    }
    TypeInfo& info() { return m_info; }

private:
    TypeInfo& m_info;
};

namespace Detail {

std::unique_ptr<TypeInfo> NewTypeInfo(const char* fullName, const TypeInfo* base, TypeKind kind);
const TypeInfo& AddFinished(std::unique_ptr<TypeInfo> info);

template <class T>
void FillFactories(TypeInfo& info)
{
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return static_cast<Reflected*>(new T()); };
    else
        info.isAbstract = std::is_abstract_v<T>;
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
        info.clone = [](const Reflected& source) { return static_cast<Reflected*>(new T(static_cast<const T&>(source))); };
}

template <class T>
const TypeInfo& MakeType(const char* fullName, const TypeInfo* base)
{
    std::unique_ptr<TypeInfo> info = NewTypeInfo(fullName, base, TypeKind::kClass);
    FillFactories<T>(*info);
    TypeBuilder<T> builder(*info);
    T::DescribeType(builder);
    return AddFinished(std::move(info));
}

template <class E>
const TypeInfo& MakeEnum(const char* fullName, void (*describe)(EnumBuilder<E>&))
{
    static_assert(std::is_enum_v<E>, "QUORV_REGISTER_ENUM takes an enumeration");
    std::unique_ptr<TypeInfo> info = NewTypeInfo(fullName, nullptr, TypeKind::kEnum);
    info->enumUnderlying = ScalarCode<std::underlying_type_t<E>>();
    EnumBuilder<E> builder(*info);
    describe(builder);
    return AddFinished(std::move(info));
}

template <class R>
const TypeInfo& MakeRecord(const char* fullName, void (*describe)(RecordBuilder<R>&))
{
    static_assert(std::is_default_constructible_v<R> && std::is_copy_constructible_v<R>,
                  "value records are default-constructible and copyable");
    std::unique_ptr<TypeInfo> info = NewTypeInfo(fullName, nullptr, TypeKind::kValueRecord);
    info->createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<R>()); };
    info->copyRecord = [](const void* record) {
        return std::static_pointer_cast<void>(std::make_shared<R>(*static_cast<const R*>(record)));
    };
    RecordBuilder<R> builder(*info);
    describe(builder);
    return AddFinished(std::move(info));
}

struct Registrar
{
    explicit Registrar(const TypeInfo&) {}
};

}  // namespace Detail
}  // namespace QuorvEngine

#define QUORV_CONCAT_INNER(a, b) a##b
#define QUORV_CONCAT(a, b) QUORV_CONCAT_INNER(a, b)

// Defines ClassName::StaticType() and registers the type at start-up. The block that follows describes
// the type through `type` (a TypeBuilder<ClassName>) and may be empty:
//     QUORV_REGISTER_TYPE(Transform, "QuorvEngine.Transform", Component) { }
#define QUORV_REGISTER_TYPE(ClassName, FullName, BaseName) \
    QUORV_REGISTER_TYPE_IMPL(ClassName, FullName, BaseName, __COUNTER__)
#define QUORV_REGISTER_TYPE_IMPL(ClassName, FullName, BaseName, Id)                                           \
    static_assert(std::is_base_of_v<BaseName, ClassName>, "a registered base must be a C++ base");           \
    const ::QuorvEngine::TypeInfo& ClassName::StaticType()                                                   \
    {                                                                                                        \
        static const ::QuorvEngine::TypeInfo& s_type =                                                       \
            ::QuorvEngine::Detail::MakeType<ClassName>(FullName, &BaseName::StaticType());                   \
        return s_type;                                                                                       \
    }                                                                                                        \
    static const ::QuorvEngine::Detail::Registrar QUORV_CONCAT(s_quorvRegistrar, Id)(ClassName::StaticType()); \
    void ClassName::DescribeType([[maybe_unused]] ::QuorvEngine::TypeBuilder<ClassName>& type)

// Declares the hook that names the TypeInfo of an enumeration or value record. Put it right after the
// type, at namespace scope; for a type nested in a class use QUORV_DECLARE_NESTED_TYPE inside the class.
#define QUORV_DECLARE_TYPE(TypeName) const ::QuorvEngine::TypeInfo& QuorvTypeOf(TypeName*);
#define QUORV_DECLARE_NESTED_TYPE(TypeName) friend const ::QuorvEngine::TypeInfo& QuorvTypeOf(TypeName*);

#define QUORV_REGISTER_ENUM(EnumName, FullName) QUORV_REGISTER_ENUM_IMPL(EnumName, FullName, __COUNTER__)
#define QUORV_REGISTER_ENUM_IMPL(EnumName, FullName, Id)                                                       \
    static void QUORV_CONCAT(quorvDescribeEnum, Id)(::QuorvEngine::EnumBuilder<EnumName> & type);               \
    const ::QuorvEngine::TypeInfo& QuorvTypeOf(EnumName*)                                                      \
    {                                                                                                          \
        static const ::QuorvEngine::TypeInfo& s_type =                                                         \
            ::QuorvEngine::Detail::MakeEnum<EnumName>(FullName, &QUORV_CONCAT(quorvDescribeEnum, Id));          \
        return s_type;                                                                                         \
    }                                                                                                          \
    static const ::QuorvEngine::Detail::Registrar QUORV_CONCAT(s_quorvRegistrar, Id)(                          \
        QuorvTypeOf(static_cast<EnumName*>(nullptr)));                                                         \
    static void QUORV_CONCAT(quorvDescribeEnum, Id)([[maybe_unused]] ::QuorvEngine::EnumBuilder<EnumName> & type)

#define QUORV_REGISTER_RECORD(RecordName, FullName) QUORV_REGISTER_RECORD_IMPL(RecordName, FullName, __COUNTER__)
#define QUORV_REGISTER_RECORD_IMPL(RecordName, FullName, Id)                                                   \
    static void QUORV_CONCAT(quorvDescribeRecord, Id)(::QuorvEngine::RecordBuilder<RecordName> & type);         \
    const ::QuorvEngine::TypeInfo& QuorvTypeOf(RecordName*)                                                    \
    {                                                                                                          \
        static const ::QuorvEngine::TypeInfo& s_type =                                                         \
            ::QuorvEngine::Detail::MakeRecord<RecordName>(FullName, &QUORV_CONCAT(quorvDescribeRecord, Id));    \
        return s_type;                                                                                         \
    }                                                                                                          \
    static const ::QuorvEngine::Detail::Registrar QUORV_CONCAT(s_quorvRegistrar, Id)(                          \
        QuorvTypeOf(static_cast<RecordName*>(nullptr)));                                                       \
    static void QUORV_CONCAT(quorvDescribeRecord, Id)([[maybe_unused]] ::QuorvEngine::RecordBuilder<RecordName> & type)

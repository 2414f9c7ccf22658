#include "engine/reflect/TypeOps.h"

namespace QuorvEngine {

namespace Detail {

bool Fail(std::string* error, std::string text)
{
    if (error != nullptr)
        *error = std::move(text);
    return false;
}

std::string IndexText(int32_t row, int32_t column)
{
    return "[" + std::to_string(row) + "," + std::to_string(column) + "]";
}

bool CheckObject(const Value& value, const TypeRef& to, std::string* error)
{
    Value ignored;
    return ConvertValue(value, to, ignored, error);
}

bool FailOwnership(const Value& value, const TypeRef& to, std::string* error)
{
    if (value.kind() == ValueKind::kOwnedObject)
        return Fail(error, "a member of type " + to.FullName() +
                               " refers to objects owned elsewhere and cannot take ownership of one");
    return Fail(error, "a member of type " + to.FullName() +
                           " owns its object; hand a new object over with Value::FromOwned");
}

Value AnyOps::Load(const void* object) const { return *static_cast<const Value*>(object); }

bool AnyOps::Store(void* object, const Value& value, std::string*) const
{
    *static_cast<Value*>(object) = value;
    return true;
}

void AnyOps::Zero(void* object) const { *static_cast<Value*>(object) = Value(); }

void AnyOps::CopyGraph(void* to, const void* from, GraphCopy& copy) const
{
    const Value& source = *static_cast<const Value*>(from);
    Value& target = *static_cast<Value*>(to);
    if (source.kind() == ValueKind::kOwnedObject && source.AsObject() != nullptr)
        target = Value::FromOwned(copy.TakeCopy(*source.AsObject()));
    else if (source.kind() == ValueKind::kObject)
        target = Value(copy.Redirect(source.AsObject()));
    else
        target = source;
}

void AnyOps::VisitOwned(const void* object, const std::function<void(const Reflected&)>& visit) const
{
    const Value& value = *static_cast<const Value*>(object);
    if (value.kind() == ValueKind::kOwnedObject && value.AsObject() != nullptr)
        visit(*value.AsObject());
}

}  // namespace Detail

bool TypeOps::GetAt(const void*, int32_t, int32_t, Value&, std::string* error) const
{
    return Detail::Fail(error, "the member holds no indexable collection");
}

bool TypeOps::SetAt(void*, int32_t, int32_t, const Value&, std::string* error) const
{
    return Detail::Fail(error, "the member holds no indexable collection");
}

bool TypeOps::Append(void*, const Value&, std::string* error) const
{
    return Detail::Fail(error, "the member holds no list");
}

bool TypeOps::AppendOwned(void* object, std::unique_ptr<Reflected>& owned, std::string* error) const
{
    return Append(object, Value::FromOwned(std::move(owned)), error);
}

bool TypeOps::Reset(void*, int32_t, int32_t, std::string* error) const
{
    return Detail::Fail(error, "the member holds no collection");
}

bool TypeOps::DictAdd(void*, const Value&, const Value&, std::string* error) const
{
    return Detail::Fail(error, "the member holds no dictionary");
}

bool TypeOps::DictAddOwned(void* object, std::string_view key, std::unique_ptr<Reflected>& owned,
                           std::string* error) const
{
    return DictAdd(object, Value(std::string(key)), Value::FromOwned(std::move(owned)), error);
}

bool TypeOps::DictGet(const void*, const Value&, Value&, std::string* error) const
{
    return Detail::Fail(error, "the member holds no dictionary");
}

}  // namespace QuorvEngine

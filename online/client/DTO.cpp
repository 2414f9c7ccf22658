/*
 * Fills the service description's records from a parsed JSON tree. ServiceInfoDTO::Read starts at
 * the root; Fields looks up each named member and hands its value to the Read overload for the
 * field's type, which for records and lists leads back into Fields, down to single texts and
 * numbers. Reading is lenient: below the root, a value of the wrong kind is skipped without an
 * error, so callers can't tell it from a missing one.
 */
#include "online/client/DTO.h"

#include <string_view>

#include "engine/core/InvariantText.h"

namespace Kelvane::DTO {

namespace {
using simdjson::dom::element;
using simdjson::dom::object;

// The member of that name, exact case first, then regardless of case.
std::optional<element> Member(object from, std::string_view name)
{
    // Two passes, so an exact match wins wherever it stands: for "Name", {"name":1,"Name":2} gives
    // 2. Without an exact match the first one in document order wins: {"NAME":1,"name":2} gives 1.
    element value;
    if (from[name].get(value) == simdjson::SUCCESS)
        return value;
    for (auto field : from)
        if (QuorvEngine::EqualsIgnoreCase(field.key, name))
            return field.value;
    return std::nullopt;
}

// Fields of a kind the reply does not hold keep their defaults.
void Read(element value, Text& out)
{
    // The view points into the parser's memory; the copy lets the record outlive the parser. JSON
    // null is not a string, so the text stays absent, whereas "" becomes a present but empty text.
    std::string_view text;
    if (value.get_string().get(text) == simdjson::SUCCESS)
        out = std::string(text);
}
void Read(element value, std::string& out)
{
    std::string_view text;
    if (value.get_string().get(text) == simdjson::SUCCESS)
        out = std::string(text);
}
template <class Number>
void ReadNumber(simdjson::simdjson_result<Number> result, Number& out)
{
    // Read into a local first, so a failed conversion can't disturb the field's default.
    Number number{};
    if (std::move(result).get(number) == simdjson::SUCCESS)
        out = number;
}
void Read(element value, bool& out) { ReadNumber(value.get_bool(), out); }
// Whole numbers are accepted here too, as simdjson converts them: 47 is read as 47.0. The integer
// readers do not convert the other way: 12.5 leaves their field as it was.
void Read(element value, double& out) { ReadNumber(value.get_double(), out); }
void Read(element value, int64_t& out) { ReadNumber(value.get_int64(), out); }
void Read(element value, int32_t& out)
{
    // Read wide and range-checked, because a plain cast would wrap: 3000000000 would turn into
    // -1294967296. Out of range, the field keeps its default.
    int64_t wide = 0;
    if (value.get_int64().get(wide) == simdjson::SUCCESS && wide >= INT32_MIN && wide <= INT32_MAX)
        out = static_cast<int32_t>(wide);
}

// Every record's reader, declared before the templates that call them.
void Read(element value, PropertyDTO& out);
void Read(element value, NavigationPropertyDTO& out);
void Read(element value, EntityTypeDTO& out);
void Read(element value, ComplexTypeDTO& out);
void Read(element value, EndDTO& out);
void Read(element value, AssociationDTO& out);
void Read(element value, EntitySetDTO& out);
void Read(element value, AssociationSetDTO& out);
void Read(element value, ParameterDTO& out);
void Read(element value, FunctionImportDTO& out);
void Read(element value, EntityContainerDTO& out);
void Read(element value, SchemaDTO& out);
void Read(element value, ClientConfigurationDTO& out);
void Read(element value, MetadataDTO& out);

// Reads a list by calling the overload for its item type. The record types live outside this
// unnamed namespace, so argument-dependent lookup won't find their readers; a new record type
// needs its declaration above this template.
template <class Item>
void Read(element value, std::vector<Item>& out)
{
    simdjson::dom::array array;
    // A value that is not an array, null included, leaves the list as it is.
    if (value.get_array().get(array) != simdjson::SUCCESS)
        return;
    for (element item : array)
        Read(item, out.emplace_back());
}

// Reads each named field that the object holds.
class Fields
{
public:
    // The kind is tested once here; for a value that is not an object, each later call does
    // nothing and the whole record keeps its defaults.
    explicit Fields(element value) { m_valid = value.get_object().get(m_object) == simdjson::SUCCESS; }
    bool valid() const { return m_valid; }

    // Returns itself so that calls can be chained, one pair of name and field each. The field's
    // type picks the reader, so changing a type in the header also changes which JSON kinds are
    // accepted.
    template <class Field>
    Fields& operator()(std::string_view name, Field& field)
    {
        if (m_valid)
            if (std::optional<element> value = Member(m_object, name))
                Read(*value, field);
        return *this;
    }

private:
    object m_object;
    bool m_valid = false;
};

void Read(element value, PropertyDTO& out) { Fields{value}("Name", out.Name)("Type", out.Type)("Nullable", out.Nullable); }
void Read(element value, NavigationPropertyDTO& out)
{
    Fields{value}("Name", out.Name)("Relationship", out.Relationship)("FromRole", out.FromRole)("ToRole", out.ToRole);
}
void Read(element value, EntityTypeDTO& out)
{
    Fields{value}("Name", out.Name)("Key", out.Key)("Properties", out.Properties)("NavigationProperties", out.NavigationProperties);
}
void Read(element value, ComplexTypeDTO& out) { Fields{value}("Name", out.Name)("Properties", out.Properties); }
void Read(element value, EndDTO& out)
{
    // Serves the ends of both associations and association sets; whichever members a reply leaves
    // out stay absent.
    Fields{value}("Role", out.Role)("Type", out.Type)("Multiplicity", out.Multiplicity)("EntitySet", out.EntitySet);
}
void Read(element value, AssociationDTO& out) { Fields{value}("Name", out.Name)("Ends", out.Ends); }
void Read(element value, EntitySetDTO& out)
{
    Fields{value}("Name", out.Name)("EntityType", out.EntityType)("AuthPolicy", out.AuthPolicy);
}
void Read(element value, AssociationSetDTO& out)
{
    Fields{value}("Name", out.Name)("Association", out.Association)("Ends", out.Ends);
}
void Read(element value, ParameterDTO& out) { Fields{value}("Name", out.Name)("Type", out.Type)("Mode", out.Mode); }
void Read(element value, FunctionImportDTO& out)
{
    Fields{value}("Name", out.Name)("ReturnType", out.ReturnType)("HttpMethod", out.HttpMethod)("AuthPolicy", out.AuthPolicy)(
        "Parameters", out.Parameters)("EntitySet", out.EntitySet)("Pacing", out.Pacing);
}
void Read(element value, EntityContainerDTO& out)
{
    Fields{value}("Name", out.Name)("IsDefaultEntityContainer", out.IsDefaultEntityContainer)("EntitySets", out.EntitySets)(
        "AssociationSets", out.AssociationSets)("FunctionImports", out.FunctionImports);
}
void Read(element value, SchemaDTO& out)
{
    Fields{value}("Namespace", out.Namespace)("EntityTypes", out.EntityTypes)("ComplexTypes", out.ComplexTypes)(
        "Associations", out.Associations)("EntityContainers", out.EntityContainers);
}
// The record has no fields, so its contents are ignored, but the overload must exist for the chain
// in the metadata reader to compile.
void Read(element, ClientConfigurationDTO&) {}
void Read(element value, MetadataDTO& out)
{
    Fields{value}("DataServiceVersion", out.DataServiceVersion)("ClientConfiguration", out.ClientConfiguration)("Schemas",
                                                                                                            out.Schemas);
}
}  // namespace

bool ServiceInfoDTO::Read(element value, ServiceInfoDTO& out)
{
    // Kept as a named object, unlike in the other readers, because the root must report whether it
    // was an object at all. On false, the output is untouched.
    Fields fields(value);
    if (!fields.valid())
        return false;
    fields("Host", out.Host)("Environment", out.Environment)("ClientIP", out.ClientIP)("ClientCountryCode",
                                                                                      out.ClientCountryCode)(
        "ClientCityName", out.ClientCityName)("ClientRegionCode", out.ClientRegionCode)("ClientZipCode", out.ClientZipCode)(
        "ClientLatitude", out.ClientLatitude)("ClientLongitude", out.ClientLongitude)("ClientMetroCode", out.ClientMetroCode)(
        "ClientAreaCode", out.ClientAreaCode)("UserAgent", out.UserAgent)("ServerTime", out.ServerTime)(
        "ConnectionKeepAliveMS", out.ConnectionKeepAliveMS)("AcceptEncoding", out.AcceptEncoding)(
        "ClientMetricsPruneNames", out.ClientMetricsPruneNames)("Metadata", out.Metadata);
    // True means only that the root was an object: {} succeeds too, with all fields at their
    // defaults.
    return true;
}

}  // namespace Kelvane::DTO

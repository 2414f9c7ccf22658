#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <simdjson.h>

// The service description's reply, read by member name: a member matches the field of the same name,
// with exact case first and otherwise regardless of case; members not named here are ignored and
// missing ones keep the defaults (empty lists and records, absent texts, zero numbers).
namespace Kelvane::DTO {

using Text = std::optional<std::string>;

struct PropertyDTO
{
    Text Name, Type;
    bool Nullable = false;
};

struct NavigationPropertyDTO
{
    Text Name, Relationship, FromRole, ToRole;
};

struct EntityTypeDTO
{
    Text Name;
    std::vector<std::string> Key;
    std::vector<PropertyDTO> Properties;
    std::vector<NavigationPropertyDTO> NavigationProperties;
};

struct ComplexTypeDTO
{
    Text Name;
    std::vector<PropertyDTO> Properties;
};

struct EndDTO
{
    Text Role, Type, Multiplicity, EntitySet;
};

struct AssociationDTO
{
    Text Name;
    std::vector<EndDTO> Ends;
};

struct EntitySetDTO
{
    Text Name, EntityType, AuthPolicy;
};

struct AssociationSetDTO
{
    Text Name, Association;
    std::vector<EndDTO> Ends;
};

struct ParameterDTO
{
    Text Name, Type, Mode;
};

struct FunctionImportDTO
{
    Text Name, ReturnType, HttpMethod, AuthPolicy;
    std::vector<ParameterDTO> Parameters;
    Text EntitySet;
    int32_t Pacing = 0;
};

struct EntityContainerDTO
{
    Text Name;
    bool IsDefaultEntityContainer = false;
    std::vector<EntitySetDTO> EntitySets;
    std::vector<AssociationSetDTO> AssociationSets;
    std::vector<FunctionImportDTO> FunctionImports;
};

struct SchemaDTO
{
    Text Namespace;
    std::vector<EntityTypeDTO> EntityTypes;
    std::vector<ComplexTypeDTO> ComplexTypes;
    std::vector<AssociationDTO> Associations;
    std::vector<EntityContainerDTO> EntityContainers;
};

struct ClientConfigurationDTO
{
};

struct MetadataDTO
{
    Text DataServiceVersion;
    ClientConfigurationDTO ClientConfiguration;
    std::vector<SchemaDTO> Schemas;
};

struct ServiceInfoDTO
{
    Text Host, Environment, ClientIP, ClientCountryCode, ClientCityName, ClientRegionCode, ClientZipCode;
    double ClientLatitude = 0;
    double ClientLongitude = 0;
    int32_t ClientMetroCode = 0;
    int32_t ClientAreaCode = 0;
    Text UserAgent;
    int64_t ServerTime = 0;
    int32_t ConnectionKeepAliveMS = 0;
    Text AcceptEncoding, ClientMetricsPruneNames;
    MetadataDTO Metadata;

    // False when the value is not an object (JSON null included): there is nothing to read.
    static bool Read(simdjson::dom::element value, ServiceInfoDTO& out);
};

}  // namespace Kelvane::DTO

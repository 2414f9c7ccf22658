/*
 * Builds the game's schema in memory and writes it as a PBL file, the schema being itself the
 * object that is serialised.
 */
#include "app/content/GlobalSchemaWriter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "foundation/pbl/PBLGameSchema.h"
#include "foundation/pbl/ProtoWriter.h"

namespace BrimorContent {

bool WriteGlobalSchema(const std::string& packagedFolder, std::string& error)
{
    using ProtoBufLike::PBLSchema;
    const std::unique_ptr<PBLSchema> schema = ProtoBufLike::PBLGameSchema::Build();
    if (schema == nullptr)
    {
        error = "the game's PBL schema cannot be built";
        return false;
    }
    // Writing a schema as data takes a second schema that describes the schema classes; the shared
    // one is used if it is set, otherwise one is made here.
    const PBLSchema& schemaSchema = PBLSchema::s_schemaSchema ? *PBLSchema::s_schemaSchema : PBLSchema::MakeSchemaSchema();
    const std::optional<std::vector<uint8_t>> bytes =
        ProtoBufLike::ProtoWriter::SerializeToBytes(schemaSchema, *schema, PBLSchema::StaticType());
    const std::string path = packagedFolder + "/" + PBLSchema::c_globalSchemaFileName;
    // A failed serialisation and a failed write give the same error.
    if (!bytes || !QuorvEngine::FileSystem::WriteAllBytes(path, *bytes))
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace BrimorContent

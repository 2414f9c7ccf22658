// PBL: the schema-driven reader under the schema of schema files (and the binding a schema load does
// next), the cursor steered through its reads by the bytes themselves, and the content tool's dump.
#include <exception>
#include <string>
#include <vector>

#include "app/content/PblDump.h"
#include "foundation/pbl/PBLSchema.h"
#include "foundation/pbl/ProtoReadError.h"
#include "foundation/pbl/ProtoReader.h"
#include "foundation/pbl/ProtoReflectingReader.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace ProtoBufLike;

// Sends the same bytes down three independent paths. They are first read as a schema and bound,
// then dumped as text lines, and last walked by a raw reader whose sequence of calls the bytes
// themselves pick. Errors thrown by the binding and the walk are caught, because malformed input
// is expected here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    static const PBLSchema& s_schema = PBLSchema::MakeSchemaSchema();
    const std::vector<uint8_t> bytes(data, data + size);

    if (std::unique_ptr<PBLSchema> schema = ProtoReflectingReader::DeserializeFromBytes<PBLSchema>(&s_schema, bytes)) {
        try {
            // Binding may throw on a schema that was read without error, so it has its own handler
            // and the later paths still run.
            schema->PostLoad();
        } catch (const std::exception&) {
        }
    }

    std::vector<std::string> lines;
    std::string error;
    BrimorContent::DumpPbl(bytes, s_schema, lines, error);

    ProtoReader reader(bytes);
    try {
        // At most 256 calls are made, and the first read error ends the walk.
        for (size_t i = 0; i < size && i < 256; ++i) {
            // One byte picks both the call and its wire type: 21 gives 21 % 13 = 8, SkipProperty,
            // with wire type 21 % 8 = 5. As 8 and 13 share no factor, every pairing can occur.
            const auto wireType = static_cast<WireType>(data[i] % 8);
            switch (data[i] % 13) {
                case 0: reader.ReadVarUInt(); break;
                case 1: reader.ReadVarIntZ(); break;
                case 2: reader.ReadSize(); break;
                case 3: reader.ReadString(); break;
                case 4: reader.ReadFloat(); break;
                case 5: reader.ReadU64(); break;
                case 6: reader.ReadInt(wireType); break;
                case 7: reader.ReadUInt(wireType); break;
                case 8: reader.SkipProperty(wireType); break;
                case 9: reader.SkipClass(); break;
                case 10: reader.ReadGenericObjectFromGeneratedCode(nullptr); break;
                case 11: reader.ReadCount(1 + data[i] % 4); break;
                default: {
                    int32_t id = 0;
                    WireType kind = WireType::kNone;
                    reader.ReadHeaderOrZero(id, kind);
                    break;
                }
            }
        }
    } catch (const ProtoReadError&) {
    }
    return 0;
}

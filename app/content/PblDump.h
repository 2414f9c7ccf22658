#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ProtoBufLike {
class PBLSchema;
}

namespace BrimorContent {

// The object tree of a PBL file as readable lines, one value a line, indented by nesting. The schema
// gives the class and property names; where the code knows the class, its members' types say how to
// show each value, otherwise the wire kind does. Pointers show the target's unique id. Nothing is
// created or registered: the bytes are only walked.
//
// Fails (with the lines so far and the reason) on data that is not PBL or cannot be read to its end.
bool DumpPbl(std::span<const uint8_t> bytes, const ProtoBufLike::PBLSchema& schema, std::vector<std::string>& lines,
             std::string& error);

// File form: the schema comes from schemaFile, or, when that is empty, the file is taken for a schema
// file and shown under the schema of schema files.
bool DumpPblFile(const std::string& file, const std::string& schemaFile, std::vector<std::string>& lines,
                 std::string& error);

}  // namespace BrimorContent

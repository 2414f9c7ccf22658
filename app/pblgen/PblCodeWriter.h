#pragma once

#include "app/pblgen/PblTables.h"

#include <string>

namespace PblGen {

// The three generated files of the PBL object reader.
struct GeneratedCode {
    std::string typesHeader;  // pbl/PBLDeserializerTypes.h: the headers of every class the reader fills
    std::string members;      // pbl/PBLDeserializerMembers.inc: declarations inside class PBLDeserializer
    std::string source;       // pbl/PBLDeserializerGenerated.cpp: the readers and the numbering data
};

GeneratedCode WriteCode(const Tables& tables);

} // namespace PblGen

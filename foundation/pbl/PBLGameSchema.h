#pragma once

#include "foundation/pbl/PBLSchema.h"

#include <memory>

namespace ProtoBufLike {

// The schema of the game's stored data, built from the numbering the generated reader carries: one
// description per class that has a reader, with the property ids, member names and reference types of
// its table, bound to the code classes, and each class linked to its expected parent so that the
// writer emits the same chain of sections the reader checks. The content tool writes it as the global
// schema file ("FablewickData.pbl") and writes story data with it; the game reads that file back.
class PBLGameSchema {
public:
    // Reported and null when the descriptions cannot be bound (the tables and the code disagree).
    static std::unique_ptr<PBLSchema> Build();
};

} // namespace ProtoBufLike

#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"

// A plain record of a database row: its number and name.
struct DatabaseObject
{
    int32_t ID = 0;
    std::string Name;
};
QUORV_DECLARE_TYPE(DatabaseObject)

#include "foundation/data/DatabaseObject.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_RECORD(DatabaseObject, "DatabaseObject")
{
    type.Field("ID", &DatabaseObject::ID);
    type.Field("Name", &DatabaseObject::Name);
}

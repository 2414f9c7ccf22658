/*
 * Searches the generated numbering by full name or property id with linear scans. Results point
 * into the tables themselves, and null means no match.
 */
#include "foundation/pbl/PBLNumbering.h"

namespace ProtoBufLike {

// Classes(), Find(classId) and HighestClassId() are generated with the reader.

const PBLNumberedClass* PBLNumbering::Find(std::string_view fullName)
{
    for (const PBLNumberedClass& numbered : Classes())
        if (fullName == numbered.fullName)
            return &numbered;
    return nullptr;
}

// Looks at the given class alone; a property of its parent is not found here.
const PBLNumberedProperty* PBLNumbering::FindProperty(const PBLNumberedClass& numberedClass, int32_t propertyId)
{
    for (const PBLNumberedProperty& property : numberedClass.properties)
        if (property.id == propertyId)
            return &property;
    return nullptr;
}

} // namespace ProtoBufLike

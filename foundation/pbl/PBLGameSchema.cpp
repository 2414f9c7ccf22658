/*
 * Builds a schema from the numbering tables in three steps: describe each class that has a reader,
 * let PostLoad check the ids and bind the descriptions to code, then link parents. A failure while
 * binding is logged and gives null, so no half-bound schema leaves Build.
 */
#include "foundation/pbl/PBLGameSchema.h"

#include "foundation/output/Output.h"
#include "foundation/pbl/PBLNumbering.h"

#include <algorithm>
#include <exception>

namespace ProtoBufLike {

std::unique_ptr<PBLSchema> PBLGameSchema::Build()
{
    auto schema = std::make_unique<PBLSchema>();
    schema->nextClassIndex = PBLNumbering::HighestClassId() + 1;
    for (const PBLNumberedClass& numbered : PBLNumbering::Classes()) {
        // Skipped classes leave gaps in the ids, which is fine because ids come from the table and
        // not from the position.
        if (!numbered.hasReader)
            continue;
        auto desc = std::make_unique<PBLClassDesc>();
        desc->className = numbered.fullName;
        desc->classId = numbered.id;
        for (const PBLNumberedProperty& property : numbered.properties) {
            auto propertyDesc = std::make_unique<PBLPropertyDesc>();
            propertyDesc->protoId = property.id;
            propertyDesc->name = property.member;
            propertyDesc->referenceType = property.referenceType;
            // One above the highest id, not a count: ids 1, 4 and 2 give at least 5.
            desc->nextPropertyIndex = std::max(desc->nextPropertyIndex, property.id + 1);
            desc->properties.push_back(std::move(propertyDesc));
        }
        schema->classDescriptionsDict.emplace(desc->className, std::move(desc));
    }
    try {
        // Binds every description to its code class and every property to its member, by name.
        schema->PostLoad();
    } catch (const std::exception& e) {
        CommonTools::Output::ErrorMsg("Error building the game's PBL schema");
        CommonTools::Output::ErrorMsg(e.what());
        return nullptr;
    }
    // Needs its own loop because a parent may be described after its child.
    for (const PBLNumberedClass& numbered : PBLNumbering::Classes())
        if (numbered.hasReader && numbered.expectedParent != 0)
            schema->GetClassDesc(numbered.id)->m_parent = schema->GetClassDesc(numbered.expectedParent);
    return schema;
}

} // namespace ProtoBufLike

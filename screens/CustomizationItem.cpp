/*
 * Decides whether a dresser outfit is present and whether it can be highlighted, by asking the
 * game data manager which outfits are available.
 */
#include "screens/CustomizationItem.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"

QUORV_REGISTER_TYPE(CustomizationItem, "CustomizationItem", HighlightableObject)
{
    type.Field("m_Index", &CustomizationItem::m_Index);
    type.Field("m_outfitVariable", &CustomizationItem::m_outfitVariable);
    type.Field("isDLCItem", &CustomizationItem::isDLCItem);
    type.Field("DLCDialogChoiceObjectIndex", &CustomizationItem::DLCDialogChoiceObjectIndex);
    type.Field("DLCChoiceVariables", &CustomizationItem::DLCChoiceVariables);
    type.Field("m_AnchorObj", &CustomizationItem::m_AnchorObj);
}

namespace {

bool HasOutfit(int32_t id)
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameDataManager && master->m_gameDataManager->HasOutfit(id);
}

}  // namespace

void CustomizationItem::Awake()
{
    HighlightableObject::Awake();
    // Fills the list up to four with the item's own outfit, so that every variant index from 0 to
    // 3 has an entry: {7} with outfit 5 becomes 7, 5, 5, 5. Longer lists stay as they are.
    while (DLCChoiceVariables.size() < c_numVariants)
        DLCChoiceVariables.push_back(m_outfitVariable);
    entity()->SetActive(ShouldShow());
}

bool CustomizationItem::ShouldShow() const { return isDLCItem || HasOutfit(m_outfitVariable); }

bool CustomizationItem::CanHighlight() const
{
    for (int32_t id : DLCChoiceVariables)
        if (HasOutfit(id))
            return true;
    // A bonus item never falls back on its own outfit here; it needs a hit in the list above.
    return !isDLCItem && HasOutfit(m_outfitVariable);
}

#pragma once

#include <cstdint>
#include <vector>

#include "actors/HighlightableObject.h"
#include "engine/core/Ref.h"

namespace QuorvEngine {
class Entity;
}

// One outfit on the dresser. A bonus item stands for up to four variants of its outfit, chosen in a
// dialogue choice of the wardrobe node; its selected flag drives the highlight.
class CustomizationItem : public HighlightableObject
{
    QUORV_TYPE(CustomizationItem, HighlightableObject)

public:
    static constexpr size_t c_numVariants = 4;

    int32_t m_Index = 0;
    int32_t m_outfitVariable = 0;
    bool isDLCItem = false;
    int32_t DLCDialogChoiceObjectIndex = 0;
    std::vector<int32_t> DLCChoiceVariables;
    QuorvEngine::Ref<QuorvEngine::Entity> m_AnchorObj;

    // Regular items need their outfit; a bonus item always shows.
    bool ShouldShow() const;
    // Any variant available, or a regular item's own outfit.
    bool CanHighlight() const;
    void Select(bool select) { UISelect(select); }

protected:
    void Awake() override;
};

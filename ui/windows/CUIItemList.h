#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/windows/CUIEventReceiver.h"

// A pooled list of rows made from one item template: one row per data object, the first m_maxVisible
// rows shown in order along m_itemOffset from the template's place; rows no longer used wait on a free
// stack to be used again.
class CUIItemList : public QuorvEngine::Component
{
    QUORV_TYPE(CUIItemList, QuorvEngine::Component)

public:
    using AddDelegate = std::function<void(CUIEventReceiver*)>;

    QuorvEngine::Ref<CUIEventReceiver> m_item;
    int32_t m_maxVisible = 0;
    QuorvEngine::Vector2 m_itemOffset;
    std::vector<QuorvEngine::Ref<CUIEventReceiver>> m_freeObjects;
    std::vector<QuorvEngine::Ref<CUIEventReceiver>> m_activeObjects;
    AddDelegate m_addDelegate;
    QuorvEngine::Vector3 m_firstPos;

    void Init(AddDelegate addDelegate) { m_addDelegate = std::move(addDelegate); }
    bool AddItem(const void* data);
    void RemoveItem(const void* data);
    void RemoveItem(CUIEventReceiver* item);
    void UpdateDisplaying();
    void Reset();

protected:
    void Awake() override;
};

/*
 * Keeps a pool of rows copied from a template, with one active row per data pointer. AddItem takes
 * a row from the free stack or makes a copy, lets the delegate fill it and appends it, while
 * RemoveItem and Reset hide rows and put them back on the stack. After an add or a removal
 * UpdateDisplaying places the leading rows in the order of m_activeObjects. Init has to come
 * before the first AddItem if the delegate is to see every row.
 */
#include "ui/windows/CUIItemList.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CUtilFunctions.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(CUIItemList, "CUIItemList", QuorvEngine::Component)
{
    type.Field("m_item", &CUIItemList::m_item);
    type.Field("m_maxVisible", &CUIItemList::m_maxVisible);
    type.Field("m_itemOffset", &CUIItemList::m_itemOffset);
}

void CUIItemList::Awake()
{
    if (!m_item)
        return;
    m_item->entity()->SetActive(false);
    // The template's own place becomes that of row 0.
    m_firstPos = m_item->transform()->localPosition();
}

bool CUIItemList::AddItem(const void* data)
{
    // Data is compared by address, and a second row for the same pointer is refused.
    for (const Ref<CUIEventReceiver>& active : m_activeObjects)
        if (active && active->m_storedData == data)
            return false;
    CUIEventReceiver* item = nullptr;
    while (item == nullptr && !m_freeObjects.empty())
    {
        // Null references on the stack are dropped until a usable row turns up.
        item = m_freeObjects.back().get();
        m_freeObjects.pop_back();
    }
    if (item == nullptr)
    {
        if (!m_item)
            return false;
        Entity* copy = CUtilFunctions::InstantiateSharedParent(m_item->entity());
        item = copy != nullptr ? copy->GetComponent<CUIEventReceiver>() : nullptr;
        if (item == nullptr)
            return false;
    }
    // Hidden while it is filled; UpdateDisplaying shows it only if it falls within m_maxVisible.
    item->entity()->SetActive(false);
    item->entity()->SetName("Item" + std::to_string(m_activeObjects.size()));
    item->m_storedData = data;
    if (m_addDelegate)
        m_addDelegate(item);
    m_activeObjects.emplace_back(item);
    UpdateDisplaying();
    return true;
}

void CUIItemList::RemoveItem(const void* data)
{
    for (const Ref<CUIEventReceiver>& active : m_activeObjects)
        if (active && active->m_storedData == data)
        {
            RemoveItem(active.get());
            return;
        }
}

void CUIItemList::RemoveItem(CUIEventReceiver* item)
{
    if (item == nullptr)
        return;
    auto found = std::find_if(m_activeObjects.begin(), m_activeObjects.end(), [item](const Ref<CUIEventReceiver>& r) { return r.get() == item; });
    const bool wasActive = found != m_activeObjects.end();
    if (wasActive)
        m_activeObjects.erase(found);
    item->entity()->SetActive(false);
    // An item already waiting on the free stack is not pushed again: two data objects would share it.
    const bool alreadyFree =
        std::any_of(m_freeObjects.begin(), m_freeObjects.end(), [item](const Ref<CUIEventReceiver>& r) { return r.get() == item; });
    if (!alreadyFree)
        m_freeObjects.emplace_back(item);
    // The rows behind the removed one move up, which can bring the first hidden row into view.
    if (wasActive)
        UpdateDisplaying();
}

void CUIItemList::UpdateDisplaying()
{
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    const size_t shown = std::min(m_activeObjects.size(), static_cast<size_t>(std::max(m_maxVisible, 0)));
    for (size_t i = 0; i < shown; ++i)
    {
        CUIEventReceiver* item = m_activeObjects[i].get();
        if (item == nullptr)
            continue;
        item->entity()->SetActive(true);
        const float n = static_cast<float>(i);
        // With an offset of (0, -30), row 2 gets the template's y minus 60.
        item->transform()->SetLocalPosition(Vector3(m_firstPos.x + m_itemOffset.x * n, m_firstPos.y + m_itemOffset.y * n, m_firstPos.z));
    }
}

void CUIItemList::Reset()
{
    // Emptying from the back leaves the first row on top of the stack, so the next AddItem reuses
    // that one first.
    while (!m_activeObjects.empty())
    {
        CUIEventReceiver* item = m_activeObjects.back().get();
        if (item != nullptr)
        {
            item->entity()->SetActive(false);
            m_freeObjects.emplace_back(item);
        }
        m_activeObjects.pop_back();
    }
}

#pragma once

#include "engine/platform/DebugConsole.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

// A pool of plain objects with a stack of free items: the item freed last is handed out next. The pool
// owns its items; pointers it hands out stay valid until Init or Destroy. Items come back as they were
// left, so the owner resets what it needs.
template <class T>
class CObjectPool {
public:
    CObjectPool() = default;
    // Items belong to the pool that made them: a copy (of a component copied from its template)
    // starts empty, and assigning a pool keeps its own items.
    CObjectPool(const CObjectPool& /*other*/) {}
    CObjectPool& operator=(const CObjectPool& /*other*/) { return *this; }

    void Init(int32_t numItems)
    {
        Destroy();
        for (int32_t i = 0; i < numItems; ++i) {
            m_freeObjects.push_back(std::make_unique<T>());
        }
    }

    T* ReserveObject()
    {
        if (m_freeObjects.empty()) {
            m_freeObjects.push_back(std::make_unique<T>());
        }
        m_activeObjects.push_back(std::move(m_freeObjects.back()));
        m_freeObjects.pop_back();
        return m_activeObjects.back().get();
    }

    void FreeObject(const T* obj)
    {
        auto found = std::find_if(m_activeObjects.begin(), m_activeObjects.end(),
                                  [obj](const std::unique_ptr<T>& item) { return item.get() == obj; });
        if (found == m_activeObjects.end()) {
            QuorvEngine::DebugConsole::LogError("CObjectPool - trying to free an object that is not contained in this pool!");
            return;
        }
        m_freeObjects.push_back(std::move(*found));
        m_activeObjects.erase(found);
    }

    // Oldest reservation first, so the newest ends on top of the free stack.
    void FreeAll()
    {
        while (!m_activeObjects.empty()) {
            m_freeObjects.push_back(std::move(m_activeObjects.front()));
            m_activeObjects.pop_front();
        }
    }

    void Destroy()
    {
        m_activeObjects.clear();
        m_freeObjects.clear();
    }

    // Reserved items, oldest reservation first.
    const std::list<std::unique_ptr<T>>& ActiveObjects() const { return m_activeObjects; }

private:
    std::list<std::unique_ptr<T>> m_activeObjects;
    std::vector<std::unique_ptr<T>> m_freeObjects;
};

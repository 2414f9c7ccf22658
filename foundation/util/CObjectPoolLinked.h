#pragma once

#include "foundation/output/Output.h"

#include <cstdint>
#include <list>

// A pool whose items live in list nodes. The owner keeps the node of each reserved item, so freeing needs
// no search; free nodes wait in first-in-first-out order. ReserveObjectRecycle never makes an item: with
// none free it takes back the oldest reservation. The pool owns its nodes; node pointers stay valid
// until Init or Destroy.
template <class T>
class CObjectPoolLinked {
public:
    class Node {
    public:
        T Value{};

    private:
        friend class CObjectPoolLinked;
        typename std::list<Node>::iterator m_self;
        const CObjectPoolLinked* m_pool = nullptr;
        bool m_active = false;
    };

    CObjectPoolLinked() = default;
    // Nodes point back at their pool.
    CObjectPoolLinked(const CObjectPoolLinked&) = delete;
    CObjectPoolLinked& operator=(const CObjectPoolLinked&) = delete;

    void Init(int32_t numItems)
    {
        Destroy();
        for (int32_t i = 0; i < numItems; ++i) {
            MakeFreeNode();
        }
    }

    Node* ReserveObject()
    {
        if (m_freeObjects.empty()) {
            MakeFreeNode();
        }
        return Activate(m_freeObjects, m_freeObjects.begin());
    }

    Node* ReserveObjectRecycle()
    {
        if (!m_freeObjects.empty()) {
            return Activate(m_freeObjects, m_freeObjects.begin());
        }
        if (m_activeObjects.empty()) {
            CommonTools::Output::ErrorMsg("CObjectPoolLinked.ReserveObjectRecycle: the pool holds no node to recycle");
            return nullptr;
        }
        return Activate(m_activeObjects, m_activeObjects.begin());
    }

    int32_t numFree() const { return static_cast<int32_t>(m_freeObjects.size()); }

    void FreeObject(Node* node)
    {
        if (node == nullptr || node->m_pool != this || !node->m_active) {
            CommonTools::Output::ErrorMsg("CObjectPoolLinked.FreeObject: the node is not reserved from this pool");
            return;
        }
        node->m_active = false;
        m_freeObjects.splice(m_freeObjects.end(), m_activeObjects, node->m_self);
    }

    void FreeAll()
    {
        for (Node& node : m_activeObjects) {
            node.m_active = false;
        }
        m_freeObjects.splice(m_freeObjects.end(), m_activeObjects);
    }

    void Destroy()
    {
        m_activeObjects.clear();
        m_freeObjects.clear();
    }

    // Reserved nodes, oldest reservation first.
    const std::list<Node>& ActiveObjects() const { return m_activeObjects; }

private:
    void MakeFreeNode()
    {
        m_freeObjects.emplace_back();
        Node& node = m_freeObjects.back();
        node.m_self = std::prev(m_freeObjects.end());
        node.m_pool = this;
    }

    // Splicing keeps the node, its item and its iterator; it only changes which list holds it.
    Node* Activate(std::list<Node>& from, typename std::list<Node>::iterator which)
    {
        Node& node = *which;
        m_activeObjects.splice(m_activeObjects.end(), from, which);
        node.m_active = true;
        return &node;
    }

    std::list<Node> m_activeObjects;
    std::list<Node> m_freeObjects;
};

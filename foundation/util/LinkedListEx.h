#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A node with open links. AddAfter and AddBefore link the pair only, which lets a list be closed into
// a ring (the web request manager cycles through its request slots this way).
template <class T>
class LinkedListNodeEx {
public:
    explicit LinkedListNodeEx(T item) : Value(std::move(item)) {}

    void AddAfter(LinkedListNodeEx* node)
    {
        Next = node;
        node->Previous = this;
    }
    void AddBefore(LinkedListNodeEx* node)
    {
        Previous = node;
        node->Next = this;
    }

    T Value;
    LinkedListNodeEx* Next = nullptr;
    LinkedListNodeEx* Previous = nullptr;
};

// A doubly linked list with open fields and no removal. It owns every node added to it; nodes live
// as long as the list, so a ring made of its nodes never outlives them.
template <class T>
class LinkedListEx {
public:
    using Node = LinkedListNodeEx<T>;

    LinkedListEx() = default;
    LinkedListEx(const LinkedListEx&) = delete;
    LinkedListEx& operator=(const LinkedListEx&) = delete;

    // Added nodes are expected to be fresh: the link on the far side of a new node is not touched.
    Node* AddLast(std::unique_ptr<Node> owned)
    {
        Node* node = Adopt(std::move(owned));
        node->Previous = Last;
        if (Last != nullptr) {
            Last->Next = node;
        } else {
            First = node;
        }
        Last = node;
        ++Count;
        return node;
    }
    Node* AddFirst(std::unique_ptr<Node> owned)
    {
        Node* node = Adopt(std::move(owned));
        node->Next = First;
        if (First != nullptr) {
            First->Previous = node;
        } else {
            Last = node;
        }
        First = node;
        ++Count;
        return node;
    }
    Node* AddLast(T item) { return AddLast(std::make_unique<Node>(std::move(item))); }
    Node* AddFirst(T item) { return AddFirst(std::make_unique<Node>(std::move(item))); }

    Node* First = nullptr;
    Node* Last = nullptr;
    int32_t Count = 0;

private:
    Node* Adopt(std::unique_ptr<Node> owned)
    {
        m_nodes.push_back(std::move(owned));
        return m_nodes.back().get();
    }

    std::vector<std::unique_ptr<Node>> m_nodes;
};

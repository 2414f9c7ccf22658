#pragma once

#include "foundation/output/Output.h"

#include <cstdint>
#include <list>
#include <string_view>
#include <utility>

// A queue on which urgent work can be pushed to the front: Push puts an item next in line, Enqueue
// puts it last. Taking from an empty queue is reported and gives a default item; owners test Count.
template <class T>
class StackQueue {
public:
    void Push(T item) { m_linkedList.push_front(std::move(item)); }
    void Enqueue(T item) { m_linkedList.push_back(std::move(item)); }

    T Peek() const { return Empty("Peek") ? T{} : m_linkedList.front(); }
    T PeekQueue() const { return Empty("PeekQueue") ? T{} : m_linkedList.back(); }
    T Pop() { return Take("Pop"); }
    T Dequeue() { return Take("Dequeue"); }

    int32_t Count() const { return static_cast<int32_t>(m_linkedList.size()); }

private:
    bool Empty(std::string_view operation) const
    {
        if (!m_linkedList.empty()) {
            return false;
        }
        CommonTools::Output::ErrorMsg("StackQueue.{}: the queue is empty", operation);
        return true;
    }
    T Take(std::string_view operation)
    {
        if (Empty(operation)) {
            return T{};
        }
        T item = std::move(m_linkedList.front());
        m_linkedList.pop_front();
        return item;
    }

    std::list<T> m_linkedList;
};

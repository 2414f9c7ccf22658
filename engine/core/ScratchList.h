#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace QuorvEngine {

// A list to fill and walk for the length of a scope, taken from lists kept from one scope to the next:
// a walk that runs each time a window opens or a panel wakes takes nothing from the heap once the lists
// have room. Each scope under way holds a list of its own (a walk begun inside another, by a hook the
// outer walk calls, takes the next one), and the list is emptied when its scope ends, so it holds
// nothing between walks. The lists are a deque, so that a nested walk's new list leaves the outer walks'
// lists where they are. Main thread only.
template <class T>
class ScratchList
{
public:
    ScratchList()
    {
        std::deque<std::vector<T>>& lists = Lists();
        if (lists.size() <= s_underWay)
            lists.emplace_back();
        m_list = &lists[s_underWay++];
        m_list->clear();
    }
    ~ScratchList()
    {
        m_list->clear();
        --s_underWay;
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() const { return *m_list; }
    std::vector<T>* operator->() const { return m_list; }

private:
    static std::deque<std::vector<T>>& Lists()
    {
        static std::deque<std::vector<T>> lists;
        return lists;
    }
    static inline size_t s_underWay = 0;
    std::vector<T>* m_list = nullptr;
};

}  // namespace QuorvEngine
